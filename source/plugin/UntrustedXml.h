#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parsing of XML that comes from outside (host state blocks, preset files). JUCE's parser
// recurses once per nesting level and expands document type declarations, so hostile text is
// refused before it reaches the parser.
namespace UntrustedXml
{
constexpr int maximumNestingDepth = 32;
constexpr size_t maximumTextBytes = 1 << 20;

// The element, or null when the text is too large, too deeply nested, carries a document type
// declaration or a processing instruction other than the XML declaration, repeats an attribute
// within an element, or does not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Parses the bytes of a document in UTF-8 (a leading byte order mark is skipped) with the rules
// of parse(); null when they are not well-formed UTF-8.
std::unique_ptr<juce::XmlElement> parseUtf8 (const char* bytes, size_t numBytes);

// Reads the framework's binary state block ("VC2!", a length, the XML text) as parseUtf8() does;
// null for anything that is not such a block.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

// True when the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF. JUCE's own check lets overlong forms through,
// which its string code then measures one way and copies another: names lost a character at
// every save.
bool isWellFormedUtf8 (const char* bytes, size_t numBytes);

} // namespace UntrustedXml
