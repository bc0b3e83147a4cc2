#pragma once

#include "BenchNoise.h"
#include "RealTimeFactor.h"
#include "engine/Sorvane.h"
#include "engine/dsp/InstructionSet.h"
#include "offline-engine/EngineDriver.h"

#include <benchmark/benchmark.h>

#include <memory>

// Every benchmark runs at 48 kHz; those that play host blocks play 512 samples each unless they
// say otherwise.
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Benchmarks with an argument run both forms of the hot loops: 0 holds the AVX2 forms off, 1 lets
// the processor's best forms run.
inline std::unique_ptr<InstructionSet::ScopedBaselineOnly> holdForArgument (const benchmark::State& state)
{
    return state.range (0) == 0 ? std::make_unique<InstructionSet::ScopedBaselineOnly>() : nullptr;
}

// Times process (buffer) on a fresh copy of the same noise each time, and reports the real-time
// factor of the given samples per call at the benchmarks' rate.
template <typename Process>
void timeOnNoise (benchmark::State& state, int channels, int length, double samplesPerCall, Process&& process)
{
    const auto input = benchNoise (length, channels);
    juce::AudioBuffer<float> buffer (channels, length);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state, samplesPerCall, benchSampleRate);
}

// Times a prepared engine on stereo host blocks of noise, the same block each time, and reports
// its real-time factor.
inline void timeEngine (benchmark::State& state, Sorvane<float>& engine)
{
    timeOnNoise (state, 2, benchBlockSize, benchBlockSize, [&] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    });
}

// Times one algorithm in the engine: fully wet, stereo, the other parameters at their defaults.
// The switch to the algorithm, which the engine makes in its first block, and the parameter ramps
// run their course in a second of silence before the timing starts.
inline void timeAlgorithmInEngine (benchmark::State& state, AlgorithmId algorithm)
{
    juce::ScopedNoDenormals noDenormals;
    EngineDriver driver;
    driver.set ("mix", 1.0f);
    driver.choose (algorithm);
    driver.prepare (benchSampleRate, benchBlockSize);
    driver.settle (2, benchBlockSize);
    timeEngine (state, driver.engine);
}
