#include "RealTimeFactor.h"
#include "engine/Sorvane.h"
#include "support/StubProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The engine's own stages (predelay, queue, tilt, cuts, ducking, mix) around a pass-through
// algorithm, at the default settings, on noise.
void engineAlone (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StubProcessor processor;
    Sorvane<float> engine (processor, makePassThroughAlgorithm);
    engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    juce::Random random (1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, random.nextFloat() - 0.5f);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state, blockSize, sampleRate);
}

BENCHMARK (engineAlone);
} // namespace
