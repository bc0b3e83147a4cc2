#pragma once

#include "platform/PathStyle.h"

#include <juce_core/juce_core.h>

// The preset name that a file chosen in the save dialog stands for. Only the file's name
// counts: whatever folder the user browsed to, the preset store writes into "User Presets".
namespace Gui::ChosenPresetName
{
using ::PathStyle;

// The chosen file's name without the preset extension (in any letter case) when it carries
// one; "" for an empty path (a cancelled dialog) or a path that ends in a separator. The name
// is not checked here: the store decides whether it can be saved.
juce::String fromPath (const juce::String& fullPath, PathStyle style = nativePathStyle);
} // namespace Gui::ChosenPresetName
