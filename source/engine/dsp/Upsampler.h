#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cstddef>
#include <memory>

// Doubles the sample rate of up to two channels with the framework's best half-band polyphase
// IIR interpolator, which keeps the images of the half-rate signal far below it.
class Upsampler
{
public:
    // Builds the interpolator for blocks of halfRateBlockSize samples in. Allocates.
    void prepare (size_t numChannels, size_t halfRateBlockSize)
    {
        oversampling = std::make_unique<juce::dsp::Oversampling<float>> (numChannels,
                                                                        1,
                                                                        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                                        true,
                                                                        false);
        oversampling->initProcessing (halfRateBlockSize);
    }

    // Upsamples the first half of each of the block's channels over the whole block.
    void process (juce::dsp::AudioBlock<float>& block) noexcept
    {
        const auto halfRate = block.getSubBlock (0, block.getNumSamples() / 2);
        block.copyFrom (oversampling->processSamplesUp (halfRate));
    }

    void reset() noexcept
    {
        if (oversampling != nullptr)
            oversampling->reset();
    }

private:
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampling;
};
