#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

// Number formatting and parsing for parameter texts. Both work in the "C" notation whatever
// the process locale is: a host running in a German locale still shows "33.3" and reads "3.5".

// The value with a fixed number of decimals, as printf's "%0.<decimals>f" formats it.
juce::String formatFixed (float value, int decimals);

enum class ParseFailure
{
    none,
    invalidArgument, // no finite number starts the text
    outOfRange       // the number overflows or underflows a float
};

struct ParsedFloat
{
    float value = 0.0f;
    ParseFailure failure = ParseFailure::none;
};

// Reads the number at the start of the text as std::stof does (leading white space skipped,
// the longest leading number taken, the rest ignored), except that "inf" and "nan" do not count
// as numbers.
ParsedFloat parseLeadingFloat (std::string_view text) noexcept;

// The number at the start of typed text. Text that does not start with a finite float gives 0
// and one line on standard error: "Invalid input: " and the reason.
float stringToFloat (const juce::String& text);
