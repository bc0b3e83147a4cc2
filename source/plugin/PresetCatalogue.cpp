/*
 * Builds the preset listing by walking the preset folder: the flat user folder first, then each
 * factory category in name order, searched recursively. Each batch goes through add, which sorts
 * it by name and drops names either list already holds, so earlier sources hide later ones.
 * Symbolic links are skipped at every level, and the factory descent stops at a fixed depth.
 */
#include "PresetCatalogue.h"

#include "PresetName.h"

#include <algorithm>

namespace Service
{
namespace
{
bool comesBefore (const juce::String& a, const juce::String& b)
{
    // Case-insensitive order with a case-sensitive tie-break, so "abc" and "ABC" still sort
    // strictly: "ABC" comes first because 'A' precedes 'a'.
    const auto order = a.compareIgnoreCase (b);
    return order != 0 ? order < 0 : a.compare (b) < 0;
}

// The folder's files or sub-folders in name order, without symbolic links, which could lead
// out of the preset folder or round in a cycle.
std::vector<juce::File> childrenOf (const juce::File& folder, juce::File::TypesOfFileToFind type)
{
    std::vector<juce::File> children;

    // A missing folder, or one that is itself a link, gives no children.
    if (! folder.isDirectory() || folder.isSymbolicLink())
        return children;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", type))
        if (! entry.getFile().isSymbolicLink())
            children.push_back (entry.getFile());

    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
               { return comesBefore (a.getFileName(), b.getFileName()); });
    return children;
}

bool isPresetFile (const juce::File& file)
{
    const juce::String pattern (juce::String ("*.") + PresetCatalogue::presetExtension);
    // The extension match ignores case only where the file system does.
    return file.getFileName().matchesWildcard (pattern, ! juce::File::areFileNamesCaseSensitive());
}

void collectPresets (const juce::File& folder, const juce::String& label, std::vector<PresetEntry>& found)
{
    for (const auto& file : childrenOf (folder, juce::File::findFiles))
    {
        const auto name = file.getFileNameWithoutExtension();

        if (isPresetFile (file) && PresetName::isAcceptable (name))
            found.push_back ({ name, label, file });
    }
}

void collectPresetsRecursively (const juce::File& folder, const juce::String& label, int depth,
                                std::vector<PresetEntry>& found)
{
    collectPresets (folder, label, found);

    // The category itself is depth 0, so files are collected down to eight folders below it and
    // anything deeper is ignored.
    if (depth < PresetCatalogue::maximumFactoryDepth)
        for (const auto& subFolder : childrenOf (folder, juce::File::findDirectories))
            collectPresetsRecursively (subFolder, label, depth + 1, found);
}
} // namespace

PresetCatalogue::PresetCatalogue (const juce::File& presetFolder)
{
    // An empty File, as when no data folder was found, leaves both lists empty.
    if (presetFolder == juce::File())
        return;

    // User presets must be added first so that add lets them hide factory presets of the same
    // name.
    addUserPresets (presetFolder.getChildFile (userFolderName));

    for (const auto& category : childrenOf (presetFolder.getChildFile (factoryFolderName), juce::File::findDirectories))
        if (category.getFileName() != userFolderName)
            addFactoryCategory (category);
}

const PresetEntry* PresetCatalogue::find (const juce::String& name) const
{
    // User presets are searched first, and the match is case-sensitive.
    for (const auto* list : { &userPresets, &factoryPresets })
        for (const auto& entry : *list)
            if (entry.name == name)
                return &entry;

    return nullptr;
}

void PresetCatalogue::addUserPresets (const juce::File& folder)
{
    std::vector<PresetEntry> found;
    collectPresets (folder, userFolderName, found);
    add (std::move (found), userPresets);
}

void PresetCatalogue::addFactoryCategory (const juce::File& category)
{
    std::vector<PresetEntry> found;
    collectPresetsRecursively (category, category.getFileName(), 0, found);
    add (std::move (found), factoryPresets);
}

// Appends the presets of one folder in name order, leaving out names already listed.
void PresetCatalogue::add (std::vector<PresetEntry> found, std::vector<PresetEntry>& list)
{
    // The stable sort keeps collection order among equal names, so a file in the category folder
    // itself beats a file of that name in a sub-folder.
    std::stable_sort (found.begin(), found.end(), [] (const PresetEntry& a, const PresetEntry& b)
                      { return comesBefore (a.name, b.name); });

    for (auto& entry : found)
        if (find (entry.name) == nullptr)
            list.push_back (std::move (entry));
}
} // namespace Service
