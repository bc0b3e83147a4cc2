/*
 * Sets up the machinery the fuzz targets share. setUp creates JUCE's initialiser and one processor
 * on the heap, prepares it for 48 kHz and 64-sample blocks, and keeps its saved state as the
 * baseline that restoreBaselineState returns to before each input. checkProcessorIsSound runs
 * three checks in order: parameter values and tree type, then the save and restore round trip,
 * then finite audio. fail prints the reason and aborts.
 */
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Fuzz
{
namespace
{
constexpr int blockSize = 64;

// JUCE and the processor live for the whole run. They go at exit, before the statics that JUCE
// made while they were in use, which their destructors still touch.
juce::ScopedJuceInitialiser_GUI* juceInitialiser = nullptr;
SorvaneAudioProcessor* theProcessor = nullptr;

void tearDown()
{
    delete theProcessor;
    delete juceInitialiser;
}

juce::MemoryBlock& baselineState()
{
    static juce::MemoryBlock block;
    return block;
}

juce::MemoryBlock saveState()
{
    juce::MemoryBlock block;
    processor().getStateInformation (block);
    return block;
}

void checkParameters()
{
    auto& state = processor().getValueTreeState();

    for (auto* parameter : processor().getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // fail aborts, so ranged is never used as null below.
        if (ranged == nullptr)
            fail ("a parameter that is not a ranged parameter");

        // The raw value is in the parameter's own range; a NaN fails isfinite, and anything
        // outside start to end fails the range test.
        const auto value = state.getRawParameterValue (ranged->getParameterID())->load();
        const auto& range = ranged->getNormalisableRange();

        if (! std::isfinite (value) || value < range.start || value > range.end)
            fail ("parameter " + ranged->getParameterID() + " holds " + juce::String (value));
    }

    if (state.state.getType().toString() != "Parameters")
        fail ("the state tree's type became " + state.state.getType().toString());
}

// A restored state saves to a block that restores to the very same saved state.
void checkSavedStateRoundTrips()
{
    const auto saved = saveState();
    // The processor is left in the restored state, so the audio check that follows plays that
    // state.
    processor().setStateInformation (saved.getData(), (int) saved.getSize());

    if (saveState() != saved)
        fail ("a saved state does not restore to itself");
}

void checkAudioIsFinite()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // A fixed seed gives every input the same noise, so a failure repeats with the same input.
    juce::Random random (1);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    processor().processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fail ("the processor put out a non-finite sample");
}
} // namespace

void setUp()
{
    juceInitialiser = new juce::ScopedJuceInitialiser_GUI();

    if (std::getenv ("XDG_CONFIG_HOME") == nullptr)
    {
        // A unique name: both fuzzers may start at once, and must not share a preset folder.
        static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("sorvane-fuzz-" + juce::Uuid().toString());
        folder.createDirectory();
        setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    theProcessor = new SorvaneAudioProcessor();
    // tearDown is registered here, once both objects exist, so both are deleted at a normal exit.
    std::atexit (tearDown);

    theProcessor->prepareToPlay (48000.0, blockSize);
    baselineState() = saveState();
}

SorvaneAudioProcessor& processor()
{
    return *theProcessor;
}

void restoreBaselineState()
{
    processor().setStateInformation (baselineState().getData(), (int) baselineState().getSize());
}

juce::String stateText()
{
    return processor().getValueTreeState().copyState().toXmlString();
}

void checkProcessorIsSound()
{
    checkParameters();
    checkSavedStateRoundTrips();
    checkAudioIsFinite();
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "Fuzz check failed: %s\n", what.toRawUTF8());
    std::abort();
}
} // namespace Fuzz
