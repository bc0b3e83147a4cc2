#pragma once

#include "ExcerptTable.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

// Convolves up to two channels with the excerpt of the plate's impulse response for a "size".
// The framework's convolution resamples the excerpt from its source rate to the rate it runs at
// and prepares each new excerpt on the engine's loader thread, convolving with the previous one
// until the new one is ready and then crossfading. It is always handed blocks of one fixed size,
// so it is prepared for exactly that size.
class ExcerptConvolution
{
public:
    // Added delay in samples; it lets the convolution work on longer blocks.
    static constexpr int latency = 256;

    // The queue and the table must outlive this object.
    ExcerptConvolution (juce::dsp::ConvolutionMessageQueue& queue, const ExcerptTable& excerptsToUse)
        : excerpts (excerptsToUse),
          convolution (juce::dsp::Convolution::Latency { latency }, queue)
    {
    }

    // Prepares for blocks of spec.maximumBlockSize samples, each of them exactly that long, and
    // puts the excerpt of the size in force at once. Allocates.
    void prepare (const juce::dsp::ProcessSpec& spec, float size)
    {
        const auto isStereo = spec.numChannels > 1;
        wantedStep = ExcerptTable::stepFor (size);

        if (wantedStep != loadedStep || isStereo != loadedStereo)
        {
            loadedStereo = isStereo;
            load (wantedStep);
        }

        convolution.prepare (spec);

        // The framework crossfades over 50 ms from one excerpt to the next and takes no newer one
        // meanwhile; a size that moves faster would only have excerpts made and thrown away.
        loadInterval = (int) (spec.sampleRate * 0.05);
        samplesSinceLoad = loadInterval;
    }

    // Asks for the excerpt of the size. It is loaded when it is not the one loaded already,
    // and not sooner than one crossfade after the last load. Neither allocates nor waits.
    void setSize (float size) noexcept { wantedStep = ExcerptTable::stepFor (size); }

    void process (juce::dsp::AudioBlock<float>& block) noexcept
    {
        samplesSinceLoad = std::min (samplesSinceLoad + (int) block.getNumSamples(), loadInterval);

        if (wantedStep != loadedStep && samplesSinceLoad >= loadInterval)
            load (wantedStep);

        convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    void reset() noexcept { convolution.reset(); }

    ExcerptShape getLoadedShape() const noexcept { return excerpts.shapeAt (loadedStep); }

    // How many excerpts have been handed to the convolution.
    int getLoadCount() const noexcept { return loadCount; }

private:
    void load (int step) noexcept
    {
        using Convolution = juce::dsp::Convolution;
        convolution.loadImpulseResponse (excerpts.referTo (step),
                                         (double) excerpts.shapeAt (step).sourceRate,
                                         loadedStereo ? Convolution::Stereo::yes : Convolution::Stereo::no,
                                         Convolution::Trim::yes,
                                         Convolution::Normalise::yes);
        loadedStep = step;
        samplesSinceLoad = 0;
        ++loadCount;
    }

    const ExcerptTable& excerpts;
    juce::dsp::Convolution convolution;
    int wantedStep = -1;
    int loadedStep = -1;
    bool loadedStereo = false;
    int loadInterval = 0;
    int samplesSinceLoad = 0;
    int loadCount = 0;
};
