#include "TestSignals.h"

#include <cmath>

bool fillTestSignal (const juce::String& name, juce::AudioBuffer<float>& buffer, double sampleRate)
{
    buffer.clear();
    juce::Random random (1234);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto time = (double) i / sampleRate;
        float value = 0.0f;

        if (name == "impulse")
            value = i == 0 ? 1.0f : 0.0f;
        else if (name == "noise")
            value = 0.5f * (2.0f * random.nextFloat() - 1.0f);
        else if (name == "sine")
            value = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * time);
        else if (name == "square")
            value = std::fmod (time * 100.0, 1.0) < 0.5 ? 1.0f : -1.0f;
        else if (name != "silence")
            return false;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, value);
    }

    return true;
}
