#pragma once

#include "CutFilter.h"
#include "DuckingCompressor.h"
#include "TiltFilter.h"

#include <cstddef>

// The stages that shape one channel's wet signal after the algorithm: the tilt, the high cut,
// the low cut and the ducking keyed by the dry signal.
struct WetStages
{
    // Sums of one block for the meter readings: squares of the dry and of the filtered wet
    // signal, and the ducking gains.
    struct Sums
    {
        float dry = 0.0f, wet = 0.0f, gain = 0.0f;
    };

    void prepare (double sampleRate)
    {
        tilt.prepare (sampleRate);
        highCut.prepare (sampleRate);
        lowCut.prepare (sampleRate);
        ducking.prepare (sampleRate);
    }

    void reset() noexcept
    {
        tilt.reset();
        highCut.reset();
        lowCut.reset();
        ducking.reset();
    }

    // Runs one block in place, in a single pass.
    Sums process (float* wet, const float* dry, size_t numSamples) noexcept
    {
        // The pass works on a local copy, which the compiler can keep in registers because no
        // sample pointer can alias it.
        auto stages = *this;
        Sums sums;

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto filtered = stages.lowCut.processSample (stages.highCut.processSample (stages.tilt.processSample (wet[i])));
            const auto gain = stages.ducking.gainFor (dry[i]);
            sums.dry += dry[i] * dry[i];
            sums.wet += filtered * filtered;
            sums.gain += gain;
            wet[i] = filtered * gain;
        }

        *this = stages;
        return sums;
    }

    TiltFilter tilt;
    CutFilter highCut { CutFilter::Kind::lowPass };
    CutFilter lowCut { CutFilter::Kind::highPass };
    DuckingCompressor ducking;
};
