#include "PresetName.h"

namespace Service::PresetName
{
namespace
{
bool isControlCharacter (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool hasForbiddenCharacter (const juce::String& name)
{
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isControlCharacter (*p) || juce::String ("/\\<>:\"|?*").containsChar (*p))
            return true;

    return false;
}

// Windows resolves these names to devices whatever extension follows them.
bool isDeviceName (const juce::String& name)
{
    static const juce::StringArray deviceNames {
        "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
        "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
        "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"
    };

    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return deviceNames.contains (stem, true);
}
} // namespace

bool isAcceptable (const juce::String& name)
{
    return name.trim().isNotEmpty()
        && name.length() <= maximumLength
        && ! name.startsWithChar ('.')
        && ! name.startsWithChar ('~')
        && ! hasForbiddenCharacter (name)
        && ! isDeviceName (name);
}
} // namespace Service::PresetName
