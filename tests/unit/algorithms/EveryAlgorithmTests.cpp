#include "offline-engine/EngineDriver.h"
#include "offline-engine/ReverbTime.h"
#include "support/RunawayCheck.h"
#include "support/TestDurations.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// What every algorithm must do, checked on each as the plug-in runs it: chosen through the
// "algorithm" parameter of the engine, wet only, through stages that leave the wet signal as it is.

namespace
{
constexpr AlgorithmId everyAlgorithm[] { AlgorithmId::hall, AlgorithmId::room, AlgorithmId::plate, AlgorithmId::air };

const char* nameOf (AlgorithmId algorithm) { return factsOf (algorithm).name; }

EngineDriver::Settings choosing (AlgorithmId algorithm, EngineDriver::Settings settings = {})
{
    settings.insert (settings.begin(), { "algorithm", (float) numberOf (algorithm) });
    return settings;
}

// The engine, wet only through neutral stages, with the algorithm chosen before its first block.
class AlgorithmEngine : public EngineDriver
{
public:
    explicit AlgorithmEngine (AlgorithmId algorithm)
    {
        setNeutral();
        choose (algorithm);
    }
};

juce::AudioBuffer<float> silence (int channels, double rate, double seconds)
{
    juce::AudioBuffer<float> buffer (channels, (int) (rate * seconds));
    buffer.clear();
    return buffer;
}
} // namespace

TEST (EveryAlgorithm, UndampedTailDecaysInTheTimeThatDecayAndTheTuningSet)
{
    struct Case
    {
        AlgorithmId algorithm;
        float decay;
        double seconds; // expected T20 and T30
        double window;  // rendered length, long enough for the fit to be clear of its end
    };

    const Case cases[] {
        { AlgorithmId::hall, 0.0f, 1.2, 4.0 },   { AlgorithmId::hall, 0.5f, 3.0, 8.0 },  { AlgorithmId::hall, 0.9f, 25.5, 45.0 },
        { AlgorithmId::room, 0.0f, 0.5, 1.5 },   { AlgorithmId::room, 0.5f, 1.0, 2.5 },  { AlgorithmId::room, 1.0f, 2.5, 5.5 },
        { AlgorithmId::plate, 0.0f, 0.8, 3.0 },  { AlgorithmId::plate, 0.5f, 2.5, 7.0 },
        { AlgorithmId::air, 0.0f, 0.2, 0.9 },    { AlgorithmId::air, 0.5f, 0.3, 1.1 },   { AlgorithmId::air, 1.0f, 1.5, 3.5 },
    };

    for (const auto& c : cases)
    {
        ImpulseResponseSettings settings;
        settings.seconds = c.window;
        settings.parameters = choosing (c.algorithm, { { "decay", c.decay }, { "dampingIntensity", 0.0f } });

        const auto times = measureDecayTimes (renderImpulseResponse (settings), settings.sampleRate);
        EXPECT_NEAR (times.t30, c.seconds, c.seconds * 0.15) << nameOf (c.algorithm) << ", decay " << c.decay;
        EXPECT_NEAR (times.t20, c.seconds, c.seconds * 0.15) << nameOf (c.algorithm) << ", decay " << c.decay;
    }
}

TEST (EveryAlgorithm, TailOfAnInfiniteDecayHoldsItsLevelForHalfAMinute)
{
    for (const auto algorithm : { AlgorithmId::hall, AlgorithmId::plate })
    {
        ImpulseResponseSettings settings;
        settings.seconds = 30.0;
        settings.parameters = choosing (algorithm, { { "decay", 1.0f }, { "dampingIntensity", 0.0f } });
        const auto response = renderImpulseResponse (settings);

        // A clearly audible tail whose level stays within 1 dB.
        const auto second = (int) settings.sampleRate;
        const auto reference = response.getRMSLevel (0, 5 * second, second);
        ASSERT_GT (reference, 1.0e-3f) << nameOf (algorithm);

        for (const auto start : { 12, 20, 28 })
            EXPECT_NEAR (juce::Decibels::gainToDecibels (response.getRMSLevel (0, start * second, second) / reference), 0.0f, 1.0f)
                << nameOf (algorithm) << " at " << start << " s";
    }
}

TEST (EveryAlgorithm, SilenceInGivesExactlyZeroOutAlsoAfterAReset)
{
    for (const auto algorithm : everyAlgorithm)
    {
        AlgorithmEngine subject (algorithm);
        subject.prepare (48000.0);

        auto quiet = silence (2, 48000.0, 2.0);
        subject.run (quiet);
        EXPECT_TRUE (isExactlySilent (quiet)) << nameOf (algorithm);

        auto sound = whiteNoise (2, 48000, 1);
        subject.run (sound);
        EXPECT_GT (sound.getRMSLevel (0, 0, sound.getNumSamples()), 0.01f) << nameOf (algorithm);
        EXPECT_GT (sound.getRMSLevel (1, 0, sound.getNumSamples()), 0.01f) << nameOf (algorithm);

        subject.engine.reset();
        quiet = silence (2, 48000.0, 2.0);
        subject.run (quiet);
        EXPECT_TRUE (isExactlySilent (quiet)) << nameOf (algorithm) << " after the reset";
    }
}

