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

// Reads the framework's binary state block ("VC2!", a length, the XML text) with the same
// rules as parse(); null for anything that is not such a block or whose text is not valid UTF-8.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

} // namespace UntrustedXml
