/*
 * Drives the engine for tests the way the plug-in would. Parameters are set by plain values that
 * each parameter's range converts to the normalised value a host sends, and audio is processed in
 * place by cutting a buffer into host-sized sub-blocks. prepare must run before run, since it
 * gives the engine its rate, maximum block and channel count.
 */
#include "EngineDriver.h"

#include <algorithm>

void EngineDriver::set (const std::string& id, float value)
{
    auto* parameter = engine.handler->valueTreeState->getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::NormalisableRange<float> EngineDriver::rangeOf (const std::string& id) const
{
    return engine.handler->valueTreeState->getParameterRange (id);
}

void EngineDriver::prepare (double rate, int maximumBlock, int channels)
{
    engine.prepare ({ rate, (juce::uint32) maximumBlock, (juce::uint32) channels });
}

void EngineDriver::run (juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    // The last block is shorter when the length is not a multiple of blockSize: 1000 samples in
    // blocks of 512 run as 512 and then 488.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        auto block = whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start));
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float peak)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, peak * (random.nextFloat() * 2.0f - 1.0f));
}
