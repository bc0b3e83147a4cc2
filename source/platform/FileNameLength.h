#pragma once

#include <juce_core/juce_core.h>

// How long a file name may be on this platform's file systems, counted as they count it. A name
// within a character limit may still be too long once encoded: on Linux a Chinese character
// takes three bytes of the 255.
namespace Platform
{
// The longest file name (one path component, extension included) that the file systems take, in
// the units of fileNameLength.
constexpr int maximumFileNameLength = 255;

// The length of a file name in the file systems' own units.
//
// Windows: UTF-16 code units; a character outside the Basic Multilingual Plane takes two.
// Elsewhere: bytes of UTF-8, one to four per character.
int fileNameLength (const juce::String& fileName);
} // namespace Platform
