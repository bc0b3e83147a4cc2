#include "engine/dsp/TrigonometricLfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double lfoSampleRate = 48000.0;
constexpr float amplitude = 21.0f;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The settings with which the diffusion ring prepares its LFOs.
template <typename Lfo>
void prepareAsTheRingDoes (Lfo& lfo, float frequency = 1.0f)
{
    lfo.frequency = frequency;
    lfo.amplitude = amplitude;
    lfo.phaseOffset = 0.0f;
    lfo.updateInterval = 10;
    lfo.tableSize = 2 * (size_t) (lfoSampleRate / 10);
    lfo.prepare ({ lfoSampleRate, 512, 2 });
    lfo.initialize();
}

// Advances to the next evaluation and returns the value it produced.
template <typename Lfo>
float nextEvaluation (Lfo& lfo)
{
    for (int i = 0; i < lfo.updateInterval; ++i)
        lfo.advance();

    return lfo.value;
}

using SineLfo = TrigonometricLfo<float, TrigonometricFunctionTypes::sine>;
using CosineLfo = TrigonometricLfo<float, TrigonometricFunctionTypes::cosine>;

// The oscillator accumulates its phase in float, so over a cycle its values drift by some thousandths of a sample.
constexpr float tolerance = 1.0e-2f;
} // namespace

TEST (TrigonometricLfo, HoldsZeroUntilTheFirstEvaluationOnTheTenthSample)
{
    SineLfo sine;
    CosineLfo cosine;
    prepareAsTheRingDoes (sine);
    prepareAsTheRingDoes (cosine);

    for (int i = 0; i < 9; ++i)
    {
        sine.advance();
        cosine.advance();
        EXPECT_EQ (sine.value, 0.0f);
        EXPECT_EQ (cosine.value, 0.0f);
    }

    sine.advance();
    cosine.advance();
    EXPECT_NEAR (sine.value, 0.0f, tolerance);
    EXPECT_NEAR (cosine.value, -amplitude / 2, tolerance);
}

TEST (TrigonometricLfo, RunsAtItsRateInHzDespiteTheReducedEvaluationRate)
{
    // At 1 Hz and 48 kHz one evaluation advances the phase by 2 pi / 4800.
    SineLfo sine;
    prepareAsTheRingDoes (sine);

    for (int evaluation = 0; evaluation < 4800; ++evaluation)
    {
        const auto phase = twoPi * (float) evaluation / 4800.0f;
        ASSERT_NEAR (nextEvaluation (sine), -std::sin (phase) * amplitude / 2, tolerance) << evaluation;
    }

    EXPECT_NEAR (nextEvaluation (sine), 0.0f, tolerance); // one full cycle later
}

TEST (TrigonometricLfo, ARateChangeTakesEffectAtTheNextEvaluationWithoutAGlide)
{
    CosineLfo cosine;
    prepareAsTheRingDoes (cosine);

    constexpr int evaluationsAtOneHz = 100;
    for (int i = 0; i < evaluationsAtOneHz; ++i)
        nextEvaluation (cosine);

    cosine.setFrequency (50.0f);
    EXPECT_EQ (cosine.frequency, 50.0f);

    // The first evaluation after the change still shows the phase that 1 Hz reached; every
    // later one has moved on by the full increment of 50 Hz.
    auto phase = twoPi * (float) evaluationsAtOneHz / 4800.0f;

    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NEAR (nextEvaluation (cosine), -std::cos (phase) * amplitude / 2, 2 * tolerance) << i;
        phase += twoPi * 50.0f / 4800.0f;
    }
}

TEST (TrigonometricLfo, ZeroAmplitudeHoldsTheValueAtZero)
{
    CosineLfo cosine;
    prepareAsTheRingDoes (cosine, 7.0f);
    cosine.amplitude = 0.0f;

    for (int i = 0; i < 1000; ++i)
    {
        cosine.advance();
        ASSERT_EQ (cosine.value, 0.0f);
    }
}

