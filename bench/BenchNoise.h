#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The input of every benchmark: uniform noise from -0.5 to 0.5 on each channel (stereo unless
// asked otherwise), the channels drawn one after the other, the same on every run.
inline juce::AudioBuffer<float> benchNoise (int length, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, length);
    juce::Random random (1);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

    return buffer;
}
