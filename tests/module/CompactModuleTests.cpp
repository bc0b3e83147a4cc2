#include "TestHost.h"
#include "support/CompactParameterIds.h"
#include "support/TemporaryFolder.h"
#include "unit/platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

// The compact edition's module, Brisolet, as a host loads it: its own identity, the eleven
// parameters that it shares with the full edition's module, with the same ranges and texts as
// the full edition's Room, and states that travel between the two editions.

namespace
{
TEST (CompactModule, HasItsOwnIdentityAndTheFullEditionsLayouts)
{
    const auto compact = runTestHost ("info", {}, TestModule::brisolet);
    ASSERT_EQ (compact.exitCode, 0) << compact.output;

    EXPECT_EQ (compact.valueOf ("name"), "Brisolet");
    for (const auto& [key, value] : identityOfEveryEdition)
        EXPECT_EQ (compact.valueOf (key), value) << key;

    // The class IDs end in the maker's code and the edition's own plug-in code.
    juce::StringArray classLines;
    for (const auto& line : juce::StringArray::fromLines (compact.output))
        if (line.startsWith ("class "))
            classLines.add (line);

    ASSERT_EQ (classLines.size(), 2) << compact.output;
    EXPECT_TRUE (classLines[0].contains ("\tAudio Module Class\tBrisolet\t")) << classLines[0];
    EXPECT_TRUE (classLines[1].contains ("\tComponent Controller Class\tBrisolet\t")) << classLines[1];

    const auto velm = juce::String::toHexString ("Velm", 4, 0).toUpperCase();
    const auto svnr = juce::String::toHexString ("svnr", 4, 0).toUpperCase();
    for (const auto& line : classLines)
        EXPECT_TRUE (line.endsWith (velm + svnr)) << line;
}

// The eleven parameters, then the wrapper's bypass; each with the full edition's default and
// texts, here and wherever it is set, where the full edition runs its Room.
TEST (CompactModule, ListsTheElevenParametersAsTheFullEditionsRoomShowsThem)
{
    for (const auto* position : { "", "0", "0.13", "0.5", "0.87", "1" })
    {
        juce::StringArray settings;
        for (const auto& id : compactParameterIds)
            if (*position != '\0')
                settings.addArray ({ "--set", id + "=" + position });

        const auto compact = runTestHost ("info", settings, TestModule::brisolet);
        ASSERT_EQ (compact.exitCode, 0) << compact.output;
        auto fullSettings = settings;
        fullSettings.addArray ({ "--text", "algorithm=Room" });
        const auto full = runTestHost ("info", fullSettings);
        ASSERT_EQ (full.exitCode, 0) << full.output;

        const auto listed = compact.parameters();
        juce::StringArray names;
        for (const auto& parameter : listed)
            names.add (parameter.name);

        auto expected = compactParameterIds;
        expected.add ("Bypass");
        EXPECT_EQ (names, expected);

        for (const auto& id : compactParameterIds)
        {
            const auto inFull = full.parameter (id);
            const auto inCompact = compact.parameter (id);
            ASSERT_TRUE (inFull.name == id && inCompact.name == id) << id;
            EXPECT_EQ (inCompact.fields, inFull.fields) << id << " at " << position;
        }
    }

    const auto longestDecay = runTestHost ("info", { "--set", "decay=1" }, TestModule::brisolet);
    EXPECT_EQ (longestDecay.parameter ("decay").field ("text"), "2.50 sec");
}

TEST (CompactModule, CreatingAnInstancePrintsNothingAndMakesNoFolder)
{
    TemporaryFolder home;
   #if ! JUCE_WINDOWS
    const ScopedEnvironmentVariable configurationHome ("XDG_CONFIG_HOME", home.folder.getFullPathName());
   #endif

    const auto result = runTestHost ("info", {}, TestModule::brisolet);
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_FALSE (result.output.contains ("defaultDirectory")) << result.output;
    EXPECT_EQ (home.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// Finite at every parameter's ends, at the lowest and highest rates, with blocks of one sample,
// of odd lengths and longer than a host usually asks for.
TEST (CompactModule, RendersFiniteAudioAtTheParametersEndsRatesAndBlockSizes)
{
    TemporaryFolder temporary;

    struct Case
    {
        const char* position;
        const char* rate;
        const char* blocks;
    };

    for (const auto& c : { Case { "0", "8000", "1,31,8192" }, Case { "1", "384000", "8192,7,441" },
                           Case { "1", "44100", "1" }, Case { "0", "96000", "512" } })
    {
        juce::StringArray arguments { "--signal", "noise", "--seconds", "1", "--rate", c.rate, "--block", c.blocks,
                                      "--out", temporary.file ("out.wav").getFullPathName() };
        for (const auto& id : compactParameterIds)
            arguments.addArray ({ "--set", id + "=" + c.position });

        const auto result = runTestHost ("render", arguments, TestModule::brisolet);
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (result.valueOf ("finite"), "yes") << c.position << " at " << c.rate << " Hz, blocks " << c.blocks;
    }
}

// A state saved by either edition restores into the other with the values both have; what the
// other edition lacks takes its default.
TEST (CompactModule, StatesTravelBetweenTheEditions)
{
    TemporaryFolder temporary;
    const auto fromFull = temporary.file ("full.bin").getFullPathName();
    const auto fromCompact = temporary.file ("compact.bin").getFullPathName();
    const auto resaved = temporary.file ("resaved.bin").getFullPathName();

    const juce::StringArray fullSettings { "--text", "algorithm=Plate", "--set", "mix=0.8", "--set", "decay=0.25",
                                           "--text", "dampingFreq_room_tl=3000", "--set", "duckingAmount=0.2",
                                           "--set", "modulationWidth=0.9", "--state-out", fromFull };
    const auto full = runTestHost ("info", fullSettings);
    ASSERT_EQ (full.exitCode, 0) << full.output;

    const auto intoCompact = runTestHost ("info", { "--state-in", fromFull, "--state-out", resaved }, TestModule::brisolet);
    ASSERT_EQ (intoCompact.exitCode, 0) << intoCompact.output;
    EXPECT_EQ (intoCompact.parameter ("mix").field ("value"), "0.8");

    for (const auto& id : compactParameterIds)
        EXPECT_EQ (intoCompact.parameter (id).field ("value"), full.parameter (id).field ("value")) << id;

    // What the compact edition saves after that restores there again as it was.
    const auto again = runTestHost ("info", { "--state-in", resaved }, TestModule::brisolet);
    ASSERT_EQ (again.exitCode, 0) << again.output;
    for (const auto& id : compactParameterIds)
        EXPECT_EQ (again.parameter (id).fields, intoCompact.parameter (id).fields) << id;

    ASSERT_EQ (runTestHost ("info", { "--set", "size=0.7", "--set", "tilt=0.2", "--state-out", fromCompact },
                            TestModule::brisolet).exitCode, 0);
    const auto intoFull = runTestHost ("info", { "--state-in", fromCompact });
    ASSERT_EQ (intoFull.exitCode, 0) << intoFull.output;
    EXPECT_EQ (intoFull.parameter ("size").field ("value"), "0.7");
    EXPECT_EQ (intoFull.parameter ("tilt").field ("value"), "0.2");

    for (const auto& parameter : intoFull.parameters())
    {
        if (! compactParameterIds.contains (parameter.name) && parameter.name != "Bypass")
        {
            EXPECT_EQ (parameter.field ("value"), parameter.field ("default")) << parameter.name;
        }
    }
}
} // namespace
