/*
 * Checks the full edition's parameter list through `info`: the order of the parameters, their
 * default texts, the decay and size texts that change with the chosen algorithm, and how typed
 * text that is no finite number is read. Each case starts the host anew and sets values with --set
 * (a normalized position) or --text (as typed).
 */
#include "TestHost.h"

#include <gtest/gtest.h>

namespace
{
// Unlike TestHostResult::parameter, a missing name fails the test here; the empty text it then
// returns makes the expectation that follows fail too, rather than pass on nothing.
juce::String textOf (const TestHostResult& result, const juce::String& name)
{
    for (const auto& parameter : result.parameters())
        if (parameter.name == name)
            return parameter.field ("text");

    ADD_FAILURE() << "no parameter " << name;
    return {};
}

// Held as UTF-8 bytes, so the comparisons don't depend on how the source file is encoded.
const juce::String infinitySign = juce::String::fromUTF8 ("\xe2\x88\x9e");

TEST (ModuleParameters, ListsAlgorithmThenTheFloatParametersInOrderThenTheHostsBypass)
{
    const auto result = runTestHost ("info");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    // Bypass is the wrapper's own parameter and comes after all of the module's.
    const juce::StringArray expectedNames { "algorithm", "mix", "predelayMs", "decay", "highCut", "lowCut", "tilt",
                                            "duckingAmount", "duckingSpeed", "modulationFrequency", "modulationWidth",
                                            "size", "diffusion", "dampingFreq_hall", "dampingFreq_room_er",
                                            "dampingFreq_room_tl", "dampingFreq_ambience", "dampingFreq_plate",
                                            "character", "dampingIntensity", "Bypass" };
    juce::StringArray names;

    for (const auto& parameter : result.parameters())
        names.add (parameter.name);

    EXPECT_EQ (names, expectedNames);
}

TEST (ModuleParameters, DefaultsShowTheSystemsOwnTexts)
{
    const auto result = runTestHost ("info");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    struct Case { const char* name; const char* text; };
    for (const auto& c : { Case { "algorithm", "Hall" }, Case { "mix", "33.3" }, Case { "decay", "3.0 sec" },
                           Case { "tilt", "none" }, Case { "duckingAmount", "100.0" }, Case { "duckingSpeed", "50.0" },
                           Case { "modulationWidth", "33.0" }, Case { "size", "30" }, Case { "diffusion", "50.0" },
                           Case { "character", "balanced" }, Case { "dampingIntensity", "50.0" } })
        EXPECT_EQ (textOf (result, c.name), c.text) << c.name;
}

TEST (ModuleParameters, DecayAndSizeTextsFollowTheSelectedAlgorithm)
{
    struct Case { const char* algorithm; const char* decayText; const char* sizeText; };
    // With decay=1, decay sits at its top: there Plate and Hall show the sign, while Room and Air
    // show a time. Size's text also differs per algorithm, though size itself stays at its
    // default.
    for (const auto& c : { Case { "Plate", "\xe2\x88\x9e", "2.0" }, Case { "Room", "2.50 sec", "11" },
                           Case { "Air", "1.50 sec", "6" }, Case { "Hall", "\xe2\x88\x9e", "30" } })
    {
        const auto result = runTestHost ("info", { "--text", juce::String ("algorithm=") + c.algorithm, "--set", "decay=1" });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (textOf (result, "algorithm"), c.algorithm);
        EXPECT_EQ (textOf (result, "decay"), juce::String::fromUTF8 (c.decayText)) << c.algorithm;
        EXPECT_EQ (textOf (result, "size"), c.sizeText) << c.algorithm;
    }
}

TEST (ModuleParameters, TypedTextIsReadAndTextWithoutAFiniteNumberGivesTheBottom)
{
    // In std::stof, "abc" throws invalid_argument and "1e50" throws out_of_range, which gives the
    // two messages checked below; "inf" parses but is not finite. All three land at their
    // parameter's bottom, while the sign typed for decay is read back as the sign.
    const auto result = runTestHost ("info", { "--text", "mix=3.5", "--text", "decay=" + infinitySign,
                                               "--text", "diffusion=abc", "--text", "predelayMs=inf",
                                               "--text", "size=1e50" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (textOf (result, "mix"), "3.5");
    EXPECT_EQ (textOf (result, "decay"), infinitySign);
    EXPECT_EQ (textOf (result, "diffusion"), "0.0");
    EXPECT_EQ (textOf (result, "predelayMs"), "0");
    EXPECT_EQ (textOf (result, "size"), "10");
    EXPECT_TRUE (result.output.contains ("Invalid input: invalid stof argument")) << result.output;
    EXPECT_TRUE (result.output.contains ("Invalid input: stof argument out of range")) << result.output;
}
} // namespace
