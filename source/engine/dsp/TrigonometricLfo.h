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
// The owner writes the settings (frequency, amplitude, phaseOffset, updateInterval, tableSize)
// before prepare() and initialize(), which allocate and so run only in prepare.
template <typename SampleType, typename Function>
class TrigonometricLfo
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        countdown = updateInterval;
        oscillator.setFrequency (frequency, true);
        oscillator.prepare ({ spec.sampleRate / updateInterval, spec.maximumBlockSize, spec.numChannels });
    }

    // Builds the waveform table; reads phaseOffset now.
    void initialize()
    {
        const auto offset = phaseOffset;
        oscillator.initialise ([offset] (SampleType x) { return Function::evaluate (x + offset); }, tableSize);
    }

    // Applies the new rate at once: JUCE's oscillator would otherwise glide to it over 50 ms.
    void setFrequency (SampleType newFrequency) noexcept
    {
        frequency = newFrequency;
        oscillator.setFrequency (newFrequency, true);
    }

    void advance() noexcept
    {
        if (--countdown > 0)
            return;

        countdown = updateInterval;
        value = oscillator.processSample (SampleType (0)) * amplitude * SampleType (0.5);
    }

    SampleType value = 0;            // held output, within +-amplitude / 2
    SampleType frequency = 3;        // Hz
    SampleType amplitude = 2;        // peak to peak, in samples of delay
    SampleType phaseOffset = 0;      // radians, added inside the waveform
    int updateInterval = 1;          // samples between two evaluations
    size_t tableSize = 128;          // points of the waveform table
    int countdown = updateInterval;  // samples left until the next evaluation
    juce::dsp::Oscillator<SampleType> oscillator;
};
