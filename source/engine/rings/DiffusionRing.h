#pragma once

#include "engine/dsp/TrigonometricLfo.h"
#include "engine/rings/FeedbackDelayRing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

template <typename SampleType, int lineCount>
class DiffusionRing;

// The late tail of the ring algorithms: an eight-line feedback ring whose last two lines are
// swept in quadrature by a sine and a cosine LFO through allpass-interpolated delays. A size
// change fades the feedback out, switches the six fixed lines at zero feedback and fades it back
// in; the two modulated lines move to their new base lengths at once.
template <>
class DiffusionRing<float, 8> : public FeedbackDelayRing<DiffusionRing<float, 8>>
{
public:
    DiffusionRing (size_t blockSizeToUse, float maximumModulationIntensityToUse)
        : FeedbackDelayRing (blockSizeToUse, 10.0f),
          maximumModulationIntensity (maximumModulationIntensityToUse)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        prepareRing (spec, 0.12);
        prepareLfo (sineLfo, spec);
        prepareLfo (cosineLfo, spec);
    }

    // Sizes the lines for base lengths up to m samples, the modulated ones with room for their
    // swing. Allocates.
    void allocateDelayLines (float m)
    {
        int longest = 0;
        for (int i = 0; i < numFixedLines; ++i)
            longest = std::max (longest, (int) lengthFunction (m + 1.0f, i));

        for (const auto line : modulatedLines)
        {
            const auto base = lengthFunction ((float) ((int) m + 1), line);
            longest = std::max (longest, (int) ((maximumModulationIntensity + 1.0f) * base));
        }

        lines.setLongestDelay (longest + 1);

        // The modulated delays were held within the old capacity: work them out afresh.
        requestedDelays.fill (std::numeric_limits<float>::quiet_NaN());
    }

    // Computes the lengths for base length x samples and returns the new loop length. The
    // modulated lines follow from the next sample on, the fixed ones at applyDelayLengths.
    float computeDelayLengths (float x) noexcept
    {
        float sum = 0.0f;
        for (int i = 0; i < numFixedLines; ++i)
        {
            lineLengths[(size_t) i] = lengthFunction (x, i);
            sum += lineLengths[(size_t) i];
        }

        for (size_t k = 0; k < modulatedLines.size(); ++k)
            modulatedBaseLengths[k] = lengthFunction (x, modulatedLines[k]);

        meanLineLength = ((modulatedBaseLengths[1] + modulatedBaseLengths[0]) + sum) * 0.125f;
        loopLength = meanLineLength + halfDiffuserLength;
        return loopLength;
    }

    // Applies the lengths of the last computeDelayLengths (whatever x is) to all lines.
    void applyDelayLengths (float x) noexcept
    {
        appliedSize = x;

        for (size_t i = 0; i < (size_t) numFixedLines; ++i)
            fixedDelays[i] = wholeDelayFor (lineLengths[i]);

        shortestFixedDelay = *std::min_element (fixedDelays.begin(), fixedDelays.end());

        setModulationIntensity (-1.0f);
        followLfos();
    }

    // Sets the modulation depth from an intensity of 0 to 1 (a negative x keeps the depth) and
    // recomputes both LFO swings, keeping each LFO's place within its swing.
    void setModulationIntensity (float x) noexcept
    {
        if (x >= 0.0f)
            modulationDepth = x * maximumModulationIntensity;

        setSwing (sineLfo, modulatedBaseLengths[0]);
        setSwing (cosineLfo, modulatedBaseLengths[1]);
    }

    void reset() noexcept
    {
        FeedbackDelayRing::reset();
        allpassMemory.fill (0.0f);
    }

    // While the loop is lossless (feedback gain 1) it holds its tail forever, but a sustained
    // input keeps adding to it. While input arrives, feedback above this peak is scaled down, so
    // the tail stays bounded; once the input stops the loop is left alone and sustains.
    static constexpr float losslessFeedbackCeiling = 1.0f;

    float modulationDepth = 0.0f;         // modulation intensity x maximumModulationIntensity
    const float maximumModulationIntensity;
    std::array<float, 2> modulatedBaseLengths {}; // of the sine's line, then the cosine's
    static constexpr std::array<int, 2> modulatedLines { 7, 6 };
    TrigonometricLfo<float, TrigonometricFunctionTypes::sine> sineLfo;
    TrigonometricLfo<float, TrigonometricFunctionTypes::cosine> cosineLfo;
    float meanLineLength = 0.0f;
    float halfDiffuserLength = 0.0f;
    float loopLength = 0.0f; // meanLineLength + halfDiffuserLength: the loop delay for the decay

