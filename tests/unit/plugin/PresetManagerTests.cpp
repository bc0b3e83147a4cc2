/*
 * Tests Service::PresetManager against a preset folder from PresetFolderFixture and a parameter
 * state from PresetTestState. Saving writes "User Presets/<name>.sorpreset" and records the name
 * in the state's "presetName" property. Listing merges user presets with factory presets found in
 * category folders, and load and delete accept only listed names. Before any action that must
 * fail, most tests take a snapshot() of the folder tree and the state's text(), then compare both
 * afterwards to show the refusal changed nothing. PresetName::check is tested directly alongside
 * the store's refusals.
 */
#include "support/PlatformExpectation.h"
#include "support/PresetTestSupport.h"

#include "plugin/PresetName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Bases are built before members, and members in declaration order, so presetFolder and parameters
// both exist before store is built on them.
class PresetStore : public testing::Test, protected PresetFolderFixture
{
protected:
    // Loads the preset and checks that it brought the expected "mix".
    testing::AssertionResult loadsMix (const juce::String& name, float expectedMix)
    {
        // Returns an AssertionResult instead of asserting, so the failure message names the preset
        // and the mix it actually brought, and EXPECT_TRUE at the call site reports it.
        if (! store.loadPreset (name))
            return testing::AssertionFailure() << name << " did not load";

        // Compared exactly: the mixes passed here, such as 0.125, 0.25 and 0.75, are exact binary
        // fractions, so no tolerance is needed.
        if (parameters.value ("mix") != expectedMix)
            return testing::AssertionFailure() << name << " brought mix " << parameters.value ("mix");

        return testing::AssertionSuccess();
    }

    PresetTestState parameters;
    Service::PresetManager store { parameters.state, presetFolder };
};

// ---------------------------------------------------------------------------------------------
// Construction

TEST (PresetStoreConstruction, PrintsTheFolderAndCreatesItWithItsParents)
{
    // Built outside the PresetStore fixture so standard output is captured around this store's
    // construction alone.
    const PresetFolderFixture fixture;
    PresetTestState parameters;

    // The constructor must print exactly one line, naming the folder it uses.
    testing::internal::CaptureStdout();
    const Service::PresetManager store (parameters.state, fixture.presetFolder);
    EXPECT_EQ (testing::internal::GetCapturedStdout(),
               "defaultDirectory: " + fixture.presetFolder.getFullPathName().toStdString() + "\n");

    // Construction creates only the preset folder itself; "User Presets" appears on the first
    // save, as SaveCreatesUserPresetsAndRecordsTheName checks.
    EXPECT_TRUE (fixture.presetFolder.isDirectory());
    EXPECT_FALSE (fixture.file ("User Presets").exists());
    EXPECT_FALSE (fixture.file ("Factory Presets").exists());
}

TEST (PresetStoreConstruction, WithoutAFolderDoesNothingAnywhere)
{
    PresetTestState parameters;
    // With a File that names no folder, every operation must fail and leave the state and current
    // preset untouched.
    Service::PresetManager store (parameters.state, juce::File());
    const auto before = parameters.text();

    EXPECT_FALSE (store.savePreset ("Orphan"));
    EXPECT_FALSE (store.loadPreset ("Orphan"));
    EXPECT_FALSE (store.deletePreset ("Orphan"));
    EXPECT_TRUE (store.getAllPresets().names.isEmpty());

    // These absolute paths are checked so that nothing was created at the file system root instead
    // of in a folder.
    for (const auto* path : { "/User Presets", "/Factory Presets", "/Orphan.sorpreset" })
        EXPECT_FALSE (juce::File (path).exists()) << path;

    EXPECT_EQ (parameters.text(), before);
    EXPECT_EQ (store.getCurrentPreset(), "");
}

TEST (PresetStoreConstruction, StopsListeningWhenDestroyed)
{
    const PresetFolderFixture fixture;
    PresetTestState parameters;
    // Built on the heap and destroyed at once, so the state outlives the store that listened to
    // it.
    auto store = std::make_unique<Service::PresetManager> (parameters.state, fixture.presetFolder);
    store.reset();

    // A redirect after destruction must not reach the destroyed store (the sanitizer build
    // catches a use after free here).
    juce::ValueTree replacement ("Parameters");
    replacement.setProperty ("presetName", "Later", nullptr);
    // replaceState swaps the whole tree, the change a live store follows in
    // CurrentPresetFollowsARestoredState; here no store remains to hear it.
    parameters.state.replaceState (replacement);
    // This only shows the replacement took effect; the real check is that nothing touches the
    // destroyed store.
    EXPECT_EQ (parameters.state.state["presetName"].toString(), "Later");
}

