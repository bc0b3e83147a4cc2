#pragma once

#include <juce_core/juce_core.h>

// Runs the command-line test host against the built VST3 module, as a DAW would load it.
struct TestHostResult
{
    int exitCode = -1;
    juce::String output;

    // The value after "key: " on the first line that starts with it.
    juce::String valueOf (const juce::String& key) const;
};

// Runs `sorvane-testhost <command> <module> <arguments...>`.
TestHostResult runTestHost (const juce::String& command, const juce::StringArray& arguments = {});

// Runs `sorvane-testhost editor <module> <arguments...>` where it can open a real window: on Linux
// on a display of its own with a window manager (scripts/with-display.sh), under Wine on the
// display of the Wine prefix that the test program runs in.
TestHostResult runTestHostEditor (const juce::StringArray& arguments);
