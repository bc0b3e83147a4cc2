#pragma once

#include "HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One loaded instance of a VST3 module and what the test host does with it.
class PluginSession
{
public:
    // Loads the module; on failure isLoaded() is false and error() says why.
    PluginSession (const juce::File& module, double sampleRate, int blockSize);

    bool isLoaded() const noexcept { return instance != nullptr; }
    const juce::String& error() const noexcept { return loadError; }

    void printInfo() const;
    juce::AudioPluginInstance& plugin() { return *instance; }
    bool applyParameters (const std::vector<HostOptions::ParameterSetting>& settings);
    bool loadState (const juce::File& file, bool raw);
    bool saveState (const juce::File& file, bool raw);

    // Prepares the plug-in for the audio's channels, its rate and the largest block size, as a host
    // does before it plays, and plays the audio through it in place with the given cycle of block
    // sizes. The plug-in stays prepared.
    bool play (juce::AudioBuffer<float>& audio, double sampleRate, const std::vector<int>& blockSizes);

    // Plays the audio in place, then releases the plug-in's resources, as a host does when it stops.
    bool render (juce::AudioBuffer<float>& audio, double sampleRate, const std::vector<int>& blockSizes);

private:
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String loadError;
};