TEST_F (PresetStore, CurrentPresetFollowsARestoredState)
{
    juce::ValueTree restored ("Parameters");
    restored.setProperty ("presetName", "From Project", nullptr);
    parameters.state.replaceState (restored);

    // The current preset is read from the tree that replaced the one the store was built on.
    EXPECT_EQ (store.getCurrentPreset(), "From Project");
}

// ---------------------------------------------------------------------------------------------
// Save, list, load, delete

TEST_F (PresetStore, SaveCreatesUserPresetsAndRecordsTheName)
{
    // A non-default mix, so the saved file holds something other than the starting state.
    parameters.setValue ("mix", 0.75f);

    ASSERT_TRUE (store.savePreset ("Big Room"));

    // The first save creates the "User Presets" folder that construction left absent.
    const auto file = this->file ("User Presets/Big Room.sorpreset");
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    // The root keeps the state's tag, and the name goes in as the "presetName" attribute.
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Big Room");
    EXPECT_EQ (store.getCurrentPreset(), "Big Room");
    EXPECT_EQ (store.getUserPresets().names, juce::StringArray ("Big Room"));
    // No ".tmp" sibling may remain after a successful save; ListingOrderAndFolders shows such
    // files are never listed anyway.
    EXPECT_FALSE (this->file ("User Presets/Big Room.tmp").exists());
}

TEST_F (PresetStore, SaveLoadDeleteRoundTrip)
{
    parameters.setValue ("mix", 0.75f);
    parameters.setValue ("decay", 7.0f);
    ASSERT_TRUE (store.savePreset ("Round Trip"));

    parameters.setValue ("mix", 0.1f);
    parameters.setValue ("decay", 1.0f);
    // presetName is changed too, so the load below is shown to set it back to the loaded name.
    parameters.state.state.setProperty ("presetName", "Something Else", nullptr);

    ASSERT_TRUE (store.loadPreset ("Round Trip"));
    EXPECT_FLOAT_EQ (parameters.value ("mix"), 0.75f);
    EXPECT_FLOAT_EQ (parameters.value ("decay"), 7.0f);
    EXPECT_EQ (store.getCurrentPreset(), "Round Trip");

    // Deleting the current preset clears the current name, and a second delete fails because the
    // file is gone.
    ASSERT_TRUE (store.deletePreset ("Round Trip"));
    EXPECT_FALSE (file ("User Presets/Round Trip.sorpreset").exists());
    EXPECT_EQ (store.getCurrentPreset(), "");
    EXPECT_TRUE (store.getAllPresets().names.isEmpty());
    EXPECT_FALSE (store.deletePreset ("Round Trip"));
}

TEST_F (PresetStore, AcceptableNamesRoundTrip)
{
    // Each name must be accepted: inner and doubled dots, non-ASCII text, a trailing tilde,
    // device-like names that are not refused, and 128 characters, the most
    // NamesWhoseFileTheFileSystemCannotHoldAreRefused allows.
    const juce::String names[] = { "Big Room", "My.Preset", "a..b", juce::String::fromUTF8 ("Hall\xc3\xa9 \xe9\xa6\x99"), "CONSOLE", "x~",
                                   juce::String::repeatedString ("n", 128), "COM10", juce::String::fromUTF8 ("COM\xe2\x81\xb4") };

    // Each name is saved, listed, loaded and deleted in turn, so the folder is empty again once
    // the loop ends.
    for (const auto& name : names)
    {
        ASSERT_TRUE (store.savePreset (name)) << name;
        EXPECT_TRUE (store.getUserPresets().names.contains (name)) << name;
        EXPECT_TRUE (store.loadPreset (name)) << name;
        EXPECT_TRUE (store.deletePreset (name)) << name;
    }

    EXPECT_TRUE (store.getAllPresets().names.isEmpty());
}

