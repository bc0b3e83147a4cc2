#pragma once

#include "FilterFrequency.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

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
class TiltFilter
{
public:
    TiltFilter() = default;

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = spec.sampleRate;
        lowShelf.prepare (spec);
        highShelf.prepare (spec);
        setTilt (tilt);
    }

    // Writes the new coefficients into the shelves' shared sets, so every channel changes at
    // once, keeps its state, and nothing is allocated.
    void setTilt (float newTilt)
    {
        tilt = newTilt;
        tiltDb = 24.0f * tilt - 12.0f;

        if (sampleRate <= 0.0)
            return;

        const auto q = std::max (0.4f, std::abs (tiltDb) / 10.0f);
        const auto corner = limitBelowNyquist (frequency, sampleRate);
        *lowShelf.state = ArrayCoefficients::makeLowShelf (sampleRate, corner, q, juce::Decibels::decibelsToGain (-tiltDb / 2.0f));
        *highShelf.state = ArrayCoefficients::makeHighShelf (sampleRate, corner, q, juce::Decibels::decibelsToGain (tiltDb));
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context)
    {
        lowShelf.process (context);
        highShelf.process (context);
    }

    void reset()
    {
        lowShelf.reset();
        highShelf.reset();
    }

    float getTilt() const noexcept { return tilt; }
    float getTiltDb() const noexcept { return tiltDb; }

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;
    using Shelf = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, Coefficients>;

    // A flat second-order set: the filters keep their order, so a new set never reallocates their state.
    static Shelf makeFlatShelf() { return Shelf (new Coefficients (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f)); }

    double sampleRate = 0.0;
    const float frequency = 1000.0f;
    float tiltDb = 0.0f;
    float tilt = 0.5f;
    Shelf highShelf = makeFlatShelf();
    Shelf lowShelf = makeFlatShelf();
};
