#pragma once

#include "RealTimeFactor.h"
#include "StereoNoise.h"
#include "engine/Sorvane.h"

#include <benchmark/benchmark.h>

// Every benchmark plays stereo host blocks of 512 samples at 48 kHz.
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Times a prepared engine on stereo host blocks of noise, the same block each time, and reports
// its real-time factor.
inline void timeEngine (benchmark::State& state, Sorvane<float>& engine, int blockSize, double sampleRate)
{
    const auto input = stereoNoise (blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state, blockSize, sampleRate);
}