// A preset's file name, the name and ".sorpreset", must fit the file system as it counts it: 255
// bytes of UTF-8 on Linux, 255 UTF-16 code units on Windows. Each name lies at a limit or just
// beyond it, in characters of one to four bytes of UTF-8.
TEST_F (PresetStore, NamesWhoseFileTheFileSystemCannotHoldAreRefused)
{
    using Service::PresetName::Refusal;
    // Short aliases keep the table below to one line per case.
    constexpr auto fits = Refusal::none, tooLong = Refusal::fileNameTooLong, tooMany = Refusal::tooManyCharacters;
    // Repeats one UTF-8 character, given as its bytes, count times.
    const auto times = [] (const char* utf8, int count)
    { return juce::String::repeatedString (juce::String::fromUTF8 (utf8), count); };
    const char *twoBytes = "\xc3\xa9", *threeBytes = "\xe9\xa6\x99", *fourBytes = "\xf0\x9d\x84\x9e"; // é 香 𝄞

    struct Case
    {
        juce::String name;
        Refusal onLinux, onWindows;
    };

    // Worked limits: 122 two-byte characters plus "n" are 245 bytes, and with the 10 bytes of
    // ".sorpreset" that makes 255, which fits on Linux. 123 of them make 256, one too many, yet
    // only 133 UTF-16 units on Windows. For four-byte characters, 123 give 246 + 10 = 256 units on
    // Windows, too long while still within 128 characters. Names over 128 characters are tooMany
    // even where their bytes also overflow, as with 129 three-byte characters, so the character
    // limit decides first.
    const Case cases[] {
        { times ("n", 128), fits, fits },
        { times ("n", 129), tooMany, tooMany },
        { times (twoBytes, 122) + "n", fits, fits },          // 245 bytes
        { times (twoBytes, 123), tooLong, fits },             // 246 bytes
        { times (threeBytes, 81) + "nn", fits, fits },        // 245 bytes
        { times (threeBytes, 82), tooLong, fits },            // 246 bytes
        { times (threeBytes, 128), tooLong, fits },           // 128 units
        { times (threeBytes, 129), tooMany, tooMany },
        { times (fourBytes, 61) + "n", fits, fits },          // 245 bytes
        { times (fourBytes, 62), tooLong, fits },             // 248 bytes
        { times (fourBytes, 122) + "n", tooLong, fits },      // 245 units
        { times (fourBytes, 123), tooLong, tooLong },         // 246 units, 123 characters
    };

    // "Kept" is saved first, so each refused name can be shown to leave it as the current preset.
    ASSERT_TRUE (store.savePreset ("Kept"));

    for (const auto& c : cases)
    {
        // Picks the Linux or the Windows column, depending on the build.
        const auto expected = onThisPlatform (c.onLinux, c.onWindows);
        const auto description = juce::String (c.name.length()) + " characters, " + juce::String (c.name.getNumBytesAsUTF8())
                                 + " bytes: " + c.name.substring (0, 3);
        EXPECT_EQ (Service::PresetName::check (c.name), expected) << description;

        // A refused name must fail to save and leave the folder tree and the current preset as
        // they were.
        if (expected != fits)
        {
            const auto before = snapshot();
            EXPECT_FALSE (store.savePreset (c.name)) << description;
            EXPECT_EQ (snapshot(), before) << description;
            EXPECT_EQ (store.getCurrentPreset(), "Kept") << description;
        }
        else if (c.onLinux == fits) // under Wine the files lie on a Linux file system
        {
            // Only names that fit on both columns are saved. Each is listed, deleted, and then
            // "Kept" is saved again so the next case starts with it as the current preset.
            ASSERT_TRUE (store.savePreset (c.name)) << description;
            EXPECT_TRUE (store.getUserPresets().names.contains (c.name)) << description;
            EXPECT_TRUE (store.deletePreset (c.name)) << description;
            ASSERT_TRUE (store.savePreset ("Kept"));
        }
    }
}

TEST_F (PresetStore, LoadTakesTheFilesPropertiesThenTheRequestedName)
{
    // The file carries version "0.9" and a preset name other than its file name. After loading,
    // the version comes from the file, but the current preset is the requested name "Old".
    write ("User Presets/Old.sorpreset", presetText ("Parameters", "0.25", "3", "Renamed", "0.9"));

    ASSERT_TRUE (store.loadPreset ("Old"));
    EXPECT_EQ (parameters.state.state["version"].toString(), "0.9");
    EXPECT_EQ (store.getCurrentPreset(), "Old");
    EXPECT_FLOAT_EQ (parameters.value ("mix"), 0.25f);
}

