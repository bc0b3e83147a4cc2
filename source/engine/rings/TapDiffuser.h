#pragma once

#include "engine/dsp/DelayLaneBank.h"
#include "engine/dsp/FloatQuad.h"
#include "engine/dsp/SimdPaths.h"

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
        const auto scale = (float) std::sqrt (0.125);

        for (auto& gain : outputGains)
            gain = random.nextBool() ? -scale : scale;
    }

    using Inputs = std::array<const float*, numChannels>;

    // Where the next count input samples of a channel go when they lie in one piece. Input
    // written there is taken without a copy; null when it would wrap.
    float* inputSpan (int channel, int count) noexcept { return taps.contiguousWriteSpan (channel, count); }

    void process (Block& channels, int count) noexcept
    {
        Inputs inputs;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
            inputs[i] = channels[i].data();

        process<BaselinePath> (inputs, channels, count);
    }

    // Takes count samples of each channel's input from inputs[i] (its own channel, or its
    // inputSpan) and writes the mixed outputs into channels. Each tap reads before it is written,
    // so tap i delays by its tap delay + 1 samples. Path is the form of the mix (SimdPaths.h);
    // both give the same results.
    template <typename Path>
    SORVANE_ALWAYS_INLINE void process (const Inputs& inputs, Block& channels, int count) noexcept
    {
        Inputs delayed;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
        {
            const auto delay = std::min (tapDelays[i] + 1, taps.getLongestDelay());
            delayed[i] = delay >= count ? taps.contiguousReadSpan ((int) i, delay, count) : nullptr;

            // A tap that wraps, or that reaches into this block, is put together here: its first
            // samples from the lane, the rest straight from the block, not from what was just
            // written to the lane, which would stall the loads until the stores complete.
            if (delayed[i] == nullptr)
            {
                const auto fromLane = std::min (delay, count);
                taps.read ((int) i, delay, assembled[i].data(), fromLane);
                DelayLaneBank<numChannels>::copy (inputs[i], assembled[i].data() + fromLane, count - fromLane);
                delayed[i] = assembled[i].data();
            }
        }

        for (size_t i = 0; i < (size_t) numChannels; ++i)
            if (inputs[i] != inputSpan ((int) i, count))
                taps.write ((int) i, inputs[i], count);

        taps.advance (count);
        mix<Path> (delayed, channels, count);
    }

    void reset() noexcept { taps.clear(); }

    int getTapDelay (int channel) const noexcept { return tapDelays[(size_t) channel]; }
    bool isSignFlipped (int channel) const noexcept { return outputGains[(size_t) channel] < 0.0f; }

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
    // input j with the sign (-1)^(number of 1-bits that k and j share). A vector of samples at a
    // time, then one at a time for the rest.
    template <typename Path>
    SORVANE_ALWAYS_INLINE void mix (const Inputs& x, Block& y, int count) const noexcept
    {
        std::array<typename Path::Vector, numChannels> vectorGains;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
            vectorGains[i] = Path::Vector::broadcast (outputGains[i]);

        int n = 0;

        for (; n + Path::width <= count; n += Path::width)
            mixSamples (x, y, (size_t) n, vectorGains);

        for (; n < count; ++n)
            mixSamples (x, y, (size_t) n, outputGains);
    }

    template <typename Value>
    static SORVANE_ALWAYS_INLINE void mixSamples (const Inputs& x, Block& y, size_t n,
                                                  const std::array<Value, numChannels>& gains) noexcept
    {
        std::array<Value, numChannels> v;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
            v[i] = loadFrom<Value> (x[i] + n);

        const auto a0 = v[0] + v[1], a1 = v[0] - v[1];
        const auto a2 = v[2] + v[3], a3 = v[2] - v[3];
        const auto a4 = v[4] + v[5], a5 = v[4] - v[5];
        const auto a6 = v[6] + v[7], a7 = v[6] - v[7];

        const auto b0 = a0 + a2, b2 = a0 - a2, b1 = a1 + a3, b3 = a1 - a3;
        const auto b4 = a4 + a6, b6 = a4 - a6, b5 = a5 + a7, b7 = a5 - a7;

        storeTo (y[0].data() + n, (b0 + b4) * gains[0]);
        storeTo (y[1].data() + n, (b1 + b5) * gains[1]);
        storeTo (y[2].data() + n, (b2 + b6) * gains[2]);
        storeTo (y[3].data() + n, (b3 + b7) * gains[3]);
        storeTo (y[4].data() + n, (b0 - b4) * gains[4]);
        storeTo (y[5].data() + n, (b1 - b5) * gains[5]);
        storeTo (y[6].data() + n, (b2 - b6) * gains[6]);
        storeTo (y[7].data() + n, (b3 - b7) * gains[7]);
    }

    inline static std::atomic<bool> seedIsFixed { false };
    inline static std::atomic<juce::int64> fixedSeed { 0 };

    DelayLaneBank<numChannels> taps;
    std::array<int, numChannels> tapDelays { 1, 1, 1, 1, 1, 1, 1, 1 };
    std::array<float, numChannels> outputGains {}; // 1/sqrt(8) with each channel's sign
    Block assembled; // taps that could not be read in place
};
