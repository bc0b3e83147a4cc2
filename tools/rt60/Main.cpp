/*
 * A command-line front end that parses options and name=value pairs into ImpulseResponseSettings.
 * It renders the impulse response, measures it and prints T20 and T30. Any argument it cannot
 * read, or a setting out of bounds, ends the program with the usage line and exit code 2.
 */
#include "offline-engine/ReverbTime.h"

#include <juce_events/juce_events.h>

#include <iostream>

// sorvane-rt60 [--rate Hz] [--seconds S] [--block N] [name=value ...]
// Renders the engine's response to an impulse (wet only, neutral tone stages) with the given
// plain parameter values, for example "algorithm=0 decay=0.5 dampingIntensity=0", and prints
// its reverb times.
namespace
{
int usage()
{
    std::cerr << "usage: sorvane-rt60 [--rate Hz] [--seconds S] [--block N] [name=value ...]\n";
    return 2;
}

juce::String formatSeconds (double seconds)
{
    // NaN from measureDecayTimes is shown as not reached.
    return std::isfinite (seconds) ? juce::String (seconds, 3) + " s" : juce::String ("not reached");
}
} // namespace

int main (int argc, char** argv)
{
    // Keeps JUCE initialised for the lifetime of main.
    juce::ScopedJuceInitialiser_GUI juce;
    ImpulseResponseSettings settings;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        const auto hasValue = i + 1 < argc;

        // Each flag consumes the next argument, and only when one exists, so a trailing flag falls
        // through to usage.
        if (argument == "--rate" && hasValue)
            settings.sampleRate = juce::String (argv[++i]).getDoubleValue();
        else if (argument == "--seconds" && hasValue)
            settings.seconds = juce::String (argv[++i]).getDoubleValue();
        else if (argument == "--block" && hasValue)
            settings.blockSize = juce::String (argv[++i]).getIntValue();
        else if (argument.containsChar ('=') && ! argument.startsWith ("-"))
            settings.parameters.push_back ({ argument.upToFirstOccurrenceOf ("=", false, false).toStdString(),
                                             argument.fromFirstOccurrenceOf ("=", false, false).getFloatValue() });
        else
            return usage();
    }

    // A flag value that does not parse reads as 0 and fails these bounds.
    if (! (settings.sampleRate >= 8000.0 && settings.sampleRate <= 384000.0 && settings.seconds > 0.0
           && settings.seconds <= 600.0 && settings.blockSize >= 1 && settings.blockSize <= 8192))
        return usage();

    const auto response = renderImpulseResponse (settings);
    const auto times = measureDecayTimes (response, settings.sampleRate);

    std::cout << "T20\t" << formatSeconds (times.t20) << "\n"
              << "T30\t" << formatSeconds (times.t30) << "\n";
    return 0;
}
