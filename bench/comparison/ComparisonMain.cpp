// Times the plug-in side by side with a reference reverb, a LADSPA plug-in, in one run on the
// same noise: each algorithm through the whole processor, at 512- and 64-sample blocks, 48 kHz
// stereo, every parameter at its default and the mix fully wet. The subjects take turns, round
// after round, so that a busy machine slows them alike; each figure is given as the best and the
// median of the rounds. Run it pinned to one core:
//
//     taskset -c 3 build/linux-release/bench/SorvaneComparison [--rounds 9] [--seconds 20]
//                                                             [--tail-seconds 45] [--reference lib.so]
//                                                             [--baseline] [--algorithms Hall,Air]
//                                                             [--blocks 512] [--side-by-side-only]
//
// Also reports what the plug-in layer around the engine costs, and what the tail costs while it
// decays into silence after the input stops, against the same seconds with input. The
// side-by-side figures alone, for some algorithms at some block sizes, take a fraction of the
// time: short runs of two builds in turns set a change against what it changes.
#include "BenchNoise.h"
#include "ScopedConfigHome.h"
#include "Subjects.h"
#include "engine/dsp/InstructionSet.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr double comparisonRate = 48000.0;
const char* const algorithmNames[] = { "Hall", "Room", "Plate", "Air" };

struct Options
{
    int rounds = 9;
    double seconds = 20.0;     // audio per subject and round
    double tailSeconds = 45.0; // long enough for the longest default tail to fall below any float
    std::string reference = "/usr/lib/ladspa/zita-reverbs.so";
    bool baselineOnly = false; // the hot loops' baseline forms even where AVX2 is there
    std::vector<int> algorithms { 0, 1, 2, 3 };
    std::vector<int> blockSizes { 512, 64 };
    bool sideBySideOnly = false; // without the plug-in layer and the tail into silence
};

// The items of a comma-separated list.
std::vector<std::string> splitList (const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;

    for (auto comma = list.find (','); ; comma = list.find (',', start))
    {
        items.push_back (list.substr (start, comma - start));

        if (comma == std::string::npos)
            return items;

        start = comma + 1;
    }
}

// Algorithm numbers from their names; an unknown name is left out.
std::vector<int> algorithmsNamed (const std::string& list)
{
    std::vector<int> numbers;

    for (const auto& name : splitList (list))
        for (int algorithm = 0; algorithm < 4; ++algorithm)
            if (name == algorithmNames[algorithm])
                numbers.push_back (algorithm);

    return numbers;
}

std::vector<int> blockSizesIn (const std::string& list)
{
    std::vector<int> sizes;

    for (const auto& item : splitList (list))
        if (const auto size = std::atoi (item.c_str()); size > 0)
            sizes.push_back (size);

    return sizes;
}