private:
    friend class FeedbackDelayRing<DiffusionRing<float, 8>>;

    static constexpr int numFixedLines = numLines - 2;

    // A delay through a first-order allpass interpolator. The fraction is kept within
    // [0.618, 1.618) whenever the whole part can give up a sample, which keeps the allpass
    // coefficient small and its phase close to a pure delay.
    struct AllpassDelay
    {
        int whole = 0;
        float fraction = 0.0f;
        float alpha = 1.0f;
    };

    template <typename Lfo>
    void prepareLfo (Lfo& lfo, const juce::dsp::ProcessSpec& spec)
    {
        lfo.frequency = 1.0f;
        lfo.amplitude = 21.0f;
        lfo.phaseOffset = 0.0f;
        lfo.updateInterval = 10;
        lfo.tableSize = 2 * (size_t) (spec.sampleRate / 10.0);
        lfo.prepare (spec);
        lfo.initialize();
    }

    template <typename Lfo>
    void setSwing (Lfo& lfo, float baseLength) noexcept
    {
        const auto swing = std::max ((2.0f * baseLength) * modulationDepth - 2.0f, 0.0f);

        if (lfo.amplitude > 0.0f)
            lfo.value = swing / lfo.amplitude * lfo.value;

        lfo.amplitude = swing;
    }

    void followLfos() noexcept
    {
        setModulatedDelay (0, modulatedBaseLengths[0] + sineLfo.value);
        setModulatedDelay (1, modulatedBaseLengths[1] + cosineLfo.value);
    }

    void setModulatedDelay (size_t k, float samples) noexcept
    {
        if (samples == requestedDelays[k])
            return;

        requestedDelays[k] = samples;
        auto delay = DelayValue::fromSamples (samples);

        // The read takes the sample after the whole delay too, so both must lie in the lines.
        delay.integer = std::min (delay.integer, lines.getLongestDelay() - 1);

        if (delay.fraction < 0.618f && delay.integer >= 1)
        {
            delay.fraction += 1.0f;
            delay.integer -= 1;
        }

        modulatedDelays[k] = { delay.integer, delay.fraction, (1.0f - delay.fraction) / (1.0f + delay.fraction) };
        ++delaysVersion;
    }

    int shortestDelay() const noexcept
    {
        return std::min ({ shortestFixedDelay, modulatedDelays[0].whole, modulatedDelays[1].whole });
    }

    // Schedules whole runs at once: the modulated delays change only when an LFO takes its next
    // value, at the end of its countdown.
    int planSteadyChunk (int maxCount) noexcept
    {
        numSegments = 0;
        int n = 0;

        while (n < maxCount)
        {
            const auto limit = std::min (maxCount, std::max (shortestDelay(), 1));
            if (n >= limit)
                break;

            const auto run = std::max (std::min ({ limit - n, sineLfo.countdown, cosineLfo.countdown }), 1);
            recordModulatedDelays (n, run);
            skipAndAdvance (sineLfo, run);
            skipAndAdvance (cosineLfo, run);
            followLfos();
            n += run;
        }

        return n;
    }

    // Advances an LFO by `samples` of which only the last can reach its next evaluation.
    template <typename Lfo>
    static void skipAndAdvance (Lfo& lfo, int samples) noexcept
    {
        lfo.countdown -= samples - 1;
        lfo.advance();
    }

    void applyPendingSize() noexcept
    {
        applyDelayLengths (pendingSize);
        appliedSize = pendingSize;
    }

    // Records the modulated delays that sample n reads, then moves the LFOs on for the next one.
    void scheduleSample (int n) noexcept
    {
        if (n == 0)
            numSegments = 0;

        recordModulatedDelays (n, 1);
        sineLfo.advance();
        cosineLfo.advance();
        followLfos();
    }

    // Samples [start, start + length) read the current modulated delays.
    void recordModulatedDelays (int start, int length) noexcept
    {
        if (numSegments > 0 && segments[numSegments - 1].version == delaysVersion)
        {
            segments[numSegments - 1].end = start + length;
            return;
        }

        segments[numSegments++] = { start, start + length, delaysVersion, modulatedDelays };
    }

    template <typename Path>
    SORVANE_ALWAYS_INLINE void readLines (int count) noexcept
    {
        for (size_t i = 0; i < (size_t) numFixedLines; ++i)
            lines.read ((int) i, fixedDelays[i], lineOutputs[i], count);

        // Both allpass recursions in one loop, so that they run side by side.
        auto [sinePrevious, cosinePrevious] = allpassMemory;
        auto* sineOutput = lineOutputs[(size_t) modulatedLines[0]];
        auto* cosineOutput = lineOutputs[(size_t) modulatedLines[1]];
        std::array<float, chunkCapacity> sineTerms, cosineTerms;

        for (size_t s = 0; s < numSegments; ++s)
        {
            const auto& [start, end, version, delays] = segments[s];
            gatherAllpassTerms<Path> (0, delays[0], start, end, sineTerms);
            gatherAllpassTerms<Path> (1, delays[1], start, end, cosineTerms);

            for (int n = start; n < end; ++n)
            {
                sinePrevious = allpassStep<Path> (delays[0], sineTerms[(size_t) n], sinePrevious);
                cosinePrevious = allpassStep<Path> (delays[1], cosineTerms[(size_t) n], cosinePrevious);
                sineOutput[n] = sinePrevious;
                cosineOutput[n] = cosinePrevious;
            }
        }

        allpassMemory = { sinePrevious, cosinePrevious };
    }

    // y = alpha x0 + x1 - alpha y', arranged as the fractional delay line does it, so that the
    // recursion through y' passes one multiply and one subtraction. All but the recursion is
    // gathered first, terms[n] = x1 + alpha x0 for the samples n of a segment (x0 where the
    // delay is whole), straight from the line where the segment's samples lie in one piece.
    template <typename Path>
    SORVANE_ALWAYS_INLINE void gatherAllpassTerms (size_t k, const AllpassDelay& delay, int start, int end,
                                                   std::array<float, chunkCapacity>& terms) const noexcept
    {
        const auto line = modulatedLines[k];
        const auto whole = delay.whole;

        if (const auto* older = lines.contiguousReadSpan (line, whole - start + 1, end - start + 1))
            for (int n = start; n < end; ++n)
                terms[(size_t) n] = allpassTerm<Path> (delay, older[n - start + 1], older[n - start]);
        else
            for (int n = start; n < end; ++n)
                terms[(size_t) n] = allpassTerm<Path> (delay, lines.at (line, n - whole), lines.at (line, n - whole - 1));
    }

    template <typename Path>
    static SORVANE_ALWAYS_INLINE float allpassTerm (const AllpassDelay& delay, float x0, float x1) noexcept
    {
        if (delay.fraction == 0.0f)
            return x0;

        if constexpr (Path::isAvx2)
            return fusedMultiplyAdd (delay.alpha, x0, x1);

        return x1 + delay.alpha * x0;
    }

    template <typename Path>
    static SORVANE_ALWAYS_INLINE float allpassStep (const AllpassDelay& delay, float term, float previous) noexcept
    {
        if (delay.fraction == 0.0f)
            return term;

        // The AVX2 form fuses the multiply: y' then takes one instruction's latency per sample.
        if constexpr (Path::isAvx2)
            return fusedNegatedMultiplyAdd (delay.alpha, previous, term);

        return term - delay.alpha * previous;
    }

    SORVANE_ALWAYS_INLINE void computeFeedback (const Inputs& inputs, int start, int count) noexcept
    {
        // A gain of 1 leaves every product as it is.
        const auto gain = feedbackGain;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            auto* out = chunkFeedback (i);
            const auto* ringOutput = lanes[i].data();

            if (fadeIsOpen)
                for (size_t n = 0; n < (size_t) count; ++n)
                    out[n] = gain * ringOutput[n];
            else
                for (size_t n = 0; n < (size_t) count; ++n)
                    out[n] = gain * ringOutput[n] * fadeGains[n];
        }

        if (feedbackGain >= 1.0f && receivesInput (inputs, start, count))
            limitLosslessFeedback (count);
    }

    static bool receivesInput (const Inputs& inputs, int start, int count) noexcept
    {
        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            const auto* samples = inputs[i] + start;
            if (std::any_of (samples, samples + count, [] (float x) { return x != 0.0f; }))
                return true;
        }

        return false;
    }

    void limitLosslessFeedback (int count) noexcept
    {
        float peak = 0.0f;
        for (size_t i = 0; i < (size_t) numLines; ++i)
            for (size_t n = 0; n < (size_t) count; ++n)
                peak = std::max (peak, std::abs (chunkFeedback (i)[n]));

        if (peak <= losslessFeedbackCeiling)
            return;

        const auto scale = losslessFeedbackCeiling / peak;
        for (size_t i = 0; i < (size_t) numLines; ++i)
            for (size_t n = 0; n < (size_t) count; ++n)
                chunkFeedback (i)[n] *= scale;
    }

    std::array<float, numFixedLines> lineLengths {};
    std::array<int, numFixedLines> fixedDelays {};
    int shortestFixedDelay = 0;
    std::array<AllpassDelay, 2> modulatedDelays {};
    std::array<float, 2> requestedDelays {};
    std::array<float, 2> allpassMemory {}; // each modulated line's last output
    unsigned int delaysVersion = 0; // changes whenever a modulated delay does

    // A stretch of a chunk over which both modulated delays stay the same.
    struct ModulationSegment
    {
        int start, end;
        unsigned int version;
        std::array<AllpassDelay, 2> delays;
    };

    std::array<ModulationSegment, chunkCapacity> segments {};
    size_t numSegments = 0;
};
