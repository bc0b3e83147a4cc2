/*
 * Saves, loads, deletes and lists presets under one preset folder, building a fresh
 * PresetCatalogue from disk for each load, delete or listing. currentPreset is bound to the
 * presetName property of the processor's live state tree and rebound whenever that tree is
 * redirected, so assigning it writes the property. Save, load, delete and getCurrentPreset hold
 * stateLock. A load replaces the whole state, which redirects the tree before the name is set.
 */
#include "PresetManager.h"

#include "PresetCatalogue.h"
#include "PresetFile.h"
#include "PresetName.h"
#include "RestoredState.h"
#include "platform/ApplicationDataFolder.h"

#include <iostream>

namespace Service
{
namespace
{
// The list is taken by value so calls chain: getAllPresets appends factory entries after user
// ones, and since the catalogue lists each name once, folderOf gets one entry per name.
PresetList appendTo (PresetList list, const std::vector<PresetEntry>& entries)
{
    for (const auto& entry : entries)
    {
        list.names.add (entry.name);
        list.folderOf[entry.name] = entry.folder;
    }

    return list;
}
} // namespace

const juce::String PresetManager::presetExtension (PresetCatalogue::presetExtension);
const juce::Identifier PresetManager::presetNameProperty ("presetName");

juce::File PresetManager::defaultDirectory()
{
    const auto applicationData = Platform::findRoamingApplicationDataFolder();

    // Without a data folder there is no preset folder; the constructor then creates nothing and
    // every catalogue is empty.
    if (applicationData == juce::File())
        return {};

    return applicationData.getChildFile ("Velmora Effects").getChildFile ("Sorvane").getChildFile ("Presets");
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
    : PresetManager (state, defaultDirectory())
{
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state, const juce::File& folder)
    : valueTreeState (state), presetFolder (folder)
{
    std::cout << "defaultDirectory: " << presetFolder.getFullPathName() << std::endl;

    // An empty path would put the folder at the root of the file system. A failure to create
    // it is ignored: every operation checks the folders it needs.
    if (presetFolder != juce::File() && ! presetFolder.isDirectory())
        presetFolder.createDirectory();

    valueTreeState.state.addListener (this);
    bindCurrentPreset (valueTreeState.state);
}

PresetManager::~PresetManager()
{
    valueTreeState.state.removeListener (this);
    // Detaches the Value from the tree's property before the manager goes away.
    currentPreset.referTo (juce::Value());
}

juce::File PresetManager::getUserPresetFolder() const
{
    if (presetFolder == juce::File())
        return {};

    return presetFolder.getChildFile (PresetCatalogue::userFolderName);
}

juce::String PresetManager::getCurrentPreset() const
{
    const juce::ScopedLock lock (stateLock);
    return currentPreset.toString();
}

bool PresetManager::savePreset (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);

    if (! PresetName::isAcceptable (name))
        return false;

    const auto folder = getUserPresetFolder();
    // isUserPresetFile below refuses any file that does not end up directly in the user folder.
    const auto file = folder.getChildFile (name + "." + presetExtension);

    // createDirectory also succeeds when the user folder already exists.
    if (! isUserPresetFile (file) || ! folder.createDirectory())
        return false;

    // The name goes into the copy, so the live state changes only once the file is written.
    auto state = valueTreeState.copyState();
    state.setProperty (presetNameProperty, name, nullptr);
    const auto xml = state.createXml();

    if (xml == nullptr || ! PresetFile::write (*xml, file))
        return false;

    // Assigning writes the name into the live state tree through the bound Value.
    currentPreset = name;
    return true;
}

bool PresetManager::loadPreset (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);

    // The catalogue lookup means that a user preset is loaded in preference to a factory preset of
    // the same name.
    const PresetCatalogue catalogue (presetFolder);
    const auto* entry = catalogue.find (name);

    // Re-checks that the file is below the preset folder with no link on the way.
    if (entry == nullptr || ! PresetFile::liesInside (entry->file, presetFolder))
        return false;

    // The root tag must match the state tree's type, in any letter case.
    const auto preset = PresetFile::read (entry->file, valueTreeState.state.getType().toString());

    if (preset == nullptr)
        return false;

    // The state tree redirects this listener, so currentPreset then refers to the new tree.
    valueTreeState.replaceState (RestoredState::fitToParameters (juce::ValueTree::fromXml (*preset), valueTreeState));
    currentPreset = name;
    return true;
}

bool PresetManager::deletePreset (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);

    const PresetCatalogue catalogue (presetFolder);
    const auto* entry = catalogue.find (name);

    // No factory category is called "User Presets", so the folder tells user presets apart.
    if (entry == nullptr || entry->folder != PresetCatalogue::userFolderName
        || ! isUserPresetFile (entry->file) || ! entry->file.existsAsFile()
        || ! entry->file.deleteFile())
        return false;

    // The current name is cleared after any successful delete, whichever preset is loaded.
    currentPreset = juce::String();
    return true;
}

PresetList PresetManager::getUserPresets() const
{
    return appendTo ({}, PresetCatalogue (presetFolder).getUserPresets());
}

PresetList PresetManager::getFactoryPresets() const
{
    return appendTo ({}, PresetCatalogue (presetFolder).getFactoryPresets());
}

PresetList PresetManager::getAllPresets() const
{
    const PresetCatalogue catalogue (presetFolder);
    return appendTo (appendTo ({}, catalogue.getUserPresets()), catalogue.getFactoryPresets());
}

bool PresetManager::isUserPresetFile (const juce::File& file) const
{
    // The parent test limits this to files directly in the user folder; liesInside rules out links
    // between the file and the preset folder.
    return file.getParentDirectory() == getUserPresetFolder() && PresetFile::liesInside (file, presetFolder);
}

void PresetManager::valueTreeRedirected (juce::ValueTree& treeWhichHasBeenChanged)
{
    bindCurrentPreset (treeWhichHasBeenChanged);
}

// After this, currentPreset reads and writes the presetName property of the given tree.
void PresetManager::bindCurrentPreset (juce::ValueTree& tree)
{
    currentPreset.referTo (tree.getPropertyAsValue (presetNameProperty, nullptr));
}
} // namespace Service
