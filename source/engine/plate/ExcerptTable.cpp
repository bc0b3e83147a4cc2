/*
 * Builds numSteps + 1 excerpts, one for each step from 0 to 100. They are stored end to end in one
 * buffer, each starting at the running total of the frames before it, so referTo can point into
 * storage without copying.
 */
#include "engine/plate/ExcerptTable.h"

#include <algorithm>
#include <cmath>

ExcerptTable::ExcerptTable (const juce::AudioBuffer<float>& response)
{
    int totalFrames = 0;

    // The <= gives 101 entries, so size 1 has its own excerpt.
    for (int step = 0; step <= numSteps; ++step)
    {
        const auto shape = ExcerptShape::forSize ((float) step / (float) numSteps);
        excerpts.push_back ({ shape, totalFrames });
        totalFrames += shape.frames;
    }

    // At least one channel, so a response without channels still gives a silent table.
    const auto numChannels = std::max (response.getNumChannels(), 1);
    storage.setSize (numChannels, totalFrames);
    storage.clear();

    for (const auto& excerpt : excerpts)
    {
        const auto frames = makeExcerpt (response, excerpt.shape.frames);

        for (int channel = 0; channel < numChannels; ++channel)
            storage.copyFrom (channel, excerpt.start, frames, channel, 0, excerpt.shape.frames);
    }
}

int ExcerptTable::stepFor (float size) noexcept
{
    // NaN fails the comparison and becomes 0.
    size = size > 0.0f ? std::min (size, 1.0f) : 0.0f;
    // A size of 0.257 gives 25.7, which rounds to step 26.
    return (int) std::lround (size * (float) numSteps);
}

juce::AudioBuffer<float> ExcerptTable::referTo (int step) const noexcept
{
    const auto& excerpt = excerpts[(size_t) step];
    std::array<float*, 2> channels {};

    // The convolution takes a writable buffer but only reads from it.
    for (int channel = 0; channel < std::min (getNumChannels(), 2); ++channel)
        channels[(size_t) channel] = const_cast<float*> (storage.getReadPointer (channel, excerpt.start));

    // The buffer points into the storage, with at most two channels.
    return juce::AudioBuffer<float> (channels.data(), std::min (getNumChannels(), 2), excerpt.shape.frames);
}
