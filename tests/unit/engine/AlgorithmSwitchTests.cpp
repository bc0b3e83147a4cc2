#include "engine/rings/TapDiffuser.h"
#include "offline-engine/EngineDriver.h"
#include "support/SimdPaths.h"
#include "support/TestDurations.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// The algorithm switch with the plug-in's own algorithms, watched through a factory that counts
// the algorithm objects alive and records every number it builds.

namespace
{
int liveAlgorithms = 0;
std::vector<int> builtNumbers;
bool plateCannotBeBuilt = false;

class CountedAlgorithm final : public Algorithm
{
public:
    CountedAlgorithm (std::unique_ptr<Algorithm> algorithmToWrap, std::shared_ptr<SorvaneParameterHandler> handlerToShare,
                      size_t blockSizeToUse, WorkBuffers& workBuffersToUse)
        : Algorithm (std::move (handlerToShare), blockSizeToUse, workBuffersToUse), wrapped (std::move (algorithmToWrap))
    {
        ++liveAlgorithms;
    }

    ~CountedAlgorithm() override { --liveAlgorithms; }

    void prepare (const juce::dsp::ProcessSpec& spec) override { wrapped->prepare (spec); }
    void process (juce::dsp::AudioBlock<float>& block) override { wrapped->process (block); }
    void reset() override { wrapped->reset(); }

private:
    std::unique_ptr<Algorithm> wrapped;
};

std::unique_ptr<Algorithm> makeCountedAlgorithm (int number, std::shared_ptr<SorvaneParameterHandler> handler, size_t blockSize,
                                                 const TuningTable& tuning, Algorithm::WorkBuffers& workBuffers,
                                                 AlgorithmResources& resources)
{
    if (number == 2 && plateCannotBeBuilt)
        return nullptr;

    auto algorithm = makeAlgorithm (number, handler, blockSize, tuning, workBuffers, resources);

    if (algorithm == nullptr)
        return nullptr;

    builtNumbers.push_back (number);
    return std::make_unique<CountedAlgorithm> (std::move (algorithm), std::move (handler), blockSize, workBuffers);
}

// Clears the counters before the engine builds its start algorithm.
struct FreshCounters
{
    FreshCounters()
    {
        builtNumbers.clear();
        plateCannotBeBuilt = false;
    }
};

// The engine with counted algorithms, wet only, through stages that leave the wet signal as it is.
class SwitchHarness : private FreshCounters, public EngineDriver
{
public:
    SwitchHarness() : EngineDriver (makeCountedAlgorithm) { setNeutral(); }
    ~SwitchHarness() { plateCannotBeBuilt = false; }

    void run (juce::AudioBuffer<float>& buffer, int blockSize) { play (buffer, { blockSize }); }

    struct Change
    {
        int atSample;
        int algorithm;
    };

    // Plays the buffer in place in blocks of the given sizes (repeated), choosing each change's
    // algorithm before the first block that reaches its sample. Notes the most algorithms alive
    // after any block.
    void play (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes, const std::vector<Change>& changes = {})
    {
        juce::dsp::AudioBlock<float> whole (buffer);
        size_t nextSize = 0, nextChange = 0;

        for (int start = 0; start < buffer.getNumSamples();)
        {
            const auto size = std::min (blockSizes[nextSize++ % blockSizes.size()], buffer.getNumSamples() - start);

            for (; nextChange < changes.size() && changes[nextChange].atSample < start + size; ++nextChange)
                set ("algorithm", (float) changes[nextChange].algorithm);

            auto block = whole.getSubBlock ((size_t) start, (size_t) size);
            engine.process (juce::dsp::ProcessContextReplacing<float> (block));
            mostAlive = std::max (mostAlive, liveAlgorithms);
            start += size;
        }
    }

    int mostAlive = 0;
};

// The longest run of exact zeros in a channel.
int longestSilentRun (const juce::AudioBuffer<float>& buffer, int channel)
{
    int longest = 0, current = 0;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        current = buffer.getSample (channel, i) == 0.0f ? current + 1 : 0;
        longest = std::max (longest, current);
    }

    return longest;
}

// A sustained A major chord (A3, C#4, E4, A4) with another phase in each channel; peak about 0.8.
juce::AudioBuffer<float> chord (int channels, int length, double rate)
{
    juce::AudioBuffer<float> buffer (channels, length);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
        {
            double sample = 0.0;

            for (const auto hertz : { 220.0, 277.18, 329.63, 440.0 })
                sample += 0.2 * std::sin (juce::MathConstants<double>::twoPi * hertz * i / rate + channel);

            buffer.setSample (channel, i, (float) sample);
        }

    return buffer;
}

