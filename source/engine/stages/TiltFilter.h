#pragma once

#include "engine/dsp/FilterFrequency.h"
#include "engine/dsp/IirSection.h"
#include "engine/dsp/InstructionSet.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

// The skew k that bends a 0-to-1 tilt control so that its centre, 0.5, gives an algorithm's own
// default tilt: 0.5^(1/k) = centre. A centre outside (0, 1) leaves the control unbent.
inline float tiltSkewFor (float centre) noexcept
{
    return centre > 0.0f && centre < 1.0f ? std::log10 (0.5f) / std::log10 (centre) : 1.0f;
}

// The tilt for a control value, control^(1/skew); the ends 0 and 1 stay where they are.
inline float shapeTilt (float control, float skew) noexcept
{
    control = std::clamp (control, 0.0f, 1.0f);
    return control > 0.0f ? std::pow (10.0f, std::log10 (control) / skew) : 0.0f;
}

// Tilts the spectrum around 1000 Hz with a low and a high shelf driven by one value from 0 to 1:
// 0.5 is flat, 1 raises the highs by 12 dB and lowers the lows by 6 dB, 0 does the opposite.
// One channel (Value float) or both (StereoSample).
template <typename Value>
class BasicTiltFilter
{
public:
    // Recomputes the shelves for the new sample rate and clears their state.
    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        reset();
        setTilt (tilt);
    }

    // Computes the new coefficients into the shelves, so nothing is allocated and the state stays.
    void setTilt (float newTilt)
    {
        tilt = newTilt;
        tiltDb = 24.0f * tilt - 12.0f;

        if (sampleRate <= 0.0)
            return;

        using Coefficients = juce::dsp::IIR::ArrayCoefficients<float>;
        const auto q = std::max (0.4f, std::abs (tiltDb) / 10.0f);
        const auto corner = limitBelowNyquist (frequency, sampleRate);
        lowShelf.setCoefficients (Coefficients::makeLowShelf (sampleRate, corner, q, juce::Decibels::decibelsToGain (-tiltDb / 2.0f)));
        highShelf.setCoefficients (Coefficients::makeHighShelf (sampleRate, corner, q, juce::Decibels::decibelsToGain (tiltDb)));
    }

    // The low shelf, then the high shelf. With `remember`, the sample is one that a new tilt
    // takes over from (IirSection).
    template <bool remember = true>
    Value processSample (Value sample) noexcept
    {
        return highShelf.template processSample<remember> (lowShelf.template processSample<remember> (sample));
    }

   #if SORVANE_HAS_AVX2_PATH
    template <bool remember = true>
    SORVANE_AVX2_INLINE Value processSampleFused (Value sample) noexcept
    {
        return highShelf.template processSampleFused<remember> (lowShelf.template processSampleFused<remember> (sample));
    }
   #endif

    // The same for a block of stereo samples: get (i) gives input i and put (i, tilted) takes
    // output i, in order. Inside the block both shelves run in one register, the high shelf one
    // sample behind the low shelf, so that a sample costs one shelf's instructions. The last two
    // samples, which a new tilt takes over from, run one at a time.
    template <typename Get, typename Put>
    void processBlock (size_t numSamples, Get&& get, Put&& put) noexcept
    {
        static_assert (std::is_same_v<Value, StereoSample>);

        const auto paired = samplesBeforeTheRemembered (numSamples);

        if (paired > 0)
        {
            auto low = lowShelf.template processSample<false> (get (0));
            auto shelves = IirSection<2, Value>::pairUp (lowShelf, highShelf);

            for (size_t i = 1; i < paired; ++i)
            {
                // In: low shelf input i, high shelf input i - 1; out: their outputs.
                low = shelves.template processSample<false> (pairUp (get (i), low));
                put (i - 1, upperPair (low));
            }

            shelves.splitState (lowShelf, highShelf);
            put (paired - 1, highShelf.template processSample<false> (pairUp (low, Value {})));
        }

        for (auto i = paired; i < numSamples; ++i)
            put (i, processSample (get (i)));
    }

   #if SORVANE_HAS_AVX2_PATH
    // The same with the shelves' recursions fused (IirSection::processSampleFused), for the AVX2
    // form of the wet pass; get and put must be AVX2 functions too. Written out again rather than
    // shared with processBlock: the compilers inline an AVX2 helper only into AVX2 code, and a
    // loop shared with the baseline form is compiled for the baseline.
    template <typename Get, typename Put>
    SORVANE_AVX2_INLINE void processBlockFused (size_t numSamples, Get&& get, Put&& put) noexcept
    {
        const auto paired = samplesBeforeTheRemembered (numSamples);

        if (paired > 0)
        {
            auto low = lowShelf.template processSampleFused<false> (get (0));
            auto shelves = IirSection<2, Value>::pairUp (lowShelf, highShelf);

            for (size_t i = 1; i < paired; ++i)
            {
                low = shelves.template processSampleFused<false> (pairUp (get (i), low));
                put (i - 1, upperPair (low));
            }

            shelves.splitState (lowShelf, highShelf);
            put (paired - 1, highShelf.template processSampleFused<false> (pairUp (low, Value {})));
        }

        for (auto i = paired; i < numSamples; ++i)
            put (i, processSampleFused (get (i)));
    }
   #endif

    void reset() noexcept
    {
        lowShelf.reset();
        highShelf.reset();
    }

    float getTilt() const noexcept { return tilt; }
    float getTiltDb() const noexcept { return tiltDb; }

private:
    double sampleRate = 0.0;
    static constexpr float frequency = 1000.0f;
    float tiltDb = 0.0f;
    float tilt = 0.5f;
    IirSection<2, Value> highShelf;
    IirSection<2, Value> lowShelf;
};

using TiltFilter = BasicTiltFilter<float>;
