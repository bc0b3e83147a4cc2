#include "AudioThreadCounters.h"
#include "HostSimulation.h"
#include "StressLength.h"
#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace HostSimulation;
using AudioThreadCounters::Counts;


// Blocks whose address is stored here escape, so the compiler cannot leave their allocation out.
const void* volatile escapedBlock = nullptr;

// Plays one block, counting only inside processBlock, and returns what that block did.
Counts playCounted (Player& player, int numSamples, bool withNonFiniteSample)
{
    player.fillBlock (numSamples, withNonFiniteSample);
    const auto before = AudioThreadCounters::countsOfThisThread();

    {
        AudioThreadCounters::CountingScope counting;
        player.processBlock();
    }

    return AudioThreadCounters::countsOfThisThread() - before;
}

// Blocks of every size with random signals and faults; now and then a re-prepare at another
// rate, as a host does between playbacks.
int nextBlockSize (Player& player)
{
    if (player.random.nextInt (40) == 0)
        player.signal.chooseAtRandom (player.random);

    if (player.random.nextInt (500) == 0)
        player.prepare (player.random.nextBool() ? 44100.0 : 96000.0, 64 << player.random.nextInt (5));

    return randomBlockSize (player.random, Player::largestBlock);
}

TEST (RealTimeSafetyCounters, SeeAllocationsFreesLocksAndWritesOfTheCountingThreadOnly)
{
    std::mutex mutex;
    const auto before = AudioThreadCounters::countsOfThisThread();

    {
        AudioThreadCounters::CountingScope counting;
        std::vector<int> numbers (100);
        juce::HeapBlock<float> samples (100);
        escapedBlock = numbers.data();
        escapedBlock = samples.get();
        const std::lock_guard<std::mutex> lock (mutex);
        std::cout << std::flush;
    }

    std::vector<int> uncounted (100);
    escapedBlock = uncounted.data();
    const auto counted = AudioThreadCounters::countsOfThisThread() - before;
    EXPECT_EQ (counted.allocations, 2);
    EXPECT_EQ (counted.deallocations, 2);
    EXPECT_EQ (counted.lockCalls, 1);
    EXPECT_EQ (counted.outputCalls, 1);
}

TEST (RealTimeSafety, ProcessBlockNeitherAllocatesNorLocksWhileEveryOtherParameterMoves)
{
    const auto length = StressLength::fromEnvironment();

    for (int algorithm = 0; algorithm < numAlgorithms; ++algorithm)
    {
        SorvaneAudioProcessor processor;
        Player player (processor, 100 + algorithm);
        ParameterAutomation automation (processor, { "algorithm" });
        runAlgorithm (processor, algorithm);
        player.prepare (48000.0, 512);
        player.play (512); // the switch to the chosen algorithm

        Counts total;
        std::int64_t blocks = 0;

        for (double seconds = 0.0; seconds < length.secondsPerAlgorithm; seconds += player.getBlockSize() / player.getSampleRate())
        {
            automation.move (player.random, 0.5f);
            const auto counts = playCounted (player, nextBlockSize (player), player.random.nextInt (50) == 0);
            total += counts;
            ++blocks;

            if (! counts.isZero())
                ADD_FAILURE() << "algorithm " << algorithm << ", block " << blocks << " of " << player.getBlockSize()
                              << " samples: " << counts;

            if (testing::Test::HasFailure())
                break;
        }

        std::cout << "Real-time safety, algorithm " << algorithm << ": " << blocks << " blocks, " << total << std::endl;
    }
}

#if EDITION_HAS_ALGORITHM_CHOICE
// The Plate makes a new excerpt of its impulse response away from the audio thread whenever
// "size" moves. Played much faster than real time with "size" moving every block, the audio
// thread asks for excerpts far faster than they can be made; it must still neither wait for
// them nor free the ones it is done with.
TEST (RealTimeSafety, PlateNeitherAllocatesNorFreesWhenSizeMovesFasterThanExcerptsAreMade)
{
    constexpr int plate = 2;
    SorvaneAudioProcessor processor;
    Player player (processor, 11);
    ParameterAutomation::choose (processor, "algorithm", plate);
    player.prepare (48000.0, 2048);
    player.play (2048); // the switch to the Plate

    Counts total;
    const auto blocks = (int) (StressLength::fromEnvironment().secondsPerAlgorithm * 48000.0 / 2048.0);

    for (int block = 0; block < blocks; ++block)
    {
        ParameterAutomation::set (processor, "size", (float) ((block * 37) % 101) / 100.0f);
        const auto counts = playCounted (player, 2048, false);
        total += counts;
    }

    EXPECT_TRUE (total.isZero()) << blocks << " blocks: " << total;
}