// The largest step from one sample to the next over samples begin to end, in any channel.
float largestStep (const juce::AudioBuffer<float>& buffer, int begin, int end)
{
    float largest = 0.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = std::max (begin, 1); i < end; ++i)
            largest = std::max (largest, std::abs (buffer.getSample (channel, i) - buffer.getSample (channel, i - 1)));

    return largest;
}

// The energy of samples begin to end, in all and above 10 kHz, summed over the channels.
struct Energy
{
    double total = 0.0;
    double above10k = 0.0;
};

Energy energyOf (const juce::AudioBuffer<float>& buffer, double rate, int begin, int end)
{
    Energy energy;
    const auto highPass = juce::dsp::FilterDesign<float>::designIIRHighpassHighOrderButterworthMethod (10000.0f, rate, 8);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        std::vector<juce::dsp::IIR::Filter<float>> sections;

        for (const auto& coefficients : highPass)
            sections.emplace_back (coefficients);

        // The filter runs from the start, so that it has settled by `begin`.
        for (int i = 0; i < end; ++i)
        {
            const auto sample = buffer.getSample (channel, i);
            auto high = sample;

            for (auto& section : sections)
                high = section.processSample (high);

            if (i >= begin)
            {
                energy.total += (double) sample * sample;
                energy.above10k += (double) high * high;
            }
        }
    }

    return energy;
}

// Plays a sustained chord, fully wet, through an engine that starts on `from` and meets the
// changes on its way. Tap positions are fixed, so every render of an algorithm is the same up to
// its first change.
struct ChordRun
{
    double rate;
    int channels;
    std::vector<int> blockSizes;
    int from;
    std::vector<SwitchHarness::Change> changes;
    int length;
};

juce::AudioBuffer<float> playChord (const ChordRun& run)
{
    const TapDiffuser::ScopedFixedSeed fixedTaps (17);
    SwitchHarness harness;
    harness.set ("algorithm", (float) run.from);
    harness.prepare (run.rate, *std::max_element (run.blockSizes.begin(), run.blockSizes.end()), run.channels);

    auto buffer = chord (run.channels, run.length, run.rate);
    harness.play (buffer, run.blockSizes, run.changes);
    EXPECT_EQ (harness.mostAlive, 1) << "never two algorithms at once";
    EXPECT_EQ (builtNumbers.back(), run.changes.empty() ? run.from : run.changes.back().algorithm) << "the last choice plays";
    return buffer;
}
} // namespace

TEST (AlgorithmSwitch, FirstPrepareBuildsHallAndAStoredChoiceTakesOverAtTheFirstBlock)
{
    for (const auto stored : { 0, 1, 2, 3 })
    {
        SwitchHarness harness;
        harness.set ("algorithm", (float) stored);
        harness.prepare (48000.0, 512);
        EXPECT_EQ (builtNumbers, (std::vector<int> { 0, 0 })) << "the start Hall, then the first switch's Hall";

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        harness.run (buffer, 512);

        auto expected = std::vector<int> { 0, 0 };
        if (stored != 0)
            expected.push_back (stored);

        EXPECT_EQ (builtNumbers, expected) << "stored " << stored;
        EXPECT_EQ (liveAlgorithms, 1);
    }

    EXPECT_EQ (liveAlgorithms, 0);
}

// A switch lets the old algorithm's tail fade out and the new one's onset fade in: on a
// sustained chord, where cutting the tail stepped by up to a full scale, every ordered pair of
// algorithms switches with no larger step and no more energy above 10 kHz than either algorithm
// shows when it plays on without a switch. The stretch measured runs from 10 ms before the
// change to 40 ms after it: the fade out, the restart and the new algorithm's first sound.
TEST (AlgorithmSwitch, SustainedChordSwitchesWithoutAClickBetweenEveryPairOfAlgorithms)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    const auto switchAt = block * (int) (rate * audioSecondsForThisBuild (1.0) / block);
    const auto begin = switchAt - (int) (rate / 100), end = switchAt + (int) (rate / 25);
    const auto length = end;

    std::array<float, algorithmCount> unswitchedStep;
    std::array<Energy, algorithmCount> unswitchedEnergy;

    for (int number = 0; number < algorithmCount; ++number)
    {
        const auto output = playChord ({ rate, 2, { block }, number, {}, length });
        unswitchedStep[(size_t) number] = largestStep (output, begin, end);
        unswitchedEnergy[(size_t) number] = energyOf (output, rate, begin, end);
    }

    for (int from = 0; from < algorithmCount; ++from)
    {
        for (int to = 0; to < algorithmCount; ++to)
        {
            if (to == from)
                continue;

            const auto output = playChord ({ rate, 2, { block }, from, { { switchAt, to } }, length });
            const auto& a = unswitchedEnergy[(size_t) from];
            const auto& b = unswitchedEnergy[(size_t) to];

            EXPECT_LE (largestStep (output, begin, end), 1.1f * std::max (unswitchedStep[(size_t) from], unswitchedStep[(size_t) to]))
                << from << " to " << to;
            EXPECT_LE (energyOf (output, rate, begin, end).above10k, std::max (a.above10k, b.above10k) + 1.0e-8 * std::min (a.total, b.total))
                << from << " to " << to;
        }
    }
}

