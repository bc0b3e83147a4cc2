#pragma once

#include <juce_core/juce_core.h>

// Preset names come from the user (the save dialog) and from file names in the preset folders.
// A name becomes a file name, so only a plain, portable file-name component is accepted: one
// that cannot point anywhere else on any platform the presets may be copied to, and whose file
// this platform's file systems can hold.
namespace Service::PresetName
{
constexpr int maximumLength = 128;

// Why a name cannot be a preset name.
enum class Refusal
{
    none,
    // Empty, or white space only.
    blank,
    // Longer than maximumLength characters.
    tooManyCharacters,
    // Its file (the name, "." and the preset extension) is longer than this platform's file
    // systems take once encoded (Platform::fileNameLength).
    fileNameTooLong,
    // Starts with "." (".", ".." and hidden files) or "~" (a home folder to some tools).
    leadingDotOrTilde,
    // Holds a path separator, a control character or a character Windows forbids in file names
    // (":" would address an alternate data stream there).
    forbiddenCharacter,
    // A Windows device name such as "CON", "com1" or "LPT¹", which Windows treats as the device
    // even with an extension.
    deviceName
};

// The first rule the name breaks, in the order of the enumeration, or Refusal::none.
Refusal check (const juce::String& name);

inline bool isAcceptable (const juce::String& name)
{
    return check (name) == Refusal::none;
}
} // namespace Service::PresetName
