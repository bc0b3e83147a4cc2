#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <unordered_map>

// The help texts that help mode shows, keyed by control. Texts are UTF-8; some hold
// typographic quotation marks and dashes. Looking up a key the table lacks adds it with an
// empty text, so the control simply gets no tip. Each instance owns its own table.
class TooltipTexts
{
public:
    TooltipTexts();

    std::string& getText (const std::string& key);

    // The text as a JUCE string, decoded from UTF-8.
    juce::String getTooltip (const std::string& key);

    std::unordered_map<std::string, std::string> texts;
};
