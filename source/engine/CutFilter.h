#pragma once

#include "FilterFrequency.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

// A first-order low-pass or high-pass whose channels share one coefficient set. A new frequency
// is computed into that set, so changing it on the audio thread allocates nothing.
class CutFilter
{
public:
    enum class Kind
    {
        lowPass,
        highPass
    };

    explicit CutFilter (Kind kindToUse) : kind (kindToUse) {}

    // Recomputes the coefficients for the new sample rate.
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = spec.sampleRate;
        filter.prepare (spec);
        setFrequency (frequency);
    }

    // Whole hertz, limited below Nyquist.
    void setFrequency (float hertz)
    {
        frequency = std::trunc (hertz);

        if (sampleRate <= 0.0)
            return;

        const auto limited = limitBelowNyquist (frequency, sampleRate);
        *filter.state = kind == Kind::lowPass ? ArrayCoefficients::makeFirstOrderLowPass (sampleRate, limited)
                                              : ArrayCoefficients::makeFirstOrderHighPass (sampleRate, limited);
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) { filter.process (context); }
    void reset() { filter.reset(); }

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

    const Kind kind;
    double sampleRate = 0.0;
    float frequency = 1000.0f;

    // Starts as a first-order pass-through; the order never changes, so the filters' state is
    // never reallocated.
    juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, Coefficients> filter { new Coefficients (1.0f, 0.0f, 1.0f, 0.0f) };
};
