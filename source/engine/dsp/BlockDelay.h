#pragma once

#include "engine/dsp/DelayLaneBank.h"

#include <algorithm>

// Delays one channel by a whole number of samples, a block at a time: each block is copied into
// the line and the delayed block copied out, with no work from sample to sample.
class BlockDelay
{
public:
    // Allocates.
    void prepare (int delaySamples)
    {
        delay = std::max (delaySamples, 0);
        line.setLongestDelay (delay);
    }

    void process (float* samples, int numSamples) noexcept
    {
        for (int start = 0; start < numSamples;)
        {
            // Written before it is read, so that a delay shorter than the piece takes its
            // samples from the piece itself.
            const auto count = std::min (numSamples - start, Line::maximumBlock);
            line.write (0, samples + start, count);
            line.read (0, delay, samples + start, count);
            line.advance (count);
            start += count;
        }
    }

    void clear() noexcept { line.clear(); }

private:
    using Line = DelayLaneBank<1>;

    Line line;
    int delay = 0;
};
