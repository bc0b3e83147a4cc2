#pragma once

// Sample-by-sample models of the tap diffuser and the two rings, written as plainly as their
// definition reads: one delay-line object per line, pushed and read per sample, a first-order
// low-pass per line for the damping. The block-wise rings must give exactly the same samples.
// The models draw their taps and signs from a fixed seed, as the rings do under
// TapDiffuser::ScopedFixedSeed.

#include "engine/dsp/DelayLines.h"
#include "engine/dsp/TrigonometricLfo.h"
#include "engine/parameters/FloatEquality.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace reference
{
class TapDiffuser
{
public:
    explicit TapDiffuser (juce::int64 seedToUse) : seed (seedToUse) {}

    void setMaxLength (int m)
    {
        maxLength = m;
        // Tap i can reach at most i eighths of m. For example, m = 32 gives maxima of 4, 8, …, 32.
        for (int i = 1; i <= 8; ++i)
            taps[(size_t) i - 1].setMaximumDelay ((int) ((float) i * 0.125f * (float) m));
    }

    void randomiseTaps()
    {
        juce::Random random (seed);
        // Each tap gets its own eighth of the length. With length 16, segment is 2, so tap 3 gets
        // max(r, 1) + 6, which is 7 for either draw.
        const auto segment = std::max ((int) ((float) length * 0.125f), 0);

        for (int i = 0; i < 8; ++i)
        {
            // With an empty segment a draw is still taken and discarded, so every tap consumes one
            // value from the generator whatever the length.
            const auto r = segment > 0 ? random.nextInt (segment) : (random.nextInt(), 0);
            const auto d = std::max (r, 1) + (int) ((float) i * 0.125f * (float) length);
            taps[(size_t) i].setDelay ({ d, 0.0f });
        }
    }

    void prepare()
    {
        setMaxLength (maxLength);
        randomiseTaps();
        // A fresh generator with the same seed, so the signs come from the same sequence start on
        // every prepare.
        juce::Random random (seed);
        for (auto& flipped : signFlips)
            flipped = random.nextBool();
    }

    // Works in place on one sample per lane. It reads each tap's output before pushing the new
    // input.
    void process (std::array<float, 8>& x)
    {
        for (size_t i = 0; i < 8; ++i)
        {
            const auto y = taps[i].read();
            taps[i].push (x[i]);
            x[i] = y;
        }

        // Sums and differences are formed in double and rounded once to float, as the rings do.
        const auto butterfly = [] (float& a, float& b)
        {
            const auto sum = (float) ((double) a + (double) b);
            b = (float) ((double) a - (double) b);
            a = sum;
        };

        for (size_t quad : { 0u, 4u })
        {
            butterfly (x[quad], x[quad + 1]);
            butterfly (x[quad + 2], x[quad + 3]);
            butterfly (x[quad], x[quad + 2]);
            butterfly (x[quad + 1], x[quad + 3]);
        }

        // The two four-point stages plus this cross stage form an eight-point Walsh-Hadamard
        // transform. Scaling by sqrt(1/8) below makes it energy-preserving.
        for (size_t i = 0; i < 4; ++i)
            butterfly (x[i], x[i + 4]);

        for (size_t i = 0; i < 8; ++i)
        {
            x[i] = x[i] * (float) std::sqrt (0.125);
            if (signFlips[i])
                x[i] = -x[i];
        }
    }

    // Only the tap contents are cleared; the taps' delays and sign flips stay as they were.
    void reset()
    {
        for (auto& tap : taps)
            tap.clear();
    }

    int length = 16;
    int maxLength = 32;

private:
    juce::int64 seed;
    std::array<DelayLine<float>, 8> taps;
    std::array<bool, 8> signFlips {};
};

// Both rings in one model; `isDiffusionRing` picks the tail ring's modulated lines and fade.
class Ring
{
public:
    Ring (bool isDiffusionRingToUse, float maximumModulationIntensityToUse, juce::int64 seed)
        : diffuser (seed),
          isDiffusionRing (isDiffusionRingToUse),
          maximumModulationIntensity (maximumModulationIntensityToUse)
    {
        for (size_t i = 0; i < 8; ++i)
        {
            if (isDiffusionRing && i >= 6)
                lines[i] = std::make_unique<FractionalDelay<float>>();
            else
                lines[i] = std::make_unique<Delay<float>>();
        }
    }

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = spec.sampleRate;
        feedbackValues.fill (0.0f);
        diffuser.prepare();

        for (auto& filter : filters)
            filter.state = 0.0f;

        if (isDiffusionRing)
        {
            setUpLfo (sineLfo, spec);
            setUpLfo (cosineLfo, spec);
        }

        // The fade ramps over 0.12 s for the diffusion ring and 0.08 s for the early ring, so 5760
        // or 3840 samples at 48 kHz. It starts fully open.
        fade.reset ((int) (spec.sampleRate * (isDiffusionRing ? 0.12 : 0.08)));
        fade.setCurrentAndTargetValue (1.0f);
    }

    void allocateDelayLines (float m)
    {
        for (int i = 0; i < 8; ++i)
        {
            // Modulated lines get room for the longest length swollen by the maximum intensity,
            // measured at floor(m) + 1.
            if (isDiffusionRing && i >= 6)
                lines[(size_t) i]->setMaximumDelay ((int) ((maximumModulationIntensity + 1.0f) * lengthFunction ((float) ((int) m + 1), i)));
            else
                lines[(size_t) i]->setMaximumDelay ((int) lengthFunction (m + 1.0f, i));
        }
    }

    // Early ring.
    void setSize (float x)
    {
        appliedSize = x;
        for (int i = 0; i < 8; ++i)
            lines[(size_t) i]->setDelay (DelayValue::fromSamples (lengthFunction (x, i)));
    }

    // Diffusion ring.
    float computeDelayLengths (float x)
    {
        float sum = 0.0f;
        for (int i = 0; i < 6; ++i)
        {
            lineLengths[(size_t) i] = lengthFunction (x, i);
            sum += lineLengths[(size_t) i];
        }

        modulatedBaseLengths = { lengthFunction (x, 7), lengthFunction (x, 6) };
        meanLineLength = ((lengthFunction (x, 6) + lengthFunction (x, 7)) + sum) * 0.125f;
        loopLength = meanLineLength + halfDiffuserLength;
        return loopLength;
    }

    void applyDelayLengths (float x)
    {
        appliedSize = x;
        for (size_t i = 0; i < 6; ++i)
            lines[i]->setDelay (DelayValue::fromSamples (lineLengths[i]));

        // A negative intensity keeps the current depth and only rescales the LFO swings to the new
        // base lengths.
        setModulationIntensity (-1.0f);
        lines[7]->setDelay (DelayValue::fromSamples (modulatedBaseLengths[0] + sineLfo.value));
        lines[6]->setDelay (DelayValue::fromSamples (modulatedBaseLengths[1] + cosineLfo.value));
    }

    void setModulationIntensity (float x)
    {
        if (x >= 0.0f)
            modulationDepth = x * maximumModulationIntensity;

        const auto swing = [this] (auto& lfo, float base)
        {
            // Swing is 2·base·depth − 2, floored at zero. For example, base 100 and depth 0.03
            // give 4. The current value is scaled by the same ratio, so the LFO keeps its place in
            // the cycle.
            const auto a = std::max ((2.0f * base) * modulationDepth - 2.0f, 0.0f);
            if (lfo.amplitude > 0.0f)
                lfo.value = a / lfo.amplitude * lfo.value;
            lfo.amplitude = a;
        };

        swing (sineLfo, modulatedBaseLengths[0]);
        swing (cosineLfo, modulatedBaseLengths[1]);
    }

    void setDampingFrequency (int hz)
    {
        const auto coefficients = juce::dsp::IIR::Coefficients<float>::makeFirstOrderLowPass (sampleRate, (float) hz);
        const auto* c = coefficients->getRawCoefficients();
        // Only the coefficients change; each filter keeps its memory, so the damping can move
        // without a jump in state.
        for (auto& filter : filters)
            filter = { c[0], c[1], c[2], filter.state };
    }

    void processSample (std::array<float, 8>& x)
    {
        const auto g = fade.getNextValue();

        // Pending changes take effect only while the output is faded out completely. After that
        // the fade heads back to 1.
        if (g == 0.0f)
        {
            if (! valuesAreEqual (appliedSize, pendingSize))
            {
                if (isDiffusionRing)
                    applyDelayLengths (pendingSize);
                else
                    setSize (pendingSize);

                appliedSize = pendingSize;
            }

            if (! valuesAreEqual (appliedDiffuserLength, pendingDiffuserLength))
            {
                diffuser.length = (int) pendingDiffuserLength;
                diffuser.randomiseTaps();
                appliedDiffuserLength = pendingDiffuserLength;
            }

            fade.setTargetValue (1.0f);
        }

        for (size_t i = 0; i < 8; ++i)
        {
            const auto f = feedbackValues[i];
            const auto l = filters[i].processSample (f);
            // Damping blends the raw feedback with its low-passed copy: intensity 0 leaves it
            // undamped, and intensity 1 uses the low-pass alone.
            const auto e = (1.0f - dampingIntensity) * f + dampingIntensity * l + x[i];
            x[i] = lines[i]->processSample (e);

            // The early ring fades its line outputs; the diffusion ring instead fades only what is
            // fed back, in the next loop.
            if (! isDiffusionRing)
                x[i] = x[i] * g;
        }

        diffuser.process (x);

        for (size_t i = 0; i < 8; ++i)
            feedbackValues[i] = isDiffusionRing ? feedbackGain * x[i] * g : x[i] * feedbackGain;

        // The LFOs step after the sample, so the new modulated delays take effect from the next
        // sample on.
        if (isDiffusionRing)
        {
            sineLfo.advance();
            lines[7]->setDelay (DelayValue::fromSamples (modulatedBaseLengths[0] + sineLfo.value));
            cosineLfo.advance();
            lines[6]->setDelay (DelayValue::fromSamples (modulatedBaseLengths[1] + cosineLfo.value));
        }
    }

    // A change is pending while an applied value differs from its pending one.
    float appliedSize = 10.0f, appliedDiffuserLength = 10.0f;
    float pendingSize = 10.0f, pendingDiffuserLength = 10.0f;
    float feedbackGain = 0.0f;
    float dampingIntensity = 1.0f;
    // The identity by default; callers replace it to map size and line index to a length in
    // samples.
    std::function<float (float, int)> lengthFunction = [] (float x, int) { return x; };
    float halfDiffuserLength = 0.0f, meanLineLength = 0.0f, loopLength = 0.0f;
    TapDiffuser diffuser;
    juce::SmoothedValue<float> fade;
    TrigonometricLfo<float, TrigonometricFunctionTypes::sine> sineLfo;
    TrigonometricLfo<float, TrigonometricFunctionTypes::cosine> cosineLfo;

private:
    template <typename Lfo>
    static void setUpLfo (Lfo& lfo, const juce::dsp::ProcessSpec& spec)
    {
        lfo.frequency = 1.0f;
        lfo.amplitude = 21.0f;
        lfo.phaseOffset = 0.0f;
        lfo.updateInterval = 10;
        // Two table entries for every tenth of a second of samples: 9600 at 48 kHz.
        lfo.tableSize = 2 * (size_t) (spec.sampleRate / 10);
        lfo.prepare (spec);
        lfo.initialize();
    }

    const bool isDiffusionRing;
    const float maximumModulationIntensity;
    double sampleRate = 0.0;
    float modulationDepth = 0.0f;
    std::array<float, 2> modulatedBaseLengths {};
    std::array<float, 6> lineLengths {};
    std::array<float, 8> feedbackValues {};
    // JUCE's first-order filter, y = b0 x + s, s' = b1 x - a1 y, with its memory updated in the
    // rings' arrangement s' = (b1 x - a1 b0 x) - a1 s (the same filter, rounded the rings' way).
    struct LowPass
    {
        // Defaults pass the input straight through until setDampingFrequency sets real
        // coefficients.
        float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f, state = 0.0f;

        float processSample (float x)
        {
            const auto direct = b0 * x;
            const auto y = direct + state;
            state = (b1 * x - a1 * direct) - a1 * state;
            return y;
        }
    };

    std::array<LowPass, 8> filters;
    std::array<std::unique_ptr<AbstractDelay<float>>, 8> lines;
};
} // namespace reference
