/*
 * Checks the full edition's module through separate runs of the command-line test host: what
 * `info` reports, that rendering stays finite at several block sizes, that a saved state comes
 * back, and which XML root tags a raw state block may carry. Each run is its own process, so
 * anything passed between runs travels through files in a temporary folder.
 */
#include "TestHost.h"
#include "support/StateBlock.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
// Builds a state block whose XML root carries the given tag and sets only mix, to 0.8, so a
// restore shows up as mix leaving its default.
juce::MemoryBlock stateBlockWithRoot (const juce::String& rootTag)
{
    return makeStateBlock (("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + rootTag
                            + " version=\"1.0.1\"><PARAM id=\"mix\" value=\"0.8\"/></" + rootTag + ">").toStdString());
}

TEST (Module, ReportsItsIdentityAndLayouts)
{
    const auto result = runTestHost ("info");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.valueOf ("name"), "Sorvane");
    for (const auto& [key, value] : identityOfEveryEdition)
        EXPECT_EQ (result.valueOf (key), value) << key;
    EXPECT_EQ (result.valueOf ("tail seconds"), "40");
    EXPECT_EQ (result.parameter ("algorithm").field ("text"), "Hall");
    EXPECT_EQ (result.parameter ("algorithm").field ("label"), "selected");

    // The program list that the VST3 wrapper publishes: every program needs a name.
    EXPECT_EQ (result.valueOf ("program lists"), "1");
    EXPECT_EQ (result.valueOf ("program list 0 programs"), "1");
    EXPECT_EQ (result.valueOf ("program list 0 program 0"), "Default");
}

TEST (Module, RendersFiniteAudioAtSeveralBlockSizes)
{
    TemporaryFolder temporary;

    // Each string lists block sizes; the second mixes a one-sample block with odd lengths.
    for (const auto* blocks : { "512", "1,31,100,441" })
    {
        const auto result = runTestHost ("render", { "--signal", "noise", "--seconds", "1", "--block", blocks,
                                                     "--out", temporary.file ("out.wav").getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        // With no --rate given, one second of audio has to come out as 48000 frames.
        EXPECT_EQ (result.valueOf ("frames"), "48000");
        EXPECT_EQ (result.valueOf ("finite"), "yes");
        EXPECT_TRUE (temporary.file ("out.wav").existsAsFile());
    }
}

TEST (Module, SavedStateIsRestored)
{
    TemporaryFolder temporary;
    const auto state = temporary.file ("state.bin").getFullPathName();

    // Mix goes in as a normalized value and predelayMs as typed text, so both ways of setting a
    // parameter pass through the saved state.
    auto saved = runTestHost ("info", { "--set", "mix=0.75", "--text", "predelayMs=100", "--state-out", state });
    ASSERT_EQ (saved.exitCode, 0) << saved.output;

    const auto restored = runTestHost ("info", { "--state-in", state });
    ASSERT_EQ (restored.exitCode, 0) << restored.output;
    EXPECT_EQ (restored.parameter ("mix").field ("value"), "0.75");
    EXPECT_EQ (restored.parameter ("predelayMs").field ("text"), "100");
}

TEST (Module, StateRootTagIsMatchedWithoutCaseAndOtherRootsAreIgnored)
{
    TemporaryFolder temporary;

    struct Case { const char* root; const char* expectedMix; };
    // A root tag the module accepts restores mix 0.8; the "Preset" root is ignored, and mix keeps
    // its default of 0.333.
    for (const auto& c : { Case { "parameters", "0.8" }, Case { "Preset", "0.333" } })
    {
        const auto file = temporary.file (juce::String (c.root) + ".bin");
        const auto block = stateBlockWithRoot (c.root);
        ASSERT_TRUE (file.replaceWithData (block.getData(), block.getSize()));

        const auto result = runTestHost ("info", { "--raw-state-in", file.getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (result.parameter ("mix").field ("value"), c.expectedMix) << c.root;
    }
}
} // namespace
