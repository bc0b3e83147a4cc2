#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace Service
{
// A preset listing: the names in listing order and, for each name, the folder that holds it
// ("User Presets" or the factory category).
struct PresetList
{
    juce::StringArray names;
    std::map<juce::String, juce::String> folderOf;
};

// Keeps the presets as XML files in the user's preset folder: lists the user's and the
// factory presets, saves the current parameter state as a user preset, loads a preset into the
// parameter state and deletes user presets. The current preset's name lives in the state
// tree's "presetName" property, so it travels with the saved state.
//
// Names are user input: only names that PresetName::isAcceptable allows are saved, and only
// names that the listing holds are loaded or deleted. Every operation that cannot be done
// fully does nothing and returns false.
//
// Message thread only. A host may meanwhile save or restore the state on another thread, under
// the state lock (getStateLock), which the store holds too whenever it touches the tree.
class PresetManager : public juce::ValueTree::Listener
{
public:
    static const juce::String presetExtension;
    static const juce::Identifier presetNameProperty;

    // roaming application data / "Velmora Effects" / "Sorvane" / "Presets", or an empty
    // juce::File when the application-data folder cannot be found.
    static juce::File defaultDirectory();

    // A store on defaultDirectory().
    explicit PresetManager (juce::AudioProcessorValueTreeState& valueTreeState);

    // A store on any preset folder; an empty juce::File gives a store that does nothing.
    PresetManager (juce::AudioProcessorValueTreeState& valueTreeState, const juce::File& presetFolder);

    ~PresetManager() override;

    const juce::File& getPresetFolder() const noexcept { return presetFolder; }
    juce::File getUserPresetFolder() const;

    // "" when no preset is current. Read under the state lock: a host may restore a state, and
    // with it the tree that holds the name, on another thread meanwhile.
    juce::String getCurrentPreset() const;

    // Writes the current state as the user preset `name`, replacing one of that name, and
    // makes it the current preset. Creates "User Presets" when it is missing.
    bool savePreset (const juce::String& name);

    // Replaces the whole state with the listed preset `name` and makes it the current preset.
    // A file that is not a valid preset leaves the state as it was.
    bool loadPreset (const juce::String& name);

    // Deletes the listed user preset `name`; afterwards no preset is current. Factory presets
    // are never deleted.
    bool deletePreset (const juce::String& name);

    // Each name is listed once: a user preset hides a factory preset of the same name, so the
    // factory listing leaves such names out.
    PresetList getUserPresets() const;
    PresetList getFactoryPresets() const;
    PresetList getAllPresets() const;

    void valueTreeRedirected (juce::ValueTree& treeWhichHasBeenChanged) override;

    // Held while the store changes the state tree. A host may save or restore the state on
    // another thread, and the tree is not safe to change from two threads at once, so the
    // processor holds this lock for that too.
    juce::CriticalSection& getStateLock() noexcept { return stateLock; }

private:
    void bindCurrentPreset (juce::ValueTree& tree);

    // True for a file directly in "User Presets", reached without a symbolic link.
    bool isUserPresetFile (const juce::File& file) const;

    juce::AudioProcessorValueTreeState& valueTreeState;
    const juce::File presetFolder;
    juce::Value currentPreset;
    mutable juce::CriticalSection stateLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace Service
