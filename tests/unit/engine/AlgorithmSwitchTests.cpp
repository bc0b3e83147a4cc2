#include "engine/Sorvane.h"
#include "support/StubProcessor.h"
#include "support/TestDurations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The algorithm switch with the plug-in's own algorithms, watched through a factory that counts
// the algorithm objects alive and records every number it builds.

namespace
{
int liveAlgorithms = 0;
std::vector<int> builtNumbers;
bool plateCannotBeBuilt = false;

class CountedAlgorithm final : public Algorithm
{
public:
    CountedAlgorithm (std::unique_ptr<Algorithm> algorithmToWrap, std::shared_ptr<SorvaneParameterHandler> handlerToShare,
                      size_t blockSizeToUse, WorkBuffers& workBuffersToUse)
        : Algorithm (std::move (handlerToShare), blockSizeToUse, workBuffersToUse), wrapped (std::move (algorithmToWrap))
    {
        ++liveAlgorithms;
    }

    ~CountedAlgorithm() override { --liveAlgorithms; }

    void prepare (const juce::dsp::ProcessSpec& spec) override { wrapped->prepare (spec); }
    void process (juce::dsp::AudioBlock<float>& block) override { wrapped->process (block); }
    void reset() override { wrapped->reset(); }

private:
    std::unique_ptr<Algorithm> wrapped;
};

std::unique_ptr<Algorithm> makeCountedAlgorithm (int number, std::shared_ptr<SorvaneParameterHandler> handler, size_t blockSize,
                                                 const TuningTable& tuning, Algorithm::WorkBuffers& workBuffers,
                                                 AlgorithmResources& resources)
{
    if (number == 2 && plateCannotBeBuilt)
        return nullptr;

    auto algorithm = makeAlgorithm (number, handler, blockSize, tuning, workBuffers, resources);

    if (algorithm == nullptr)
        return nullptr;

    builtNumbers.push_back (number);
    return std::make_unique<CountedAlgorithm> (std::move (algorithm), std::move (handler), blockSize, workBuffers);
}

class SwitchHarness
{
public:
    SwitchHarness()
    {
        // Wet signal only, through stages that leave it as it is.
        for (const auto& [id, value] : { std::pair<const char*, float> { "mix", 1.0f }, { "predelayMs", 0.0f }, { "tilt", 0.5f },
                                         { "highCut", 22000.0f }, { "lowCut", 20.0f }, { "duckingAmount", 1.0f } })
            set (id, value);
    }

    ~SwitchHarness() { plateCannotBeBuilt = false; }

    void set (const std::string& id, float value)
    {
        auto* parameter = engine.handler->valueTreeState->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void prepare (double rate, int maximumBlock)
    {
        engine.prepare ({ rate, (juce::uint32) maximumBlock, 2 });
    }

    void run (juce::AudioBuffer<float>& buffer, int blockSize)
    {
        juce::dsp::AudioBlock<float> whole (buffer);

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            auto block = whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start));
            engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
    }

    // Cleared before the engine builds its start algorithm.
    const bool countersCleared = clearCounters();
    StubProcessor processor;
    Sorvane<float> engine { processor, makeCountedAlgorithm };

private:
    static bool clearCounters()
    {
        builtNumbers.clear();
        plateCannotBeBuilt = false;
        return true;
    }
};

juce::AudioBuffer<float> noise (int length, juce::Random& random, float level = 0.5f)
{
    juce::AudioBuffer<float> buffer (2, length);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, level * (random.nextFloat() * 2.0f - 1.0f));

    return buffer;
}

// The longest run of exact zeros in a channel from the given sample on.
int longestSilentRun (const juce::AudioBuffer<float>& buffer, int channel, int from)
{
    int longest = 0, current = 0;

    for (int i = from; i < buffer.getNumSamples(); ++i)
    {
        current = buffer.getSample (channel, i) == 0.0f ? current + 1 : 0;
        longest = std::max (longest, current);
    }

    return longest;
}

int firstSoundingSample (const juce::AudioBuffer<float>& buffer, int channel)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != 0.0f)
            return i;

    return -1;
}
} // namespace

TEST (AlgorithmSwitch, FirstPrepareBuildsHallAndAStoredChoiceTakesOverAtTheFirstBlock)
{
    for (const auto stored : { 0, 1, 2, 3 })
    {
        SwitchHarness harness;
        harness.set ("algorithm", (float) stored);
        harness.prepare (48000.0, 512);
        EXPECT_EQ (builtNumbers, (std::vector<int> { 0, 0 })) << "the start Hall, then the first switch's Hall";

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        harness.run (buffer, 512);

        auto expected = std::vector<int> { 0, 0 };
        if (stored != 0)
            expected.push_back (stored);

        EXPECT_EQ (builtNumbers, expected) << "stored " << stored;
        EXPECT_EQ (liveAlgorithms, 1);
    }

    EXPECT_EQ (liveAlgorithms, 0);
}

