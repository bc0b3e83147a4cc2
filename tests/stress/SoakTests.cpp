#include "AudioThreadCounters.h"
#include "HostSimulation.h"
#include "StressLength.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace HostSimulation;

constexpr std::array<double, 4> sampleRates { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr std::array<int, 4> preparedBlockSizes { 64, 256, 512, 1024 };

// The edition's algorithms that hold their tail forever at the end of "decay"; where none does,
// the first.
std::vector<int> algorithmsThatHoldTheirTail()
{
    std::vector<int> holding;

    for (int index = 0; index < numAlgorithms; ++index)
        if (factsOf (editionAlgorithm (index)).hasInfiniteDecay)
            holding.push_back (index);

    return holding.empty() ? std::vector<int> { 0 } : holding;
}

// Plays audio through the processor for a long time while everything a host and a user can do
// happens at random: parameter automation, algorithm switches every few blocks (where the
// edition has an algorithm choice), block sizes from 1 to 4096 (beyond the prepared maximum too),
// re-preparation at the usual sample rates, noise, silence, full-scale squares and single
// non-finite samples. Now and then it holds the longest decay (infinite, where an algorithm has
// one) under loud input, checks that silence in brings exact silence out once the tail has died,
// and checks at a fixed resting state that the heap does not grow.
class Soak
{
public:
    Soak (StressLength lengthToPlay, juce::int64 seed)
        : length (lengthToPlay), player (processor, seed), seedText ("seed " + juce::String (seed))
    {
        player.prepare (48000.0, 512);
    }

    void run()
    {
        warmUp();
        heapAtCheckpoints.push_back (heapAtRest());

        const auto checkpointEvery = length.secondsPerAlgorithm / 10.0;
        auto nextCheckpoint = checkpointEvery;

        while (leastSecondsPlayed() < length.secondsPerAlgorithm && ! failed)
        {
            playRandomBlock();

            if (leastSecondsPlayed() >= nextCheckpoint && ! failed)
            {
                checkHeldInfiniteDecayStaysBounded();
                checkSilenceReturns();
                heapAtCheckpoints.push_back (heapAtRest());
                nextCheckpoint += checkpointEvery;
            }
        }
    }

    bool hasFailed() const noexcept { return failed; }
    const std::vector<std::int64_t>& getHeapAtCheckpoints() const noexcept { return heapAtCheckpoints; }
    const std::array<double, numAlgorithms>& getSecondsPlayed() const noexcept { return secondsPlayed; }
    int getSilenceChecks() const noexcept { return silenceChecks; }
    std::int64_t getBlocksPlayed() const noexcept { return blocksPlayed; }
    int getSwitches() const noexcept { return switches; }
    int getReplacements() const noexcept { return processor.getAlgorithmReplacements(); }
    int getPrepares() const noexcept { return prepares; }

private:
    double leastSecondsPlayed() const { return *std::min_element (secondsPlayed.begin(), secondsPlayed.end()); }

    void playRandomBlock()
    {
        if (--blocksUntilSwitch <= 0)
        {
            switchTo (player.random.nextInt (numAlgorithms));
            blocksUntilSwitch = 1 + player.random.nextInt (8);
        }

        if (--blocksUntilSignalChange <= 0)
        {
            player.signal.chooseAtRandom (player.random);
            blocksUntilSignalChange = 1 + player.random.nextInt (50);
        }

        if (player.random.nextInt (300) == 0)
        {
            player.prepare (sampleRates[(size_t) player.random.nextInt ((int) sampleRates.size())],
                            preparedBlockSizes[(size_t) player.random.nextInt ((int) preparedBlockSizes.size())]);
            ++prepares;
        }

        automation.move (player.random, 0.2f);
        playChecked (player.random.nextInt (100) == 0 ? 0 : randomBlockSize (player.random, Player::largestBlock),
                     player.random.nextInt (50) == 0);
    }

    // Buffers keep the largest size they were ever prepared for, so every algorithm first plays
    // at every rate and prepared block size; the heap at rest is the same from then on.
    void warmUp()
    {
        for (const auto rate : sampleRates)
        {
            for (const auto size : preparedBlockSizes)
            {
                player.prepare (rate, size);

                for (int number = 0; number < numAlgorithms; ++number)
                {
                    switchTo (number);
                    playChecked (size);
                    playChecked (Player::largestBlock);
                }
            }
        }
    }

    // The edition's algorithm of that index (see HostSimulation).
    void switchTo (int index)
    {
        runAlgorithm (processor, index);
        switches += index != algorithm ? 1 : 0;
        algorithm = index;
    }

    void playChecked (int numSamples, bool withNonFiniteSample = false)
    {
        player.play (numSamples, withNonFiniteSample);
        secondsPlayed[(size_t) algorithm] += numSamples / player.getSampleRate();
        ++blocksPlayed;

        if (const auto peak = RunawayCheck::peakOf (player.getBlock()); ! peak.isSound())
            failAt (peak, peak.finite ? "output above the runaway ceiling" : "non-finite output");
    }

    // Random automation seldom holds "decay" at its end for long. Here an algorithm that holds its
    // tail forever there (Hall or Plate), or else the edition's one algorithm, holds it while loud
    // noise or a full-scale square goes on and on, while random settings come and go. Then, from
    // an empty tail, loud noise goes on with the settings at rest: undamped, so that the held loop
    // loses nothing and only the feedback limiter bounds it, and heard whole (wet only, unducked,
    // uncut), so that its level reads steadily. That level must stop growing.
    void checkHeldInfiniteDecayStaysBounded()
    {
        switchTo (heldTailAlgorithms[(size_t) player.random.nextInt ((int) heldTailAlgorithms.size())]);
        ParameterAutomation::set (processor, "decay", 1.0f);
        player.signal.setSignal (player.random.nextBool() ? Signal::noise : Signal::fullScaleSquare, 2 + player.random.nextInt (2000));

        for (double played = 0.0; played < length.heldDecaySeconds && ! failed; played += player.getBlockSize() / player.getSampleRate())
        {
            heldDecayAutomation.move (player.random, 0.05f);
            playChecked (randomBlockSize (player.random, Player::largestBlock));
        }

        ParameterAutomation::set (processor, "dampingIntensity", 0.0f);
        ParameterAutomation::set (processor, "mix", 1.0f);
        ParameterAutomation::set (processor, "highCut", 1.0f);
        ParameterAutomation::set (processor, "lowCut", 0.0f);
        if constexpr (EditionConfig::hasDucking)
            ParameterAutomation::set (processor, "duckingAmount", 1.0f);
        player.signal.setSignal (Signal::noise);
        player.restart();

        RunawayCheck::LevelTrend trend ((int) (player.getSampleRate() * heldTailAtRestSeconds));

        while (! trend.isComplete() && ! failed)
        {
            playChecked (randomBlockSize (player.random, Player::largestBlock));
            trend.add (player.getBlock());
        }

        if (const auto growth = trend.growthDb(); ! failed && growth > RunawayCheck::LevelTrend::largestSoundGrowthDb)
            failAt (RunawayCheck::peakOf (player.getBlock()), "the held tail at rest went on growing, by " + juce::String (growth, 2) + " dB");
    }

    // Noise, then silence with "decay" held finite (and "mix" held open, so the tail shows)
    // until the output has been exactly zero for a second.
    void checkSilenceReturns()
    {
        ++silenceChecks;
        ParameterAutomation::set (processor, "decay", player.random.nextFloat() * length.highestSilenceDecay);
        ParameterAutomation::set (processor, "mix", 0.2f + 0.8f * player.random.nextFloat());

        player.signal.setSignal (Signal::noise);
        for (double played = 0.0; played < 0.25 && ! failed; played += player.getBlockSize() / player.getSampleRate())
            playChecked (randomBlockSize (player.random, 1024));

        player.signal.setSignal (Signal::silence);
        double silentFor = 0.0, waited = 0.0;

        while (silentFor < 1.0 && ! failed)
        {
            if (waited > length.silenceWaitSeconds)
                return failAt (RunawayCheck::peakOf (player.getBlock()), "silence in did not bring exact silence out");

            silenceAutomation.move (player.random, 0.02f);
            playChecked (randomBlockSize (player.random, Player::largestBlock));
            const auto seconds = player.getBlockSize() / player.getSampleRate();
            silentFor = isExactlySilent (player.getBlock()) ? silentFor + seconds : 0.0;
            waited += seconds;
        }
    }

    // The heap in use at one fixed state: the edition's first algorithm (Hall in the full edition)
    // at 48 kHz with 512-sample blocks. The Plate's
    // convolution frees its engines on a thread of its own, so the reading is taken once it has
    // settled.
    std::int64_t heapAtRest()
    {
        player.prepare (48000.0, 512);
        switchTo (0);
        player.signal.setSignal (Signal::noise);
        std::int64_t previous = -1, current = AudioThreadCounters::liveHeapBytes();

        for (int attempt = 0; attempt < 100 && current != previous; ++attempt)
        {
            playChecked (512);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            previous = std::exchange (current, AudioThreadCounters::liveHeapBytes());
        }

        return current;
    }

    void fail (const juce::String& what)
    {
        failed = true;
        ADD_FAILURE() << what << " (" << seedText << ", block " << blocksPlayed << ", algorithm " << algorithm
                      << ", " << player.getSampleRate() << " Hz, block size " << player.getBlockSize() << ")";
    }

    // A failure that the block last played shows; reported with all it takes to replay it.
    void failAt (const RunawayCheck::Peak& peak, const juce::String& what)
    {
        fail (what + "; " + describeBlock (peak, processor, player));
    }

    const StressLength length;
    SorvaneAudioProcessor processor;
    Player player;
    ParameterAutomation automation { processor, { "algorithm" } };
    ParameterAutomation silenceAutomation { processor, { "algorithm", "decay", "mix" } };
    ParameterAutomation heldDecayAutomation { processor, { "algorithm", "decay" } };
    const juce::String seedText;
    const std::vector<int> heldTailAlgorithms = algorithmsThatHoldTheirTail();

    static constexpr double heldTailAtRestSeconds = 8.0;

    int algorithm = 0; // the index of the edition's algorithm playing
    int blocksUntilSwitch = 0;
    int blocksUntilSignalChange = 0;
    std::int64_t blocksPlayed = 0;
    int silenceChecks = 0;
    int switches = 0;
    int prepares = 0;
    std::array<double, numAlgorithms> secondsPlayed {};
    std::vector<std::int64_t> heapAtCheckpoints;
    bool failed = false;
};

// CI plays the same random sequence every time; SORVANE_SOAK_SEED plays another, or replays a
// failure.
juce::int64 soakSeed()
{
    const auto* text = std::getenv ("SORVANE_SOAK_SEED");
    return text != nullptr ? juce::String (text).getLargeIntValue() : 20240601;
}

TEST (Soak, EveryAlgorithmStaysFiniteBoundedSilentAndFlatUnderRandomHostActivity)
{
    const auto length = StressLength::fromEnvironment();
    Soak soak (length, soakSeed());
    soak.run();

    std::cout << "Soak: seconds of audio per algorithm";
    for (const auto seconds : soak.getSecondsPlayed())
        std::cout << " " << seconds;
    std::cout << "; " << soak.getBlocksPlayed() << " blocks, " << soak.getSwitches() << " algorithm changes, "
              << soak.getReplacements() << " algorithm replacements, "
              << soak.getPrepares() << " prepares, " << soak.getSilenceChecks() << " silence checks" << std::endl;

    // What the algorithms keep from their last use (the Plate's excerpts, for one) varies
    // between checkpoints, within bounds. A leak in any of the thousands of switches and
    // re-prepares would instead raise every later checkpoint: the lowest of the second half
    // would lie above the lowest of the first.
    const auto& heap = soak.getHeapAtCheckpoints();
    ASSERT_FALSE (soak.hasFailed());
    ASSERT_GE (heap.size(), 4u);
    const auto middle = heap.begin() + (std::ptrdiff_t) heap.size() / 2;
    const auto lowestEarly = *std::min_element (heap.begin(), middle);
    const auto lowestLate = *std::min_element (middle, heap.end());
    std::cout << "Soak: heap at rest " << lowestEarly << " bytes at the lowest in the first half, " << lowestLate
              << " in the second, " << *std::max_element (heap.begin(), heap.end()) << " at the highest" << std::endl;
    EXPECT_LT (lowestLate - lowestEarly, 256 * 1024);
}
} // namespace
