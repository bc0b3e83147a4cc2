#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

// Signals for the DSP tests, and checks of what comes out.

// Fills every channel, one after the other, with white noise uniform between -peak and +peak.
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float peak = 0.5f);

// A new buffer of such noise, drawn from the given generator or from a new one with the seed.
juce::AudioBuffer<float> whiteNoise (int channels, int length, juce::Random& random, float peak = 0.5f);
juce::AudioBuffer<float> whiteNoise (int channels, int length, juce::int64 seed, float peak = 0.5f);

// One channel of such noise as plain samples.
std::vector<float> noiseSamples (int length, juce::int64 seed, float peak = 0.5f);

// True when no sample of any channel is infinite or NaN.
bool allFinite (const juce::dsp::AudioBlock<const float>& block);

// True when every sample of every channel is exactly zero.
bool isExactlySilent (const juce::dsp::AudioBlock<const float>& block);

// The index of the first sample of the channel whose magnitude lies above the level; -1 if none.
int firstSampleAbove (const juce::AudioBuffer<float>& buffer, int channel, float level = 0.0f);
