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
// declaration or does not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Reads the framework's binary state block ("VC2!", a length, the XML text) with the same
// rules as parse(); null for anything that is not such a block.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

// Removes every parameter value that does not read as a finite number, so that parameter
// falls back to its default instead of feeding NaN or infinity to the DSP.
void removeNonFiniteParameterValues (juce::XmlElement& state);
} // namespace UntrustedXml
