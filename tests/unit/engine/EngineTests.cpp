/*
 * Runs the whole engine through EngineDriver around a pass-through algorithm, so every delay, gain
 * and meter reading comes from the engine's own stages: predelay, the 32-sample block queue,
 * dry/wet mix, ducking, meters and algorithm switching. Most tests prepare, settle, feed an
 * impulse or seeded noise in host-sized blocks, and then check the impulse's arrival, exact sample
 * equality, finiteness or meter readings. impulseOnset is the shared probe, an impulse of 0.9 on
 * both channels located as the first left sample above 0.3. The last test checks the tilt shaping
 * curve on its own.
 */
#include "offline-engine/EngineDriver.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The engine's own stages are checked alone, around a pass-through algorithm. Every noise input
// starts from the same seed.
constexpr juce::int64 inputNoiseSeed = 42;

// Where an impulse comes out of a settled engine.
int impulseOnset (EngineDriver& harness, std::vector<int> blockSizes = { 512 })
{
    harness.settle();
    // Half a second of buffer leaves room for the longest predelay, 250 ms, plus the 32-sample
    // lag.
    juce::AudioBuffer<float> buffer (2, (int) harness.sampleRate / 2);
    buffer.clear();
    buffer.setSample (0, 0, 0.9f);
    buffer.setSample (1, 0, 0.9f);
    harness.run (buffer, blockSizes);
    // Returns the index of the first left-channel sample above 0.3, which is the arrival of the
    // 0.9 impulse.
    return firstSampleAbove (buffer, 0, 0.3f);
}

TEST (EngineTest, PredelayedImpulseArrivesOneQueueBlockAfterThePredelay)
{
    struct Case
    {
        double rate;
        float predelayMs;
        int predelaySamples;
    };

    // 250 ms is the predelay's full capacity: 11025 samples at 44.1 kHz, 12000 at 48 kHz.
    for (const auto& c : std::vector<Case> { { 44100.0, 0.0f, 0 }, { 44100.0, 20.0f, 882 }, { 44100.0, 250.0f, 11025 },
                                             { 48000.0, 0.0f, 0 }, { 48000.0, 20.0f, 960 }, { 48000.0, 250.0f, 12000 } })
    {
        EngineDriver harness (makePassThroughAlgorithm);
        harness.setNeutral (c.predelayMs);
        harness.prepare (c.rate, 512);
        // The onset is the predelay in samples plus the queue's 32. For example, 20 ms at 44.1 kHz
        // is 882 samples, so the impulse arrives at sample 914.
        EXPECT_EQ (impulseOnset (harness), c.predelaySamples + 32) << c.rate << " Hz, " << c.predelayMs << " ms";
    }
}

TEST (EngineTest, PredelayGlidesToANewTimeWithinAFewTenthsOfASecond)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.setNeutral (20.0f);
    harness.prepare (48000.0, 100);
    harness.settle();

    // The glide takes 0.3 s; the settling silence covers it.
    harness.set ("predelayMs", 250.0f);
    // 250 ms at 48 kHz is 12000 samples, and the queue adds 32 in blocks of 100.
    EXPECT_EQ (impulseOnset (harness, { 100 }), 12000 + 32);
    harness.set ("predelayMs", 0.0f);
    EXPECT_EQ (impulseOnset (harness, { 100 }), 32);
}

TEST (EngineTest, APrepareAtALowerRateKeepsThePredelayInsideItsSmallerLines)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.setNeutral (250.0f);
    harness.prepare (96000.0, 512);
    // 250 ms at 96 kHz is 24000 samples, plus 32.
    EXPECT_EQ (impulseOnset (harness), 24000 + 32);

    // The lines shrink from 24002 to 11027 samples; with the address sanitizer any access
    // beyond them is reported.
    harness.prepare (44100.0, 256);
    EXPECT_EQ (impulseOnset (harness), 11025 + 32);
    // A lower rate, a smaller block and a single channel. Only finiteness is checked here.
    harness.prepare (8000.0, 64, 1);
    auto buffer = whiteNoise (1, 8000, inputNoiseSeed);
    harness.run (buffer, 64);
    EXPECT_TRUE (allFinite (buffer));
}

