#pragma once

#include "editions/EditionConfig.h"
#include "engine/Sorvane.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

#if EDITION_HAS_LEVEL_METERS
    #include "LevelMeter.h"
#endif

#if EDITION_HAS_PRESETS
namespace Service
{
class PresetManager;
}
#endif

// The object that the format wrappers create and drive: buses, preparation, block processing,
// level meters, saved state and the editor. An edition without presets has no preset store, and
// one without level meters no meters. With an algorithm choice, its timer prints, on the message
// thread, what the engine noted on the audio thread for the console.
class SorvaneAudioProcessor : public juce::AudioProcessor,
                              private juce::Timer
{
public:
    SorvaneAudioProcessor();
    ~SorvaneAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 40.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // The one program has a name, since hosts and the VST3 validator refuse a program without one.
    const juce::String getProgramName (int index) override { return index == 0 ? "Default" : juce::String(); }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

#if EDITION_HAS_LEVEL_METERS
    float getDryLevelDb (int channel) const noexcept;
    float getWetLevelDb (int channel) const noexcept;
    float getDuckingGainDb (int channel) const noexcept;
#endif

    // How many times the engine has replaced its algorithm: the one thing the audio thread may
    // allocate and free for.
    int getAlgorithmReplacements() const noexcept { return engine.getAlgorithmReplacements(); }

    juce::AudioProcessorValueTreeState& getValueTreeState() const noexcept { return *engine.handler->valueTreeState; }

#if EDITION_HAS_PRESETS
    Service::PresetManager& getPresetManager() const noexcept { return *presetManager; }
#endif

private:
    void timerCallback() override;
    void processInPieces (juce::AudioBuffer<float>& buffer);
    juce::CriticalSection& stateLock() noexcept;

    Sorvane<float> engine { *this };

#if EDITION_HAS_LEVEL_METERS
    void updateMeters (int numSamples);
    // The readings of silence: levels at the floor, no ducking. Not while audio runs.
    void silenceMeters();
    float forChannel (int channel, float left, float right) const noexcept;

    static constexpr float meterFloorDb = -60.0f;
    static constexpr float noDuckingDb = 0.0f;
    LevelMeter dryLeft { meterFloorDb }, dryRight { meterFloorDb }, wetLeft { meterFloorDb }, wetRight { meterFloorDb };
    std::atomic<float> duckingGainLeftDb { noDuckingDb }, duckingGainRightDb { noDuckingDb };
    std::atomic<bool> inputIsStereo { true };
#endif

#if EDITION_HAS_PRESETS
    std::unique_ptr<Service::PresetManager> presetManager; // holds the state lock
#else
    juce::CriticalSection stateTreeLock;
#endif

    // Blocks longer than the prepared maximum are processed in pieces of at most this size.
    int preparedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvaneAudioProcessor)
};
