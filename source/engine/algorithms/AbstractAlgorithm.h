#pragma once

#include "engine/parameters/SorvaneParameterHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cstddef>
#include <memory>

// The interface through which the engine drives a reverb algorithm: the engine prepares it,
// hands it every complete block of its queue and resets it.
//
// maxChannels is the most channels the engine passes (one or two); earlyLines and tailLines are
// the line counts of the algorithm's early-reflection and tail rings. The work buffers carry the
// rings' lines between an algorithm's stages, one channel per line. They belong to the engine,
// which hands the same buffers to every algorithm it builds, so a switch allocates none.
template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class AbstractAlgorithm
{
public:
    static constexpr int numWorkChannels = std::max (earlyLines, tailLines);
    using WorkBuffers = juce::AudioBuffer<SampleType>;

    static WorkBuffers makeWorkBuffers (size_t blockSize)
    {
        return WorkBuffers (numWorkChannels, (int) blockSize);
    }

    // The buffers must outlive the algorithm; they start silent for each new algorithm.
    AbstractAlgorithm (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
                       size_t blockSizeToUse,
                       WorkBuffers& workBuffersToUse)
        : handler (std::move (handlerToShare)),
          blockSize (blockSizeToUse),
          workBuffers (workBuffersToUse),
          workBlock (juce::dsp::AudioBlock<SampleType> (workBuffers).getSubBlock (0, blockSize))
    {
        jassert (workBuffers.getNumChannels() == numWorkChannels);
        jassert ((size_t) workBuffers.getNumSamples() >= blockSize);
        workBuffers.clear();
    }

    virtual ~AbstractAlgorithm() = default;

    // Sizes the algorithm for the ProcessSpec's sample rate and registers its parameter callbacks.
    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;

    // Replaces one block of blockSize samples (one or two channels) with the wet signal.
    virtual void process (juce::dsp::AudioBlock<SampleType>& block) = 0;

    // Clears the signal state and keeps the settings.
    virtual void reset() = 0;

protected:
    std::shared_ptr<SorvaneParameterHandler> handler;
    const size_t blockSize;
    WorkBuffers& workBuffers;
    juce::dsp::AudioBlock<SampleType> workBlock;

    // The "decay" value after the algorithm's skew, written by its decay callback.
    SampleType shapedDecay = 0;
    SampleType outputLevel = SampleType (0.9);
    float sampleRate = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE (AbstractAlgorithm)
};
