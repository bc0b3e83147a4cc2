#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// What the command line asks the test host to do.
struct HostOptions
{
    struct ParameterSetting
    {
        juce::String name;
        juce::String value;
        bool isText = false; // the value is typed text, converted by the plug-in itself
    };

    juce::String command; // "info", "render" or "editor"
    juce::File module;

    juce::File inputFile, outputFile;
    juce::String signal = "impulse";
    double seconds = 2.0;
    double sampleRate = 48000.0;
    std::vector<int> blockSizes { 512 };
    int channels = 2;
    std::vector<ParameterSetting> parameters;

    // The editor command: where its screenshot goes, the window sizes to ask for after opening,
    // the points of the editor to click after that, one after the other, how often to close and
    // open the editor again first, and whether to hide the window and show it again before the
    // screenshot.
    juce::File screenshot;
    std::vector<juce::Rectangle<int>> resizeRequests;
    std::vector<juce::Point<int>> clicks;
    int reopenings = 0;
    bool hideAndShow = false;

    juce::File stateIn, stateOut;       // the host's own state format
    juce::File rawStateIn, rawStateOut; // the plug-in's own state block

    // Parses the arguments; on failure returns nothing and fills `error`.
    static std::optional<HostOptions> parse (const juce::StringArray& arguments, juce::String& error);
    static juce::String usage();
};
