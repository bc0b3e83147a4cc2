/*
 * Tests three processing stages, at 48 kHz unless noted: a tilt filter, low- and high-pass cut
 * filters and a ducking compressor. sineGainDb feeds a filter one second of sine, sample by
 * sample, and compares the RMS of the last half second with the input's, so the filter's start-up
 * transient is left out. The compressor tests use a fixture that prepares it once and calls
 * gainFor once per sample, so each call advances its envelope by one sample.
 */
#include "engine/stages/CutFilter.h"
#include "engine/stages/DuckingCompressor.h"
#include "engine/stages/TiltFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double tiltDuckingSampleRate = 48000.0;

// Gain in dB that a filter gives a sine, measured over its last half second.
template <typename Filter>
float sineGainDb (Filter& filter, float frequency, double rate = tiltDuckingSampleRate)
{
    // One second of samples, so the rate is truncated to a whole count.
    const auto length = (int) rate;
    juce::AudioBuffer<float> buffer (1, length);

    for (int i = 0; i < length; ++i)
        buffer.setSample (0, i, std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / (float) rate));

    const auto inputRms = buffer.getRMSLevel (0, length / 2, length / 2);

    for (int i = 0; i < length; ++i)
        buffer.setSample (0, i, filter.processSample (buffer.getSample (0, i)));

    // A gain of zero maps to -200 dB instead of minus infinity.
    return juce::Decibels::gainToDecibels (buffer.getRMSLevel (0, length / 2, length / 2) / inputRms, -200.0f);
}

TEST (TiltFilterTest, ShelvesTiltTheSpectrumAroundOneKilohertz)
{
    struct Case
    {
        float tilt;
        float lowDb;  // far below the corner: the low shelf's half tilt, opposite sign
        float highDb; // far above it: the high shelf's full tilt
    };

    // Tilt runs from 0 to 1 and maps to 24 * tilt - 12 dB at the high shelf. For example, 0.75
    // gives +6 dB above the corner and -3 dB below it, while 0.5 is flat.
    for (const auto& c : std::vector<Case> { { 0.5f, 0.0f, 0.0f },
                                             { 1.0f, -6.0f, 12.0f },
                                             { 0.0f, 6.0f, -12.0f },
                                             { 0.75f, -3.0f, 6.0f },
                                             { 0.55f, -0.6f, 1.2f } })
    {
        for (const auto frequency : { 30.0f, 18000.0f })
        {
            TiltFilter tilt;
            tilt.prepare (tiltDuckingSampleRate);
            tilt.setTilt (c.tilt);
            EXPECT_FLOAT_EQ (tilt.getTiltDb(), 24.0f * c.tilt - 12.0f);
            // 30 Hz and 18 kHz lie far enough from 1 kHz that the shelves must reach their full
            // gain to within 0.35 dB.
            EXPECT_NEAR (sineGainDb (tilt, frequency), frequency < 1000.0f ? c.lowDb : c.highDb, 0.35f)
                << "tilt " << c.tilt << " at " << frequency << " Hz";
        }
    }
}

TEST (TiltFilterTest, KeepsItsTiltAcrossAPrepareAtAnotherRate)
{
    TiltFilter tilt;
    tilt.prepare (44100.0);
    tilt.setTilt (1.0f);
    // Preparing again at another rate must keep the tilt set before it, so +12 dB still shows at
    // 20 kHz.
    tilt.prepare (96000.0);
    EXPECT_NEAR (sineGainDb (tilt, 20000.0f, 96000.0), 12.0f, 0.35f);
}

