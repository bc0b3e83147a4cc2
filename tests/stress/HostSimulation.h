#pragma once

#include "editions/EditionConfig.h"
#include "engine/algorithms/AlgorithmCatalogue.h"
#include "support/RunawayCheck.h"
#include "support/TestSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// Pieces for playing audio through the processor the way hosts do: random parameter
// automation, test signals with faults in them, and host block sizes.
namespace HostSimulation
{
// The algorithms that the edition runs: the choices of "algorithm", or the one algorithm of an
// edition without a choice. They are counted 0 to numAlgorithms - 1 here.
constexpr int numAlgorithms = EditionConfig::hasAlgorithmChoice ? algorithmCount : 1;

constexpr AlgorithmId editionAlgorithm (int index)
{
    return EditionConfig::hasAlgorithmChoice ? algorithmCatalogue[(size_t) index].id : EditionConfig::initialAlgorithm;
}

// Has the processor run the edition's algorithm of that index from its next block on: chooses
// it as a host does, where the edition has a choice.
void runAlgorithm (juce::AudioProcessor& processor, int index);

// Moves a processor's parameters to random values, as automation or a user would.
class ParameterAutomation
{
public:
    // Every parameter of the processor except those whose IDs are listed.
    ParameterAutomation (juce::AudioProcessor& processor, const juce::StringArray& excludedIds);

    // Moves each parameter, with the given probability, to a random value. One move in four
    // goes to an end of the range, where faults hide.
    void move (juce::Random& random, float probability);

    // Sets the parameter with that ID to a normalised value, as a host does.
    static void set (juce::AudioProcessor& processor, const juce::String& id, float normalisedValue);

    // Sets a choice parameter such as "algorithm" to the choice with that index.
    static void choose (juce::AudioProcessor& processor, const juce::String& id, int index);

private:
    std::vector<juce::AudioProcessorParameter*> parameters;
};

enum class Signal
{
    noise,
    silence,
    fullScaleSquare
};

// The input a host plays: white noise, silence or a full-scale square wave, with single
// non-finite samples dropped in on request.
class TestSignal
{
public:
    void setSignal (Signal newSignal, int squarePeriodSamples = 100);

    // A random signal with a random square period.
    void chooseAtRandom (juce::Random& random);

    // Writes the next numSamples samples into every channel of the buffer.
    void fill (juce::AudioBuffer<float>& buffer, int numSamples, juce::Random& random);

    // Replaces one random sample of the first numSamples with NaN or an infinity.
    static void injectNonFiniteSample (juce::AudioBuffer<float>& buffer, int numSamples, juce::Random& random);

    // "noise", "silence" or the square and its period.
    std::string describe() const;

private:
    Signal signal = Signal::noise;
    int squarePeriod = 100;
    int squarePhase = 0;
};

// A host block size from 1 to `largest`, spread evenly over the octaves, so that tiny and huge
// blocks both come up often.
int randomBlockSize (juce::Random& random, int largest);

// Plays blocks through a processor as a host does, into one stereo buffer: fill a block from the
// signal, then process it in place.
class Player
{
public:
    static constexpr int largestBlock = 4096;

    explicit Player (juce::AudioProcessor& processorToPlay, juce::int64 seed);

    // releaseResources, then prepareToPlay, as hosts do on a change of rate or block size.
    void prepare (double sampleRate, int maximumBlockSize);

    // The same with the rate and block size in force, as hosts do when playback starts again:
    // the reverb starts from silence.
    void restart();

    // The next numSamples (0 to largestBlock) of the signal, with one non-finite sample if asked.
    void fillBlock (int numSamples, bool withNonFiniteSample = false);

    // processBlock on the block that fillBlock made; the result replaces it.
    void processBlock();

    // Both steps at once.
    void play (int numSamples, bool withNonFiniteSample = false);

    // The samples of the block last filled, processed once processBlock has run.
    juce::dsp::AudioBlock<const float> getBlock() const noexcept { return juce::dsp::AudioBlock<const float> (buffer).getSubBlock (0, (size_t) blockSize); }
    int getBlockSize() const noexcept { return blockSize; }
    double getSampleRate() const noexcept { return sampleRate; }

    juce::Random random;
    TestSignal signal;

private:
    juce::AudioProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, largestBlock };
    juce::MidiBuffer midi;
    int blockSize = 0;
    int preparedBlockSize = 0;
    double sampleRate = 0.0;
};

// What it takes to replay a block that failed: its peak, whether it was finite, the signal, the
// rate, the block size and every parameter's value as the block ended. The diffusers draw their
// taps from an unseeded generator, so a seed alone does not replay a failure.
std::string describeBlock (const RunawayCheck::Peak& peak, const juce::AudioProcessor& processor, const Player& player);
} // namespace HostSimulation
