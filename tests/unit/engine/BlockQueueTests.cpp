/*
 * Tests BlockQueue, which passes host blocks of any size to a callback as fixed blocks of 32
 * samples per channel and writes the processed samples back in place. The sizing test fixes how
 * prepare rounds the ring length. The parameterised lag test runs a pass-through algorithm under
 * many host block patterns, including empty blocks, and checks that the output is the input
 * exactly 32 samples late and that the fixed blocks arrive consecutively. The clear test checks
 * that clear() zeroes the queued samples but keeps the 32-sample delay.
 */
#include "engine/algorithms/AlgorithmFactory.h"
#include "engine/algorithms/AlgorithmResources.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/stages/BlockQueue.h"
#include "offline-engine/StubProcessor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
TEST (BlockQueueTest, RingsHoldThePowerOfTwoAboveTheLargestBlockPlusOneFixedBlock)
{
    // The ring is the smallest power of two holding maximumBlock + 32. For example, 96 + 32 = 128
    // fits in 128, 97 + 32 = 129 needs 256, and 1 + 32 = 33 gives 64.
    for (const auto& [maximumBlock, expected] : std::vector<std::pair<int, int>> { { 1, 64 }, { 32, 64 }, { 96, 128 }, { 97, 256 }, { 512, 1024 }, { 8192, 16384 } })
    {
        BlockQueue<float> queue;
        queue.prepare (2, maximumBlock);
        EXPECT_EQ (queue.getQueueSize(), expected) << maximumBlock;
    }
}

// Host block sizes in the order the host sends them; each pattern repeats until the input ends.
struct LagCase
{
    // Becomes the suffix of the instantiated test's name.
    const char* name;
    // May contain 0: a host block of no samples has to pass through the queue as well.
    std::vector<int> blockSizes;
};

// The sizes as the test's parameter text in test names and messages, instead of the case's bytes.
[[maybe_unused]] void PrintTo (const LagCase& c, std::ostream* stream)
{
    *stream << "block sizes";

    for (size_t i = 0; i < c.blockSizes.size(); ++i)
        *stream << (i == 0 ? " " : ", ") << c.blockSizes[i];
}

// TEST_P needs a fixture type. This one adds nothing beyond the parameter.
class BlockQueueLagTest : public ::testing::TestWithParam<LagCase>
{
};

// With the pass-through algorithm the queue's output is its input, exactly 32 samples late, and
// the algorithm only ever sees whole, consecutive 32-sample blocks.
TEST_P (BlockQueueLagTest, OutputIsTheInputExactlyThirtyTwoSamplesLate)
{
    const auto& sizes = GetParam().blockSizes;
    // The queue is prepared for the largest block in the pattern, the size its rings are sized
    // for.
    const auto maximumBlock = *std::max_element (sizes.begin(), sizes.end());
    const int length = 20000;

    juce::AudioBuffer<float> signal (2, length);
    for (int i = 0; i < length; ++i)
    {
        // Each sample holds its own 1-based index, negated on the right channel. Any output sample
        // therefore shows which input it came from, and a 0 can only be the queue's initial
        // silence.
        signal.setSample (0, i, (float) (i + 1));
        signal.setSample (1, i, -(float) (i + 1));
    }
    // The queue overwrites signal in place, so the original is copied first for the comparison.
    const juce::AudioBuffer<float> input (signal);

    StubProcessor processor;
    auto handler = std::make_shared<SorvaneParameterHandler> (processor);
    auto workBuffers = Algorithm::makeWorkBuffers (32);
    const AlgorithmTuning tuning;
    AlgorithmResources resources;
    // Built with block size 32 and work buffers of 32, matching the queue's fixed block.
    auto algorithm = makePassThroughAlgorithm (0, handler, 32, tuning.table (AlgorithmId::hall), workBuffers, resources);

    BlockQueue<float> queue;
    queue.prepare (2, maximumBlock);
    std::vector<float> blockStarts;

    juce::dsp::AudioBlock<float> whole (signal);
    for (int start = 0, next = 0; start < length; ++next)
    {
        // The pattern repeats by modulo, and the last block is cut to what is left of the input.
        // For example, with 441-sample blocks the 46th block holds 20000 - 45 * 441 = 155 samples.
        const auto size = std::min (sizes[(size_t) next % sizes.size()], length - start);
        // The callback runs once for every 32 samples that have gathered, possibly several times
        // in one call or not at all. The host block is then overwritten with output 32 samples
        // behind.
        queue.process (whole.getSubBlock ((size_t) start, (size_t) size), [&] (juce::dsp::AudioBlock<float>& block)
        {
            ASSERT_EQ (block.getNumSamples(), 32u);
            ASSERT_EQ (block.getNumChannels(), 2u);
            // The first left sample of fixed block j must be input index 32j, whose value is 32j +
            // 1. This proves the blocks are whole, in order, and never skipped or repeated.
            blockStarts.push_back (block.getSample (0, 0));
            algorithm->process (block);
        });
        start += size;
    }

    for (int i = 0; i < length; ++i)
    {
        // The first 32 outputs come from the queue's initial silence.
        const auto expected = i < 32 ? 0.0f : input.getSample (0, i - 32);
        ASSERT_EQ (signal.getSample (0, i), expected) << "sample " << i;
        ASSERT_EQ (signal.getSample (1, i), -expected) << "sample " << i;
    }

    for (size_t j = 0; j < blockStarts.size(); ++j)
        ASSERT_EQ (blockStarts[j], (float) (32 * j + 1)) << "fixed block " << j;
}

// The cases straddle the fixed block (31, 32, 33) and include common host sizes. The varying case
// mixes sizes, including 0, to change the queue's fill level from call to call.
INSTANTIATE_TEST_SUITE_P (HostBlockSizes,
                          BlockQueueLagTest,
                          ::testing::Values (LagCase { "1", { 1 } },
                                             LagCase { "31", { 31 } },
                                             LagCase { "32", { 32 } },
                                             LagCase { "33", { 33 } },
                                             LagCase { "100", { 100 } },
                                             LagCase { "441", { 441 } },
                                             LagCase { "512", { 512 } },
                                             LagCase { "varying", { 512, 1, 33, 0, 100, 31, 441, 64, 7, 512, 2 } }),
                          [] (const auto& testCase) { return std::string ("blocks_") + testCase.param.name; });

// Worked trace with a maximum block of 48. The first call outputs 32 zeros and then input samples
// 0..15, which leaves input samples 16..47 (32 ones) waiting. clear() must zero those waiting
// samples. The second call then outputs 32 zeros rather than ones, followed by the new 2.0s from
// its first 16 inputs.
TEST (BlockQueueTest, ClearingSilencesTheWaitingSamplesAndKeepsTheLag)
{
    BlockQueue<float> queue;
    queue.prepare (1, 48);
    juce::AudioBuffer<float> buffer (1, 48);
    // An empty callback leaves each fixed block as it is, so only the queue's delay shapes the
    // output.
    const auto passThrough = [] (juce::dsp::AudioBlock<float>&) {};

    buffer.clear();
    for (int i = 0; i < 48; ++i)
        buffer.setSample (0, i, 1.0f);
    queue.process (juce::dsp::AudioBlock<float> (buffer), passThrough);

    queue.clear();
    for (int i = 0; i < 48; ++i)
        buffer.setSample (0, i, 2.0f);
    queue.process (juce::dsp::AudioBlock<float> (buffer), passThrough);

    for (int i = 0; i < 32; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << i;
    for (int i = 32; i < 48; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 2.0f) << i;
}
} // namespace
