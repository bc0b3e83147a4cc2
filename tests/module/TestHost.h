#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// One parameter as `info` lists it: "parameter <index>\t<name>\tdefault=...\tvalue=...\ttext=...".
struct ListedParameter
{
    juce::String name;
    juce::String fields; // the tab-separated "key=value" fields after the name

    // A field's value: "default", "value", "text" or "label".
    juce::String field (const juce::String& key) const;
};

// Runs the command-line test host against the built VST3 module, as a DAW would load it.
struct TestHostResult
{
    int exitCode = -1;
    juce::String output;

    // The value after "key: " on the first line that starts with it.
    juce::String valueOf (const juce::String& key) const;

    // The parameters that `info` listed, in their order.
    std::vector<ListedParameter> parameters() const;

    // The listed parameter of that name; one without a name or fields if none was listed.
    ListedParameter parameter (const juce::String& name) const;
};

// The built modules: the full edition's and the compact edition's.
enum class TestModule
{
    sorvane,
    brisolet
};

// What both editions' modules report alike in `info`, key and value: the maker, the version, the
// category, an effect without MIDI, and the bus layouts taken or refused.
inline constexpr std::pair<const char*, const char*> identityOfEveryEdition[] {
    { "manufacturer", "Velmora Effects" }, { "version", "1.0.1" },           { "category", "Fx" },
    { "instrument", "no" },                { "accepts midi", "no" },         { "layout mono", "supported" },
    { "layout stereo", "supported" },      { "layout stereo to mono", "refused" },
};

// Runs `sorvane-testhost <command> <module> <arguments...>`.
TestHostResult runTestHost (const juce::String& command, const juce::StringArray& arguments = {},
                            TestModule module = TestModule::sorvane);

// Runs `sorvane-testhost editor <module> <arguments...>` where it can open a real window (see
// runWithDisplay).
TestHostResult runTestHostEditor (const juce::StringArray& arguments, TestModule module = TestModule::sorvane);

// The path of an edition's built module, as a host loads it.
juce::String modulePath (TestModule);

// Runs a program where it can open real windows: on Linux on a display of its own with a window
// manager (scripts/with-display.sh), under Wine on the display of the Wine prefix that the test
// program runs in.
TestHostResult runWithDisplay (const juce::StringArray& commandLine);
