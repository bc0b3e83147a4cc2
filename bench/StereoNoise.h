#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The input of every benchmark: uniform noise from -0.5 to 0.5, the left channel drawn first,
// the same on every run.
inline juce::AudioBuffer<float> stereoNoise (int length)
{
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

    return buffer;
}