TEST (AlgorithmSwitch, WetPathRestartsWithItsLagAndEveryLaterBlockIsDelivered)
{
    juce::Random random (11);

    for (const auto blockSize : { 100, 441 })
    {
        for (const auto& [from, to] : { std::pair { 0, 1 }, { 1, 3 }, { 3, 0 }, { 0, 3 }, { 3, 2 }, { 2, 1 } })
        {
            SwitchHarness harness;
            harness.set ("algorithm", (float) from);
            harness.prepare (44100.0, blockSize);

            auto running = noise (44100, random);
            harness.run (running, blockSize);
            ASSERT_GT (running.getMagnitude (0, 22050, 22050), 0.0f);

            harness.set ("algorithm", (float) to);
            auto buffer = noise (44100, random);
            harness.run (buffer, blockSize);

            for (int channel = 0; channel < 2; ++channel)
            {
                const auto onset = firstSoundingSample (buffer, channel);
                EXPECT_GE (onset, 32) << "the old tail stops at once; " << from << " to " << to << ", block " << blockSize;
                EXPECT_LT (onset, 4410) << from << " to " << to << ", block " << blockSize;
                EXPECT_LT (longestSilentRun (buffer, channel, onset), 8)
                    << "no block goes missing; " << from << " to " << to << ", block " << blockSize;
            }
        }
    }
}

TEST (AlgorithmSwitch, ThousandsOfSwitchesKeepOneAlgorithmAlive)
{
    SwitchHarness harness;
    harness.prepare (48000.0, 64);
    juce::Random random (5);
    auto buffer = noise (64, random);

    const int switches = SORVANE_TESTS_RUN_SANITIZED ? 200 : 2000;

    for (int i = 0; i < switches; ++i)
    {
        harness.set ("algorithm", (float) (i % 4));
        harness.run (buffer, 64);
        ASSERT_EQ (liveAlgorithms, 1) << "switch " << i;
    }

    EXPECT_EQ (builtNumbers.size(), 2u + (size_t) switches - 1u) << "one build per change";
    EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, 64)));
}

TEST (AlgorithmSwitch, AnAlgorithmThatCannotBeBuiltLeavesTheCurrentOneRunning)
{
    SwitchHarness harness;
    harness.set ("algorithm", 1.0f);
    harness.prepare (48000.0, 512);
    juce::Random random (9);
    auto buffer = noise (4800, random);
    harness.run (buffer, 512);

    plateCannotBeBuilt = true;
    harness.set ("algorithm", 2.0f);
    buffer = noise (48000, random);
    harness.run (buffer, 512);

    EXPECT_EQ (builtNumbers.back(), 1) << "no new algorithm";
    EXPECT_EQ (liveAlgorithms, 1);
    EXPECT_EQ (firstSoundingSample (buffer, 0), 0) << "the Room's tail runs on without a restart";
    EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f);

    // The Room's callbacks stay connected.
    harness.set ("decay", 1.0f);
    harness.run (buffer, 512);
    EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f);
}

TEST (AlgorithmSwitch, CallbacksAfterTheSwitchInTheClearedListAreNotCalled)
{
    SwitchHarness harness;
    harness.prepare (48000.0, 512);

    // A second "algorithm" callback behind the engine's: the switch clears the list that holds
    // both while the first one runs.
    int laterCalls = 0;
    harness.engine.handler->addCallback ("algorithm", [&laterCalls, padding = std::vector<float> (64)] (float) { ++laterCalls; });

    harness.set ("algorithm", 3.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    harness.run (buffer, 512);

    EXPECT_EQ (laterCalls, 0);
    EXPECT_EQ (builtNumbers.back(), 3);

    harness.set ("algorithm", 1.0f);
    harness.run (buffer, 512);
    EXPECT_EQ (laterCalls, 0) << "the cleared callback is gone";
    EXPECT_EQ (builtNumbers.back(), 1);
}

TEST (AlgorithmSwitch, AutomatingTheAlgorithmForAMinuteWithRandomParametersStaysFinite)
{
    SwitchHarness harness;
    harness.prepare (44100.0, 441);
    juce::Random random (2024);
    auto& state = *harness.engine.handler->valueTreeState;
    const auto ids = harness.engine.handler->parameterIds();
    const std::vector<int> blockSizes { 441, 100, 37, 512 };

    auto buffer = noise (512, random);
    bool finite = true;
    int block = 0;

    for (int done = 0; done < (int) (44100 * audioSecondsForThisBuild (60.0)); ++block)
    {
        const auto size = blockSizes[(size_t) block % blockSizes.size()];

        if (block % 5 == 0)
            harness.set ("algorithm", (float) random.nextInt (4));

        if (block % 3 == 0)
            for (const auto& id : ids)
                if (id != "algorithm" && random.nextInt (4) == 0)
                    state.getParameter (id)->setValueNotifyingHost (random.nextFloat());

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < size; ++i)
                buffer.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

        juce::dsp::AudioBlock<float> whole (buffer);
        auto piece = whole.getSubBlock (0, (size_t) size);
        harness.engine.process (juce::dsp::ProcessContextReplacing<float> (piece));
        finite = finite && std::isfinite (buffer.getMagnitude (0, size));
        done += size;
    }

    EXPECT_TRUE (finite);
    EXPECT_EQ (liveAlgorithms, 1);
}
