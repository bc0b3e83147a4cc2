/*
 * Tests the delay primitives: DelayValue's split of a sample count into a whole part and a
 * fraction, the integer DelayLine, FractionalDelayLine, which adds a first-order allpass for the
 * fraction, and FractionalDelay, which owns a line. Each line is checked against a formula applied
 * directly to seeded noise through delayed(). The block path processBlock is checked against one
 * push and then one read per sample. The tests call setMaximumDelay, then setDelay, then push
 * before read. Several of them change the maximum or the delay midway and check the ring length,
 * the continuity of the line's state, or that reads stay finite.
 */
#include "engine/dsp/DelayLines.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The input delayed by d whole samples, zeros before the start.
float delayed (const std::vector<float>& input, size_t n, int d)
{
    // Indices before the start read as 0, which models a line that starts out silent.
    return (int) n >= d ? input[n - (size_t) d] : 0.0f;
}

TEST (DelayValueTest, SplitsIntoWholeSamplesAndFraction)
{
    struct Case
    {
        float samples;
        int integer;
        float fraction;
    };

    const auto infinity = std::numeric_limits<float>::infinity();

    // Negative, NaN and infinite counts all give 0 whole samples and no fraction. 3.0e9 is clamped
    // to 16777216 whole samples with a fraction of 0.
    for (const auto& c : std::vector<Case> { { 5.75f, 5, 0.75f },
                                             { 12000.0f, 12000, 0.0f },
                                             { 0.25f, 0, 0.25f },
                                             { 0.0f, 0, 0.0f },
                                             { -3.5f, 0, 0.0f },
                                             { std::nanf (""), 0, 0.0f },
                                             { infinity, 0, 0.0f },
                                             { -infinity, 0, 0.0f },
                                             { 3.0e9f, 16777216, 0.0f } })
    {
        const auto value = DelayValue::fromSamples (c.samples);
        EXPECT_EQ (value.integer, c.integer) << c.samples;
        EXPECT_FLOAT_EQ (value.fraction, c.fraction) << c.samples;
    }
}

TEST (DelayLineTest, DelaysByWholeSamplesAndIgnoresTheFraction)
{
    const auto input = noiseSamples (200, 12345);

    // The fraction is ignored: {7, 0.9} reads exactly 7 samples back. A request of 5 above a
    // maximum of 4 is still honoured, inside a ring of 6.
    for (const auto& [maximum, requested] : std::vector<std::pair<int, DelayValue>> {
             { 0, { 0, 0.0f } }, { 4, { 4, 0.0f } }, { 4, { 5, 0.0f } }, { 10, { 7, 0.9f } }, { 63, { 1, 0.5f } } })
    {
        DelayLine<float> line;
        line.setMaximumDelay (maximum);
        line.setDelay (requested);
        // The ring holds the maximum plus 2 samples, but never fewer than 3. A maximum of 0 gives
        // 3, and 63 gives 65.
        EXPECT_EQ (line.ringLength(), std::max (maximum + 2, 3));

        for (size_t n = 0; n < input.size(); ++n)
        {
            line.push (input[n]);
            // The push comes before the read, so a delay of 0 returns the sample just pushed.
            ASSERT_EQ (line.read(), delayed (input, n, requested.integer)) << "delay " << requested.integer << ", sample " << n;
        }
    }
}

TEST (FractionalDelayLineTest, SetDelayKeepsTheFractionInItsWindow)
{
    struct Case
    {
        DelayValue requested;
        DelayValue stored;
        float alpha;
    };

    // A small fraction borrows one sample from a nonzero integer part: 5 + 0.25 is stored as 4 +
    // 1.25, and 3 + 0 as 2 + 1.0. Each alpha equals (1 - f) / (1 + f) for the stored fraction f.
    // For example, 0.7 gives 0.3 / 1.7, 1.0 gives 0, and 0 gives 1. An integer part of 0 has
    // nothing to lend, so 0 + 0.3 and 0 + 0 stay as they are.
    for (const auto& c : std::vector<Case> { { { 5, 0.7f }, { 5, 0.7f }, 0.3f / 1.7f },
                                             { { 5, 0.25f }, { 4, 1.25f }, -0.25f / 2.25f },
                                             { { 3, 0.0f }, { 2, 1.0f }, 0.0f },
                                             { { 0, 0.3f }, { 0, 0.3f }, 0.7f / 1.3f },
                                             { { 0, 0.0f }, { 0, 0.0f }, 1.0f } })
    {
        FractionalDelayLine<float> line;
        line.setMaximumDelay (10);
        line.setDelay (c.requested);
        EXPECT_EQ (line.getDelay().integer, c.stored.integer);
        EXPECT_FLOAT_EQ (line.getDelay().fraction, c.stored.fraction);
        EXPECT_NEAR (line.getAlpha(), c.alpha, 1.0e-6f);
    }
}

