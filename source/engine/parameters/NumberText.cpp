#include "engine/parameters/NumberText.h"

#include <charconv>
#include <cmath>
#include <iostream>

juce::String formatFixed (float value, int decimals)
{
    // std::to_chars ignores the locale, unlike printf and juce::String::formatted. 64 characters
    // hold any float in fixed notation with a few decimals.
    jassert (decimals >= 0 && decimals <= 9);
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (double) value,
                                       std::chars_format::fixed, decimals);
    jassert (result.ec == std::errc());
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

namespace
{
// The white space that strtof skips in the "C" locale.
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

bool startsWithSign (std::string_view text) noexcept
{
    return ! text.empty() && (text.front() == '+' || text.front() == '-');
}

bool startsWithHexPrefix (std::string_view text) noexcept
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Parses an unsigned number in the decimal or "0x" hexadecimal notation that strtof accepts.
std::from_chars_result parseMagnitude (std::string_view text, float& magnitude) noexcept
{
    const auto* end = text.data() + text.size();

    if (startsWithHexPrefix (text))
    {
        const auto digits = text.substr (2);
        const auto result = startsWithSign (digits) ? std::from_chars_result { digits.data(), std::errc::invalid_argument }
                                                    : std::from_chars (digits.data(), end, magnitude, std::chars_format::hex);

        if (result.ec != std::errc::invalid_argument)
            return result;

        // "0x" without hexadecimal digits after it: strtof reads the leading 0 alone.
        magnitude = 0.0f;
        return { text.data() + 1, std::errc() };
    }

    return std::from_chars (text.data(), end, magnitude, std::chars_format::general);
}
} // namespace

ParsedFloat parseLeadingFloat (std::string_view text) noexcept
{
    const auto start = text.find_first_not_of (whiteSpace);

    if (start == std::string_view::npos)
        return { 0.0f, ParseFailure::invalidArgument };

    text.remove_prefix (start);
    const auto negative = text.front() == '-';

    // std::from_chars takes no '+' and a '-' only in front of the digits: take one sign here.
    if (startsWithSign (text))
        text.remove_prefix (1);

    if (text.empty() || startsWithSign (text))
        return { 0.0f, ParseFailure::invalidArgument };

    float magnitude = 0.0f;
    const auto result = parseMagnitude (text, magnitude);

    if (result.ec == std::errc::result_out_of_range)
        return { 0.0f, ParseFailure::outOfRange };

    if (result.ec != std::errc() || ! std::isfinite (magnitude))
        return { 0.0f, ParseFailure::invalidArgument };

    // strtof, and so std::stof, also reports a result that underflows into the subnormals.
    if (std::fpclassify (magnitude) == FP_SUBNORMAL)
        return { 0.0f, ParseFailure::outOfRange };

    return { negative ? -magnitude : magnitude, ParseFailure::none };
}

float stringToFloat (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const auto parsed = parseLeadingFloat (utf8);

    if (parsed.failure == ParseFailure::none)
        return parsed.value;

    std::cerr << "Invalid input: "
              << (parsed.failure == ParseFailure::outOfRange ? "stof argument out of range" : "invalid stof argument")
              << std::endl;
    return 0.0f;
}
