#pragma once

#include "engine/plate/ExcerptLoader.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

// Convolves up to two channels with the excerpt of the plate's impulse response for a "size",
// resampled from the excerpt's source rate to the rate it runs at. A new size's excerpt is made
// by the loader, away from the audio thread, while the previous one plays on; once it is there,
// the output crossfades to it over 50 ms, and the previous one goes back to the loader to be
// freed. However fast "size" moves, and however far behind the loader falls, the audio thread
// neither allocates, frees nor waits: it plays what it has, and the last size asked for comes
// in the end. Blocks hold at most the prepared block size.
class ExcerptConvolution
{
public:
    // Added delay in samples; the convolution works on blocks of this length.
    static constexpr int latency = ExcerptLoader::latency;

    // The loader must outlive this object.
    explicit ExcerptConvolution (ExcerptLoader& loaderToUse) : loader (loaderToUse) {}
    ~ExcerptConvolution();

    ExcerptConvolution (const ExcerptConvolution&) = delete;
    ExcerptConvolution& operator= (const ExcerptConvolution&) = delete;

    // Prepares for blocks of spec.maximumBlockSize samples and puts the excerpt of the size in
    // force at once. Allocates.
    void prepare (const juce::dsp::ProcessSpec& spec, float size);

    // Asks for the excerpt of the size. Neither allocates nor waits.
    void setSize (float size) noexcept;

    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    // Clears the signal.
    void reset() noexcept;

    ExcerptShape getLoadedShape() const noexcept;

    // How many excerpts have been put into play, counting those of prepare.
    int getLoadCount() const noexcept { return loadCount; }

private:
    void closeExchange() noexcept;
    void takeMadeExcerpt() noexcept;
    void crossfade (juce::dsp::AudioBlock<float>& block) noexcept;
    void handBackFinished() noexcept;

    ExcerptLoader& loader;
    std::shared_ptr<ExcerptExchange> exchange;
    std::unique_ptr<LoadedExcerpt> playing, fadingOut, finished;
    juce::AudioBuffer<float> fadingOutput; // what fadingOut makes of each block
    int fadeLength = 1;
    int fadePosition = 0;
    int loadCount = 0;
};