// The allpass y[n] = alpha x[n - D] + x[n - D - 1] - alpha y[n - 1] on the stored integer delay D,
// checked over enough samples to wrap the ring many times.
TEST (FractionalDelayLineTest, ReadIsTheFirstOrderAllpassOnTheStoredDelay)
{
    const auto input = noiseSamples (500, 12345);

    for (const auto& [maximum, requested] : std::vector<std::pair<int, DelayValue>> {
             { 10, { 5, 0.7f } }, { 10, { 5, 0.25f } }, { 10, { 3, 0.0f } }, { 10, { 0, 0.3f } },
             { 5, { 4, 0.9f } }, { 1, { 0, 0.5f } }, { 7, { 7, 0.8f } } })
    {
        FractionalDelayLine<float> line;
        line.setMaximumDelay (maximum);
        line.setDelay (requested);

        // The formula uses the stored integer part, which may be one less than the requested one.
        const auto d = line.getDelay().integer;
        const auto alpha = line.getAlpha();
        float previous = 0.0f;

        for (size_t n = 0; n < input.size(); ++n)
        {
            line.push (input[n]);
            // This is the recurrence rearranged, with previous holding the line's own last output
            // as y[n - 1]. Each sample is thus checked against the line's actual history, so a
            // mismatch cannot carry forward from the reference side.
            const auto expected = (delayed (input, n, d) - previous) * alpha + delayed (input, n, d + 1);
            previous = line.read();
            ASSERT_NEAR (previous, expected, 1.0e-5f) << "delay " << requested.integer << "+" << requested.fraction << ", sample " << n;
        }
    }
}

TEST (FractionalDelayLineTest, FractionZeroWithIntegerZeroPassesTheInputThrough)
{
    FractionalDelay<float> delay;
    delay.setMaximumDelay (8);
    delay.setDelay ({ 0, 0.0f });
    auto samples = noiseSamples (64, 12345);
    const auto original = samples;
    // With D = 0 and alpha 1, y[n] = x[n] + x[n - 1] - y[n - 1]. Starting from zeros, y[0] = x[0],
    // and each later y[n] reduces to x[n], so the input comes out unchanged.
    delay.process (samples.data(), samples.size());
    EXPECT_EQ (samples, original);
}

TEST (FractionalDelayLineTest, AnIntegerPartAtTheMaximumGrowsTheRingByOneSample)
{
    FractionalDelayLine<float> line;
    line.setMaximumDelay (12000);
    EXPECT_EQ (line.ringLength(), 12002);

    // 11999.5 is stored as 11999 + 0.5, which reaches back at most 12000 samples and fits the
    // existing maximum.
    line.setDelay (DelayValue::fromSamples (11999.5f));
    EXPECT_EQ (line.ringLength(), 12002) << "below the maximum nothing grows";

    // 12000.0 has a fraction of 0, so it is stored as 11999 + 1.0, and the allpass reads one
    // sample past the integer part. That is 12001 samples back, so the maximum grows to 12001 and
    // the ring to 12003.
    line.setDelay (DelayValue::fromSamples (12000.0f));
    EXPECT_EQ (line.getMaximumDelay(), 12001);
    EXPECT_EQ (line.ringLength(), 12003);

    // Held at 11999 + 1.0 with alpha 0, the line returns exactly the sample 12000 pushes ago.
    line.push (1.0f);
    for (int i = 1; i < 12000; ++i)
    {
        line.push (0.0f);
        ASSERT_EQ (line.read(), 0.0f) << i;
    }
    line.push (0.0f);
    // After this last push the impulse lies 12000 pushes back, so it is the sample read at 11999 +
    // 1.0 with alpha 0.
    EXPECT_EQ (line.read(), 1.0f);
}

struct WholeSampleCase
{
    int maximum;
    DelayValue delay;
    std::vector<size_t> blockSizes; // repeated
    int shrinkTo = 0;               // a smaller maximum set after the delay, when above 0
};

// Blocks longer than the ring less the delay are split into runs, and runs wrap around the ring;
// a delay at the maximum leaves runs of a sample or two.
const std::vector<WholeSampleCase> wholeSampleCases { { 10, { 0, 0.0f }, { 1, 7, 64 } },
                                                      { 10, { 5, 0.0f }, { 3, 100 } },
                                                      { 10, { 10, 0.0f }, { 64 } },
                                                      { 12000, { 960, 0.0f }, { 512, 1, 8192 } },
                                                      { 100, { 1, 0.0f }, { 5000 } },
                                                      { 1000, { 900, 0.0f }, { 64, 33 }, 100 } };

