#pragma once

#include <juce_core/juce_core.h>

// The preset name that a file chosen in the save dialog stands for. Only the file's name
// counts: whatever folder the user browsed to, the preset store writes into "User Presets".
namespace Gui::ChosenPresetName
{
// Windows paths separate folders with "\" or "/"; elsewhere "\" is an ordinary character of a
// file name and only "/" separates.
enum class PathStyle
{
    posix,
    windows
};

#if JUCE_WINDOWS
constexpr PathStyle nativeStyle = PathStyle::windows;
#else
constexpr PathStyle nativeStyle = PathStyle::posix;
#endif

// The chosen file's name without the preset extension (in any letter case) when it carries
// one; "" for an empty path (a cancelled dialog) or a path that ends in a separator. The name
// is not checked here: the store decides whether it can be saved.
juce::String fromPath (const juce::String& fullPath, PathStyle style = nativeStyle);
} // namespace Gui::ChosenPresetName
