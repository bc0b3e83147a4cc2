/*
 * Turns the argument list into HostOptions. The first argument is the command, the second the
 * module, and every later option takes exactly one value, except --hide-and-show. File paths
 * resolve against the working directory. --resize, --click, --set and --text append to lists.
 * Other options overwrite, so a later value wins, and --block replaces its whole list. Checks that
 * span several options, such as ranges and the output each command needs, run only after every
 * argument has been read.
 */
#include "HostOptions.h"

namespace
{
juce::File fileFromArgument (const juce::String& path)
{
    // A relative path is taken from the current working directory, while an absolute path stays as
    // given.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

std::vector<int> parseBlockSizes (const juce::String& text)
{
    std::vector<int> sizes;

    // For example, "512,0,abc,256" gives {512, 256}: tokens whose integer value is not positive
    // are dropped. If every token is dropped, the empty list fails the check after the loop.
    for (const auto& token : juce::StringArray::fromTokens (text, ",", ""))
        if (token.getIntValue() > 0)
            sizes.push_back (token.getIntValue());

    return sizes;
}
} // namespace

juce::String HostOptions::usage()
{
    return "usage:\n"
           "  sorvane-testhost info <module>\n"
           "  sorvane-testhost render <module> --out <file.wav> [--in <file.wav> | --signal impulse|noise|sine|square|silence|phrase]\n"
           "         [--seconds S] [--rate HZ] [--block N[,N...]] [--channels 1|2]\n"
           "         [--set NAME=NORMALISED]... [--text NAME=TEXT]...\n"
           "         [--state-in F] [--state-out F] [--raw-state-in F] [--raw-state-out F]\n"
           "  sorvane-testhost editor <module> --screenshot <file.png> [--resize WxH]... [--click X,Y]... [--reopen N]\n"
           "         [--hide-and-show] [--set NAME=NORMALISED]... [--text NAME=TEXT]... [--state-in F] [--raw-state-in F]\n"
           "         [--in <file.wav> | --signal ...] [--seconds S] [--rate HZ] [--block N[,N...]] [--channels 1|2]\n"
           "         (plays the input through the plug-in before it opens the editor)\n";
}

std::optional<HostOptions> HostOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    if (arguments.size() < 2)
    {
        error = "missing command or module";
        return std::nullopt;
    }

    HostOptions options;
    options.command = arguments[0];
    options.module = fileFromArgument (arguments[1]);

    if (options.command != "info" && options.command != "render" && options.command != "editor")
    {
        error = "unknown command " + options.command;
        return std::nullopt;
    }

    for (int i = 2; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        if (option == "--hide-and-show")
        {
            options.hideAndShow = true;
            continue;
        }

        // Checked before the value is read, so a trailing option without a value reports which
        // option it was.
        if (i + 1 >= arguments.size())
        {
            error = "missing value for " + option;
            return std::nullopt;
        }

        // The pre-increment consumes the value, so the loop resumes at the next option.
        const auto value = arguments[++i];

        // Numbers are not checked here: "--seconds abc" parses as 0, and --rate or --channels that
        // parse badly are caught by the range check below.
        if (option == "--out")                options.outputFile = fileFromArgument (value);
        else if (option == "--in")            options.inputFile = fileFromArgument (value);
        else if (option == "--signal")        options.signal = value;
        else if (option == "--seconds")       options.seconds = value.getDoubleValue();
        else if (option == "--rate")          options.sampleRate = value.getDoubleValue();
        else if (option == "--block")         options.blockSizes = parseBlockSizes (value);
        else if (option == "--channels")      options.channels = value.getIntValue();
        else if (option == "--state-in")      options.stateIn = fileFromArgument (value);
        else if (option == "--state-out")     options.stateOut = fileFromArgument (value);
        else if (option == "--raw-state-in")  options.rawStateIn = fileFromArgument (value);
        else if (option == "--raw-state-out") options.rawStateOut = fileFromArgument (value);
        else if (option == "--screenshot")    options.screenshot = fileFromArgument (value);
        else if (option == "--reopen")        options.reopenings = juce::jmax (0, value.getIntValue());
        else if (option == "--resize")
        {
            // For example, "800x600" gives 800 and 600, and the search for the x ignores case.
            // Without an x, the text after it is empty, so the height is 0 and the option is
            // refused.
            const auto width = value.upToFirstOccurrenceOf ("x", false, true).getIntValue();
            const auto height = value.fromFirstOccurrenceOf ("x", false, true).getIntValue();

            if (width <= 0 || height <= 0)
            {
                error = "--resize wants WIDTHxHEIGHT";
                return std::nullopt;
            }

            options.resizeRequests.push_back ({ width, height });
        }
        else if (option == "--click")
        {
            const auto coordinates = juce::StringArray::fromTokens (value, ",", "");

            // Only plain digits are accepted, so negative or signed coordinates are refused.
            if (coordinates.size() != 2 || ! coordinates[0].containsOnly ("0123456789")
                || ! coordinates[1].containsOnly ("0123456789"))
            {
                error = "--click wants X,Y in the editor's pixels";
                return std::nullopt;
            }

            options.clicks.push_back ({ coordinates[0].getIntValue(), coordinates[1].getIntValue() });
        }
        else if (option == "--set" || option == "--text")
        {
            if (! value.containsChar ('='))
            {
                error = option + " wants NAME=VALUE";
                return std::nullopt;
            }

            // Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c". The name
            // and value themselves are not checked.
            options.parameters.push_back ({ value.upToFirstOccurrenceOf ("=", false, false),
                                            value.fromFirstOccurrenceOf ("=", false, false),
                                            option == "--text" });
        }
        else
        {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }

    // Applies to every command, info included. A length of zero seconds passes.
    if (options.blockSizes.empty() || options.sampleRate <= 0.0 || options.seconds < 0.0
        || (options.channels != 1 && options.channels != 2))
    {
        error = "invalid block size, rate, length or channel count";
        return std::nullopt;
    }

    // A default File stands for an option never given.
    if (options.command == "render" && options.outputFile == juce::File())
    {
        error = "render needs --out";
        return std::nullopt;
    }

    if (options.command == "editor" && options.screenshot == juce::File())
    {
        error = "editor needs --screenshot";
        return std::nullopt;
    }

    return options;
}
