/*
 * Tests the algorithm base class and the two algorithm factories. A fixture provides a stub
 * processor, a parameter handler built on it, 32-sample work buffers and shared resources. A probe
 * subclass exposes the base class's work block, to show that each new algorithm wraps those
 * buffers directly and clears them. Both factories are checked to build numbers 0 to 3 and reject
 * anything outside that range, and the pass-through algorithm is checked to leave a block
 * unchanged.
 */
#include "engine/algorithms/AlgorithmFactory.h"
#include "engine/algorithms/AlgorithmResources.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "offline-engine/StubProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Shows the work block that the base class builds.
class WorkBlockProbe final : public Algorithm
{
public:
    using Algorithm::AbstractAlgorithm;

    // These are empty overrides, so constructing the probe runs only the base class's setup.
    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (juce::dsp::AudioBlock<float>&) override {}
    void reset() override {}

    // This exposes the base class's protected `workBlock`, which is otherwise hidden from tests.
    const juce::dsp::AudioBlock<float>& getWorkBlock() const { return workBlock; }
};

class AbstractAlgorithmTest : public ::testing::Test
{
protected:
    // `processor` is declared before `handler`, so it is already constructed when `handler` is
    // built from it.
    StubProcessor processor;
    std::shared_ptr<SorvaneParameterHandler> handler = std::make_shared<SorvaneParameterHandler> (processor);
    // The buffers are sized for 32 samples, matching the block size that every test passes to the
    // algorithms.
    Algorithm::WorkBuffers workBuffers = Algorithm::makeWorkBuffers (32);
    AlgorithmResources resources;
};

TEST_F (AbstractAlgorithmTest, EveryNewAlgorithmStartsOnTheSameSilentWorkBuffers)
{
    // Each round fills the buffers with 0.5 before building a new algorithm. Reading zeros
    // afterwards therefore proves the constructor cleared them, and did so every time, not just
    // once.
    for (int round = 0; round < 3; ++round)
    {
        for (int channel = 0; channel < workBuffers.getNumChannels(); ++channel)
            juce::FloatVectorOperations::fill (workBuffers.getWritePointer (channel), 0.5f, 32);

        WorkBlockProbe algorithm (handler, 32, workBuffers);
        const auto& block = algorithm.getWorkBlock();

        // The work block must have 8 channels and 32 samples.
        ASSERT_EQ (block.getNumChannels(), 8u);
        ASSERT_EQ (block.getNumSamples(), 32u);

        for (size_t channel = 0; channel < 8; ++channel)
        {
            EXPECT_EQ (block.getChannelPointer (channel), workBuffers.getReadPointer ((int) channel)) << "no copy of the buffers";
            for (size_t i = 0; i < 32; ++i)
                ASSERT_EQ (block.getSample ((int) channel, (int) i), 0.0f);
        }
    }
}

TEST_F (AbstractAlgorithmTest, FactoriesBuildTheFourNumbersAndNothingElse)
{
    const AlgorithmTuning tuning;

    for (const auto factory : { &makeAlgorithm, &makePassThroughAlgorithm })
    {
        for (int number = 0; number < 4; ++number)
            EXPECT_NE (factory (number, handler, 32, tuning.tableForAlgorithm ((float) number), workBuffers, resources), nullptr) << number;

        // -1 and 4 lie just outside the valid range 0 to 3, so both factories must return null for
        // them.
        for (int number : { -1, 4 })
            EXPECT_EQ (factory (number, handler, 32, tuning.tableForAlgorithm ((float) number), workBuffers, resources), nullptr) << number;
    }
}

TEST_F (AbstractAlgorithmTest, PassThroughLeavesTheBlockAsItIs)
{
    const AlgorithmTuning tuning;
    auto algorithm = makePassThroughAlgorithm (0, handler, 32, tuning.table (AlgorithmId::hall), workBuffers, resources);
    // The spec is 48 kHz, 32-sample blocks and 2 channels, which matches the buffer below.
    algorithm->prepare ({ 48000.0, 32, 2 });

    juce::AudioBuffer<float> buffer (2, 32);
    for (int i = 0; i < 32; ++i)
    {
        // Each channel gets a ramp with the opposite sign, so swapped, mixed or scaled channels
        // would all fail the comparison.
        buffer.setSample (0, i, (float) i);
        buffer.setSample (1, i, -(float) i);
    }

    juce::dsp::AudioBlock<float> block (buffer);
    algorithm->process (block);

    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), (float) i);
        EXPECT_EQ (buffer.getSample (1, i), -(float) i);
    }
}
} // namespace
