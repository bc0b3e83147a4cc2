#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Generated input signals: "impulse" (one full-scale sample), "noise" (white, -6 dBFS peak,
// fixed seed), "sine" (440 Hz at -12 dBFS), "square" (100 Hz full scale), "silence".
// Returns false for an unknown name.
bool fillTestSignal (const juce::String& name, juce::AudioBuffer<float>& buffer, double sampleRate);