// Automation that changes its mind while a fade runs: Room to Air, back to Room halfway through
// the fade, on to Hall, and to the Plate while the Hall's onset still fades in. At every rate,
// with tiny, huge and changing host blocks, mono and stereo, nothing steps beyond what the
// algorithms do on their own, from the block that meets the first change to 30 ms after the
// last, and only one algorithm is ever alive.
TEST (AlgorithmSwitch, ChangesDuringAFadeStayClickFreeAtEveryRateAndBlockSize)
{
    struct Case
    {
        double rate;
        int channels;
        std::vector<int> blockSizes;
    };

    for (const auto& c : std::vector<Case> { { 8000.0, 1, { 1 } },
                                             { 44100.0, 2, { 37, 441, 1, 100 } },
                                             { 96000.0, 2, { 8192 } },
                                             { 384000.0, 1, { 4096, 3, 700 } } })
    {
        const auto ms = [&c] (double milliseconds) { return (int) (c.rate * milliseconds / 1000.0); };
        const auto start = ms (audioSecondsForThisBuild (300.0));
        const auto length = start + ms (42.0);
        const auto begin = start - *std::max_element (c.blockSizes.begin(), c.blockSizes.end());
        const std::vector<SwitchHarness::Change> changes { { start, 3 }, { start + ms (2.5), 1 }, { start + ms (4.0), 0 }, { start + ms (12.0), 2 } };

        float largestUnswitchedStep = 0.0f;

        for (int number = 0; number < algorithmCount; ++number)
            largestUnswitchedStep = std::max (largestUnswitchedStep,
                                              largestStep (playChord ({ c.rate, c.channels, c.blockSizes, number, {}, length }), begin, length));

        const auto switched = playChord ({ c.rate, c.channels, c.blockSizes, 1, changes, length });
        EXPECT_LE (largestStep (switched, begin, length), 1.1f * largestUnswitchedStep)
            << c.rate << " Hz, " << c.channels << " channels";
    }
}

// After the first prepare the high cut and the tilt ramp to their values one step per host
// block, and the filters met each step as a jump: a fresh Plate on the chord stepped by 0.19 at a
// block boundary at 48 kHz in blocks of 4096, where it plays on by 0.02, and a Hall still
// sounding when it switched to the Plate by 0.57. With large blocks, mono and stereo, on both
// forms of the wet pass, the steps in the first samples of each block stay close to what the
// chord shows elsewhere over the same run. Not below it: a filter whose cutoff moves at once
// still delays the signal by a fraction of a sample less or more, which on the loud, steep Hall
// adds a fifth to its steepest step.
TEST (AlgorithmSwitch, TheFirstRampsAfterAPrepareStepNoMoreAtBlockBoundariesThanElsewhere)
{
    struct Case
    {
        double rate;
        int channels, block;
        std::vector<SwitchHarness::Change> changes;
    };

    for (const auto& c : std::vector<Case> { { 48000.0, 1, 4096, {} },
                                             { 48000.0, 2, 8192, {} },
                                             { 96000.0, 2, 8192, {} },
                                             { 48000.0, 2, 8192, { { 3 * 8192, 2 } } } })
    {
        for (const auto path : simdPathsOfThisMachine())
        {
            const ScopedSimdPath scopedPath (path);
            const auto from = c.changes.empty() ? 2 : 0;
            const auto output = playChord ({ c.rate, c.channels, { c.block }, from, c.changes, 8 * c.block });
            constexpr int boundarySamples = 8;
            float atBoundaries = 0.0f, elsewhere = 0.0f;

            for (int start = 0; start < output.getNumSamples(); start += c.block)
            {
                atBoundaries = std::max (atBoundaries, largestStep (output, start, start + boundarySamples));
                elsewhere = std::max (elsewhere, largestStep (output, start + boundarySamples, start + c.block));
            }

            EXPECT_LE (atBoundaries, 1.25f * elsewhere)
                << c.rate << " Hz, " << c.channels << " channels, blocks of " << c.block << ", from " << from << ", " << nameOf (path);
        }
    }
}

