#pragma once

#include "StubProcessor.h"
#include "engine/Sorvane.h"

#include <string>

// The engine as the plug-in drives it, for tests: parameters set by their plain values, audio
// processed in place in host blocks of a chosen size.
class EngineDriver
{
public:
    void set (const std::string& id, float value);
    juce::NormalisableRange<float> rangeOf (const std::string& id) const;
    void prepare (double rate, int maximumBlock = 512, int channels = 2);
    void run (juce::AudioBuffer<float>& buffer, int blockSize = 512);

    StubProcessor processor;
    Sorvane<float> engine { processor };
};

// Fills every channel with white noise of the given peak.
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float peak);
