/*
 * Checks a candidate preset name against a series of rules in a fixed order and returns the first
 * one it breaks. The helpers cover control characters and characters Windows forbids, the encoded
 * file-name length including the extension, and Windows device names, whose list is built once.
 */
#include "PresetName.h"

#include "PresetCatalogue.h"
#include "platform/FileNameLength.h"

namespace Service::PresetName
{
namespace
{
bool isControlCharacter (juce::juce_wchar c)
{
    // C0 controls, DEL and the C1 range all count, so a tab (0x09) or 0x85 is refused.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool hasForbiddenCharacter (const juce::String& name)
{
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isControlCharacter (*p) || juce::String ("/\\<>:\"|?*").containsChar (*p))
            return true;

    return false;
}

bool fitsTheFileSystem (const juce::String& name)
{
    const auto fileName = name + "." + PresetCatalogue::presetExtension;
    return Platform::fileNameLength (fileName) <= Platform::maximumFileNameLength;
}

// The serial and parallel ports: numbered 0 to 9, and with the superscript digits ¹, ² and ³.
juce::StringArray portNames (const char* prefix)
{
    juce::StringArray names;

    for (auto digit : { U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'\u00b9', U'\u00b2', U'\u00b3' })
        names.add (prefix + juce::String::charToString (static_cast<juce::juce_wchar> (digit)));

    return names;
}

// Windows resolves these names to devices whatever extension follows them.
bool isDeviceName (const juce::String& name)
{
    // Built on first use only; the thirteen digits give COM0 to COM9 plus COM¹, COM² and COM³, and
    // the same for LPT.
    static const juce::StringArray deviceNames = []
    {
        juce::StringArray names { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" };
        names.addArray (portNames ("COM"));
        names.addArray (portNames ("LPT"));
        return names;
    }();

    // Only the part before the first dot is compared, with trailing space trimmed and case
    // ignored: "com1 .txt" gives "com1" and is refused.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return deviceNames.contains (stem, true);
}
} // namespace

Refusal check (const juce::String& name)
{
    if (name.trim().isEmpty())
        return Refusal::blank;

    if (name.length() > maximumLength)
        return Refusal::tooManyCharacters;

    if (! fitsTheFileSystem (name))
        return Refusal::fileNameTooLong;

    if (name.startsWithChar ('.') || name.startsWithChar ('~'))
        return Refusal::leadingDotOrTilde;

    if (hasForbiddenCharacter (name))
        return Refusal::forbiddenCharacter;

    if (isDeviceName (name))
        return Refusal::deviceName;

    return Refusal::none;
}
} // namespace Service::PresetName
