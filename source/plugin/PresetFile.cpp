#include "PresetFile.h"

#include "UntrustedXml.h"

namespace Service::PresetFile
{
juce::XmlElement::TextFormat textFormat()
{
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}

namespace
{
bool writeCompletely (const juce::MemoryOutputStream& text, const juce::File& file)
{
    {
        juce::FileOutputStream out (file);

        if (! out.openedOk() || ! out.write (text.getData(), text.getDataSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // flush() does not report a short write, so the size on disk is checked as well.
    return file.getSize() == (juce::int64) text.getDataSize();
}
// Every saved preset holds its parameters. JUCE's parser accepts a text cut off inside the
// root's start tag as an element without children, so this also refuses such truncated files.
bool holdsParameters (const juce::XmlElement& preset)
{
    for (const auto* child : preset.getChildWithTagNameIterator ("PARAM"))
        if (child->hasAttribute ("id"))
            return true;

    return false;
}
} // namespace

bool liesInside (const juce::File& file, const juce::File& folder)
{
    if (! file.isAChildOf (folder))
        return false;

    for (auto step = file; step != folder; step = step.getParentDirectory())
        if (step.isSymbolicLink())
            return false;

    return true;
}

bool write (const juce::XmlElement& preset, const juce::File& target)
{
    juce::MemoryOutputStream text;
    preset.writeTo (text, textFormat());

    // Not a preset file name, so a temporary file left by a crash is never listed; and shorter
    // than the target's, so a name that fits the file system fits it too.
    const auto temporary = target.withFileExtension ("tmp");

    if (target.isDirectory() || ! temporary.deleteFile())
        return false;

    if (writeCompletely (text, temporary) && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file, const juce::String& rootTag)
{
    if (! file.existsAsFile() || file.getSize() > (juce::int64) UntrustedXml::maximumTextBytes)
        return nullptr;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    // The size may have grown since it was checked: read at most one byte beyond the limit.
    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t) UntrustedXml::maximumTextBytes + 1);

    if (data.getSize() > UntrustedXml::maximumTextBytes)
        return nullptr;

    auto preset = UntrustedXml::parseUtf8 (static_cast<const char*> (data.getData()), data.getSize());

    if (preset == nullptr || ! preset->getTagName().equalsIgnoreCase (rootTag) || ! holdsParameters (*preset))
        return nullptr;

    preset->setTagName (rootTag);
    return preset;
}
} // namespace Service::PresetFile