TEST (CutFilterTest, StaysStableForEveryFrequencyUpToTheTopOfItsRange)
{
    for (const auto rate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0 })
    {
        for (const auto kind : { CutFilter::Kind::lowPass, CutFilter::Kind::highPass })
        {
            // 22000 Hz lies above half of the 8, 22.05 and 32 kHz rates, and the output must still
            // stay below 4 in magnitude there.
            for (const auto frequency : { 20.0f, 2000.0f, 21990.0f, 22000.0f })
            {
                CutFilter filter (kind);
                filter.prepare (rate);
                filter.setFrequency (frequency);

                juce::AudioBuffer<float> buffer (1, (int) rate);
                // Seed 1 gives the same noise for every case.
                juce::Random random (1);
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (0, i, filter.processSample (random.nextFloat() * 2.0f - 1.0f));

                const auto range = buffer.findMinMax (0, 0, buffer.getNumSamples());
                EXPECT_LT (std::max (-range.getStart(), range.getEnd()), 4.0f) << rate << " Hz, cut " << frequency;
            }
        }
    }
}

TEST (CutFilterTest, LowPassKeepsTheLowsAndHighPassTheHighs)
{
    CutFilter lowPass (CutFilter::Kind::lowPass), highPass (CutFilter::Kind::highPass);

    for (auto* filter : { &lowPass, &highPass })
    {
        filter->prepare (tiltDuckingSampleRate);
        filter->setFrequency (1000.9f); // truncated to 1000 Hz
    }

    // -3.01 dB is half power, the level a cut filter gives at its corner.
    EXPECT_NEAR (sineGainDb (lowPass, 1000.0f), -3.01f, 0.05f);
    EXPECT_NEAR (sineGainDb (highPass, 1000.0f), -3.01f, 0.05f);
    EXPECT_NEAR (sineGainDb (lowPass, 50.0f), 0.0f, 0.05f);
    EXPECT_LT (sineGainDb (lowPass, 15000.0f), -20.0f);
    EXPECT_NEAR (sineGainDb (highPass, 15000.0f), 0.0f, 0.1f);
    EXPECT_LT (sineGainDb (highPass, 50.0f), -20.0f);
}

class DuckingCompressorTest : public ::testing::Test
{
protected:
    DuckingCompressorTest() { compressor.prepare (tiltDuckingSampleRate); }

    // The gain after the key has been held for a second.
    float settledGain (float key)
    {
        // Holds the key for one second and returns the last gain, which by then has settled.
        float gain = 1.0f;
        for (int i = 0; i < (int) tiltDuckingSampleRate; ++i)
            gain = compressor.gainFor (key);
        return gain;
    }

    static float releaseConstant (float milliseconds)
    {
        // A per-sample smoothing coefficient for a time in ms. For example, 100 ms gives
        // exp(-2π·1000/4800000) ≈ 0.99869.
        return (float) std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (tiltDuckingSampleRate * milliseconds));
    }

    DuckingCompressor compressor;
};

TEST_F (DuckingCompressorTest, AtItsConstructionValuesNeverDucks)
{
    // Zero, negative and very large keys are included, and the settings from construction must
    // leave the gain at exactly 1 for all of them.
    for (const auto key : { 0.0f, 0.25f, 1.0f, -4.0f, 100.0f })
        EXPECT_EQ (settledGain (key), 1.0f) << key;
}

TEST_F (DuckingCompressorTest, SettledGainsFollowThresholdAndRatio)
{
    struct Case
    {
        float thresholdDb;
        float ratio;
        float keyDb;
        float gainDb;
    };

    // Above the threshold the gain is (key / threshold)^(1 / ratio - 1).
    for (const auto& c : std::vector<Case> { { -72.0f, 2.9f, -12.0f, 60.0f * (1.0f / 2.9f - 1.0f) }, // about -39.3 dB
                                             { -72.0f, 2.9f, -80.0f, 0.0f },
                                             { 0.0f, 20.0f, -0.5f, 0.0f },
                                             { -40.0f, 20.0f, -20.0f, 20.0f * (1.0f / 20.0f - 1.0f) },
                                             { -20.0f, 1.0f, 0.0f, 0.0f } })
    {
        // reset clears the envelope left by the previous case. In the other cases, the third key
        // lies below its 0 dB threshold, the fourth is 20 dB above -40 dB and so gives 20 × (1/20
        // - 1) = -19 dB, and a ratio of 1 gives an exponent of 0 and so no ducking.
        compressor.setThreshold (c.thresholdDb);
        compressor.setRatio (c.ratio);
        compressor.reset();

        // Both signs must give the same gain, so only the key's magnitude counts.
        for (const auto sign : { 1.0f, -1.0f })
            EXPECT_NEAR (juce::Decibels::gainToDecibels (settledGain (sign * juce::Decibels::decibelsToGain (c.keyDb))), c.gainDb, 0.01f)
                << c.thresholdDb << " dB, ratio " << c.ratio << ", key " << sign * c.keyDb << " dB";
    }

    // Checks the arithmetic behind the first case's comment.
    EXPECT_NEAR (60.0f * (1.0f / 2.9f - 1.0f), -39.31f, 0.01f);
}

