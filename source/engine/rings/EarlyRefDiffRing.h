#pragma once

#include "engine/rings/FeedbackDelayRing.h"

#include <algorithm>
#include <array>

template <typename SampleType, int lineCount>
class EarlyRefDiffRing;

// The early reflections of the ring algorithms: a short eight-line feedback ring of whole-sample
// lines. Its fade scales the line outputs themselves, so the reflections fall silent while a
// new size or diffuser length takes effect, and their feedback dies with them.
template <>
class EarlyRefDiffRing<float, 8> : public FeedbackDelayRing<EarlyRefDiffRing<float, 8>>
{
public:
    explicit EarlyRefDiffRing (size_t blockSizeToUse) : FeedbackDelayRing (blockSizeToUse, 100.0f) {}

    void prepare (const juce::dsp::ProcessSpec& spec) { prepareRing (spec, 0.08); }

    // Sizes the lines for base lengths up to m samples. Allocates.
    void allocateDelayLines (float m)
    {
        int longest = 0;
        for (int i = 0; i < numLines; ++i)
            longest = std::max (longest, (int) lengthFunction (m + 1.0f, i));

        lines.setLongestDelay (longest + 1);
    }

    // Sets every line to its length for base length x samples, at once.
    void setSize (float x) noexcept
    {
        appliedSize = x;

        for (int i = 0; i < numLines; ++i)
            delays[(size_t) i] = wholeDelayFor (lengthFunction (x, i));

        shortest = *std::min_element (delays.begin(), delays.end());
    }

private:
    friend class FeedbackDelayRing<EarlyRefDiffRing<float, 8>>;

    int shortestDelay() const noexcept { return shortest; }
    int planSteadyChunk (int maxCount) const noexcept { return std::min (maxCount, std::max (shortest, 1)); }
    void applyPendingSize() noexcept { setSize (pendingSize); }
    void scheduleSample (int) noexcept {}

    template <typename Path>
    SORVANE_ALWAYS_INLINE void readLines (int count) noexcept
    {
        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            auto* output = lineOutputs[i];
            lines.read ((int) i, delays[i], output, count);

            if (! fadeIsOpen)
                for (size_t n = 0; n < (size_t) count; ++n)
                    output[n] *= fadeGains[n];
        }
    }

    SORVANE_ALWAYS_INLINE void computeFeedback (const Inputs&, int, int count) noexcept
    {
        const auto gain = feedbackGain;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            auto* out = chunkFeedback (i);
            const auto* ringOutput = lanes[i].data();

            for (size_t n = 0; n < (size_t) count; ++n)
                out[n] = ringOutput[n] * gain;
        }
    }

    std::array<int, numLines> delays {};
    int shortest = 0;
};
