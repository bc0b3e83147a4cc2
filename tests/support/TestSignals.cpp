/*
 * Makes white noise for DSP tests and checks whole blocks for non-finite samples, exact silence
 * and the first sample above a level. The whiteNoise that takes a seed builds its own generator,
 * so a given seed always gives the same samples. The versions that take a Random& continue the
 * caller's sequence from call to call.
 */
#include "support/TestSignals.h"

#include <cmath>

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float peak)
{
    // nextFloat lies in [0, 1), so each sample lies in [-peak, +peak).
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, peak * (random.nextFloat() * 2.0f - 1.0f));
}

juce::AudioBuffer<float> whiteNoise (int channels, int length, juce::Random& random, float peak)
{
    juce::AudioBuffer<float> buffer (channels, length);
    fillWithNoise (buffer, random, peak);
    return buffer;
}

juce::AudioBuffer<float> whiteNoise (int channels, int length, juce::int64 seed, float peak)
{
    juce::Random random (seed);
    return whiteNoise (channels, length, random, peak);
}

std::vector<float> noiseSamples (int length, juce::int64 seed, float peak)
{
    const auto buffer = whiteNoise (1, length, seed, peak);
    // Copies the single channel's length samples into the vector.
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + length };
}

namespace
{
template <typename Predicate>
bool everySample (const juce::dsp::AudioBlock<const float>& block, Predicate predicate)
{
    // Stops at the first sample that fails the predicate, going channel by channel.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            if (! predicate (block.getSample ((int) channel, (int) i)))
                return false;

    return true;
}
} // namespace

bool allFinite (const juce::dsp::AudioBlock<const float>& block)
{
    return everySample (block, [] (float sample) { return std::isfinite (sample); });
}

bool isExactlySilent (const juce::dsp::AudioBlock<const float>& block)
{
    // An exact comparison: -0.0 counts as silent because it equals 0, but a denormal does not.
    return everySample (block, [] (float sample) { return sample == 0.0f; });
}

int firstSampleAbove (const juce::AudioBuffer<float>& buffer, int channel, float level)
{
    // The test is strictly above, so with the default level of 0 this finds the first non-zero
    // sample.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > level)
            return i;

    return -1;
}
