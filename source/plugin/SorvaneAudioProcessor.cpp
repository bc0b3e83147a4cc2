#include "SorvaneAudioProcessor.h"

#include "RestoredState.h"
#include "UntrustedXml.h"
#include "editor/SorvaneAudioProcessorEditor.h"

#include <cmath>
#include <iostream>
#include <limits>

#if EDITION_HAS_PRESETS
    #include "PresetManager.h"
#endif

namespace
{
// A host or a plug-in before this one may hand over NaN or infinite samples. Passed on, one such
// sample would come straight out through the dry path and stay in the reverb's feedback for
// good, so it becomes silence. The comparison is false for NaN and vectorises.
void replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer, int numChannels)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = std::abs (samples[i]) <= std::numeric_limits<float>::max() ? samples[i] : 0.0f;
    }
}
} // namespace

SorvaneAudioProcessor::SorvaneAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    auto& state = getValueTreeState().state;

#if EDITION_HAS_PRESETS
    state.setProperty (Service::PresetManager::presetNameProperty, "", nullptr);
    presetManager = std::make_unique<Service::PresetManager> (getValueTreeState());
#endif

    state.setProperty ("version", SORVANE_VERSION_STRING, nullptr);

    // Only the algorithm switch notes anything; without it the timer would wake the process for
    // nothing.
    if constexpr (EditionConfig::hasAlgorithmChoice)
        startTimer (250);
}

// No report may run while the members go.
SorvaneAudioProcessor::~SorvaneAudioProcessor()
{
    stopTimer();

#if EDITION_HAS_PRESETS
    // The preset store listens to the state tree, so it goes before the engine that owns the tree.
    presetManager.reset();
#endif
}

void SorvaneAudioProcessor::timerCallback()
{
    engine.reportUnusedSelections (std::cout);
}

const juce::String SorvaneAudioProcessor::getName() const
{
    return SORVANE_PRODUCT_NAME;
}

void SorvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    preparedBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    engine.prepare ({ sampleRate, (juce::uint32) preparedBlockSize, (juce::uint32) getTotalNumInputChannels() });

#if EDITION_HAS_LEVEL_METERS
    for (auto* meter : { &dryLeft, &dryRight, &wetLeft, &wetRight })
        meter->prepare (sampleRate);

    silenceMeters();

    const auto* mainInput = getBus (true, 0);
    inputIsStereo.store (mainInput != nullptr && mainInput->getNumberOfChannels() == 2, std::memory_order_relaxed);
#endif
}

void SorvaneAudioProcessor::releaseResources()
{
    engine.reset();

#if EDITION_HAS_LEVEL_METERS
    // Nothing plays until the next prepare: the meters show no last reading meanwhile.
    silenceMeters();
#endif
}

void SorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // A host that plays before preparing gets silence rather than an unprepared engine.
    if (preparedBlockSize == 0)
    {
        buffer.clear();
        return;
    }

    replaceNonFiniteSamples (buffer, juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels()));
    processInPieces (buffer);
}

void SorvaneAudioProcessor::processInPieces (juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> wholeBlock (buffer);
    const auto numSamples = (int) wholeBlock.getNumSamples();

    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        const auto length = juce::jmin (preparedBlockSize, numSamples - start);
        auto piece = wholeBlock.getSubBlock ((size_t) start, (size_t) length);
        engine.process (juce::dsp::ProcessContextReplacing<float> (piece));

#if EDITION_HAS_LEVEL_METERS
        updateMeters (length);
#endif
    }
}

#if EDITION_HAS_LEVEL_METERS
void SorvaneAudioProcessor::updateMeters (int numSamples)
{
    const auto& readings = engine.meterReadings;

    dryLeft.update (readings.dryRms[0], numSamples);
    dryRight.update (readings.dryRms[1], numSamples);
    wetLeft.update (readings.wetRms[0], numSamples);
    wetRight.update (readings.wetRms[1], numSamples);

    duckingGainLeftDb.store (toMeterLevelDb (readings.meanGain[0], meterFloorDb), std::memory_order_relaxed);
    duckingGainRightDb.store (toMeterLevelDb (readings.meanGain[1], meterFloorDb), std::memory_order_relaxed);
}

void SorvaneAudioProcessor::silenceMeters()
{
    for (auto* meter : { &dryLeft, &dryRight, &wetLeft, &wetRight })
        meter->silence();

    duckingGainLeftDb.store (noDuckingDb, std::memory_order_relaxed);
    duckingGainRightDb.store (noDuckingDb, std::memory_order_relaxed);
}
#endif

juce::AudioProcessorEditor* SorvaneAudioProcessor::createEditor()
{
#if EDITION_HAS_PRESETS
    return new SorvaneAudioProcessorEditor (*this, getValueTreeState(), getPresetManager());
#else
    return new SorvaneAudioProcessorEditor (*this, getValueTreeState());
#endif
}

// A host may save or restore the state on its own thread, and the tree is not safe to change from
// two threads at once. With a preset store, which changes the tree on the message thread, the
// lock is the store's.
juce::CriticalSection& SorvaneAudioProcessor::stateLock() noexcept
{
#if EDITION_HAS_PRESETS
    return presetManager->getStateLock();
#else
    return stateTreeLock;
#endif
}

void SorvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (stateLock());

    if (auto xml = getValueTreeState().copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void SorvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = UntrustedXml::parseStateBlock (data, sizeInBytes);
    auto& state = getValueTreeState();
    const juce::ScopedLock lock (stateLock());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (state.state.getType().toString()))
        return;

    // The tree keeps its own type, so later saves write the usual root tag.
    xml->setTagName (state.state.getType().toString());
    state.replaceState (RestoredState::fitToParameters (juce::ValueTree::fromXml (*xml), state));
}

bool SorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

#if EDITION_HAS_LEVEL_METERS
float SorvaneAudioProcessor::forChannel (int channel, float left, float right) const noexcept
{
    if (channel == 0)
        return left;

    if (channel == 1)
        return inputIsStereo.load (std::memory_order_relaxed) ? right : left;

    return 0.0f;
}

float SorvaneAudioProcessor::getDryLevelDb (int channel) const noexcept
{
    return forChannel (channel, dryLeft.getLevelDb(), dryRight.getLevelDb());
}

float SorvaneAudioProcessor::getWetLevelDb (int channel) const noexcept
{
    return forChannel (channel, wetLeft.getLevelDb(), wetRight.getLevelDb());
}

float SorvaneAudioProcessor::getDuckingGainDb (int channel) const noexcept
{
    return forChannel (channel,
                       duckingGainLeftDb.load (std::memory_order_relaxed),
                       duckingGainRightDb.load (std::memory_order_relaxed));
}
#endif
