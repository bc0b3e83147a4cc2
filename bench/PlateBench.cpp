#include "EngineRunner.h"
#include "engine/Sorvane.h"
#include "engine/dsp/Decimator.h"
#include "engine/dsp/Upsampler.h"
#include "engine/plate/ExcerptConvolution.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace
{
// The Plate in the engine: fully wet, stereo, 512-sample host blocks of noise, the other
// parameters at their defaults.
void plateInEngine (benchmark::State& state)
{
    timeAlgorithmInEngine (state, AlgorithmId::plate);
}

BENCHMARK (plateInEngine);
} // namespace

namespace
{
// The Plate's large parts on their own, each on what one 32-sample block gives it at 48 kHz:
// the decimator on 32 samples, the convolution on the 16 samples at half the rate, the
// upsampler from 16 samples to 32. Stereo, noise in. Each reports the real-time factor of the
// 32 samples at the host rate.
constexpr int plateBlock = 32;
constexpr int plateHalfBlock = plateBlock / 2;

// Times process (buffer) on stereo noise of the given length, as one 32-sample block's work.
template <typename Process>
void timePlatePart (benchmark::State& state, int length, Process&& process)
{
    juce::ScopedNoDenormals noDenormals;
    timeOnNoise (state, 2, length, plateBlock, std::forward<Process> (process));
}

void plateDecimator (benchmark::State& state)
{
    Decimator decimator;
    decimator.prepare (benchSampleRate);
    juce::AudioBuffer<float> decimated (2, plateHalfBlock);

    timePlatePart (state, plateBlock, [&] (juce::AudioBuffer<float>& buffer)
    {
        decimator.process ({ buffer.getWritePointer (0), buffer.getWritePointer (1) },
                           { decimated.getWritePointer (0), decimated.getWritePointer (1) }, 2, plateBlock);
    });
}

void plateConvolution (benchmark::State& state)
{
    AlgorithmResources resources;
    ExcerptConvolution convolution (resources.plate->loader);
    convolution.prepare ({ benchSampleRate / 2.0, (juce::uint32) plateHalfBlock, 2 }, 0.5f);

    timePlatePart (state, plateHalfBlock, [&] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        convolution.process (block);
    });
}

void plateUpsampler (benchmark::State& state)
{
    Upsampler upsampler;
    upsampler.prepare (2, plateHalfBlock);

    timePlatePart (state, plateBlock, [&] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        upsampler.process (block);
    });
}

BENCHMARK (plateDecimator);
BENCHMARK (plateConvolution);
BENCHMARK (plateUpsampler);
} // namespace
