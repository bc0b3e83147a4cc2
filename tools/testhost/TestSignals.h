#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Generated input signals: "impulse" (one full-scale sample), "noise" (white, -6 dBFS peak,
// fixed seed), "sine" (440 Hz at -12 dBFS), "square" (100 Hz full scale), "silence", and
// "phrase": a short dry musical phrase of plucked notes over kick- and snare-like hits in its
// first three seconds, the same on every run, for listening to the reverb.
// Returns false for an unknown name.
bool fillTestSignal (const juce::String& name, juce::AudioBuffer<float>& buffer, double sampleRate);
