#pragma once

#include "plugin/PresetManager.h"
#include "offline-engine/StubProcessor.h"
#include "support/TemporaryFolder.h"

#include <map>

// A parameter state like the plug-in's, reduced to two parameters so that preset files do not
// change with the plug-in's parameter set.
struct PresetTestState
{
    PresetTestState()
    {
        state.state.setProperty ("presetName", "", nullptr);
        state.state.setProperty ("version", "1.0.1", nullptr);
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        return { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix",
                                                              juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f),
                 std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "decay", 1 }, "Decay",
                                                              juce::NormalisableRange<float> (0.1f, 20.0f), 2.0f) };
    }

    float value (const char* id) const { return state.getRawParameterValue (id)->load(); }

    void setValue (const char* id, float plainValue)
    {
        auto* parameter = state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // The whole state as text, to tell whether anything changed.
    juce::String text() { return state.copyState().toXmlString(); }

    StubProcessor processor;
    juce::AudioProcessorValueTreeState state { processor, nullptr, "Parameters", makeLayout() };
};

// A preset folder deep inside a temporary folder, so that a path which escapes it by a few
// levels still lands inside the temporary folder, where a snapshot sees it.
struct PresetFolderFixture
{
    juce::File file (const juce::String& relativePath) const { return presetFolder.getChildFile (relativePath); }

    // Writes a file below the preset folder, creating its folders.
    void write (const juce::String& relativePath, const juce::String& text) const
    {
        const auto target = file (relativePath);
        target.getParentDirectory().createDirectory();
        target.replaceWithText (text);
    }

    // Every file and folder below the temporary folder with the contents of the files.
    std::map<juce::String, juce::String> snapshot() const
    {
        std::map<juce::String, juce::String> tree;

        for (const auto& entry : juce::RangedDirectoryIterator (temporary.folder, true, "*",
                                                                juce::File::findFilesAndDirectories,
                                                                juce::File::FollowSymlinks::no))
        {
            const auto& f = entry.getFile();
            tree[f.getRelativePathFrom (temporary.folder)] = f.isDirectory() ? juce::String ("<folder>")
                                                                             : f.loadFileAsString();
        }

        return tree;
    }

    TemporaryFolder temporary;
    juce::File presetFolder = temporary.file ("config/Velmora Effects/Sorvane/Presets");
};

// A preset file's text with the given root tag and values.
inline juce::String presetText (const juce::String& root, const juce::String& mix, const juce::String& decay,
                                const juce::String& presetName = "Saved", const juce::String& version = "0.9")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + " presetName=\"" + presetName
           + "\" version=\"" + version + "\">\r\n  <PARAM id=\"mix\" value=\"" + mix
           + "\"/>\r\n  <PARAM id=\"decay\" value=\"" + decay + "\"/>\r\n</" + root + ">\r\n";
}
