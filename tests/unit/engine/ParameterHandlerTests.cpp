/*
 * Drives the parameter handler through its polling loop and checks what each callback receives. It
 * covers registration order, the smoothed ramps that advance once per updateParameters call, the
 * change cache that holds back repeated values, and the float equality rule. The fixture registers
 * the algorithm choice before initiateParameters adds the float parameters, then prepares the
 * smoothers at 44100 Hz, so every test starts with ramps from zero. Tests write real-unit values
 * straight into the state's atomics and count polls, not time.
 */
#include "engine/parameters/FloatEquality.h"
#include "engine/parameters/ParameterSet.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "offline-engine/StubProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
// A handler with the full parameter set, and a recorder for what the poll dispatches.
class ParameterHandlerTest : public ::testing::Test
{
protected:
    ParameterHandlerTest()
    {
        // Adding the choice before initiateParameters puts "algorithm" at index 0 of
        // parameterIds(), which the registration-order test expects.
        handler.addChoiceParameter ("algorithm", { "Hall", "Room", "Plate", "Air" }, {}, 0.0f);
        initiateParameters (handler);
        // At 44100 Hz the tests count on these ramp lengths: 4 polls for highCut, 44 for tilt and
        // dampingFreq_plate, and 441 for modulationWidth.
        handler.prepareSmoothers (44100.0);
    }

    // The lambda captures id by value, so each recorder appends only under its own key. A recorder
    // must be added before the poll it should observe.
    void record (const std::string& id)
    {
        handler.addCallback (id, [this, id] (float value) { received[id].push_back (value); });
    }

    // Writes the raw atomic in real units (20000 means 20000 Hz for highCut) and skips
    // normalisation and host notification.
    void setRaw (const std::string& id, float value)
    {
        handler.valueTreeState->getRawParameterValue (id)->store (value);
    }

    // Each updateParameters call stands for one audio block, so one ramp step.
    void poll (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            handler.updateParameters();
    }

    StubProcessor processor;
    SorvaneParameterHandler handler { processor };
    // operator[] creates an empty vector for an id that was never dispatched, so an empty check
    // needs no prior insert.
    std::map<std::string, std::vector<float>> received;
};

TEST_F (ParameterHandlerTest, RegistersAlgorithmFirstThenTheFloatParametersInOrder)
{
    const std::vector<std::string> expected { "algorithm", "mix", "predelayMs", "decay", "highCut", "lowCut", "tilt",
                                              "duckingAmount", "duckingSpeed", "modulationFrequency", "modulationWidth",
                                              "size", "diffusion", "dampingFreq_hall", "dampingFreq_room_er",
                                              "dampingFreq_room_tl", "dampingFreq_ambience", "dampingFreq_plate",
                                              "character", "dampingIntensity" };
    EXPECT_EQ (handler.parameterIds(), expected);
    EXPECT_EQ (handler.valueTreeState->state.getType().toString(), "Parameters");
    EXPECT_EQ (handler.getParameterValue ("highCut"), 10000.0f);
}

TEST_F (ParameterHandlerTest, FirstPollsRampTheSmoothedParametersOneStepPerBlock)
{
    for (const auto* id : { "highCut", "tilt", "modulationWidth", "mix", "algorithm" })
        record (id);

    // After four polls highCut has gone 0, 2500, 5000, 7500 to 10000. mix has no smoother and is
    // sent once. The algorithm default 0 matches the empty cache, so it is not sent.
    poll (4);
    EXPECT_EQ (received["highCut"], (std::vector<float> { 2500.0f, 5000.0f, 7500.0f, 10000.0f }));
    EXPECT_EQ (received["mix"], (std::vector<float> { 0.333f })) << "an unsmoothed parameter is dispatched once";
    EXPECT_TRUE (received["algorithm"].empty()) << "Hall (0) equals the empty cache";
    EXPECT_FLOAT_EQ (received["tilt"].front(), 0.5f / 44.0f);

    // 44 polls in total complete tilt's 44-step ramp, and highCut, already at its target, stays at
    // four entries.
    poll (40);
    EXPECT_EQ (received["tilt"].size(), 44u);
    EXPECT_FLOAT_EQ (received["tilt"].back(), 0.5f);
    EXPECT_EQ (received["highCut"].size(), 4u) << "a parameter that does not change is not dispatched again";

    poll (441 - 44);
    EXPECT_EQ (received["modulationWidth"].size(), 441u);
    EXPECT_FLOAT_EQ (received["modulationWidth"].back(), 0.33f);
}

TEST_F (ParameterHandlerTest, ParameterWithoutCallbacksIsNeitherDispatchedNorCached)
{
    // With no callback registered, 100 polls leave this ramp unstarted: the first value recorded
    // afterwards is step one of 44, which is 3000 / 44.
    poll (100);
    record ("dampingFreq_plate");
    poll (1);
    ASSERT_EQ (received["dampingFreq_plate"].size(), 1u);
    EXPECT_FLOAT_EQ (received["dampingFreq_plate"].front(), 3000.0f / 44.0f);
    poll (43);
    EXPECT_FLOAT_EQ (received["dampingFreq_plate"].back(), 3000.0f);
}

