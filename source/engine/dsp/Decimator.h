#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstddef>

// Halves the sample rate of up to two channels. An eighth-order Butterworth low-pass at 91 % of
// the half rate's Nyquist frequency takes out most of what would fold back, then every second
// sample is kept. The low-pass runs as four second-order sections in transposed direct form II,
// both channels in one loop so that their recursions overlap.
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

        for (int k = 0; k < numSections; ++k)
        {
            // Stored as b0, b1, b2, a1, a2, normalised by a0.
            const auto* c = design[k]->getRawCoefficients();
            sections[(size_t) k] = { c[0], c[1], c[2], c[3], c[4] };
        }

        reset();
    }

    // Low-passes numSamples samples of each channel in place and writes every second one,
    // starting with the first, to decimated[channel] (numSamples / 2 samples each).
    void process (const std::array<float*, maximumChannels>& channels,
                  const std::array<float*, maximumChannels>& decimated,
                  size_t numChannels,
                  size_t numSamples) noexcept
    {
        jassert (numChannels >= 1 && numChannels <= (size_t) maximumChannels);
        auto s = state;

        for (size_t i = 0; i < numSamples; ++i)
        {
            for (size_t c = 0; c < numChannels; ++c)
            {
                auto x = channels[c][i];

                for (size_t k = 0; k < (size_t) numSections; ++k)
                {
                    const auto& f = sections[k];
                    auto& z = s[c][k];
                    const auto y = f.b0 * x + z[0];
                    z[0] = f.b1 * x - f.a1 * y + z[1];
                    z[1] = f.b2 * x - f.a2 * y;
                    x = y;
                }

                channels[c][i] = x;
            }
        }

        for (size_t c = 0; c < numChannels; ++c)
        {
            for (size_t i = 0; i < numSamples / 2; ++i)
                decimated[c][i] = channels[c][2 * i];

            for (auto& z : s[c])
                for (auto& value : z)
                    value = flushTiny (value);
        }

        state = s;
    }

    void reset() noexcept
    {
        for (auto& channel : state)
            for (auto& z : channel)
                z = {};
    }

private:
    static constexpr int numSections = order / 2;

    struct Section
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    // A decaying state would otherwise sink into denormals once the input falls silent.
    static float flushTiny (float value) noexcept
    {
        return std::abs (value) < 1.0e-15f ? 0.0f : value;
    }

    std::array<Section, numSections> sections;
    std::array<std::array<std::array<float, 2>, numSections>, maximumChannels> state {};
};