TEST_F (PresetStore, LoadedRootIsNormalisedSoTheNextSaveRestores)
{
    // A lowercase root tag is accepted, and loading writes the state back as "Parameters", so
    // copyState produces the tag a later load expects.
    write ("User Presets/Lower.sorpreset", presetText ("parameters", "0.25", "3"));

    ASSERT_TRUE (store.loadPreset ("Lower"));
    EXPECT_EQ (parameters.state.state.getType().toString(), "Parameters");
    EXPECT_TRUE (parameters.state.copyState().createXml()->hasTagName ("Parameters"));
}

TEST_F (PresetStore, NonFiniteValuesAreDropped)
{
    // Gives nan for mix and inf for decay. The load still succeeds, but neither parameter may take
    // a non-finite value.
    write ("User Presets/Wild.sorpreset", presetText ("Parameters", "nan", "inf"));

    ASSERT_TRUE (store.loadPreset ("Wild"));
    EXPECT_TRUE (std::isfinite (parameters.value ("mix")));
    EXPECT_TRUE (std::isfinite (parameters.value ("decay")));
}

TEST_F (PresetStore, ListingOrderAndFolders)
{
    const auto preset = presetText ("Parameters", "0.5", "2");

    // Also writes files that must be left out: a .txt, a .tmp, a hidden file, a user preset in a
    // subfolder, a loose factory file, and a factory category named "User Presets".
    for (const auto* path : { "User Presets/b.sorpreset", "User Presets/A.sorpreset", "User Presets/notes.txt",
                              "User Presets/A.tmp", "User Presets/.hidden.sorpreset",
                              "User Presets/sub/nested.sorpreset", "Factory Presets/loose.sorpreset",
                              "Factory Presets/Rooms/Small.sorpreset", "Factory Presets/Halls/big.sorpreset",
                              "Factory Presets/Halls/Alpha.sorpreset", "Factory Presets/plates/My.Plate.sorpreset",
                              "Factory Presets/User Presets/Sneaky.sorpreset" })
        write (path, preset);

    const auto all = store.getAllPresets();
    // User presets come first, then factory presets; each group is sorted regardless of case (A
    // before b, Alpha before big), and inner dots stay in the name, as in "My.Plate".
    EXPECT_EQ (all.names.joinIntoString ("|"), "A|b|Alpha|big|My.Plate|Small");
    EXPECT_EQ (store.getUserPresets().names.joinIntoString ("|"), "A|b");
    EXPECT_EQ (store.getFactoryPresets().names.joinIntoString ("|"), "Alpha|big|My.Plate|Small");

    const std::map<juce::String, juce::String> expectedFolders {
        { "A", "User Presets" }, { "b", "User Presets" }, { "Alpha", "Halls" },
        { "big", "Halls" },      { "My.Plate", "plates" }, { "Small", "Rooms" }
    };
    // Each listed name maps to "User Presets" or to the factory category folder it was found in.
    EXPECT_EQ (all.folderOf, expectedFolders);
}

TEST_F (PresetStore, NestedFactoryPresetsAreListedAndLoadable)
{
    // Four levels below "Factory Presets", yet listed under its top category "Halls" and loadable
    // by name.
    write ("Factory Presets/Halls/More/Deeper/Deep.sorpreset", presetText ("Parameters", "0.125", "2"));

    EXPECT_EQ (store.getAllPresets().folderOf["Deep"], "Halls");
    EXPECT_TRUE (loadsMix ("Deep", 0.125f));
}

TEST_F (PresetStore, AUserPresetHidesTheFactoryPresetOfTheSameName)
{
    write ("Factory Presets/Halls/Big.sorpreset", presetText ("Parameters", "0.25", "2"));
    write ("User Presets/Big.sorpreset", presetText ("Parameters", "0.75", "2"));

    // The shared name appears once, as a user preset, and the factory list drops it.
    EXPECT_EQ (store.getAllPresets().names, juce::StringArray ("Big"));
    EXPECT_EQ (store.getAllPresets().folderOf["Big"], "User Presets");
    EXPECT_TRUE (store.getFactoryPresets().names.isEmpty());

    EXPECT_TRUE (loadsMix ("Big", 0.75f));

    // Deleting removes the listed user preset; the factory preset then shows and loads.
    ASSERT_TRUE (store.deletePreset ("Big"));
    // With the user file gone, the same name resolves to the factory preset in "Halls".
    EXPECT_EQ (store.getAllPresets().folderOf["Big"], "Halls");
    EXPECT_TRUE (loadsMix ("Big", 0.25f));
}