TEST_F (DuckingCompressorTest, AfterTheKeyStopsTheGainReturnsToOneWhenTheEnvelopeFallsBelowTheThreshold)
{
    compressor.setThreshold (-72.0f);
    compressor.setRatio (2.9f);
    compressor.setRelease (100.0f);
    // The envelope must start from a ducked, settled state for the release to be timed.
    ASSERT_LT (settledGain (1.0f), 0.01f);

    // The envelope falls from 1 as c^n, c the release constant.
    const auto samplesToThreshold = std::log (juce::Decibels::decibelsToGain (-72.0f)) / std::log (releaseConstant (100.0f));
    int firstUnducked = -1;
    // Stops at the first sample whose gain is exactly 1, or after ten seconds, leaving -1.
    for (int n = 1; n < 10 * (int) tiltDuckingSampleRate && firstUnducked < 0; ++n)
        if (compressor.gainFor (0.0f) == 1.0f)
            firstUnducked = n;

    EXPECT_NEAR ((float) firstUnducked, samplesToThreshold, 2.0f);
}

TEST_F (DuckingCompressorTest, TimesBelowAMicrosecondFollowTheKeyInstantly)
{
    compressor.setThreshold (-20.0f);
    compressor.setRatio (4.0f);
    // 0.0005 ms is half a microsecond, and with a release of 0 the gain must follow each key at
    // once.
    compressor.setAttack (0.0005f);
    compressor.setRelease (0.0f);

    for (const auto key : { 1.0f, 0.01f, 0.5f, 0.0f, -1.0f })
    {
        // A threshold of -20 dB is 0.1, and a ratio of 4 gives an exponent of -0.75. So key 1
        // gives 10^-0.75 ≈ 0.178, key 0.5 gives 5^-0.75 ≈ 0.299, and keys below 0.1 leave the gain
        // at 1.
        const auto expected = std::abs (key) < 0.1f ? 1.0f : std::pow (std::abs (key) / 0.1f, 0.25f - 1.0f);
        EXPECT_NEAR (compressor.gainFor (key), expected, 1.0e-5f) << key;
    }
}

TEST_F (DuckingCompressorTest, AttackSlowerThanReleaseStillRisesWithTheAttack)
{
    // The attack is a hundred times slower than the release, yet a rising envelope must still use
    // the attack time.
    compressor.setThreshold (-80.0f);
    compressor.setRatio (2.0f);
    compressor.setAttack (500.0f);
    compressor.setRelease (5.0f);

    // One sample at full level lifts the envelope by (1 - attack smoothing).
    const auto attack = releaseConstant (500.0f);
    const auto gain = compressor.gainFor (1.0f);
    // With the attack constant exp(-2π/24000), the envelope reaches about 0.000262, which is 2.62
    // times the 0.0001 threshold. A ratio of 2 then gives 2.62^-0.5 ≈ 0.618, checked to 0.1
    // percent.
    EXPECT_NEAR (gain, std::pow ((1.0f - attack) / juce::Decibels::decibelsToGain (-80.0f), -0.5f), 1.0e-3f * gain);
}

} // namespace