TEST (EngineTest, MixZeroPassesTheInputUntouched)
{
    for (const auto blockSize : { 1, 441, 512 })
    {
        EngineDriver harness (makePassThroughAlgorithm);
        // A block size of 1 is well below the queue's 32, yet the dry path must come through bit
        // for bit.
        harness.set ("mix", 0.0f);
        harness.prepare (44100.0, 512);
        harness.settle (2, blockSize);

        auto buffer = whiteNoise (2, 44100, inputNoiseSeed);
        const auto input = buffer;
        harness.run (buffer, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i)) << "block " << blockSize << ", sample " << i;
    }
}

TEST (EngineTest, DuckingGainAndMeterReadingsFollowTheDryKey)
{
    struct Case
    {
        float amount;
        float keyDb;
        float gainDb;
    };

    // Amount 0.1: threshold -72 dB, ratio 2.9. Amount 1: threshold 0 dB, ratio 20.
    for (const auto& c : std::vector<Case> { { 0.1f, -12.0f, 60.0f * (1.0f / 2.9f - 1.0f) }, // about -39.3 dB
                                             { 1.0f, -6.0f, 0.0f },
                                             { 0.55f, -20.0f, 16.0f * (1.0f / 11.45f - 1.0f) } })
    {
        EngineDriver harness (makePassThroughAlgorithm);
        harness.setNeutral();
        harness.set ("duckingAmount", c.amount);
        harness.set ("duckingSpeed", 1.0f);
        harness.prepare (48000.0, 480);

        // A steady key at a known peak level, on both channels.
        const auto key = juce::Decibels::decibelsToGain (c.keyDb);
        // Two seconds of a constant key at 48 kHz.
        juce::AudioBuffer<float> buffer (2, 96000);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), key, buffer.getNumSamples());
        harness.run (buffer, 480);

        const auto& readings = harness.engine.meterReadings;
        for (int channel = 0; channel < 2; ++channel)
        {
            // Allows a 0.02 dB tolerance on the mean gain. The dry RMS of a constant signal equals
            // the constant itself.
            EXPECT_NEAR (juce::Decibels::gainToDecibels (readings.meanGain[(size_t) channel]), c.gainDb, 0.02f) << "amount " << c.amount;
            EXPECT_NEAR (readings.dryRms[(size_t) channel], key, 1.0e-5f);
        }
    }
}

TEST (EngineTest, TheWetReadingIsTakenBeforeTheDucking)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.setNeutral();
    harness.set ("duckingAmount", 0.1f);
    harness.prepare (48000.0, 480);

    auto buffer = whiteNoise (2, 48000, inputNoiseSeed);
    harness.run (buffer, 480);

    const auto& readings = harness.engine.meterReadings;
    // RMS of the last 480-sample host block, the block that the final readings describe.
    const auto outputRms = buffer.getRMSLevel (0, 48000 - 480, 480);
    EXPECT_GT (readings.wetRms[0], 0.1f);
    EXPECT_LT (readings.meanGain[0], 0.05f);
    // The output must be about wetRms times meanGain, within 20 %. That holds only if wetRms was
    // measured before the ducking gain, which is below 0.05 here.
    EXPECT_NEAR (outputRms, readings.wetRms[0] * readings.meanGain[0], 0.2f * outputRms);
}

