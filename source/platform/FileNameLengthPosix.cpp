/*
 * Counts a name in UTF-8 bytes, so "é" counts two.
 */
#ifndef _WIN32

#include "FileNameLength.h"

namespace Platform
{
int fileNameLength (const juce::String& fileName)
{
    return static_cast<int> (fileName.getNumBytesAsUTF8());
}
} // namespace Platform

#endif