// A number of no algorithm is only noted on the audio thread, for the message thread to print.
TEST (RealTimeSafety, AnUnusedAlgorithmNumberIsNotedWithoutAllocatingLockingOrWriting)
{
    SorvaneAudioProcessor processor;
    Player player (processor, 3);
    player.prepare (48000.0, 512);
    player.play (512);

    Counts total;

    for (const auto unused : { 7.0f, -1.0f, 7.0f })
    {
        processor.getValueTreeState().getRawParameterValue ("algorithm")->store (unused);
        total += playCounted (player, 512, false);
    }

    EXPECT_TRUE (total.isZero()) << total;
}

// A switch first fades the old algorithm out, over as many blocks as that takes, and replaces it
// in the block where the fade ends. That block, and no other, may allocate, free and lock: blocks
// in which a fade runs or a change arrives are held to zero like all the rest.
TEST (RealTimeSafety, OnlyTheBlockThatReplacesTheAlgorithmAllocates)
{
    const auto length = StressLength::fromEnvironment();
    SorvaneAudioProcessor processor;
    Player player (processor, 7);
    ParameterAutomation automation (processor, { "algorithm" });
    player.prepare (48000.0, 512);

    int algorithm = 0, changes = 0, replacingBlocks = 0;
    Counts inReplacements, elsewhere;

    for (double seconds = 0.0; seconds < length.secondsPerAlgorithm * numAlgorithms; seconds += player.getBlockSize() / player.getSampleRate())
    {
        // A change every few blocks, always to another algorithm.
        if (player.random.nextInt (4) == 0)
        {
            algorithm = (algorithm + 1 + player.random.nextInt (numAlgorithms - 1)) % numAlgorithms;
            ParameterAutomation::choose (processor, "algorithm", algorithm);
            ++changes;
        }

        automation.move (player.random, 0.5f);
        const auto blockSize = nextBlockSize (player); // may prepare again, which completes a switch
        const auto replacementsBefore = processor.getAlgorithmReplacements();
        const auto counts = playCounted (player, blockSize, false);
        const auto replacing = processor.getAlgorithmReplacements() != replacementsBefore;
        replacingBlocks += replacing ? 1 : 0;
        (replacing ? inReplacements : elsewhere) += counts;

        if (! replacing && ! counts.isZero())
        {
            ADD_FAILURE() << "a block that replaced no algorithm, after choosing algorithm " << algorithm << ": " << counts;
            break;
        }
    }

    std::cout << "Algorithm changes: " << changes << ", blocks that replaced the algorithm: " << replacingBlocks << ", "
              << inReplacements.allocations << " allocations and " << inReplacements.lockCalls << " lock calls in them; elsewhere "
              << elsewhere.allocations << " allocations" << std::endl;
    EXPECT_GT (inReplacements.allocations, 0) << "the counters missed the replacements' allocations";
    EXPECT_GT (replacingBlocks, changes / 4) << "fades end between changes";
}
#endif

// The editor reads the meters 24 times a second, follows the algorithm and runs its colour waves
// on the message thread (as far as the edition has them) while the audio thread plays:
// processBlock must stay as clean as without it.
TEST (RealTimeSafety, ProcessBlockNeitherAllocatesNorLocksWithTheEditorOpen)
{
    SorvaneAudioProcessor processor;
    Player player (processor, 5);
    player.prepare (48000.0, 512);
    player.play (512);

    std::unique_ptr<SorvaneAudioProcessorEditor> editor (dynamic_cast<SorvaneAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);

    std::atomic<bool> playing { true };
    Counts total;
    std::atomic<std::int64_t> blocks { 0 };

    std::thread audioThread ([&]
    {
        while (playing.load())
        {
            total += playCounted (player, 512, false);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    // Automation, as a host sends it, and colour waves, one after another.
    ParameterAutomation automation (processor, { "algorithm" });
    juce::Random random (9);

    for (int step = 0; step < 20; ++step)
    {
        automation.move (random, 0.3f);

        if constexpr (EditionConfig::hasAlgorithmChoice)
            editor->colourManager.setAlgorithm (step % 4);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    // A busy machine may have given the audio thread little of that time: the editor goes on until
    // the audio has played enough blocks beside it.
    const auto enoughBlocks = gui::runMessageLoopUntil ([&blocks] { return blocks.load() > 100; }, 60000);
    playing = false;
    audioThread.join();
    editor.reset();

    std::cout << "Real-time safety with the editor open: " << blocks << " blocks, " << total << std::endl;
    EXPECT_TRUE (enoughBlocks) << blocks.load() << " blocks in a minute";
    EXPECT_TRUE (total.isZero());
}
} // namespace