TEST (EngineTest, OutputStaysFiniteForEveryParameterAtBothEndsOfItsRange)
{
    // Every parameter is tried at each end of its range, with the rest left at their defaults, at
    // five rates. The noise has amplitude 1.0, and the output peak must stay under 8.0.
    for (const auto rate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0 })
    {
        EngineDriver probe (makePassThroughAlgorithm);
        for (const auto& id : probe.engine.handler->parameterIds())
        {
            const auto range = probe.engine.handler->valueTreeState->getParameterRange (id);

            for (const auto value : { range.start, range.end })
            {
                EngineDriver harness (makePassThroughAlgorithm);
                harness.set (id, value);
                harness.prepare (rate, 512);

                auto buffer = whiteNoise (2, (int) rate / 2, inputNoiseSeed, 1.0f);
                harness.run (buffer, 512);
                const auto peak = std::max (buffer.getMagnitude (0, 0, buffer.getNumSamples()), buffer.getMagnitude (1, 0, buffer.getNumSamples()));
                EXPECT_TRUE (allFinite (buffer)) << id << " = " << value << " at " << rate << " Hz";
                EXPECT_LT (peak, 8.0f) << id << " = " << value << " at " << rate << " Hz";
            }
        }
    }
}

TEST (EngineTest, NonFiniteParameterValuesNeverReachTheSignal)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        EngineDriver probe (makePassThroughAlgorithm);
        for (const auto& id : probe.engine.handler->parameterIds())
        {
            if (id == "algorithm")
                continue;

            EngineDriver harness (makePassThroughAlgorithm);
            harness.prepare (48000.0, 512);
            harness.setRaw (id, bad);

            auto buffer = whiteNoise (2, 24000, inputNoiseSeed);
            harness.run (buffer, 512);
            EXPECT_TRUE (allFinite (buffer)) << id << " = " << bad;
        }
    }
}

TEST (EngineTest, ResetRecoversFromANonFiniteInputSample)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.setNeutral (20.0f);
    harness.prepare (48000.0, 512);
    harness.settle();

    auto poisoned = whiteNoise (2, 4800, inputNoiseSeed);
    poisoned.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample (1, 10, std::numeric_limits<float>::infinity());
    harness.run (poisoned, 512);

    auto after = whiteNoise (2, 48000, inputNoiseSeed);
    harness.run (after, 512);
    ASSERT_FALSE (allFinite (after)) << "the filters and the predelay's allpass keep the bad value";

    harness.engine.reset();
    after = whiteNoise (2, 48000, inputNoiseSeed);
    harness.run (after, 512);
    EXPECT_TRUE (allFinite (after));
    // 20 ms at 48 kHz is 960 samples. The onset shows that reset() cleared the bad values but kept
    // the predelay setting.
    EXPECT_EQ (impulseOnset (harness), 960 + 32);
}

TEST (EngineTest, BlocksLongerThanThePreparedMaximumGiveTheSameOutput)
{
    EngineDriver reference (makePassThroughAlgorithm), harness (makePassThroughAlgorithm);

    for (auto* engine : { &reference, &harness })
    {
        engine->setNeutral (20.0f);
        engine->set ("mix", 0.5f);
        engine->set ("duckingAmount", 0.3f);
        engine->set ("tilt", 0.8f);
        engine->prepare (48000.0, 64);
    }

    // Different settle block sizes must not matter, since the two engines are compared afterwards.
    reference.settle (2, 64);
    harness.settle (2, 500);

    auto expected = whiteNoise (2, 48000, inputNoiseSeed);
    auto buffer = expected;
    reference.run (expected, 64);
    // Blocks of 1000 and 4096 exceed the prepared 64, and a block of 1 is mixed in. The output
    // must still match the 64-sample run within 1e-6.
    harness.run (buffer, { 1000, 4096, 1 });

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (channel, i), expected.getSample (channel, i), 1.0e-6f) << i;

    // 0.5 / sqrt(3), about 0.289, is the RMS of a signal spread evenly over plus and minus 0.5,
    // which matches a reading taken over the long block.
    EXPECT_NEAR (harness.engine.meterReadings.dryRms[0], 0.5f / std::sqrt (3.0f), 0.01f) << "the readings cover the whole block";
}

