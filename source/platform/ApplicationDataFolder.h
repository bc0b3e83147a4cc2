#pragma once

#include <juce_core/juce_core.h>

// Where the current user's roaming application data lives, found without the framework so the
// lookup and its failure are under our control.
namespace Platform
{
// The folder, or a default-constructed juce::File when it cannot be found. The folder is
// neither created nor checked for existence.
//
// Windows: the shell's roaming application-data folder.
// Elsewhere: $XDG_CONFIG_HOME when it is set to an absolute path, otherwise ~/.config.
juce::File findRoamingApplicationDataFolder();
} // namespace Platform
