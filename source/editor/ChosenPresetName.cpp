/*
 * Strips the folder and the preset extension from a chosen file's path.
 */
#include "ChosenPresetName.h"

#include "plugin/PresetManager.h"

namespace Gui::ChosenPresetName
{
juce::String fromPath (const juce::String& fullPath, PathStyle style)
{
    // On Windows both slashes separate; with none, lastIndexOfAnyOf gives -1 and the whole path is
    // kept.
    const auto separators = style == PathStyle::windows ? "\\/" : "/";
    const auto fileName = fullPath.substring (fullPath.lastIndexOfAnyOf (separators) + 1);
    const auto extension = "." + Service::PresetManager::presetExtension;

    if (fileName.endsWithIgnoreCase (extension))
        return fileName.dropLastCharacters (extension.length());

    return fileName;
}
} // namespace Gui::ChosenPresetName