TEST (EngineTest, OnlyChannelsThatBothTheSpecAndTheBlockHaveAreProcessed)
{
    {
        EngineDriver harness (makePassThroughAlgorithm);
        harness.prepare (48000.0, 512, 2);
        harness.settle();
        // Prepared for 2 channels, but given a mono block.
        auto mono = whiteNoise (1, 4800, inputNoiseSeed);
        harness.run (mono, 512);
        EXPECT_TRUE (allFinite (mono));
    }
    {
        EngineDriver harness (makePassThroughAlgorithm);
        harness.prepare (48000.0, 512, 1);
        harness.settle (1);
        // A marker value. Any write to channel 1's readings would overwrite it.
        harness.engine.meterReadings.dryRms[1] = 0.123f;

        auto stereo = whiteNoise (2, 4800, inputNoiseSeed);
        const auto input = stereo;
        harness.run (stereo, 512);

        for (int i = 0; i < stereo.getNumSamples(); ++i)
            ASSERT_EQ (stereo.getSample (1, i), input.getSample (1, i)) << "the unprepared channel is left alone";
        EXPECT_EQ (harness.engine.meterReadings.dryRms[1], 0.123f) << "and keeps its readings";
        EXPECT_GT (harness.engine.meterReadings.dryRms[0], 0.0f);
    }
}

TEST (EngineTest, ABlockOfNoSamplesChangesNothing)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.prepare (48000.0, 512);
    auto buffer = whiteNoise (2, 512, inputNoiseSeed);
    harness.run (buffer, 512);
    const auto readings = harness.engine.meterReadings;

    juce::AudioBuffer<float> empty (2, 0);
    juce::dsp::AudioBlock<float> block (empty);
    // Calls the engine directly with a block of 2 channels and 0 samples, bypassing the driver.
    harness.engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (harness.engine.meterReadings.dryRms, readings.dryRms);
    EXPECT_EQ (harness.engine.meterReadings.meanGain, readings.meanGain);
}

// Counts the calls of a callback that the algorithm registers in its prepare.
int decayCallbackCalls = 0;

// An algorithm whose only action is to register a callback for "decay" on each prepare.
class CallbackCountingAlgorithm final : public Algorithm
{
public:
    using Algorithm::AbstractAlgorithm;

    void prepare (const juce::dsp::ProcessSpec&) override
    {
        handler->addCallback ("decay", [] (float) { ++decayCallbackCalls; });
    }

    void process (juce::dsp::AudioBlock<float>&) override {}
    void reset() override {}
};

// Has the same signature as makePassThroughAlgorithm, so it can be passed to EngineDriver. It
// ignores the number and the tuning table.
std::unique_ptr<Algorithm> makeCallbackCountingAlgorithm (int, std::shared_ptr<SorvaneParameterHandler> handler, size_t blockSize, const TuningTable&, Algorithm::WorkBuffers& workBuffers, AlgorithmResources&)
{
    return std::make_unique<CallbackCountingAlgorithm> (std::move (handler), blockSize, workBuffers);
}

