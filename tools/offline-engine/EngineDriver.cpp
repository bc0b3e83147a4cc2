/*
 * Drives an audio engine outside a host, for offline tools. set takes a parameter value in its own
 * units and pushes the normalised value through the parameter with host notification. setRaw
 * instead writes the atomic value directly. prepare must come before run or settle, because settle
 * takes its length from the stored sample rate. run cuts a buffer into consecutive blocks, cycling
 * through the given block sizes.
 */
#include "offline-engine/EngineDriver.h"

#include <algorithm>

EngineDriver::EngineDriver (AlgorithmFactory factory) : engine (processor, factory) {}

void EngineDriver::set (const std::string& id, float value)
{
    auto* parameter = engine.handler->valueTreeState->getParameter (id);
    jassert (parameter != nullptr);
    // convertTo0to1 maps a value in the parameter's own range, such as 22000 Hz for highCut, to
    // the normalised value that setValueNotifyingHost expects.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void EngineDriver::set (const Settings& settings)
{
    for (const auto& [id, value] : settings)
        set (id, value);
}

void EngineDriver::choose (AlgorithmId algorithm)
{
    // The algorithm parameter is set by its number, as a plain value.
    set ("algorithm", (float) numberOf (algorithm));
}

void EngineDriver::setRaw (const std::string& id, float value)
{
    // Writes the atomic value directly, with no range conversion and no host notification.
    engine.handler->valueTreeState->getRawParameterValue (id)->store (value);
}

void EngineDriver::setToEnd (const std::string& id, bool end)
{
    const auto range = rangeOf (id);
    set (id, end ? range.end : range.start);
}

juce::NormalisableRange<float> EngineDriver::rangeOf (const std::string& id) const
{
    return engine.handler->valueTreeState->getParameterRange (id);
}

void EngineDriver::setNeutral (float predelayMs)
{
    // Sets full mix, tilt 0.5, the cut filters at 22000 Hz and 20 Hz, and the given predelay.
    set ({ { "mix", 1.0f }, { "tilt", 0.5f }, { "highCut", 22000.0f }, { "lowCut", 20.0f }, { "predelayMs", predelayMs } });

    // Without its parameter the compressor never ducks.
    if constexpr (EditionConfig::hasDucking)
        set ("duckingAmount", 1.0f);
}

void EngineDriver::prepare (double rate, int maximumBlock, int channels)
{
    sampleRate = rate;
    engine.prepare ({ rate, (juce::uint32) maximumBlock, (juce::uint32) channels });
}

void EngineDriver::run (juce::AudioBuffer<float>& buffer, int blockSize)
{
    run (buffer, std::vector<int> { blockSize });
}

void EngineDriver::run (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes)
{
    juce::dsp::AudioBlock<float> whole (buffer);
    size_t next = 0;

    for (int start = 0; start < buffer.getNumSamples();)
    {
        // Sizes repeat in turn and the last block is cut short. For example, sizes {64, 100} over
        // 300 samples give blocks of 64, 100, 64 and 72.
        const auto size = std::min (blockSizes[next++ % blockSizes.size()], buffer.getNumSamples() - start);
        auto block = whole.getSubBlock ((size_t) start, (size_t) size);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        start += size;
    }
}

void EngineDriver::settle (int channels, int blockSize)
{
    // One second of silence, since the length is the sample rate stored by prepare.
    juce::AudioBuffer<float> silence (channels, (int) sampleRate);
    silence.clear();
    run (silence, blockSize);
}
