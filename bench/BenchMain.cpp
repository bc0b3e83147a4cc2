#include "ScopedConfigHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// JUCE is set up once, because the parameter state that every engine builds needs it.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const ScopedConfigHome configHome;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
