#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Service
{
// One listed preset: its name, the folder the listings show for it ("User Presets" or the
// factory category) and the file it loads from.
struct PresetEntry
{
    juce::String name;
    juce::String folder;
    juce::File file;
};

// The presets below a preset folder, read from the folder structure alone (files are not
// opened). Every name is listed once and stands for exactly one file: a user preset hides a
// factory preset of the same name, and an earlier factory category hides a later one. So
// whatever a listing shows is what loads and what deletes.
//
// User presets are the preset files directly in "User Presets"; factory presets are the preset
// files at any depth below a category folder of "Factory Presets" (a category named "User
// Presets" excepted). Names are sorted without regard to case, categories likewise. Symbolic
// links are never followed, and files whose names are not acceptable preset names are left
// out, since they could not be loaded or deleted by name.
class PresetCatalogue
{
public:
    static constexpr const char* userFolderName = "User Presets";
    static constexpr const char* factoryFolderName = "Factory Presets";
    static constexpr const char* presetExtension = "sorpreset";
    static constexpr int maximumFactoryDepth = 8;

    explicit PresetCatalogue (const juce::File& presetFolder);

    const std::vector<PresetEntry>& getUserPresets() const noexcept { return userPresets; }
    const std::vector<PresetEntry>& getFactoryPresets() const noexcept { return factoryPresets; }

    // The listed preset of that name, or null.
    const PresetEntry* find (const juce::String& name) const;

private:
    void addUserPresets (const juce::File& folder);
    void addFactoryCategory (const juce::File& category);
    void add (std::vector<PresetEntry> found, std::vector<PresetEntry>& list);

    std::vector<PresetEntry> userPresets, factoryPresets;
};
} // namespace Service