Options parse (int argc, char** argv)
{
    Options options;

    for (int i = 1; i < argc; ++i)
    {
        const std::string name (argv[i]);

        if (name == "--baseline" || name == "--side-by-side-only")
        {
            (name == "--baseline" ? options.baselineOnly : options.sideBySideOnly) = true;
            continue;
        }

        if (i + 1 >= argc)
            break;

        const char* value = argv[++i];

        if (name == "--rounds")
            options.rounds = std::max (1, std::atoi (value));
        else if (name == "--seconds")
            options.seconds = std::max (0.1, std::atof (value));
        else if (name == "--tail-seconds")
            options.tailSeconds = std::max (0.1, std::atof (value));
        else if (name == "--reference")
            options.reference = value;
        else if (name == "--algorithms")
            options.algorithms = algorithmsNamed (value);
        else if (name == "--blocks")
            options.blockSizes = blockSizesIn (value);
    }

    return options;
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

// Four seconds of noise, played over and over.
juce::AudioBuffer<float> noise (double sampleRate)
{
    return benchNoise ((int) (4.0 * sampleRate));
}

// Plays the given seconds of the signal, over and over, through the subject in blocks of the
// given size, and returns the CPU seconds that this thread spent.
double cpuSecondsToPlay (Subject& subject, const juce::AudioBuffer<float>& signal, int blockSize, double sampleRate, double seconds)
{
    const auto total = (juce::int64) (seconds * sampleRate);
    int position = 0;
    const auto start = threadCpuSeconds();

    for (juce::int64 played = 0; played < total; played += blockSize)
    {
        if (position + blockSize > signal.getNumSamples())
            position = 0;

        const float* input[] = { signal.getReadPointer (0, position), signal.getReadPointer (1, position) };
        subject.process (input, blockSize);
        position += blockSize;
    }

    return threadCpuSeconds() - start;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double best (const std::vector<double>& values) { return *std::max_element (values.begin(), values.end()); }
double least (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }

// The processor's preset store prints its folder on standard output, once per processor; the
// comparison prints with printf.
class ScopedQuietStandardOutput
{
public:
    ScopedQuietStandardOutput() { std::cout.setstate (std::ios::failbit); }
    ~ScopedQuietStandardOutput() { std::cout.clear(); }
};

// One subject at one block size, with its real-time factor in each round.
struct Row
{
    std::string name;
    int blockSize;
    std::unique_ptr<Subject> subject;
    std::vector<double> factors;
    std::vector<double> cpuSeconds;
};

void runRounds (std::vector<Row>& rows, const juce::AudioBuffer<float>& signal, const Options& options)
{
    // One unmeasured pass lets every subject fill its reverb and settle its parameters.
    for (auto& row : rows)
        cpuSecondsToPlay (*row.subject, signal, row.blockSize, comparisonRate, 2.0);

    for (int round = 0; round < options.rounds; ++round)
    {
        for (auto& row : rows)
        {
            const auto cpu = cpuSecondsToPlay (*row.subject, signal, row.blockSize, comparisonRate, options.seconds);
            row.cpuSeconds.push_back (cpu);
            row.factors.push_back (options.seconds / cpu);
        }
    }
}

const Row* find (const std::vector<Row>& rows, const std::string& name, int blockSize)
{
    for (const auto& row : rows)
        if (row.name == name && row.blockSize == blockSize)
            return &row;

    return nullptr;
}

void printSideBySide (const std::vector<Row>& rows, bool withReference)
{
    std::printf ("\n%-22s %6s %21s %21s\n", "", "block", "real time best / med", withReference ? "ratio best / med" : "");

    for (const auto& row : rows)
    {
        std::printf ("%-22s %6d %10.0fx %9.0fx", row.name.c_str(), row.blockSize, best (row.factors), median (row.factors));

        if (const auto* reference = find (rows, "reference", row.blockSize); reference != nullptr && reference != &row)
        {
            // Best: of the two best rounds; median: of the ratios of the rounds, taken in turn.
            std::vector<double> ratios;
            for (size_t r = 0; r < row.factors.size(); ++r)
                ratios.push_back (row.factors[r] / reference->factors[r]);

            std::printf (" %10.2f %10.2f", best (row.factors) / best (reference->factors), median (ratios));
        }

        std::printf ("\n");
    }
}

// The processor's own work around the engine (the non-finite scan, the meters, the block
// splitting) is the processor's time less the engine's. The difference is small against either,
// so the two take turns in short stretches, many times over, and their times are summed; the
// parameter poll, which runs inside the engine, is timed apart and added.
void printPluginLayer (const juce::AudioBuffer<float>& signal, const Options& options)
{
    PluginSubject plugin (0, comparisonRate, 512);
    EngineSubject engine (0, comparisonRate, 512);
    const auto stretch = 0.05;
    const auto turns = std::max (1, (int) (options.seconds * options.rounds / stretch / 2.0));
    double pluginSeconds = 0.0, engineSeconds = 0.0;

    for (auto* subject : { (Subject*) &plugin, (Subject*) &engine })
        cpuSecondsToPlay (*subject, signal, 512, comparisonRate, 2.0);

    for (int turn = 0; turn < turns; ++turn)
    {
        pluginSeconds += cpuSecondsToPlay (plugin, signal, 512, comparisonRate, stretch);
        engineSeconds += cpuSecondsToPlay (engine, signal, 512, comparisonRate, stretch);
    }

    constexpr int polls = 200000;
    const auto start = threadCpuSeconds();
    for (int i = 0; i < polls; ++i)
        engine.pollParameters();
    const auto poll = (threadCpuSeconds() - start) / polls;

    const auto blocks = turns * stretch * comparisonRate / 512.0;
    const auto pluginBlock = pluginSeconds / blocks;
    const auto around = (pluginSeconds - engineSeconds) / blocks;
    const auto layer = around + poll;
    std::printf ("\nPlug-in layer around the Hall at 512-sample blocks (%.0f s each, in turns): %.2f us of %.2f us per block"
                 " (%.2f us around the engine, %.2f us parameter poll) = %.1f %% of the Hall\n",
                 turns * stretch, layer * 1.0e6, pluginBlock * 1.0e6, around * 1.0e6, poll * 1.0e6, 100.0 * layer / pluginBlock);
}

// What the tail costs while it decays into silence, against the same seconds with input: the
// plug-in plays noise for a while, then as long again with its input silent, round after round.
void printTailIntoSilence (const Options& options)
{
    std::printf ("\nTail into silence, 512-sample blocks, %.0f s after the input stops, CPU time against %.0f s of"
                 " noise (best / median of %d; 1 = no dearer):\n",
                 options.tailSeconds, options.tailSeconds, std::max (1, options.rounds / 3));

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto signal = noise (rate);
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        std::printf ("%6.1f kHz:", rate / 1000.0);

        for (int algorithm = 0; algorithm < 4; ++algorithm)
        {
            PluginSubject plugin (algorithm, rate, 512);
            std::vector<double> ratios;

            for (int round = 0; round < std::max (1, options.rounds / 3); ++round)
            {
                const auto withInput = cpuSecondsToPlay (plugin, signal, 512, rate, options.tailSeconds);
                const auto decaying = cpuSecondsToPlay (plugin, silence, 512, rate, options.tailSeconds);
                ratios.push_back (decaying / withInput);
            }

            std::printf ("   %s %.2f / %.2f", algorithmNames[algorithm], least (ratios), median (ratios));
        }

        std::printf ("\n");
    }
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto options = parse (argc, argv);

    const ScopedConfigHome configHome;
    const ScopedQuietStandardOutput quiet;
    std::optional<InstructionSet::ScopedBaselineOnly> baselineOnly;

    if (options.baselineOnly)
        baselineOnly.emplace();

    std::vector<Row> rows;
    std::string whyNot;

    for (const auto blockSize : options.blockSizes)
        if (auto reverb = LadspaReverb::load (options.reference, comparisonRate, whyNot))
        {
            if (blockSize == options.blockSizes.front())
                std::printf ("Reference: %s, %s\n", options.reference.c_str(), reverb->describe().c_str());

            rows.push_back ({ "reference", blockSize, std::make_unique<ReferenceSubject> (std::move (reverb), blockSize), {}, {} });
        }

    const auto withReference = ! rows.empty();

    if (! withReference)
        std::printf ("The reference reverb is missing (%s): no ratios.\n", whyNot.c_str());

    for (const auto blockSize : options.blockSizes)
        for (const auto algorithm : options.algorithms)
            rows.push_back ({ algorithmNames[algorithm], blockSize, std::make_unique<PluginSubject> (algorithm, comparisonRate, blockSize), {}, {} });


    std::printf ("48 kHz stereo noise, defaults, mix 1; %d rounds of %.0f s of audio per subject; real time ="
                 " audio seconds per CPU second; the hot loops' %s forms\n",
                 options.rounds, options.seconds, InstructionSet::useAvx2() ? "AVX2" : "baseline");

    const auto signal = noise (comparisonRate);
    runRounds (rows, signal, options);
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) { return a.blockSize > b.blockSize; });
    printSideBySide (rows, withReference);

    if (! options.sideBySideOnly)
    {
        printPluginLayer (signal, options);
        printTailIntoSilence (options);
    }

    return 0;
}
