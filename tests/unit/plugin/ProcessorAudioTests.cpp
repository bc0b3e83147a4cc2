#include "plugin/SorvaneAudioProcessor.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

namespace
{
constexpr double hostSampleRate = 48000.0;
constexpr int processorBlockSize = 480;

// A processor prepared for the given layout, fed with constant-level blocks.
class ProcessorAudioTest : public ::testing::Test
{
protected:
    void prepare (const juce::AudioChannelSet& channels, int maximumBlock = processorBlockSize)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (channels);
        layout.outputBuses.add (channels);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (hostSampleRate, maximumBlock);
    }

    void play (float left, float right, int numBlocks = 1, int numSamples = processorBlockSize)
    {
        const auto channels = processor.getTotalNumInputChannels();
        juce::AudioBuffer<float> buffer (channels, numSamples);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                // A square wave: its RMS equals its amplitude.
                const auto sign = (i % 2 == 0) ? 1.0f : -1.0f;
                buffer.setSample (0, i, sign * left);
                if (channels > 1)
                    buffer.setSample (1, i, sign * right);
            }

            processor.processBlock (buffer, midi);
        }
    }

    SorvaneAudioProcessor processor;
};

TEST_F (ProcessorAudioTest, MetersStartAtTheFloorAndSilenceKeepsThemThere)
{
    prepare (juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getDryLevelDb (0), -60.0f);
    EXPECT_EQ (processor.getWetLevelDb (1), -60.0f);

    play (0.0f, 0.0f, 50);
    for (int channel : { 0, 1 })
    {
        EXPECT_EQ (processor.getDryLevelDb (channel), -60.0f);
        EXPECT_EQ (processor.getDuckingGainDb (channel), 0.0f) << "no ducking";
    }
    EXPECT_EQ (processor.getDryLevelDb (2), 0.0f) << "channels beyond the right read 0";
}

// Nothing plays before the host prepares the plug-in, after it released it, or right after the
// next prepare: the levels read the floor and the ducking gains no reduction.
TEST_F (ProcessorAudioTest, MetersReadSilenceWhenNothingPlays)
{
    const auto expectSilence = [this] (const char* when)
    {
        for (int channel : { 0, 1 })
        {
            EXPECT_EQ (processor.getDryLevelDb (channel), -60.0f) << when;
            EXPECT_EQ (processor.getWetLevelDb (channel), -60.0f) << when;
            EXPECT_EQ (processor.getDuckingGainDb (channel), 0.0f) << when;
        }
    };

    expectSilence ("before the first prepare");

    // Loud enough, and the threshold low enough, that the reverb is ducked.
    processor.getValueTreeState().getParameter ("duckingAmount")->setValueNotifyingHost (0.0f);
    const auto playLoud = [this]
    {
        prepare (juce::AudioChannelSet::stereo());
        play (0.5f, 0.5f, 20);
        ASSERT_GT (processor.getDryLevelDb (0), -10.0f);
        ASSERT_GT (processor.getWetLevelDb (0), -60.0f);
        ASSERT_LT (processor.getDuckingGainDb (0), 0.0f);
    };

    playLoud();
    processor.releaseResources();
    expectSilence ("after releaseResources");

    playLoud();
    prepare (juce::AudioChannelSet::stereo()); // without a release, as a host may
    expectSilence ("after the next prepare");
}

TEST_F (ProcessorAudioTest, LevelRisesAtOnceAndFallsLinearlyOverAQuarterSecond)
{
    prepare (juce::AudioChannelSet::stereo());
    play (0.5f, 0.5f);
    EXPECT_NEAR (processor.getDryLevelDb (0), -6.02f, 0.01f);

    // -6 dB to -26 dB, 0.25 s = 25 blocks of 10 ms: one twenty-fifth of the fall per block.
    play (0.05f, 0.05f);
    EXPECT_NEAR (processor.getDryLevelDb (0), -6.02f, 0.01f) << "the fall starts with the next block";
    play (0.05f, 0.05f, 12);
    EXPECT_NEAR (processor.getDryLevelDb (0), -6.02f - 12.0f * 20.0f / 25.0f, 0.05f);
    play (0.05f, 0.05f, 13);
    EXPECT_NEAR (processor.getDryLevelDb (0), -26.02f, 0.01f);
}

TEST_F (ProcessorAudioTest, ChannelRuleForMonoAndForSignalOnTheRightOnly)
{
    prepare (juce::AudioChannelSet::stereo());
    play (0.0f, 0.5f);
    EXPECT_EQ (processor.getDryLevelDb (0), -60.0f);
    EXPECT_NEAR (processor.getDryLevelDb (1), -6.02f, 0.01f);

    prepare (juce::AudioChannelSet::mono());
    play (0.25f, 0.0f);
    EXPECT_NEAR (processor.getDryLevelDb (1), processor.getDryLevelDb (0), 1e-6f) << "mono reads the left value";
    EXPECT_NEAR (processor.getDryLevelDb (0), -12.04f, 0.01f);
}

TEST_F (ProcessorAudioTest, ProcessingBeforePrepareGivesSilence)
{
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    for (int i = 0; i < 256; ++i)
        buffer.setSample (0, i, 1.0f);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
}

TEST_F (ProcessorAudioTest, BlocksLongerThanThePreparedMaximumAreProcessedInFull)
{
    prepare (juce::AudioChannelSet::stereo(), 64);

    for (const int size : { 1, 64, 65, 1000, 8192 })
    {
        juce::AudioBuffer<float> buffer (2, size);
        buffer.clear();
        for (int i = 0; i < size; ++i)
            buffer.setSample (0, i, std::sin ((float) i * 0.01f));

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < size; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << size;
    }
}

// A number of no algorithm, which only a faulty host could store, is printed by the message
// thread: console output can block, so the audio thread never writes it.
TEST_F (ProcessorAudioTest, AnUnusedAlgorithmNumberIsPrintedOnTheMessageThreadOnly)
{
    prepare (juce::AudioChannelSet::stereo());
    processor.getValueTreeState().getRawParameterValue ("algorithm")->store (7.0f);

    testing::internal::CaptureStdout();
    std::thread audioThread ([this] { play (0.1f, 0.1f); });
    audioThread.join();
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "");

    // The processor's timer prints it, a few times a second: wait for the note, however long a busy
    // machine keeps the timer waiting. Nothing else reaches the standard output meanwhile.
    testing::internal::CaptureStdout();
    std::ostringstream printed;
    auto* const standardOutput = std::cout.rdbuf (printed.rdbuf());
    const auto arrived = gui::runMessageLoopUntil ([&printed] { return ! printed.str().empty(); });
    std::cout.rdbuf (standardOutput);

    EXPECT_EQ (testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE (arrived);
    EXPECT_EQ (printed.str(), "Unused algorithm selection index 7\n");
}
} // namespace
