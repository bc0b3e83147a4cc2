#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstddef>

// Waveform tags of TrigonometricLfo.
namespace TrigonometricFunctionTypes
{
struct sine
{
    template <typename SampleType>
    static SampleType evaluate (SampleType x) noexcept { return std::sin (x); }
};

struct cosine
{
    template <typename SampleType>
    static SampleType evaluate (SampleType x) noexcept { return std::cos (x); }
};
} // namespace TrigonometricFunctionTypes

// A table-driven sine or cosine LFO that sweeps a modulated delay. The oscillator is evaluated
// only once every updateInterval samples and its output is held in between, so it runs at a
// fraction of the sample rate; its rate in Hz is still the true rate.
//
// Each evaluation is the step of JUCE's juce::dsp::Oscillator with a lookup table of the
// waveform, at the reduced rate and with its frequency set without a glide: the same phase
// increment, the same wrapped phase and the same table of the same points, read the same way,
// so the values are exactly the oscillator's. The LFO takes the step itself because the
// oscillator reaches its table through a std::function and works out the increment, a
// division, at every step; here the table is read directly and the increment is worked out
// when the rate changes.
//
// The owner writes the settings (frequency, amplitude, phaseOffset, updateInterval, tableSize)
// before prepare() and initialize(), which allocate and so run only in prepare.
template <typename SampleType, typename Function>
class TrigonometricLfo
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        countdown = updateInterval;
        evaluationRate = static_cast<SampleType> (spec.sampleRate / updateInterval);
        phase.reset();
        setFrequency (frequency);
    }

    // Builds the waveform table over [-pi, pi]; reads phaseOffset now.
    void initialize()
    {
        const auto offset = phaseOffset;
        waveform.initialise ([offset] (SampleType x) { return Function::evaluate (x + offset); }, -pi, pi, tableSize);
    }

    // Applies the new rate from the next evaluation on, without a glide.
    void setFrequency (SampleType newFrequency) noexcept
    {
        frequency = newFrequency;
        increment = juce::MathConstants<SampleType>::twoPi * newFrequency / evaluationRate;
    }

    void advance() noexcept
    {
        if (--countdown > 0)
            return;

        countdown = updateInterval;
        value = nextOscillatorSample() * amplitude * SampleType (0.5);
    }

    SampleType value = 0;            // held output, within +-amplitude / 2
    SampleType frequency = 3;        // Hz
    SampleType amplitude = 2;        // peak to peak, in samples of delay
    SampleType phaseOffset = 0;      // radians, added inside the waveform
    int updateInterval = 1;          // samples between two evaluations
    size_t tableSize = 128;          // points of the waveform table
    int countdown = updateInterval;  // samples left until the next evaluation

private:
    static constexpr SampleType pi = juce::MathConstants<SampleType>::pi;

    // The oscillator's output for an input of 0: the waveform at the phase before the step,
    // shifted by -pi, and then the step.
    SampleType nextOscillatorSample() noexcept
    {
        return SampleType (0) + waveform.processSample (phase.advance (increment) - pi);
    }

    SampleType evaluationRate = 48000;    // evaluations per second; JUCE's oscillator starts at 48 kHz too
    SampleType increment = 0;             // phase step of one evaluation
    juce::dsp::Phase<SampleType> phase;
    juce::dsp::LookupTableTransform<SampleType> waveform;
};
