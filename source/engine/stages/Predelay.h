#pragma once

#include "engine/dsp/DelayLines.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Delays up to two channels by a time in milliseconds. A new time glides there per sample over
// 0.3 s through allpass-interpolated lines, so a change does not click.
template <typename SampleType>
class Predelay
{
public:
    // Sizes the lines for the longest time and sets them to the current target, with no glide.
    void prepare (double newSampleRate, size_t maximumBlockSize, float newMaximumMs)
    {
        sampleRate = (float) newSampleRate;
        maximumMs = newMaximumMs;

        // One sample beyond the longest delay, so that the longest delay never makes a line grow
        // (and allocate) while audio runs.
        const auto capacity = (int) std::ceil (maximumMs * sampleRate / 1000.0f) + 1;

        for (auto& line : lines)
            line.setMaximumDelay (capacity);

        delaySamples.resize (maximumBlockSize);
        delayMs.reset (newSampleRate, 0.3);
        finishGlide();
    }

    // Starts a glide to the new time, limited to the prepared maximum.
    void setTargetMs (float milliseconds)
    {
        delayMs.setTargetValue (std::clamp ((double) milliseconds, 0.0, (double) maximumMs));
    }

    // Ends any glide at its target.
    void finishGlide()
    {
        delayMs.setCurrentAndTargetValue (delayMs.getTargetValue());

        for (auto& line : lines)
            line.setDelay (DelayValue::fromSamples (toSamples (delayMs.getTargetValue())));
    }

    // Delays the block in place: at most two channels, at most the prepared block size.
    void process (const juce::dsp::AudioBlock<SampleType>& block)
    {
        const auto numSamples = block.getNumSamples();
        const auto numChannels = std::min (block.getNumChannels(), lines.size());
        jassert (numSamples <= delaySamples.size());

        if (! delayMs.isSmoothing())
        {
            if (numChannels == 2)
                Line::template processBlocks<2> ({ &lines[0], &lines[1] }, { block.getChannelPointer (0), block.getChannelPointer (1) }, numSamples);
            else if (numChannels == 1)
                lines[0].processBlock (block.getChannelPointer (0), numSamples);

            return;
        }

        for (size_t i = 0; i < numSamples; ++i)
            delaySamples[i] = toSamples (delayMs.getNextValue());

        // The delay computed for sample i takes effect from sample i + 1.
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& line = lines[channel];
            auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < numSamples; ++i)
            {
                line.push (samples[i]);
                samples[i] = line.read();
                line.setDelay (DelayValue::fromSamples (delaySamples[i]));
            }
        }
    }

    // Silences the lines; the time stays.
    void clear()
    {
        for (auto& line : lines)
            line.clear();
    }

private:
    float toSamples (double milliseconds) const noexcept
    {
        return std::max ((float) (sampleRate * milliseconds / 1000.0), 0.0f);
    }

    using Line = FractionalDelayLine<SampleType>;

    std::array<Line, 2> lines;
    std::vector<float> delaySamples;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> delayMs;
    float sampleRate = 44100.0f;
    float maximumMs = 0.0f;
};