TEST_F (PresetStore, AnEarlierCategoryHidesALaterOneOfTheSameName)
{
    // Both categories hold "Twin". The loaded 0.25 is the "Halls" file, so the category that sorts
    // first hides the later one.
    write ("Factory Presets/Rooms/Twin.sorpreset", presetText ("Parameters", "0.75", "2"));
    write ("Factory Presets/Halls/Twin.sorpreset", presetText ("Parameters", "0.25", "2"));

    EXPECT_EQ (store.getAllPresets().names, juce::StringArray ("Twin"));
    EXPECT_TRUE (loadsMix ("Twin", 0.25f));
}

TEST_F (PresetStore, FactoryPresetsAreNeverDeleted)
{
    write ("Factory Presets/Halls/Keep.sorpreset", presetText ("Parameters", "0.25", "2"));
    ASSERT_TRUE (store.loadPreset ("Keep"));
    const auto before = snapshot();

    // A listed factory preset cannot be deleted; the files and the current preset stay as they
    // were.
    EXPECT_FALSE (store.deletePreset ("Keep"));
    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (store.getCurrentPreset(), "Keep");
}

TEST_F (PresetStore, UnlistedNamesAreNeitherLoadedNorDeleted)
{
    // A file directly in "Factory Presets" is not listed, so it is not loaded either.
    write ("Factory Presets/Loose.sorpreset", presetText ("Parameters", "0.25", "2"));
    // A user preset in a subfolder is not listed either, and "Missing" below has no file at all.
    write ("User Presets/sub/Nested.sorpreset", presetText ("Parameters", "0.25", "2"));
    const auto before = snapshot();
    const auto state = parameters.text();

    for (const auto* name : { "Loose", "Nested", "Missing" })
    {
        EXPECT_FALSE (store.loadPreset (name)) << name;
        EXPECT_FALSE (store.deletePreset (name)) << name;
    }

    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (parameters.text(), state);
}

// ---------------------------------------------------------------------------------------------
// Hostile names and files

TEST_F (PresetStore, HostileNamesChangeNothing)
{
    const auto preset = presetText ("Parameters", "0.25", "2");

    // Files where an escaping name would land.
    write ("x.sorpreset", preset);
    write ("User Presets/a/b.sorpreset", preset);
    temporary.file ("outside.sorpreset").replaceWithText (preset);
    // "Real" makes a current preset that every refusal must leave in place.
    ASSERT_TRUE (store.savePreset ("Real"));

    // Names that climb out of the folder, absolute or home paths, separators, dot names, blank and
    // overlong names (300 and 129 characters, past the 128 allowed), control characters, reserved
    // device names in several cases and forms, and characters Windows forbids in file names.
    const juce::String names[] = {
        "../x", "..\\x", "../../../../outside", "/tmp/x", temporary.file ("outside").getFullPathName(),
        "~/x", "~x", "a/b", "a\\b", "..", ".", "", "   ", juce::String::repeatedString ("a", 300),
        juce::String::repeatedString ("a", 129), "line\nbreak", "tab\there", "nul\x01", "del\x7f",
        "CON", "nul", "com1", "LPT9.txt", "COM0", "lpt0.x", juce::String::fromUTF8 ("COM\xc2\xb9"),
        juce::String::fromUTF8 ("com\xc2\xb2.txt"), juce::String::fromUTF8 ("COM\xc2\xb3"), juce::String::fromUTF8 ("lpt\xc2\xb9"),
        juce::String::fromUTF8 ("LPT\xc2\xb2.sorpreset"), juce::String::fromUTF8 ("LPT\xc2\xb3 "),
        "stream:name", "what?", "star*", "a<b", "pipe|"
    };

    // Every name must fail all three operations and change neither the folder tree, the state nor
    // the current preset.
    for (const auto& name : names)
    {
        const auto treeBefore = snapshot();
        const auto stateBefore = parameters.text();

        EXPECT_FALSE (store.savePreset (name)) << name.quoted();
        EXPECT_FALSE (store.loadPreset (name)) << name.quoted();
        EXPECT_FALSE (store.deletePreset (name)) << name.quoted();

        EXPECT_EQ (snapshot(), treeBefore) << name.quoted();
        EXPECT_EQ (parameters.text(), stateBefore) << name.quoted();
        EXPECT_EQ (store.getCurrentPreset(), "Real") << name.quoted();
    }
}

