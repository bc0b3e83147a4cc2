#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The delay lines of a ring, stored side by side as circular histories that advance together.
// A ring moves a short block through all of its lines at once: it reads each line's block of
// outputs, computes the block's new inputs and writes them. Each lane is contiguous in time, so
// reads, writes and the work between them run as plain loops over samples that the compiler
// vectorises, and wrapping costs one mask per block instead of a modulo per sample.
//
// Times are given relative to the current position, the time of the next sample to be written:
// a line that delays by d reads, for the n-th sample of a block, the sample written at n - d.
// This equals pushing first and reading second, as long as the block is no longer than d.
template <int numLanes>
class DelayLaneBank
{
public:
    // The longest block that one read or write moves.
    static constexpr int maximumBlock = 32;

    DelayLaneBank() { setLongestDelay (1); }

    // Sizes every lane for delays of up to longestDelay samples and clears it. Allocates.
    void setLongestDelay (int longestDelay)
    {
        longest = std::max (longestDelay, 1);
        laneLength = juce::nextPowerOfTwo (longest + maximumBlock + 1);
        mask = laneLength - 1;
        laneStride = laneLength + lanePadding;
        samples.assign ((size_t) (numLanes * laneStride), 0.0f);
        position = 0;
    }

    int getLongestDelay() const noexcept { return longest; }

    void clear() noexcept { std::fill (samples.begin(), samples.end(), 0.0f); }

    // destination[n] := the sample written delay samples before position + n.
    void read (int lane, int delay, float* destination, int count) const noexcept
    {
        const auto* history = laneStart (lane);
        const auto first = (position - delay) & mask;

        if (first + count <= laneLength)
            return copy (history + first, destination, count);

        const auto beforeWrap = laneLength - first;
        copy (history + first, destination, beforeWrap);
        copy (history, destination + beforeWrap, count - beforeWrap);
    }

    // Where read() would copy from when the count samples lie in one piece of the lane; null
    // when they wrap.
    const float* contiguousReadSpan (int lane, int delay, int count) const noexcept
    {
        const auto first = (position - delay) & mask;
        return first + count <= laneLength ? laneStart (lane) + first : nullptr;
    }

    // The sample written at position + offset (offset is negative for the past).
    float at (int lane, int offset) const noexcept { return laneStart (lane)[(position + offset) & mask]; }

    // Writes count samples from position on; advance() then moves past them.
    void write (int lane, const float* source, int count) noexcept
    {
        auto* history = laneStart (lane);

        if (position + count <= laneLength)
            return copy (source, history + position, count);

        const auto beforeWrap = laneLength - position;
        copy (source, history + position, beforeWrap);
        copy (source + beforeWrap, history, count - beforeWrap);
    }

    // Copies between the lanes and a ring's work arrays, which never overlap. A full block is
    // copied with a fixed size, which compiles to a few vector moves instead of a call.
    static void copy (const float* source, float* destination, int count) noexcept
    {
        if (count == maximumBlock)
        {
            std::memcpy (destination, source, sizeof (float) * (size_t) maximumBlock);
            return;
        }

        for (int n = 0; n < count; ++n)
            destination[n] = source[n];
    }

    // Where the next count samples of a lane go when they lie in one piece, so that a ring can
    // compute them in place; null when they wrap (write() then takes them).
    float* contiguousWriteSpan (int lane, int count) noexcept
    {
        return position + count <= laneLength ? laneStart (lane) + position : nullptr;
    }

    void advance (int count) noexcept { position = (position + count) & mask; }

private:
    float* laneStart (int lane) noexcept { return samples.data() + lane * laneStride; }
    const float* laneStart (int lane) const noexcept { return samples.data() + lane * laneStride; }

    // Lanes a power of two apart would put the same position of every lane into the same set of
    // the processor's caches, where the lanes, all read and written at once, would evict one
    // another. A cache line between them spreads them over the sets.
    static constexpr int lanePadding = 16;

    std::vector<float> samples;
    int longest = 0;
    int laneLength = 0;
    int laneStride = 0;
    int mask = 0;
    int position = 0;
};
