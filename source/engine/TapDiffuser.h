#pragma once

#include "DelayLaneBank.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cmath>

// The mixing stage of the reverb rings: eight delay taps, each at a random position within its
// eighth of the diffuser's length, then an eight-point Hadamard transform scaled by 1/sqrt(8)
// and a random sign per channel. The orthogonal mix couples the lines of a ring; the random taps
// and signs decorrelate them. Taps and signs are drawn afresh at every prepare and every applied
// length change, so two runs never sound bit-identical.
class TapDiffuser
{
public:
    static constexpr int numChannels = 8;
    static constexpr int maximumBlock = DelayLaneBank<numChannels>::maximumBlock;

    // Eight channels of up to maximumBlock samples, processed in place.
    using Block = std::array<std::array<float, maximumBlock>, numChannels>;

    // Sizes the taps for lengths up to maxLength. Allocates.
    void setMaxLength (int newMaxLength)
    {
        maxLength = newMaxLength;
        taps.setLongestDelay (maxLength + 1);
    }

    // Draws new tap positions for the current length.
    void randomiseTaps() noexcept
    {
        auto random = makeGenerator();
        const auto segment = std::max ((int) ((float) length * 0.125f), 0);

        for (int i = 0; i < numChannels; ++i)
        {
            // juce::Random::nextInt (segment), without its assertion for an empty segment.
            const auto r = (int) (((juce::uint64) (juce::uint32) random.nextInt() * (juce::uint64) segment) >> 32);
            tapDelays[(size_t) i] = std::max (r, 1) + (int) ((float) i * 0.125f * (float) length);
        }
    }

    void prepare (const juce::dsp::ProcessSpec&)
    {
        setMaxLength (maxLength);
        randomiseTaps();

        auto random = makeGenerator();
        for (auto& flipped : signFlips)
            flipped = random.nextBool();
    }

    // Each tap reads before it is written, so tap i delays by its tap delay + 1 samples.
    void process (Block& channels, int count) noexcept
    {
        for (int i = 0; i < numChannels; ++i)
            taps.write (i, channels[(size_t) i].data(), count);

        for (int i = 0; i < numChannels; ++i)
            taps.read (i, std::min (tapDelays[(size_t) i] + 1, taps.getLongestDelay()), channels[(size_t) i].data(), count);

        taps.advance (count);
        mix (channels, count);
    }

    void reset() noexcept { taps.clear(); }

    int getTapDelay (int channel) const noexcept { return tapDelays[(size_t) channel]; }
    bool isSignFlipped (int channel) const noexcept { return signFlips[(size_t) channel]; }

    // While one exists, every diffuser draws its taps and signs from the given seed instead of a
    // random one, so that tests can build reverbs that sound exactly alike.
    class ScopedFixedSeed
    {
    public:
        explicit ScopedFixedSeed (juce::int64 seed)
        {
            fixedSeed = seed;
            seedIsFixed = true;
        }

        ~ScopedFixedSeed() { seedIsFixed = false; }

        ScopedFixedSeed (const ScopedFixedSeed&) = delete;
        ScopedFixedSeed& operator= (const ScopedFixedSeed&) = delete;
    };

    int length = 16;    // samples; tap i lies in the i-th eighth of it
    int maxLength = 32; // samples that the taps are sized for

private:
    static juce::Random makeGenerator() noexcept
    {
        return seedIsFixed ? juce::Random (fixedSeed) : juce::Random();
    }

    // Fast Hadamard transform in Sylvester order, then scaling and sign flips. Output k takes
    // input j with the sign (-1)^(number of 1-bits that k and j share).
    void mix (Block& x, int count) noexcept
    {
        const auto scale = (float) std::sqrt (0.125);
        std::array<float, numChannels> gains;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
            gains[i] = signFlips[i] ? -scale : scale;

        for (size_t n = 0; n < (size_t) count; ++n)
        {
            const auto a0 = x[0][n] + x[1][n], a1 = x[0][n] - x[1][n];
            const auto a2 = x[2][n] + x[3][n], a3 = x[2][n] - x[3][n];
            const auto a4 = x[4][n] + x[5][n], a5 = x[4][n] - x[5][n];
            const auto a6 = x[6][n] + x[7][n], a7 = x[6][n] - x[7][n];

            const auto b0 = a0 + a2, b2 = a0 - a2, b1 = a1 + a3, b3 = a1 - a3;
            const auto b4 = a4 + a6, b6 = a4 - a6, b5 = a5 + a7, b7 = a5 - a7;

            x[0][n] = (b0 + b4) * gains[0];
            x[1][n] = (b1 + b5) * gains[1];
            x[2][n] = (b2 + b6) * gains[2];
            x[3][n] = (b3 + b7) * gains[3];
            x[4][n] = (b0 - b4) * gains[4];
            x[5][n] = (b1 - b5) * gains[5];
            x[6][n] = (b2 - b6) * gains[6];
            x[7][n] = (b3 - b7) * gains[7];
        }
    }

    inline static std::atomic<bool> seedIsFixed { false };
    inline static std::atomic<juce::int64> fixedSeed { 0 };

    DelayLaneBank<numChannels> taps;
    std::array<int, numChannels> tapDelays { 1, 1, 1, 1, 1, 1, 1, 1 };
    std::array<bool, numChannels> signFlips {};
};