TEST (EngineTest, RepeatedPreparesRegisterEachCallbackOnceAndReplayTheValues)
{
    EngineDriver harness (makeCallbackCountingAlgorithm);
    harness.prepare (44100.0, 512);

    decayCallbackCalls = 0;
    const std::vector<std::pair<double, int>> specs { { 48000.0, 512 }, { 96000.0, 64 }, { 22050.0, 2048 }, { 44100.0, 512 }, { 44100.0, 512 } };
    for (const auto& [rate, block] : specs)
        harness.prepare (rate, block);
    // Five prepares after the first give five calls, one replay of the stored value per prepare.
    EXPECT_EQ (decayCallbackCalls, (int) specs.size()) << "one replay per prepare";

    decayCallbackCalls = 0;
    harness.set ("decay", 0.8f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    harness.run (buffer, 512);
    // One call per change shows that the repeated prepares did not stack up extra registrations.
    EXPECT_EQ (decayCallbackCalls, 1) << "a change reaches a single copy of the callback";
}

// The pass-through's wet signal fades out over 5 ms, the switch restarts the queue with its lag
// of 32 silent samples, and the new algorithm's input fades in over 5 ms, after which every
// block is delivered in full, whatever the host's block size.
TEST (EngineTest, AnAlgorithmSwitchFadesOutRestartsTheQueueWithItsLagAndFadesIn)
{
    for (const auto blockSize : { 100, 441 })
    {
        EngineDriver harness (makePassThroughAlgorithm);
        harness.setNeutral();
        harness.prepare (44100.0, blockSize);
        harness.settle (2, blockSize);

        auto running = whiteNoise (2, blockSize * 3, inputNoiseSeed);
        harness.run (running, blockSize);

        harness.set ("algorithm", 2.0f);
        auto buffer = whiteNoise (2, blockSize * 10, inputNoiseSeed, 0.9f);
        harness.run (buffer, blockSize);

        // 5 ms at 44.1 kHz is 220.5 samples, rounded up to 221.
        const auto fade = 221; // 5 ms
        EXPECT_GT (buffer.getMagnitude (0, 0, fade / 2), 0.3f) << "the old tail fades out";
        // What is left is the wet filters' own decay.
        EXPECT_LT (buffer.getMagnitude (0, fade - 1, 32 + 1), 0.05f) << "silence where the queue restarts";
        EXPECT_LT (buffer.getMagnitude (0, fade + 32, 8), 0.05f) << "the new input fades in";
        // The input peaks at 0.9, so a level above 0.6 shows that the new algorithm's output is
        // running at full level.
        EXPECT_GT (buffer.getMagnitude (0, 2 * fade + 32, blockSize * 4), 0.6f) << "then every block is delivered";
    }
}

TEST (EngineTest, AnUnknownAlgorithmNumberIsReportedAndChangesNothing)
{
    EngineDriver harness (makePassThroughAlgorithm);
    harness.setNeutral();
    harness.prepare (48000.0, 512);

    testing::internal::CaptureStdout();
    harness.engine.setAlgorithm (7.0f);
    harness.engine.setAlgorithm (std::numeric_limits<float>::quiet_NaN());
    // Neither switch produces any output when it happens.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "") << "the switch itself writes nothing";
    EXPECT_EQ (impulseOnset (harness), 32) << "the engine runs on as before";

    testing::internal::CaptureStdout();
    harness.engine.reportUnusedSelections (std::cout);
    harness.engine.reportUnusedSelections (std::cout);
    // Each unknown selection is printed once, on the first report, and the second report prints
    // nothing. NaN is printed as "nan".
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Unused algorithm selection index 7\nUnused algorithm selection index nan\n");
}

TEST (TiltShapeTest, TheControlCentreGivesEachAlgorithmsDefaultTilt)
{
    struct Case
    {
        float centre;
        float control;
        float tilt;
    };

    // Centres: Hall 0.45, Room 0.56, Plate 0.6, Air 0.5.
    for (const auto& c : std::vector<Case> { { 0.45f, 0.25f, 0.2025f }, { 0.56f, 0.25f, 0.3136f }, { 0.6f, 0.25f, 0.36f }, { 0.5f, 0.25f, 0.25f },
                                             { 0.56f, 0.5f, 0.56f }, { 0.45f, 0.5f, 0.45f }, { 0.6f, 0.0f, 0.0f }, { 0.6f, 1.0f, 1.0f },
                                             { 0.0f, 0.3f, 0.3f } })
    {
        // Control 0.5 maps to the centre, and 0 and 1 stay fixed. At 0.25 the result is the centre
        // squared, for example 0.45 * 0.45 = 0.2025. A centre of 0 leaves the control unchanged,
        // so 0.3 gives 0.3.
        EXPECT_NEAR (shapeTilt (c.control, tiltSkewFor (c.centre)), c.tilt, 1.0e-5f) << "centre " << c.centre << ", control " << c.control;
    }
}
} // namespace
