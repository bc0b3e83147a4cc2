/*
 * Turns the command line into HostOptions: the module path first, then option and value pairs.
 * Each value is read as a whole number from 1 to 999999 or as a size such as 800x600. --rate and
 * --block overwrite the defaults, while each step option appends a step, so steps keep the order
 * they were given in. The first bad option or value stops parsing with a message in `error`.
 */
#include "HostOptions.h"

#include <cstdlib>

namespace
{
// A whole positive number, or 0.
int positiveNumber (const std::string& text)
{
    char* end = nullptr;
    const auto value = std::strtol (text.c_str(), &end, 10);
    // The whole text must be digits (a sign is allowed by strtol but only positive values pass):
    // "12abc", "", "0" and "-5" all give 0.
    return end != text.c_str() && *end == '\0' && value > 0 && value < 1000000 ? static_cast<int> (value) : 0;
}

std::optional<WindowSize> parseSize (const std::string& text)
{
    const auto separator = text.find ('x');

    if (separator == std::string::npos)
        return std::nullopt;

    // Example: "800x600" splits at the first 'x' into 800 and 600; "800x" or "10x20x30" leave a
    // part that is not a whole number, so the result is empty.
    const WindowSize size { positiveNumber (text.substr (0, separator)), positiveNumber (text.substr (separator + 1)) };
    return size.width > 0 && size.height > 0 ? std::optional (size) : std::nullopt;
}
} // namespace

const char* HostOptions::usage()
{
    return "usage: sorvane-x11host <module.vst3> [--rate HZ] [--block N] [step...]\n"
           "steps, taken in order once the editor is open:\n"
           "  --wait MS            let the run loop run for MS milliseconds\n"
           "  --resize WxH         drag the window to WxH as a user does, and print the size reached\n"
           "  --reopen N           close the editor and open it again, N times, printing its size each time\n"
           "  --screenshot FILE    save the window's picture as PNG\n";
}

std::optional<HostOptions> HostOptions::parse (const std::vector<std::string>& arguments, std::string& error)
{
    if (arguments.empty())
    {
        error = "missing module";
        return std::nullopt;
    }

    HostOptions options;
    options.module = arguments.front();

    // Each option takes exactly one value, hence the step of 2; an option left without a value
    // fails.
    for (size_t i = 1; i < arguments.size(); i += 2)
    {
        const auto& option = arguments[i];

        if (i + 1 >= arguments.size())
        {
            error = "missing value for " + option;
            return std::nullopt;
        }

        const auto& value = arguments[i + 1];
        // Both readings of the value are made up front, and each option checks only the one it
        // needs.
        const auto number = positiveNumber (value);
        const auto size = parseSize (value);

        // A rate below 8000, such as 4000, fails as a bad value rather than being ignored.
        if (option == "--rate" && number >= 8000)
            options.sampleRate = number;
        else if (option == "--block" && number > 0)
            options.blockSize = number;
        else if (option == "--wait" && number > 0)
            options.steps.push_back ({ Step::Kind::wait, number, {}, {} });
        else if (option == "--resize" && size)
            options.steps.push_back ({ Step::Kind::resize, 0, *size, {} });
        else if (option == "--reopen" && number > 0)
            options.steps.push_back ({ Step::Kind::reopen, number, {}, {} });
        else if (option == "--screenshot" && ! value.empty())
            options.steps.push_back ({ Step::Kind::screenshot, 0, {}, value });
        else
        {
            error = "unknown option or bad value: " + option + " " + value;
            return std::nullopt;
        }
    }

    return options;
}
