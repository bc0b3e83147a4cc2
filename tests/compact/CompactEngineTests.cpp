#include "engine/rings/TapDiffuser.h"
#include "offline-engine/EngineDriver.h"
#include "offline-engine/ReverbTime.h"
#include "support/ModulationResidual.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

// The compact edition's engine: the Room only, built once, with its modulation fixed and its
// ducking stage at unity gain.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

TEST (CompactEngine, TheRoomDecaysInTheTimesOfItsTuning)
{
    struct Case
    {
        float decay;
        double seconds; // T30
    };

    for (const auto& c : { Case { 0.0f, 0.5 }, Case { 0.5f, 1.0 }, Case { 1.0f, 2.5 } })
    {
        ImpulseResponseSettings settings;
        settings.seconds = c.seconds * 2.0 + 0.5;
        settings.parameters = { { "decay", c.decay }, { "dampingIntensity", 0.0f } };

        const auto times = measureDecayTimes (renderImpulseResponse (settings), settings.sampleRate);
        EXPECT_NEAR (times.t30, c.seconds, c.seconds * 0.15) << "decay " << c.decay;
    }
}

// Every sample's ducking gain is 1, so each block's mean gain is exactly 1, whatever the
// parameters and however loud the dry input that keys the compressor.
TEST (CompactEngine, TheDuckingStageNeverLowersTheWetSignal)
{
    enum class Setting { defaults, starts, ends };

    for (const auto setting : { Setting::defaults, Setting::starts, Setting::ends })
    {
        EngineDriver subject;

        for (const auto& id : subject.engine.handler->parameterIds())
            if (setting != Setting::defaults)
                subject.setToEnd (id, setting == Setting::ends);

        subject.prepare (rate, blockSize);
        juce::Random random (11);
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int block = 0; block < 200; ++block)
        {
            fillWithNoise (buffer, random, block % 2 == 0 ? 4.0f : 0.01f);
            subject.run (buffer);
            ASSERT_EQ (subject.engine.meterReadings.meanGain[0], 1.0f) << "block " << block;
            ASSERT_EQ (subject.engine.meterReadings.meanGain[1], 1.0f) << "block " << block;
        }
    }
}

// What the engine asked its factory for.
std::vector<int> builtAlgorithms;

std::unique_ptr<Algorithm> countingFactory (int number, std::shared_ptr<SorvaneParameterHandler> handler, size_t size,
                                            const TuningTable& tuning, Algorithm::WorkBuffers& workBuffers,
                                            AlgorithmResources& resources)
{
    builtAlgorithms.push_back (number);
    return makeAlgorithm (number, std::move (handler), size, tuning, workBuffers, resources);
}

// The engine builds a Room at construction and replaces it once, at its first prepare; nothing
// changes the algorithm after that, and nothing is printed.
TEST (CompactEngine, BuildsTheRoomAtConstructionAndAtTheFirstPrepareOnly)
{
    builtAlgorithms.clear();
    std::ostringstream printed;
    auto* const standardOutput = std::cout.rdbuf (printed.rdbuf());

    {
        EngineDriver subject (countingFactory);
        EXPECT_EQ (builtAlgorithms, std::vector<int> { 1 });

        subject.prepare (rate, blockSize);
        EXPECT_EQ (builtAlgorithms, std::vector<int> ({ 1, 1 }));

        juce::AudioBuffer<float> block (2, blockSize);
        block.clear();

        for (const auto& id : subject.engine.handler->parameterIds())
        {
            subject.setToEnd (id, true);
            subject.run (block);
        }

        subject.prepare (44100.0, 256);
        EXPECT_EQ (builtAlgorithms, std::vector<int> ({ 1, 1 }));
    }

    std::cout.rdbuf (standardOutput);
    EXPECT_EQ (printed.str(), "");
}

// The fixed modulation is the full edition's Room modulation at its defaults (see
// RoomModulationTests), set again by every prepare.
TEST (CompactEngine, TheTailIsModulatedAsTheFullEditionsRoomAtItsDefaultsAfterEveryPrepare)
{
    const TapDiffuser::ScopedFixedSeed seed (roomModulationTapSeed);
    EngineDriver subject;
    subject.set ("mix", 1.0f);
    subject.set ("predelayMs", 0.0f);

    for (const auto& expected : roomDefaultModulationResiduals)
    {
        subject.prepare (expected.sampleRate, blockSize);
        EXPECT_NEAR (modulationResidualDb (subject, expected.sampleRate), expected.residualDb, 0.1) << expected.sampleRate << " Hz";
    }
}
} // namespace