TEST_F (PresetStore, InvalidPresetFilesAreRefusedWhole)
{
    const auto valid = presetText ("Parameters", "0.25", "3");
    const auto header = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    // The root followed by 100 nested, unclosed PARAM elements.
    juce::String deep = "<Parameters presetName=\"Deep\" version=\"1\">";

    for (int i = 0; i < 100; ++i)
        deep << "<PARAM id=\"mix\" value=\"0.25\">";

    struct Case
    {
        const char* description;
        juce::String text;
    };

    // Cases include a 1,048,576-character comment (1 << 20) to make the file oversize, and a
    // document type that declares an entity used as a parameter value.
    const Case cases[] = {
        { "empty", {} },
        { "not XML", "just some words" },
        { "truncated in the root's tag", valid.upToFirstOccurrenceOf ("version", false, false) },
        { "truncated in a child", valid.upToLastOccurrenceOf ("value", false, false) },
        { "no parameters", header + "<Parameters presetName=\"Empty\" version=\"1\"/>" },
        { "oversize", valid.replace ("<PARAM", "<!--" + juce::String::repeatedString ("x", 1 << 20) + "--><PARAM") },
        { "document type", header + "<!DOCTYPE Parameters [<!ENTITY v \"0.25\">]>"
                               + valid.fromFirstOccurrenceOf ("\r\n", false, false).replace ("\"0.25\"", "\"&v;\"") },
        { "wrong root", presetText ("Preset", "0.25", "3") },
        { "deep nesting", header + deep },
        { "binary", juce::String::fromUTF8 ("\x89PNG\r\n\x1a\n\x01\x02\x03", 11) },
    };

    // Each case overwrites the same file. presetName is reset to "Before" so the refusal can be
    // seen to keep it.
    for (const auto& c : cases)
    {
        write ("User Presets/Bad.sorpreset", c.text);
        parameters.state.state.setProperty ("presetName", "Before", nullptr);
        const auto stateBefore = parameters.text();

        EXPECT_FALSE (store.loadPreset ("Bad")) << c.description;
        EXPECT_EQ (parameters.text(), stateBefore) << c.description;
        EXPECT_EQ (store.getCurrentPreset(), "Before") << c.description;
    }
}

// Preset files are UTF-8, with or without a byte order mark; anything else is refused whole.
TEST_F (PresetStore, OnlyWellFormedUtf8PresetFilesAreRead)
{
    const auto valid = presetText ("Parameters", "0.25", "3").toStdString();
    const auto writeBytes = [this] (const std::string& bytes)
    {
        const auto target = file ("User Presets/Bytes.sorpreset");
        target.getParentDirectory().createDirectory();
        target.replaceWithData (bytes.data(), bytes.size());
    };

    // A file that starts with a byte order mark still loads.
    writeBytes ("\xef\xbb\xbf" + valid);
    EXPECT_TRUE (store.loadPreset ("Bytes"));

    for (const auto& broken : { "\xc0\xad", "\xed\xa0\x80", "\xe9" })
    {
        auto bytes = valid;
        // The offset of 2 places each byte run after "<P", inside a tag name of an otherwise valid
        // file; every run must get the whole file refused.
        bytes.insert (bytes.find ("<PARAM") + 2, broken);
        writeBytes (bytes);
        parameters.state.state.setProperty ("presetName", "Before", nullptr);
        const auto stateBefore = parameters.text();

        EXPECT_FALSE (store.loadPreset ("Bytes")) << ::testing::PrintToString (std::string (broken));
        EXPECT_EQ (parameters.text(), stateBefore);
        EXPECT_EQ (store.getCurrentPreset(), "Before");
    }
}