TEST (TrigonometricLfo, APhaseOffsetShiftsTheWaveform)
{
    SineLfo sine;
    prepareAsTheRingDoes (sine);
    sine.phaseOffset = juce::MathConstants<float>::halfPi;
    sine.initialize(); // the table takes the offset when it is built

    // sin (x + pi / 2) = cos x, so the first evaluation gives -amplitude / 2 like a cosine.
    EXPECT_NEAR (nextEvaluation (sine), -amplitude / 2, tolerance);
}

namespace
{
// The LFO as a thin wrapper of JUCE's oscillator would be: a table of the waveform in the
// oscillator, run at the reduced rate, its rate set without a glide, evaluated every
// updateInterval samples and held in between.
template <typename Function>
class OscillatorLfo
{
public:
    OscillatorLfo (double sampleRate, float frequency, float phaseOffset, int interval)
        : updateInterval (interval), countdown (interval)
    {
        oscillator.setFrequency (frequency, true);
        oscillator.prepare ({ sampleRate / interval, 512, 1 });
        oscillator.initialise ([phaseOffset] (float x) { return Function::evaluate (x + phaseOffset); },
                               2 * (size_t) (sampleRate / 10));
    }

    void setFrequency (float frequency) { oscillator.setFrequency (frequency, true); }

    void advance()
    {
        if (--countdown > 0)
            return;

        countdown = updateInterval;
        value = oscillator.processSample (0.0f) * amplitude * 0.5f;
    }

    float value = 0.0f;
    float amplitude = 21.0f;

private:
    juce::dsp::Oscillator<float> oscillator;
    const int updateInterval;
    int countdown;
};

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

template <typename Function>
void expectTheOscillatorsValues (double sampleRate, float phaseOffset, int interval)
{
    TrigonometricLfo<float, Function> lfo;
    lfo.frequency = 0.37f;
    lfo.amplitude = 21.0f;
    lfo.phaseOffset = phaseOffset;
    lfo.updateInterval = interval;
    lfo.tableSize = 2 * (size_t) (sampleRate / 10);
    lfo.prepare ({ sampleRate, 512, 2 });
    lfo.initialize();
    OscillatorLfo<Function> oscillator (sampleRate, lfo.frequency, phaseOffset, interval);

    // Rates from the slowest to beyond the fastest, changed while running, with the swing
    // rescaled as the ring rescales it; long enough for the phase to wrap many times.
    const float rates[] = { 0.37f, 1.0f, 5.3f, 10.0f, 0.01f, 47.0f, 2.9f };
    const float amplitudes[] = { 21.0f, 3.25f, 0.0f, 28.43f, 1.0e-3f, 14.7f, 9.1f };

    for (size_t change = 0; change < std::size (rates); ++change)
    {
        lfo.setFrequency (rates[change]);
        oscillator.setFrequency (rates[change]);
        lfo.amplitude = oscillator.amplitude = amplitudes[change];

        for (int sample = 0; sample < 60000 + 7 * (int) change; ++sample)
        {
            lfo.advance();
            oscillator.advance();
            ASSERT_TRUE (sameBits (lfo.value, oscillator.value))
                << sampleRate << " Hz, rate " << rates[change] << ", sample " << sample << ": " << lfo.value << " against " << oscillator.value;
        }
    }
}
} // namespace

TEST (TrigonometricLfo, GivesExactlyTheValuesOfJucesOscillatorWithItsTable)
{
    struct Case
    {
        double sampleRate;
        float phaseOffset;
        int updateInterval;
    };

    for (const auto& c : { Case { 48000.0, 0.0f, 10 }, Case { 44100.0, 0.0f, 10 }, Case { 8000.0, 0.0f, 10 },
                           Case { 96000.0, 0.3f, 10 }, Case { 384000.0, 0.0f, 10 }, Case { 22050.0, -1.1f, 1 },
                           Case { 48000.0, 0.0f, 7 } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, offset " << c.phaseOffset << ", every " << c.updateInterval);
        expectTheOscillatorsValues<TrigonometricFunctionTypes::sine> (c.sampleRate, c.phaseOffset, c.updateInterval);
        expectTheOscillatorsValues<TrigonometricFunctionTypes::cosine> (c.sampleRate, c.phaseOffset, c.updateInterval);
    }
}
