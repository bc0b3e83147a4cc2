#pragma once

#include "PlateImpulse.h"

#include <juce_dsp/juce_dsp.h>

// Convolves up to two channels with an excerpt of the plate's impulse response. The framework's
// convolution resamples the excerpt from its source rate to the rate it runs at and prepares
// each new excerpt on the engine's message-queue thread, convolving with the previous one until
// the new one is ready and then crossfading. It is always handed blocks of one fixed size, so
// it is prepared for exactly that size.
class ExcerptConvolution
{
public:
    // Added delay in samples; it lets the convolution work on longer blocks.
    static constexpr int latency = 256;

    // The queue and the response must outlive this object.
    ExcerptConvolution (juce::dsp::ConvolutionMessageQueue& queue, const juce::AudioBuffer<float>& responseToUse)
        : response (responseToUse),
          convolution (juce::dsp::Convolution::Latency { latency }, queue)
    {
    }

    // Prepares for blocks of spec.maximumBlockSize samples, each of them exactly that long, and
    // puts the excerpt of the shape in force at once. Allocates.
    void prepare (const juce::dsp::ProcessSpec& spec, ExcerptShape shape)
    {
        const auto isStereo = spec.numChannels > 1;

        if (shape != loadedShape || isStereo != loadedStereo)
        {
            loadedStereo = isStereo;
            load (shape);
        }

        convolution.prepare (spec);
    }

    // Swaps in the excerpt of the shape unless it is the one already loaded. Allocates the
    // excerpt; the heavy work happens on the queue's thread.
    void setShape (ExcerptShape shape)
    {
        if (shape != loadedShape)
            load (shape);
    }

    void process (juce::dsp::AudioBlock<float>& block) noexcept
    {
        convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    void reset() noexcept { convolution.reset(); }

    ExcerptShape getLoadedShape() const noexcept { return loadedShape; }

    // How many excerpts have been handed to the convolution.
    int getLoadCount() const noexcept { return loadCount; }

private:
    void load (ExcerptShape shape)
    {
        using Convolution = juce::dsp::Convolution;
        convolution.loadImpulseResponse (makeExcerpt (response, shape.frames),
                                         (double) shape.sourceRate,
                                         loadedStereo ? Convolution::Stereo::yes : Convolution::Stereo::no,
                                         Convolution::Trim::yes,
                                         Convolution::Normalise::yes);
        loadedShape = shape;
        ++loadCount;
    }

    const juce::AudioBuffer<float>& response;
    juce::dsp::Convolution convolution;
    ExcerptShape loadedShape;
    bool loadedStereo = false;
    int loadCount = 0;
};
