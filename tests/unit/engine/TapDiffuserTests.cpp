/*
 * Checks a multichannel diffuser that delays each input channel by its own randomly drawn tap and
 * sends it to every output with a Hadamard sign, scaled by one over the square root of eight, and
 * a per-output sign flip. The helpers set the diffuser up and push per-channel vectors through it
 * in chunks of a chosen size. The tests then check impulse routing, where taps fall within the
 * length, how seeding governs the draw, and that chunk size and reset leave the output unchanged.
 */
#include "engine/rings/TapDiffuser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int diffuserChannels = TapDiffuser::numChannels;
constexpr int diffuserBlock = TapDiffuser::maximumBlock;

// maxLength is assigned before prepare and length after it, and the taps are drawn last, once
// length is in place.
void prepare (TapDiffuser& diffuser, int length, int maxLength)
{
    diffuser.maxLength = maxLength;
    diffuser.prepare ({ 48000.0, 512, 2 });
    diffuser.length = length;
    diffuser.randomiseTaps();
}

// Runs `input` (one vector per channel) through the diffuser in pieces of `piece` samples.
std::vector<std::vector<float>> run (TapDiffuser& diffuser, const std::vector<std::vector<float>>& input, int piece)
{
    // There must be one input vector per diffuser channel, each as long as channel 0. piece must
    // not exceed the block size, since each chunk is copied into a single Block.
    const auto total = (int) input[0].size();
    std::vector<std::vector<float>> output (diffuserChannels, std::vector<float> ((size_t) total));
    TapDiffuser::Block work {};

    for (int start = 0; start < total; start += piece)
    {
        // The last chunk may be short: 5000 samples in pieces of 7 end with a chunk of 2 starting
        // at 4998.
        const auto count = std::min (piece, total - start);

        for (size_t c = 0; c < (size_t) diffuserChannels; ++c)
            std::copy_n (input[c].begin() + start, count, work[c].begin());

        diffuser.process (work, count);

        for (size_t c = 0; c < (size_t) diffuserChannels; ++c)
            std::copy_n (work[c].begin(), count, output[c].begin() + start);
    }

    return output;
}

// Counts the bits set in both values, and its parity picks the sign. For example, 3 & 5 = 1 has
// one shared bit and so gives a negative sign.
int sharedBits (int a, int b)
{
    int count = 0;
    for (auto bits = a & b; bits != 0; bits >>= 1)
        count += bits & 1;
    return count;
}
} // namespace

TEST (TapDiffuser, AnImpulseReachesEveryOutputThroughItsTapWithTheHadamardSignAndTheChannelSign)
{
    TapDiffuser diffuser;
    prepare (diffuser, 624, 865);
    const auto scale = 1.0f / std::sqrt (8.0f);

    for (int input = 0; input < diffuserChannels; ++input)
    {
        // Clears what the previous input's impulse left behind, so each impulse is measured alone.
        diffuser.reset();
        std::vector<std::vector<float>> signal (diffuserChannels, std::vector<float> (1024, 0.0f));
        signal[(size_t) input][0] = 1.0f;

        const auto output = run (diffuser, signal, diffuserBlock);
        // The impulse is expected exactly one sample after the tap delay, and nowhere else in all
        // 1024 samples.
        const auto arrival = diffuser.getTapDelay (input) + 1;

        for (int k = 0; k < diffuserChannels; ++k)
        {
            auto expected = (sharedBits (k, input) % 2 == 0 ? scale : -scale);
            if (diffuser.isSignFlipped (k))
                expected = -expected;

            for (int n = 0; n < 1024; ++n)
                ASSERT_FLOAT_EQ (output[(size_t) k][(size_t) n], n == arrival ? expected : 0.0f)
                    << "input " << input << " output " << k << " sample " << n;
        }
    }
}

TEST (TapDiffuser, TapsLieInTheirEighthOfTheLength)
{
    struct Case { int length; int maxLength; };

    for (const auto c : { Case { 16, 32 }, Case { 5, 32 }, Case { 624, 865 }, Case { 3312, 4849 } })
    {
        TapDiffuser diffuser;
        prepare (diffuser, c.length, c.maxLength);
        const auto segment = c.length / 8;

        for (int i = 0; i < diffuserChannels; ++i)
        {
            // For length 624 and i = 3 this is 234 and each eighth is 78 long, so the tap must lie
            // in 235 to 311.
            const auto segmentStart = (int) ((float) i * 0.125f * (float) c.length);
            EXPECT_GE (diffuser.getTapDelay (i), segmentStart + 1) << c.length;
            // With length 5 the eighth rounds down to 0, so the upper bound falls back to one past
            // the eighth's start.
            EXPECT_LE (diffuser.getTapDelay (i), segmentStart + std::max (segment - 1, 1)) << c.length;
        }
    }

    // With 16 samples every eighth holds two positions and the draw always lands on the second.
    TapDiffuser diffuser;
    prepare (diffuser, 16, 32);
    for (int i = 0; i < diffuserChannels; ++i)
        EXPECT_EQ (diffuser.getTapDelay (i), 2 * i + 1);
}

TEST (TapDiffuser, DrawsNewTapsEachTimeUnlessTheSeedIsFixed)
{
    auto tapsOf = [] (const TapDiffuser& diffuser)
    {
        std::vector<int> taps;
        for (int i = 0; i < diffuserChannels; ++i)
            taps.push_back (diffuser.getTapDelay (i));
        return taps;
    };

    TapDiffuser diffuser;
    prepare (diffuser, 3312, 4849);
    const auto first = tapsOf (diffuser);
    diffuser.randomiseTaps();
    EXPECT_NE (tapsOf (diffuser), first);

    // The seed stays fixed for the rest of the test, so a and b draw the same taps and sign flips.
    const TapDiffuser::ScopedFixedSeed seed (42);
    TapDiffuser a, b;
    prepare (a, 3312, 4849);
    prepare (b, 3312, 4849);
    EXPECT_EQ (tapsOf (a), tapsOf (b));

    for (int i = 0; i < diffuserChannels; ++i)
        EXPECT_EQ (a.isSignFlipped (i), b.isSignFlipped (i));
}

TEST (TapDiffuser, GivesTheSameOutputForAnyBlockLengthAndIsSilentAfterReset)
{
    // Fixing the seed gives each diffuser in the loop the same taps, so the outputs for different
    // chunk sizes can be compared.
    const TapDiffuser::ScopedFixedSeed seed (7);
    juce::Random random (3);
    std::vector<std::vector<float>> noise (diffuserChannels, std::vector<float> (5000));
    for (auto& channel : noise)
        for (auto& sample : channel)
            sample = random.nextFloat() * 2.0f - 1.0f;

    std::vector<std::vector<std::vector<float>>> outputs;
    for (const auto piece : { 1, 7, diffuserBlock })
    {
        TapDiffuser diffuser;
        prepare (diffuser, 100, 101);
        outputs.push_back (run (diffuser, noise, piece));

        // After reset, silence must come out as exact zeros, with nothing of the noise left.
        diffuser.reset();
        const std::vector<std::vector<float>> silence (diffuserChannels, std::vector<float> (200, 0.0f));
        for (const auto& channel : run (diffuser, silence, piece))
            for (const auto sample : channel)
                ASSERT_EQ (sample, 0.0f);
    }

    EXPECT_EQ (outputs[0], outputs[1]);
    EXPECT_EQ (outputs[0], outputs[2]);
}
