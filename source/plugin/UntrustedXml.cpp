#include "UntrustedXml.h"

namespace UntrustedXml
{
namespace
{
// Skips to just past `terminator`; returns the end of the text when it is missing.
juce::String::CharPointerType skipPast (juce::String::CharPointerType position, const char* terminator)
{
    const auto index = position.indexOf (juce::CharPointer_ASCII (terminator));

    if (index < 0)
        return position.findTerminatingNull();

    return position + (index + (int) strlen (terminator));
}

bool startsWith (juce::String::CharPointerType position, const char* prefix)
{
    return position.compareUpTo (juce::CharPointer_ASCII (prefix), (int) strlen (prefix)) == 0;
}

bool nestsTooDeeply (const juce::String& text)
{
    int depth = 0;
    auto position = text.getCharPointer();

    while (! position.isEmpty())
    {
        if (*position != '<')
        {
            ++position;
            continue;
        }

        if (startsWith (position, "<?"))
            position = skipPast (position, "?>");
        else if (startsWith (position, "<!--"))
            position = skipPast (position, "-->");
        else if (startsWith (position, "<![CDATA["))
            position = skipPast (position, "]]>");
        else if (startsWith (position, "</"))
        {
            --depth;
            position = skipPast (position, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            juce::juce_wchar quote = 0, previous = 0;

            for (++position; ! position.isEmpty(); ++position)
            {
                const auto c = *position;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;

                previous = c;
            }

            if (previous != '/' && ++depth > maximumNestingDepth)
                return true;

            if (! position.isEmpty())
                ++position;
        }
    }

    return false;
}

// JUCE 7.0.5's parser loops for ever on a processing instruction inside an element that text
// follows ("<a><?x?>text</a>"). The only one a saved document holds is the XML declaration at
// its very start, so any other is refused.
bool holdsInstructionAfterTheStart (const juce::String& text)
{
    auto position = text.getCharPointer();
    position.incrementToEndOfWhitespace();

    if (startsWith (position, "<?"))
        position = skipPast (position, "?>");

    return position.indexOf (juce::CharPointer_ASCII ("<?")) >= 0;
}

// JUCE's parser keeps every copy of an attribute given twice, and the state tree then holds both
// under one name: the parameters read one copy, a later save writes the other. XML does not
// allow it, so such a document is refused.
bool holdsRepeatedAttributes (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        for (int j = i + 1; j < element.getNumAttributes(); ++j)
            if (element.getAttributeName (i) == element.getAttributeName (j))
                return true;

    for (const auto* child : element.getChildIterator())
        if (holdsRepeatedAttributes (*child))
            return true;

    return false;
}

// JUCE's parser quietly completes a document cut off inside the root's opening tag; such a
// document is refused here, as any truncated one.
bool endsInsideATag (const juce::String& text)
{
    return ! text.trimEnd().endsWithChar ('>');
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > maximumTextBytes
        || endsInsideATag (text)
        || text.containsIgnoreCase ("<!DOCTYPE")
        || text.containsIgnoreCase ("<!ENTITY")
        || holdsInstructionAfterTheStart (text)
        || nestsTooDeeply (text))
        return nullptr;

    auto element = juce::XmlDocument::parse (text);

    if (element != nullptr && holdsRepeatedAttributes (*element))
        return nullptr;

    return element;
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicNumber = 0x21324356; // "VC2!"
    constexpr int headerBytes = 8;

    if (data == nullptr || sizeInBytes <= headerBytes)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return nullptr;

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (declaredLength <= 0)
        return nullptr;

    return parseUtf8 (bytes + headerBytes, (size_t) juce::jmin (declaredLength, sizeInBytes - headerBytes));
}

std::unique_ptr<juce::XmlElement> parseUtf8 (const char* bytes, size_t numBytes)
{
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        numBytes -= 3;
    }

    // Broken UTF-8 would let JUCE's text and XML code step past the end of the text.
    if (numBytes > maximumTextBytes || ! isWellFormedUtf8 (bytes, numBytes))
        return nullptr;

    return parse (juce::String::fromUTF8 (bytes, (int) numBytes));
}

bool isWellFormedUtf8 (const char* bytes, size_t numBytes)
{
    const auto* byte = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = byte + numBytes;

    while (byte < end)
    {
        const auto lead = *byte++;

        if (lead < 0x80)
            continue;

        // The continuation bytes that follow the lead, and the range the first of them must lie
        // in: a narrower one rules out overlong forms (E0, F0), surrogates (ED) and code points
        // beyond U+10FFFF (F4).
        int continuations = 0;
        unsigned char firstLow = 0x80, firstHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            continuations = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            continuations = 2;
            firstLow = lead == 0xe0 ? 0xa0 : 0x80;
            firstHigh = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            continuations = 3;
            firstLow = lead == 0xf0 ? 0x90 : 0x80;
            firstHigh = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (end - byte < continuations || *byte < firstLow || *byte > firstHigh)
            return false;

        for (int i = 0; i < continuations; ++i, ++byte)
            if ((*byte & 0xc0) != 0x80)
                return false;
    }

    return true;
}
} // namespace UntrustedXml