TEST_F (ParameterHandlerTest, ChangeDuringARampWaitsForTheRampToEnd)
{
    record ("highCut");
    // Polls 1 to 4 finish the ramp to 10000. The raw value then goes to 20000, and after one poll
    // to 2000. The three polls that follow still finish the 20000 ramp in steps of 2500, and only
    // the next four polls reach 2000, for 12 entries in all.
    poll (4);
    setRaw ("highCut", 20000.0f);
    poll (1);
    setRaw ("highCut", 2000.0f);
    poll (3);
    EXPECT_EQ (received["highCut"], (std::vector<float> { 2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000 }));

    poll (4);
    EXPECT_EQ (received["highCut"].back(), 2000.0f);
    EXPECT_EQ (received["highCut"].size(), 12u);
}

TEST_F (ParameterHandlerTest, LowSampleRateGivesTheHighCutNoRamp)
{
    // At 8000 Hz the test expects highCut to reach 10000 in a single poll.
    handler.prepareSmoothers (8000.0);
    record ("highCut");
    poll (1);
    EXPECT_EQ (received["highCut"], (std::vector<float> { 10000.0f }));
}

TEST_F (ParameterHandlerTest, RePrepareEndsARampAtItsTarget)
{
    record ("highCut");
    poll (2);
    // Preparing again after two steps (5000) makes the next poll send the target 10000 at once.
    handler.prepareSmoothers (44100.0);
    poll (1);
    EXPECT_EQ (received["highCut"], (std::vector<float> { 2500, 5000, 10000 }));
}

TEST_F (ParameterHandlerTest, NanIsDispatchedAtEveryPoll)
{
    record ("mix");
    // NaN is unequal to any cached value, NaN included, so it is sent at every poll.
    setRaw ("mix", std::numeric_limits<float>::quiet_NaN());
    poll (3);
    ASSERT_EQ (received["mix"].size(), 3u);
    EXPECT_TRUE (std::isnan (received["mix"].back()));
}

TEST_F (ParameterHandlerTest, InvokeCallbacksBypassesTheCache)
{
    record ("mix");
    poll (1);
    // invokeCallbacks sends 0.9 without touching the cache. The next poll compares 0.333 with the
    // cached 0.333 and sends nothing.
    handler.invokeCallbacks ("mix", 0.9f);
    poll (1);
    EXPECT_EQ (received["mix"], (std::vector<float> { 0.333f, 0.9f })) << "the cache still holds 0.333";
}

TEST_F (ParameterHandlerTest, CallbackThatClearsTheListsStopsItsListAndThePollGoesOnWithTheNewLists)
{
    int laterCallbackCalls = 0;
    setRaw ("algorithm", 2.0f);

    // Runs during the poll. After the lists are cleared, the rest of the old algorithm list is not
    // run, and the new algorithm recorder is not run for this value either. mix comes later in
    // order and goes through its new recorder.
    handler.addCallback ("algorithm", [this] (float)
    {
        handler.clearCallbacks();
        record ("mix");
        record ("algorithm");
    });
    handler.addCallback ("algorithm", [&laterCallbackCalls] (float) { ++laterCallbackCalls; });

    poll (1);
    EXPECT_EQ (laterCallbackCalls, 0) << "the cleared list is not run further";
    EXPECT_TRUE (received["algorithm"].empty());
    EXPECT_EQ (received["mix"], (std::vector<float> { 0.333f })) << "later parameters use the new lists";
}

TEST_F (ParameterHandlerTest, UnknownIdsChangeNothing)
{
    // An unknown id is expected to be ignored: this FAIL must never run, the value reads 0 and the
    // count stays at 20.
    handler.addCallback ("noSuchParameter", [] (float) { FAIL(); });
    handler.invokeCallbacks ("noSuchParameter", 1.0f);
    EXPECT_EQ (handler.getParameterValue ("noSuchParameter"), 0.0f);
    EXPECT_EQ (handler.parameterIds().size(), 20u);
}

TEST (FloatEquality, FollowsTheRelativeAndAbsoluteToleranceRule)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    constexpr auto epsilon = std::numeric_limits<float>::epsilon();

    struct Case { float a, b; bool equal; };
    // 1 vs 1+epsilon is equal but 4 epsilon apart is not. At 10000 the tolerance scales with
    // magnitude. 0 vs the smallest normal float is equal but 1e-30 is not. NaN is never equal.
    // Infinities are equal only to the same signed infinity.
    const Case cases[] {
        { 0.0f, 0.0f, true },
        { 1.0f, 1.0f + epsilon, true },
        { 1.0f, 1.0f + 4 * epsilon, false },
        { 10000.0f, 10000.0f + 10000.0f * epsilon, true },
        { 0.0f, std::numeric_limits<float>::min(), true },
        { 0.0f, 1.0e-30f, false },
        { nan, nan, false },
        { nan, 0.0f, false },
        { infinity, infinity, true },
        { infinity, -infinity, false },
        { infinity, 1.0e38f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (valuesAreEqual (c.a, c.b), c.equal) << c.a << " vs " << c.b;
}
} // namespace
