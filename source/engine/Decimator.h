#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstddef>

// Halves the sample rate of up to two channels. An eighth-order Butterworth low-pass at 91 % of
// the half rate's Nyquist frequency takes out most of what would fold back, then every second
// sample is kept.
class Decimator
{
public:
    static constexpr int order = 8;
    static constexpr int maximumChannels = 2;

    // Designs the low-pass for the full sample rate and clears its state. Allocates.
    void prepare (double sampleRate)
    {
        const auto cutoff = (float) sampleRate * 0.91f * 0.25f;
        const auto design = juce::dsp::FilterDesign<float>::designIIRLowpassHighOrderButterworthMethod (cutoff, sampleRate, order);
        jassert (design.size() == numSections);

        for (auto& channel : sections)
        {
            for (int k = 0; k < numSections; ++k)
            {
                channel[(size_t) k].coefficients = design[k];
                channel[(size_t) k].reset();
            }
        }
    }

    // Low-passes numSamples samples of one channel in place and writes every second one of them,
    // starting with the first, to `decimated` (numSamples / 2 samples).
    void process (int channel, float* samples, size_t numSamples, float* decimated) noexcept
    {
        jassert (juce::isPositiveAndBelow (channel, maximumChannels));
        auto& chain = sections[(size_t) channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto sample = samples[i];
            for (auto& section : chain)
                sample = section.processSample (sample);
            samples[i] = sample;
        }

        for (size_t i = 0; i < numSamples / 2; ++i)
            decimated[i] = samples[2 * i];

        for (auto& section : chain)
            section.snapToZero();
    }

    void reset() noexcept
    {
        for (auto& channel : sections)
            for (auto& section : channel)
                section.reset();
    }

private:
    static constexpr int numSections = order / 2;

    std::array<std::array<juce::dsp::IIR::Filter<float>, numSections>, maximumChannels> sections;
};
