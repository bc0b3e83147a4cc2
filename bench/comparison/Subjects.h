#pragma once

#include "LadspaReverb.h"
#include "engine/Sorvane.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "offline-engine/StubProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Something that the comparison times: it takes stereo host blocks of input and makes output,
// as a host would have it do.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual void process (const float* const* input, int numSamples) = 0;
};

// Sets a parameter to a value in its own units, as a host or the editor would.
inline void setParameter (juce::AudioProcessorValueTreeState& state, const char* id, float value)
{
    auto* parameter = state.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The whole plug-in: the processor as the format wrappers drive it, with one algorithm, every
// other parameter at its default and the mix fully wet. The input is copied into the host's
// buffer, which the processor works on in place.
class PluginSubject final : public Subject
{
public:
    PluginSubject (int algorithm, double sampleRate, int blockSize) : buffer (2, blockSize)
    {
        setParameter (processor.getValueTreeState(), "algorithm", (float) algorithm);
        setParameter (processor.getValueTreeState(), "mix", 1.0f);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void process (const float* const* input, int numSamples) override
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input[channel], numSamples);

        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, numSamples);
        processor.processBlock (block, midi);
    }

private:
    SorvaneAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

// The engine alone, as the processor hands it its blocks, without the processor's own work.
class EngineSubject final : public Subject
{
public:
    EngineSubject (int algorithm, double sampleRate, int blockSize) : buffer (2, blockSize)
    {
        setParameter (*engine.handler->valueTreeState, "algorithm", (float) algorithm);
        setParameter (*engine.handler->valueTreeState, "mix", 1.0f);
        engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void process (const float* const* input, int numSamples) override
    {
        const juce::ScopedNoDenormals noDenormals;

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input[channel], numSamples);

        auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) numSamples);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // The engine's per-block parameter poll on its own, with no parameter changing.
    void pollParameters() { engine.handler->updateParameters(); }

private:
    StubProcessor stub;
    Sorvane<float> engine { stub };
    juce::AudioBuffer<float> buffer;
};

// The reference reverb, a LADSPA plug-in, with its own output buffers.
class ReferenceSubject final : public Subject
{
public:
    ReferenceSubject (std::unique_ptr<LadspaReverb> reverbToTime, int blockSize)
        : reverb (std::move (reverbToTime)), inputs (2, blockSize), outputs (2, blockSize)
    {
    }

    void process (const float* const* input, int numSamples) override
    {
        for (int channel = 0; channel < 2; ++channel)
            inputs.copyFrom (channel, 0, input[channel], numSamples);

        reverb->run (inputs.getArrayOfReadPointers(), outputs.getArrayOfWritePointers(), (unsigned long) numSamples);
    }

private:
    std::unique_ptr<LadspaReverb> reverb;
    juce::AudioBuffer<float> inputs, outputs;
};
