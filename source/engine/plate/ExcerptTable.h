#pragma once

#include "engine/plate/PlateImpulse.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

// The excerpts of the plate's impulse response for every step of "size", made once, away from
// the audio thread. A size change hands the convolution a buffer that refers to one of them, so
// it neither allocates nor copies there; the convolution's loader thread copies the frames out.
// Nothing changes the excerpts after construction, and they must outlive that thread.
class ExcerptTable
{
public:
    // "size" moves in steps of 1 %, and so does the excerpt.
    static constexpr int numSteps = 100;

    explicit ExcerptTable (const juce::AudioBuffer<float>& response);

    // The step nearest to a size; sizes outside 0 to 1 take the nearer end, NaN the start.
    static int stepFor (float size) noexcept;

    ExcerptShape shapeAt (int step) const noexcept { return excerpts[(size_t) step].shape; }

    // A buffer over the excerpt's frames. Building or moving it allocates nothing.
    juce::AudioBuffer<float> referTo (int step) const noexcept;

    int getNumChannels() const noexcept { return storage.getNumChannels(); }

private:
    struct Excerpt
    {
        ExcerptShape shape;
        int start = 0; // first frame in the storage
    };

    std::vector<Excerpt> excerpts;
    juce::AudioBuffer<float> storage; // every excerpt, one after the other
};