// The fade before a switch lasts the same time at every rate, and the algorithm is replaced in
// the one block where it ends, however small the blocks.
TEST (AlgorithmSwitch, TheReplacementComesFiveMillisecondsAfterTheChangeAtEveryRate)
{
    for (const auto rate : { 8000.0, 48000.0, 384000.0 })
    {
        SwitchHarness harness;
        harness.prepare (rate, 1);
        juce::Random random (3);
        auto buffer = whiteNoise (2, 1, random);
        harness.run (buffer, 1);

        const auto replacements = harness.engine.getAlgorithmReplacements();
        harness.set ("algorithm", 1.0f);
        int samples = 0;

        while (harness.engine.getAlgorithmReplacements() == replacements && samples < (int) rate)
        {
            harness.run (buffer, 1);
            ++samples;
        }

        EXPECT_EQ (samples, (int) std::lround (rate * 0.005)) << rate << " Hz";
        EXPECT_EQ (harness.engine.getAlgorithmReplacements(), replacements + 1);
        EXPECT_EQ (builtNumbers.back(), 1);
    }
}

// A host that prepares again or releases its resources while a fade runs ends the fade: the
// switch it led to is done at once, and playing on replaces nothing more.
TEST (AlgorithmSwitch, APrepareOrResetDuringAFadeCompletesTheSwitch)
{
    for (const auto prepareAgain : { false, true })
    {
        SwitchHarness harness;
        harness.prepare (48000.0, 64);
        juce::Random random (8);
        auto buffer = whiteNoise (2, 4800, random);
        harness.run (buffer, 64);

        harness.set ("algorithm", 2.0f);
        auto oneBlock = whiteNoise (2, 64, random);
        harness.run (oneBlock, 64);
        ASSERT_EQ (builtNumbers.back(), 0) << "the fade outlasts one block";

        if (prepareAgain)
            harness.prepare (96000.0, 256);
        else
            harness.engine.reset();

        EXPECT_EQ (builtNumbers.back(), 2);
        EXPECT_EQ (liveAlgorithms, 1);

        const auto replacements = harness.engine.getAlgorithmReplacements();
        buffer = whiteNoise (2, 48000, random);
        harness.run (buffer, 256);
        EXPECT_EQ (harness.engine.getAlgorithmReplacements(), replacements) << (prepareAgain ? "prepare" : "reset");
        EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f) << "the Plate plays";
    }
}

// Only the wet path fades. With algorithms that give silence, the output is the dry signal
// alone, and a switch must leave it exactly as it is, even while the mix glides to a new value
// that came in the same block (as a preset brings both).
TEST (AlgorithmSwitch, TheDrySignalAndTheMixGlideAreUntouched)
{
    struct SilentAlgorithm final : Algorithm
    {
        using Algorithm::Algorithm;
        void prepare (const juce::dsp::ProcessSpec&) override {}
        void process (juce::dsp::AudioBlock<float>& block) override { block.clear(); }
        void reset() override {}
    };

    const auto makeSilent = [] (int number, std::shared_ptr<SorvaneParameterHandler> handler, size_t blockSize, const TuningTable&,
                                Algorithm::WorkBuffers& workBuffers, AlgorithmResources&) -> std::unique_ptr<Algorithm>
    {
        return isAlgorithmNumber (number) ? std::make_unique<SilentAlgorithm> (std::move (handler), blockSize, workBuffers) : nullptr;
    };

    std::map<bool, juce::AudioBuffer<float>> outputs;

    for (const auto switching : { false, true })
    {
        StubProcessor processor;
        Sorvane<float> engine { processor, makeSilent };
        const auto set = [&engine] (const char* id, float value)
        {
            auto* parameter = engine.handler->valueTreeState->getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };

        set ("mix", 0.2f);
        engine.prepare ({ 48000.0, 100, 2 });
        juce::Random random (4);
        auto buffer = whiteNoise (2, 9600, random);
        juce::dsp::AudioBlock<float> whole (buffer);

        for (int start = 0; start < buffer.getNumSamples(); start += 100)
        {
            if (start == 4800)
            {
                set ("mix", 0.9f);

                if (switching)
                    set ("algorithm", 3.0f);
            }

            auto block = whole.getSubBlock ((size_t) start, 100);
            engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        EXPECT_EQ (engine.getAlgorithmReplacements(), switching ? 2 : 1);
        outputs[switching] = buffer;
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 9600; ++i)
            ASSERT_EQ (outputs[true].getSample (channel, i), outputs[false].getSample (channel, i)) << "channel " << channel << ", sample " << i;
}

// Changes every few blocks, many of them while a fade runs: one algorithm is alive throughout,
// no change builds more than one, and once the changes stop the last choice plays.
TEST (AlgorithmSwitch, ThousandsOfChangesKeepOneAlgorithmAlive)
{
    SwitchHarness harness;
    harness.prepare (48000.0, 64);
    juce::Random random (5);
    auto buffer = whiteNoise (2, 64, random);

    const int changes = SORVANE_TESTS_RUN_SANITIZED ? 200 : 2000;
    int chosen = 0;

    for (int i = 0; i < changes; ++i)
    {
        chosen = (chosen + 1 + random.nextInt (algorithmCount - 1)) % algorithmCount;
        harness.set ("algorithm", (float) chosen);

        for (int blocks = 1 + random.nextInt (8); --blocks >= 0;)
            harness.run (buffer, 64);

        ASSERT_EQ (liveAlgorithms, 1) << "change " << i;
    }

    for (int i = 0; i < 20; ++i)
        harness.run (buffer, 64);

    EXPECT_EQ (builtNumbers.back(), chosen);
    EXPECT_LE (builtNumbers.size(), 2u + (size_t) changes);
    EXPECT_GT (builtNumbers.size(), (size_t) changes / 4) << "fades end between changes";
    EXPECT_EQ (harness.mostAlive, 1);
    EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, 64)));
}

