#include "AudioThreadCounters.h"
#include "HostSimulation.h"
#include "ReliabilityLength.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>

namespace
{
using namespace HostSimulation;

constexpr int numAlgorithms = 4;
constexpr float outputLimit = 15.8489f; // +24 dBFS
constexpr std::array<double, 4> sampleRates { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr std::array<int, 4> preparedBlockSizes { 64, 256, 512, 1024 };

// Plays audio through the processor for a long time while everything a host and a user can do
// happens at random: parameter automation, algorithm switches every few blocks, block sizes
// from 1 to 4096 (beyond the prepared maximum too), re-preparation at the usual sample rates,
// noise, silence, full-scale squares and single non-finite samples. Now and then it checks
// that silence in brings exact silence out once the tail has died, and at a fixed resting
// state that the heap does not grow.
class Soak
{
public:
    Soak (ReliabilityLength lengthToPlay, juce::int64 seed)
        : length (lengthToPlay), player (processor, seed), describe (seed)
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

    void switchTo (int number)
    {
        ParameterAutomation::choose (processor, "algorithm", number);
        switches += number != algorithm ? 1 : 0;
        algorithm = number;
    }

    void playChecked (int numSamples, bool withNonFiniteSample = false)
    {
        player.play (numSamples, withNonFiniteSample);
        secondsPlayed[(size_t) algorithm] += numSamples / player.getSampleRate();
        ++blocksPlayed;

        if (! isFiniteAndBelow (player.getBlock(), numSamples, outputLimit))
            fail ("output not finite or above +24 dBFS");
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
                return fail ("silence in did not bring exact silence out");

            silenceAutomation.move (player.random, 0.02f);
            playChecked (randomBlockSize (player.random, Player::largestBlock));
            const auto seconds = player.getBlockSize() / player.getSampleRate();
            silentFor = isExactlySilent (player.getBlock(), player.getBlockSize()) ? silentFor + seconds : 0.0;
            waited += seconds;
        }
    }

    // The heap in use at one fixed state: Hall at 48 kHz with 512-sample blocks, after a few blocks.
    std::int64_t heapAtRest()
    {
        player.prepare (48000.0, 512);
        switchTo (0);
        player.signal.setSignal (Signal::noise);

        for (int i = 0; i < 8; ++i)
            playChecked (512);

        return AudioThreadCounters::liveHeapBytes();
    }

    void fail (const juce::String& what)
    {
        failed = true;
        ADD_FAILURE() << what << " (" << describe << ", block " << blocksPlayed << ", algorithm " << algorithm
                      << ", " << player.getSampleRate() << " Hz, block size " << player.getBlockSize() << ")";
    }

    const ReliabilityLength length;
    SorvaneAudioProcessor processor;
    Player player;
    ParameterAutomation automation { processor, { "algorithm" } };
    ParameterAutomation silenceAutomation { processor, { "algorithm", "decay", "mix" } };
    juce::String describe;

    int algorithm = 0;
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

juce::int64 soakSeed()
{
    const auto* text = std::getenv ("SORVANE_SOAK_SEED");
    return text != nullptr ? juce::String (text).getLargeIntValue() : 20240601;
}

TEST (Soak, EveryAlgorithmStaysFiniteBoundedSilentAndFlatUnderRandomHostActivity)
{
    const auto length = ReliabilityLength::fromEnvironment();
    Soak soak (length, soakSeed());
    soak.run();

    const auto& played = soak.getSecondsPlayed();
    std::cout << "Soak: seconds of audio per algorithm " << played[0] << ", " << played[1] << ", " << played[2] << ", "
              << played[3] << "; " << soak.getBlocksPlayed() << " blocks, " << soak.getSwitches() << " switches, "
              << soak.getPrepares() << " prepares, " << soak.getSilenceChecks() << " silence checks" << std::endl;

    // Thousands of switches and re-prepares lie between two checkpoints: a leak in any of them
    // would add up far beyond what other threads and the allocator vary by.
    const auto& heap = soak.getHeapAtCheckpoints();
    ASSERT_FALSE (soak.hasFailed());
    ASSERT_GE (heap.size(), 2u);
    std::cout << "Soak: heap at rest " << heap.front() << " bytes at the start, " << heap.back() << " at the end" << std::endl;

    for (size_t i = 1; i < heap.size(); ++i)
        EXPECT_LT (heap[i] - heap.front(), 256 * 1024) << "heap at checkpoint " << i << ": " << heap[i] << " bytes, at the start: " << heap.front();
}
} // namespace
