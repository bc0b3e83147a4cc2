#include "engine/Sorvane.h"
#include "engine/rings/TapDiffuser.h"
#include "support/EngineDriver.h"
#include "support/ReverbTime.h"
#include "support/TestDurations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The Hall as the plug-in runs it: the engine's default algorithm, driven through the engine.

namespace
{
class HallEngine : public EngineDriver
{
public:
    HallEngine()
    {
        for (const auto& [id, value] : { std::pair<const char*, float> { "mix", 1.0f }, { "predelayMs", 0.0f },
                                         { "tilt", 0.5f }, { "highCut", 22000.0f }, { "lowCut", 20.0f },
                                         { "duckingAmount", 1.0f } })
            set (id, value);
    }
};

juce::AudioBuffer<float> silence (double rate, double seconds)
{
    juce::AudioBuffer<float> buffer (2, (int) (rate * seconds));
    buffer.clear();
    return buffer;
}

bool isExactlySilent (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (buffer.getSample (channel, i) != 0.0f)
                return false;

    return true;
}
} // namespace

TEST (Hall, SilenceInGivesExactlyZeroOutAlsoAfterAReset)
{
    HallEngine hall;
    hall.prepare (48000.0);

    auto quiet = silence (48000.0, 2.0);
    hall.run (quiet);
    EXPECT_TRUE (isExactlySilent (quiet));

    juce::Random random (1);
    juce::AudioBuffer<float> noise (2, 48000);
    fillWithNoise (noise, random, 0.5f);
    hall.run (noise);
    EXPECT_FALSE (isExactlySilent (noise));

    hall.engine.reset();
    quiet = silence (48000.0, 2.0);
    hall.run (quiet);
    EXPECT_TRUE (isExactlySilent (quiet));
}

TEST (Hall, UndampedTailDecaysInTheTimeThatDecaySets)
{
    struct Case
    {
        float decay;
        double seconds; // expected T30
        double window;  // rendered length, long enough for the fit to be clear of its end
    };

    for (const auto& c : { Case { 0.0f, 1.2, 4.0 }, Case { 0.5f, 3.0, 8.0 }, Case { 0.9f, 25.5, 45.0 } })
    {
        ImpulseResponseSettings settings;
        settings.seconds = c.window;
        settings.parameters = { { "decay", c.decay }, { "dampingIntensity", 0.0f } };

        const auto times = measureDecayTimes (renderImpulseResponse (settings), settings.sampleRate);
        EXPECT_NEAR (times.t30, c.seconds, c.seconds * 0.15) << "decay " << c.decay;
    }
}

TEST (Hall, TailNeverDecaysAtFullDecay)
{
    ImpulseResponseSettings settings;
    settings.seconds = 30.0;
    settings.parameters = { { "decay", 1.0f }, { "dampingIntensity", 0.0f } };
    const auto response = renderImpulseResponse (settings);

    const auto rate = (int) settings.sampleRate;
    const auto early = response.getRMSLevel (0, 5 * rate, rate);
    const auto late = response.getRMSLevel (0, 28 * rate, rate);
    EXPECT_GT (early, 1.0e-3f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (late / early), 0.0f, 1.0f);
}

namespace
{
// Parameters of the Hall, each at the start (false) or the end (true) of its range; the others
// keep their defaults.
using Extremes = std::vector<std::pair<std::string, bool>>;

std::vector<Extremes> extremeSettings()
{
    const std::vector<std::string> ids { "decay", "size", "diffusion", "dampingFreq_hall", "dampingIntensity",
                                         "modulationFrequency", "modulationWidth" };
    std::vector<Extremes> settings;
    Extremes allAtStart, allAtEnd;

    for (const auto& id : ids)
    {
        settings.push_back ({ { id, false } });
        settings.push_back ({ { id, true } });
        allAtStart.push_back ({ id, false });
        allAtEnd.push_back ({ id, true });
    }

    settings.push_back (allAtStart);
    settings.push_back (allAtEnd);

    // A lossless tail: endless decay, no damping, the widest and fastest modulation; small and large.
    for (const auto largest : { false, true })
        settings.push_back ({ { "decay", true }, { "dampingIntensity", false }, { "modulationWidth", true },
                              { "modulationFrequency", true }, { "size", largest }, { "diffusion", ! largest } });

    return settings;
}

struct StabilityCase
{
    double rate;
    Extremes extremes;
};

std::vector<StabilityCase> stabilityCases()
{
    std::vector<StabilityCase> cases;
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& extremes : extremeSettings())
            cases.push_back ({ rate, extremes });
    return cases;
}

std::string stabilityCaseName (const testing::TestParamInfo<StabilityCase>& testCase)
{
    std::string name = std::to_string ((int) testCase.param.rate) + "Hz";
    for (const auto& [id, atEnd] : testCase.param.extremes)
        name += "_" + id + (atEnd ? "End" : "Start");
    return name;
}

class HallStability : public testing::TestWithParam<StabilityCase>
{
};

TEST_P (HallStability, StaysFiniteAndBelowPlus24DbfsUnderAMinuteOfNoise)
{
    HallEngine hall;

    for (const auto& [id, atEnd] : GetParam().extremes)
    {
        const auto range = hall.rangeOf (id);
        hall.set (id, atEnd ? range.end : range.start);
    }

    const auto rate = GetParam().rate;
    hall.prepare (rate);
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    float peak = 0.0f;

    for (int done = 0; done < (int) (rate * audioSecondsForThisBuild (60.0)); done += buffer.getNumSamples())
    {
        fillWithNoise (buffer, random, 0.5f); // -6 dBFS peaks
        hall.run (buffer);
        peak = std::max (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
    }

    EXPECT_TRUE (std::isfinite (peak));
    EXPECT_LT (peak, juce::Decibels::decibelsToGain (24.0f));
}

INSTANTIATE_TEST_SUITE_P (ParameterExtremes, HallStability, testing::ValuesIn (stabilityCases()), stabilityCaseName);
} // namespace

TEST (Hall, WithoutModulationIsLinearAndTheSameForAnyHostBlockSize)
{
    // Fixed taps and signs make separate instances alike.
    const TapDiffuser::ScopedFixedSeed seed (5);

    auto render = [] (int blockSize, float inputGain)
    {
        HallEngine hall;
        hall.set ("modulationWidth", 0.0f);
        hall.prepare (48000.0, 512);

        // A second of silence lets every parameter ramp end, whatever the block size.
        auto buffer = silence (48000.0, 3.0);
        juce::Random random (11);
        juce::AudioBuffer<float> noise (2, 2 * 48000);
        fillWithNoise (noise, random, inputGain);
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 48000, noise, channel, 0, noise.getNumSamples());

        hall.run (buffer, blockSize);
        return buffer;
    };

    const auto reference = render (512, 0.5f);
    EXPECT_FALSE (isExactlySilent (reference));

    for (const auto blockSize : { 1, 100 })
    {
        const auto output = render (blockSize, 0.5f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), reference.getSample (channel, i))
                    << "block size " << blockSize << ", channel " << channel << ", sample " << i;
    }

    // Halving the input halves every output sample exactly.
    const auto half = render (512, 0.25f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < half.getNumSamples(); ++i)
            ASSERT_EQ (half.getSample (channel, i), 0.5f * reference.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}
