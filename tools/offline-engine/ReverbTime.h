#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <utility>
#include <vector>

// Renders the engine's response to an impulse and measures how fast it decays. Tests and the
// rt60 tool share these.

struct ImpulseResponseSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    double seconds = 5.0;

    // Parameters as plain values (for example { "decay", 0.5f }), set on top of a neutral
    // engine: wet signal only, no predelay, tilt at its centre, widest cuts, no ducking.
    std::vector<std::pair<std::string, float>> parameters;
};

// The engine's stereo output for a unit impulse on both channels. The impulse follows a second
// of silence, in which the parameter ramps and the rings' first fade after prepare run out.
juce::AudioBuffer<float> renderImpulseResponse (const ImpulseResponseSettings& settings);

struct DecayTimes
{
    double t20; // seconds for 60 dB, from the fall between -5 and -25 dB; NaN if it never gets there
    double t30; // the same from the fall between -5 and -35 dB
};

// Schroeder backward integration of the energy summed over all channels, with a straight line
// fitted by least squares to the decay curve in dB, extrapolated to a fall of 60 dB.
DecayTimes measureDecayTimes (const juce::AudioBuffer<float>& response, double sampleRate);
