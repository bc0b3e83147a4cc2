#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reading and writing of single preset files. Preset files are shared between users and
// machines, so what is read is treated as untrusted, and a write never leaves a half-written
// preset behind.
namespace Service::PresetFile
{
// The text settings of every preset file: XML declaration, lines wrapped at 60 columns, CR LF.
juce::XmlElement::TextFormat textFormat();

// True when `file` lies below `folder` and neither the file nor any folder between the two is
// a symbolic link, so the path cannot lead out of `folder`.
bool liesInside (const juce::File& file, const juce::File& folder);

// Writes the element to a temporary file beside `target` and renames it over `target` only
// when every byte reached the disk. False on any failure; `target` is then as it was.
bool write (const juce::XmlElement& preset, const juce::File& target);

// The preset in `file`, or null when the file is missing, too large, not XML (document type
// declarations and deep nesting included), its root tag is not `rootTag` in any letter case
// or the root holds no "PARAM" element with an "id". The root of the result is named exactly
// `rootTag`; its values are checked where they meet the parameters (RestoredState).
std::unique_ptr<juce::XmlElement> read (const juce::File& file, const juce::String& rootTag);
} // namespace Service::PresetFile
