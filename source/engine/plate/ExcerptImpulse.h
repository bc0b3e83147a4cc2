#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The response that the Plate's convolution runs with for an excerpt, prepared as the
// framework's convolution prepares one: at most numChannels of its channels, cut down to the
// stretch between the first and the last sample above -80 dB in any channel, resampled from the
// excerpt's source rate to the rate it plays at, and scaled so that its loudest channel holds an
// energy of 1/64. Allocates.
juce::AudioBuffer<float> prepareExcerptImpulse (const juce::AudioBuffer<float>& excerpt,
                                                double sourceRate,
                                                double playbackRate,
                                                int numChannels);
