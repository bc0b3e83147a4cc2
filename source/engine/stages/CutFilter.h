#pragma once

#include "engine/dsp/FilterFrequency.h"
#include "engine/dsp/IirSection.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

// A first-order low-pass or high-pass for one channel (Value float) or both (StereoSample). A new
// frequency is computed into the existing coefficients, so changing it on the audio thread
// allocates nothing.
template <typename Value>
class BasicCutFilter
{
public:
    enum class Kind
    {
        lowPass,
        highPass
    };

    explicit BasicCutFilter (Kind kindToUse) : kind (kindToUse) {}

    // Recomputes the coefficients for the new sample rate and clears the state.
    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        section.reset();
        setFrequency (frequency);
    }

    // Whole hertz, limited below Nyquist.
    void setFrequency (float hertz)
    {
        frequency = std::trunc (hertz);

        if (sampleRate <= 0.0)
            return;

        using Coefficients = juce::dsp::IIR::ArrayCoefficients<float>;
        const auto limited = limitBelowNyquist (frequency, sampleRate);
        section.setCoefficients (kind == Kind::lowPass ? Coefficients::makeFirstOrderLowPass (sampleRate, limited)
                                                       : Coefficients::makeFirstOrderHighPass (sampleRate, limited));
    }

    // With `remember`, the sample is one that a new frequency takes over from (IirSection).
    template <bool remember = true>
    Value processSample (Value sample) noexcept { return section.template processSample<remember> (sample); }

   #if SORVANE_HAS_AVX2_PATH
    template <bool remember = true>
    SORVANE_AVX2_INLINE Value processSampleFused (Value sample) noexcept { return section.template processSampleFused<remember> (sample); }
   #endif
    void reset() noexcept { section.reset(); }

private:
    Kind kind;
    double sampleRate = 0.0;
    float frequency = 1000.0f;
    IirSection<1, Value> section;
};

using CutFilter = BasicCutFilter<float>;
