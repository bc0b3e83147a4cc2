/*
 * Counts a name in UTF-16 code units, the bytes needed divided by two, so "a" plus an emoji counts
 * three.
 */
#ifdef _WIN32

#include "FileNameLength.h"

namespace Platform
{
int fileNameLength (const juce::String& fileName)
{
    const auto bytes = juce::CharPointer_UTF16::getBytesRequiredFor (fileName.getCharPointer());
    return static_cast<int> (bytes / sizeof (juce::CharPointer_UTF16::CharType));
}
} // namespace Platform

#endif