TEST_F (PresetStore, SymbolicLinksAreNotFollowed)
{
    if (! juce::File::areFileNamesCaseSensitive()) // symbolic links need privileges on Windows
        GTEST_SKIP();

    const auto preset = presetText ("Parameters", "0.25", "2");
    const auto outside = temporary.file ("outside.sorpreset");
    outside.replaceWithText (preset);
    write ("Factory Presets/Halls/Hall.sorpreset", preset);
    // A link inside "Halls" back to "Halls" itself; listing must not follow it, so "Hall" is
    // listed once.
    ASSERT_TRUE (file ("Factory Presets/Halls").createSymbolicLink (file ("Factory Presets/Halls/loop"), true));
    // The same file outside the preset folder is linked from a factory category and from "User
    // Presets"; neither link may be listed, loaded or deleted through.
    ASSERT_TRUE (outside.createSymbolicLink (file ("Factory Presets/Halls/Linked.sorpreset"), true));
    file ("User Presets").createDirectory();
    ASSERT_TRUE (outside.createSymbolicLink (file ("User Presets/Linked.sorpreset"), true));

    EXPECT_EQ (store.getAllPresets().names, juce::StringArray ("Hall"));
    EXPECT_FALSE (store.loadPreset ("Linked"));
    EXPECT_FALSE (store.deletePreset ("Linked"));
    // The refused delete left the link's target in place.
    EXPECT_TRUE (outside.existsAsFile());
}

TEST_F (PresetStore, UserPresetsLinkedOutsideIsRefused)
{
    if (! juce::File::areFileNamesCaseSensitive()) // symbolic links need privileges on Windows
        GTEST_SKIP();

    const auto elsewhere = temporary.file ("elsewhere");
    elsewhere.createDirectory();
    // "User Presets" is itself a link to a folder outside the preset folder, so saving must write
    // nothing there.
    ASSERT_TRUE (elsewhere.createSymbolicLink (file ("User Presets"), true));

    EXPECT_FALSE (store.savePreset ("Escape"));
    EXPECT_FALSE (elsewhere.getChildFile ("Escape.sorpreset").exists());
    EXPECT_EQ (store.getCurrentPreset(), "");
}

TEST_F (PresetStore, AFailedSaveKeepsTheCurrentPresetAndEveryFile)
{
    ASSERT_TRUE (store.savePreset ("Kept"));
    // A folder with the preset's file name blocks the save, and the failure must change no file.
    file ("User Presets/Blocked.sorpreset").createDirectory();
    const auto before = snapshot();

    EXPECT_FALSE (store.savePreset ("Blocked"));
    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (store.getCurrentPreset(), "Kept");
}

TEST_F (PresetStore, SaveWithUserPresetsBlockedByAFileWritesNothing)
{
    // A plain file takes the place of the "User Presets" folder.
    write ("User Presets", "not a folder");
    const auto before = snapshot();

    EXPECT_FALSE (store.savePreset ("Nowhere"));
    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (store.getCurrentPreset(), "");
}

// ---------------------------------------------------------------------------------------------
// File format

TEST_F (PresetStore, SavedFileHasTheExactFormatAndIsStable)
{
    // Long enough for the root element's attributes to wrap at 60 columns.
    const juce::String name ("A preset name long enough to wrap the attributes of the root");
    // Only mix is changed; decay keeps the state's value, which the expected text shows as 2.0.
    parameters.setValue ("mix", 0.25f);

    ASSERT_TRUE (store.savePreset (name));
    const auto target = file ("User Presets/" + name + ".sorpreset");
    juce::MemoryBlock first;
    ASSERT_TRUE (target.loadFileAsData (first));

    // CRLF line endings, a blank line after the declaration, the root's second attribute aligned
    // under its first, and one self-closing PARAM per parameter.
    const char* expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "\r\n"
                           "<Parameters presetName=\"A preset name long enough to wrap the attributes of the root\"\r\n"
                           "            version=\"1.0.1\">\r\n"
                           "  <PARAM id=\"decay\" value=\"2.0\"/>\r\n"
                           "  <PARAM id=\"mix\" value=\"0.25\"/>\r\n"
                           "</Parameters>\r\n";
    EXPECT_EQ (first.toString(), juce::String (expected));

    // Saving over the existing file must give the same bytes.
    ASSERT_TRUE (store.savePreset (name));
    juce::MemoryBlock second;
    ASSERT_TRUE (target.loadFileAsData (second));
    EXPECT_EQ (first, second);
}
} // namespace