TEST (EveryAlgorithm, AMonoEngineWritesItsOneChannel)
{
    for (const auto algorithm : everyAlgorithm)
    {
        AlgorithmEngine subject (algorithm);
        subject.prepare (48000.0, 512, 1);

        auto buffer = whiteNoise (1, 48000, 5);
        subject.run (buffer);

        EXPECT_TRUE (allFinite (buffer)) << nameOf (algorithm);
        EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f) << nameOf (algorithm);
    }
}

namespace
{
// The parameters that shape an algorithm, and how long its noise plays: long enough for a
// slowly growing fault to show.
struct ShapingParameters
{
    AlgorithmId algorithm;
    std::vector<std::string> ids;
    double seconds;
};

const ShapingParameters shapingParameters[] {
    { AlgorithmId::hall, { "decay", "size", "diffusion", "dampingFreq_hall", "dampingIntensity", "modulationFrequency", "modulationWidth" }, 60.0 },
    { AlgorithmId::room, { "decay", "size", "diffusion", "dampingFreq_room_er", "dampingFreq_room_tl", "dampingIntensity", "modulationFrequency", "modulationWidth" }, 10.0 },
    { AlgorithmId::plate, { "decay", "size", "character", "dampingFreq_plate", "dampingIntensity", "modulationFrequency", "modulationWidth" }, 10.0 },
    { AlgorithmId::air, { "decay", "size", "diffusion", "dampingFreq_ambience", "dampingIntensity", "modulationFrequency", "modulationWidth" }, 10.0 },
};

// Parameters each at the start (false) or the end (true) of its range; the others keep their
// defaults.
using Extremes = std::vector<std::pair<std::string, bool>>;

std::vector<Extremes> extremesOf (const std::vector<std::string>& ids)
{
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

    // The longest tail with no damping at all.
    allAtEnd.push_back ({ "dampingIntensity", false });
    settings.push_back (allAtEnd);

    // A lossless tail: endless decay, no damping, the widest and fastest modulation; small and large.
    for (const auto largest : { false, true })
        settings.push_back ({ { "decay", true }, { "dampingIntensity", false }, { "modulationWidth", true },
                              { "modulationFrequency", true }, { "size", largest }, { "diffusion", ! largest } });

    return settings;
}

// A tail held for good that its damping drains everywhere but near DC goes on building up there
// for most of a minute; it plays a minute, so that its growth has slowed by the end.
constexpr double heldTailSeconds = 60.0;

bool holdsItsTail (AlgorithmId algorithm, const Extremes& extremes)
{
    const std::pair<std::string, bool> decayAtItsEnd { "decay", true };
    return factsOf (algorithm).hasInfiniteDecay && std::find (extremes.begin(), extremes.end(), decayAtItsEnd) != extremes.end();
}

struct StabilityCase
{
    AlgorithmId algorithm;
    double seconds;
    double rate;
    Extremes extremes;
};

std::vector<StabilityCase> stabilityCases()
{
    std::vector<StabilityCase> cases;

    for (const auto& shaping : shapingParameters)
        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
            for (const auto& extremes : extremesOf (shaping.ids))
                cases.push_back ({ shaping.algorithm,
                                   holdsItsTail (shaping.algorithm, extremes) ? std::max (shaping.seconds, heldTailSeconds) : shaping.seconds,
                                   rate, extremes });

    return cases;
}

std::string describe (const StabilityCase& c)
{
    std::string name = std::string (nameOf (c.algorithm)) + "_" + std::to_string ((int) c.rate) + "Hz";

    for (const auto& [id, atEnd] : c.extremes)
        name += "_" + id + (atEnd ? "End" : "Start");

    return name;
}

std::string stabilityCaseName (const testing::TestParamInfo<StabilityCase>& testCase) { return describe (testCase.param); }

// Gives the test's parameter a readable, stable text in test names and messages.
[[maybe_unused]] void PrintTo (const StabilityCase& c, std::ostream* stream) { *stream << describe (c); }

class Stability : public testing::TestWithParam<StabilityCase>
{
};

// A loud setting is no fault, however loud; a non-finite sample is, and so is a runaway: a level
// still growing once the tail has had time to build up.
TEST_P (Stability, StaysFiniteAndStopsGrowingUnderNoise)
{
    const auto& c = GetParam();
    AlgorithmEngine subject (c.algorithm);

    for (const auto& [id, atEnd] : c.extremes)
        subject.setToEnd (id, atEnd);

    subject.prepare (c.rate);
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    const auto length = (int) (c.rate * audioSecondsForThisBuild (c.seconds));
    RunawayCheck::LevelTrend trend (length);
    RunawayCheck::Peak loudest;

    for (int done = 0; done < length; done += buffer.getNumSamples())
    {
        fillWithNoise (buffer, random); // -6 dBFS peaks
        subject.run (buffer);
        loudest = loudest.with (RunawayCheck::peakOf (buffer));
        trend.add (buffer);
    }

    EXPECT_TRUE (loudest.isSound()) << "peak " << loudest.level << (loudest.finite ? "" : ", non-finite samples");

    // A run shortened for the sanitizers ends before the tail has built up.
    if (! SORVANE_TESTS_RUN_SANITIZED)
    {
        EXPECT_LE (trend.growthDb(), RunawayCheck::LevelTrend::largestSoundGrowthDb);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryAlgorithmAtParameterExtremes, Stability, testing::ValuesIn (stabilityCases()), stabilityCaseName);
} // namespace
