#pragma once

#include <juce_core/juce_core.h>

// Preset names come from the user (the save dialog) and from file names in the preset folders.
// A name becomes a file name, so only a plain, portable file-name component is accepted: one
// that cannot point anywhere else on any platform the presets may be copied to.
namespace Service::PresetName
{
constexpr int maximumLength = 128;

// False for an empty or blank name, a name longer than maximumLength, a name with a path
// separator, a control character or a character Windows forbids in file names (":" would
// address an alternate data stream there), a name starting with "." (".", ".." and hidden
// files) or "~" (a home folder to some tools), and a Windows device name such as "CON" or
// "com1", which Windows treats as the device even with an extension.
bool isAcceptable (const juce::String& name);
} // namespace Service::PresetName
