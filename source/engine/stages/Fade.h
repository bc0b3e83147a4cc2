#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <limits>

// A gain that travels between silence and full along a raised-cosine curve, a fixed time from
// end to end, so that a signal fades out or in without a click. It can turn back at any point of
// its way. At rest at full gain it leaves the samples untouched.
template <typename SampleType>
class Fade
{
public:
    // Sets the time from end to end and comes to rest at full gain.
    void prepare (double sampleRate, double milliseconds)
    {
        length = std::max (1, (int) std::lround (sampleRate * milliseconds / 1000.0));
        setFull();
    }

    void setFull() noexcept
    {
        position = length;
        direction = 0;
    }

    // From wherever the gain is now.
    void fadeOut() noexcept { direction = position > 0 ? -1 : 0; }
    void fadeIn() noexcept { direction = position < length ? 1 : 0; }

    // From silence: the first sample gets the first step above it.
    void fadeInFromSilence() noexcept
    {
        position = 0;
        fadeIn();
    }

    bool isSilent() const noexcept { return position == 0; }

    // Samples until a fade out reaches silence; the largest int while the gain is not falling.
    int samplesUntilSilent() const noexcept { return direction < 0 ? position : std::numeric_limits<int>::max(); }

    // Applies the gain to every channel of the block, one step per sample while it travels.
    void process (const juce::dsp::AudioBlock<SampleType>& block) noexcept
    {
        if (direction == 0 && position == length)
            return;

        const auto numSamples = block.getNumSamples();
        const auto numChannels = block.getNumChannels();

        for (size_t i = 0; i < numSamples; ++i)
        {
            position += direction;

            if (position == 0 || position == length)
                direction = 0;

            const auto gain = gainAt (position);

            for (size_t channel = 0; channel < numChannels; ++channel)
                block.getChannelPointer (channel)[i] *= gain;
        }
    }

private:
    SampleType gainAt (int step) const noexcept
    {
        return (SampleType) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * step / length));
    }

    int length = 1;
    int position = 1;
    int direction = 0;
};