// Sets up both lines for the case, runs noise through line block by block and through reference
// one push and read at a time, and expects the same samples. Returns the input.
template <typename Line>
std::vector<float> expectBlocksGiveThePerSampleReads (Line& line, Line& reference, const WholeSampleCase& c)
{
    // Both lines get the same settings, including the shrink, so the reference works on the same
    // ring length as the line under test.
    for (auto* each : { &line, &reference })
    {
        each->setMaximumDelay (c.maximum);
        each->setDelay (c.delay);

        if (c.shrinkTo > 0)
            each->setMaximumDelay (c.shrinkTo);
    }

    const auto input = noiseSamples (20000, 12345);
    // processBlock works in place, so output starts as a copy of the input.
    auto output = input;
    size_t next = 0;

    for (size_t start = 0; start < output.size();)
    {
        // The pattern repeats, and the last block is cut to the samples that remain.
        const auto size = std::min (c.blockSizes[next++ % c.blockSizes.size()], output.size() - start);
        line.processBlock (output.data() + start, size);
        start += size;
    }

    for (size_t n = 0; n < input.size(); ++n)
    {
        reference.push (input[n]);

        // Exact equality is required. The test stops at the first mismatch, so a bad ring offset
        // reports once instead of thousands of times.
        if (output[n] != reference.read())
        {
            ADD_FAILURE() << "delay " << c.delay.integer << ", ring " << line.ringLength() << ", sample " << n;
            break;
        }
    }

    // Returned so that the caller can keep pushing the same samples after the block run.
    return input;
}

TEST (DelayLineTest, BlocksGiveThePerSampleReads)
{
    for (const auto& c : wholeSampleCases)
    {
        DelayLine<float> line, reference;
        expectBlocksGiveThePerSampleReads (line, reference, c);
    }
}

TEST (FractionalDelayLineTest, BlocksOfWholeSampleDelaysGiveThePerSampleReads)
{
    // Whole-sample delays (no fraction, or 1.0 with alpha 0) run block by block in copies.
    for (const auto& c : wholeSampleCases)
    {
        FractionalDelayLine<float> line, reference;
        const auto input = expectBlocksGiveThePerSampleReads (line, reference, c);
        // Before the block run counts as whole-sample, the stored delay must be 0 + 0 or carry
        // alpha 0, as 960 + 0 does once it is stored as 959 + 1.0.
        ASSERT_TRUE (c.delay.integer == 0 || line.getAlpha() == 0.0f);

        // Position and allpass memory carry on into a fractional delay.
        for (auto* each : { &line, &reference })
            each->setDelay ({ 3, 0.3f });

        // Exact equality after the switch to 3.3 shows that the block path left the write position
        // and the allpass memory exactly where per-sample processing leaves them.
        for (size_t n = 0; n < 100; ++n)
        {
            line.push (input[n]);
            reference.push (input[n]);
            ASSERT_EQ (line.read(), reference.read()) << "delay " << c.delay.integer << ", then 3.3, sample " << n;
        }
    }
}

TEST (DelayLineTest, ShrinkingTheRingKeepsEveryPushAndReadInside)
{
    // Run under the address sanitizer, an access past the shrunken ring is reported.
    for (const bool fractional : { false, true })
    {
        std::unique_ptr<AbstractDelayLine<float>> line;
        if (fractional)
            line = std::make_unique<FractionalDelayLine<float>>();
        else
            line = std::make_unique<DelayLine<float>>();

        // Ten pushes at delay 900 in a ring of 1002. The maximum then drops to 100, below the
        // current delay.
        line->setMaximumDelay (1000);
        line->setDelay ({ 900, 0.5f });
        for (int i = 0; i < 10; ++i)
            line->push (1.0f);

        line->setMaximumDelay (100);
        // 100 + 2. The later pushes and reads must keep within these 102 samples.
        ASSERT_EQ (line->ringLength(), 102);

        for (int i = 0; i < 300; ++i)
        {
            line->push (0.5f);
            EXPECT_TRUE (std::isfinite (line->read()));
        }
    }
}

TEST (DelayLineTest, ClearingSilencesTheRingAndTheAllpassMemory)
{
    FractionalDelay<float> delay;
    delay.setMaximumDelay (16);
    delay.setDelay ({ 6, 0.8f });

    // A non-finite sample poisons the allpass memory until the line is cleared.
    delay.processSample (std::numeric_limits<float>::quiet_NaN());
    // The NaN enters through the ring, and once it reaches the read position the allpass feeds it
    // back into every later output.
    for (int i = 0; i < 20; ++i)
        delay.processSample (0.25f);
    ASSERT_TRUE (std::isnan (delay.processSample (0.25f)));

    delay.clear();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (delay.processSample (1.0f), 0.0f) << "zeros for as many reads as the delay, sample " << i;

    float last = 0.0f;
    // The allpass gain at a constant input is 1, so after 40 samples of 1.0 the output settles to
    // 1.
    for (int i = 0; i < 40; ++i)
        last = delay.processSample (1.0f);
    EXPECT_NEAR (last, 1.0f, 1.0e-5f) << "then the new input";
}

TEST (DelayLineTest, OwnerKeepsTheRequestedDelayWhileItsLineAdjustsIt)
{
    FractionalDelay<float> delay;
    delay.setMaximumDelay (10);
    delay.setDelay ({ 5, 0.25f });
    EXPECT_EQ (delay.getDelay().integer, 5);
    // The owner reports the 5 + 0.25 it was asked for, while its line stores 4 + 1.25, the same
    // shift as in the window test above.
    EXPECT_EQ (delay.getLine().getDelay().integer, 4);
}
} // namespace