TEST (AlgorithmSwitch, AnAlgorithmThatCannotBeBuiltLeavesTheCurrentOneRunning)
{
    SwitchHarness harness;
    harness.set ("algorithm", 1.0f);
    harness.prepare (48000.0, 512);
    juce::Random random (9);
    auto buffer = whiteNoise (2, 4800, random);
    harness.run (buffer, 512);

    plateCannotBeBuilt = true;
    harness.set ("algorithm", 2.0f);
    buffer = whiteNoise (2, 48000, random);
    harness.run (buffer, 512);

    EXPECT_EQ (builtNumbers.back(), 1) << "no new algorithm";
    EXPECT_EQ (liveAlgorithms, 1);
    EXPECT_LT (longestSilentRun (buffer, 0), 32) << "the Room fades back in, its tail never restarted";
    EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f);

    // The Room's callbacks stay connected.
    harness.set ("decay", 1.0f);
    harness.run (buffer, 512);
    EXPECT_GT (buffer.getRMSLevel (0, 24000, 24000), 0.01f);
}

TEST (AlgorithmSwitch, CallbacksAfterTheSwitchInTheClearedListAreNotCalled)
{
    SwitchHarness harness;
    harness.prepare (48000.0, 512);

    // A second "algorithm" callback behind the engine's: the switch clears the list that holds
    // both while the first one runs.
    int laterCalls = 0;
    harness.engine.handler->addCallback ("algorithm", [&laterCalls, padding = std::vector<float> (64)] (float) { ++laterCalls; });

    harness.set ("algorithm", 3.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    harness.run (buffer, 512);

    EXPECT_EQ (laterCalls, 0);
    EXPECT_EQ (builtNumbers.back(), 3);

    harness.set ("algorithm", 1.0f);
    harness.run (buffer, 512);
    EXPECT_EQ (laterCalls, 0) << "the cleared callback is gone";
    EXPECT_EQ (builtNumbers.back(), 1);
}

TEST (AlgorithmSwitch, AutomatingTheAlgorithmForAMinuteWithRandomParametersStaysFinite)
{
    SwitchHarness harness;
    harness.prepare (44100.0, 441);
    juce::Random random (2024);
    auto& state = *harness.engine.handler->valueTreeState;
    const auto ids = harness.engine.handler->parameterIds();
    const std::vector<int> blockSizes { 441, 100, 37, 512 };

    auto buffer = whiteNoise (2, 512, random);
    bool finite = true;
    int block = 0;

    for (int done = 0; done < (int) (44100 * audioSecondsForThisBuild (60.0)); ++block)
    {
        const auto size = blockSizes[(size_t) block % blockSizes.size()];

        if (block % 5 == 0)
            harness.set ("algorithm", (float) random.nextInt (4));

        if (block % 3 == 0)
            for (const auto& id : ids)
                if (id != "algorithm" && random.nextInt (4) == 0)
                    state.getParameter (id)->setValueNotifyingHost (random.nextFloat());

        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, size);
        fillWithNoise (piece, random);
        harness.run (piece, size);
        finite = finite && allFinite (piece);
        done += size;
    }

    EXPECT_TRUE (finite);
    EXPECT_EQ (liveAlgorithms, 1);
}
