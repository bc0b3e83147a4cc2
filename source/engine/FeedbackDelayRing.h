#pragma once

#include "DelayLaneBank.h"
#include "DelayLines.h"
#include "FilterFrequency.h"
#include "FloatEquality.h"
#include "TapDiffuser.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

// What the early-reflection ring and the diffusion ring share: eight delay lines whose damped
// feedback enters together with the input, a tap diffuser that mixes the line outputs into the
// ring's outputs, and a fade behind which length changes take effect.
//
// Per sample the ring takes the fade's gain (applying waiting changes when it is exactly 0),
// feeds each line its input plus its damped feedback, mixes the line outputs in the diffuser
// and scales them into the next sample's feedback. To let every stage run over many samples and
// all eight lines at once, a block is processed in chunks no longer than the shortest line
// delay: within a chunk each line reads only samples written before the chunk began, so the
// stages can run one after the other over the whole chunk with exactly the results of running
// them sample by sample.
//
// Ring is the derived ring (CRTP); it provides
//   int shortestDelay() const        the smallest whole delay that its lines read now,
//   int planSteadyChunk (int maxCount)  the chunk length while the fade rests open (no change due),
//                                    scheduling each sample as scheduleSample does,
//   void applyPendingSize()          the size part of a change at zero fade,
//   void scheduleSample (int n)      per-sample work of the control pass (modulation),
//   void readLines (int count)       the chunk's line outputs into `lanes`,
//   void computeFeedback (const juce::dsp::AudioBlock<float>& input, int start, int count)
//                                    `feedback` from the diffused `lanes`.
template <typename Ring>
class FeedbackDelayRing
{
public:
    static constexpr int numLines = TapDiffuser::numChannels;
    using LengthFunction = std::function<float (float, int)>;

    FeedbackDelayRing (size_t blockSizeToUse, float initialSize)
        : appliedSize (initialSize),
          appliedDiffuserLength (initialSize),
          blockSize (blockSizeToUse),
          pendingSize (initialSize),
          pendingDiffuserLength (initialSize)
    {
    }

    // The damping cutoff is held below the Nyquist frequency of the ring's own rate, where the
    // low-pass would turn unstable. Computes the coefficients in place, without allocating.
    void setDampingFrequency (int hz) noexcept
    {
        dampingFrequency = hz;
        const auto cutoff = limitBelowNyquist ((float) hz, sampleRate);
        const auto c = juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass (sampleRate, cutoff);
        const auto a0Inverse = 1.0f / c[2];
        damping = { c[0] * a0Inverse, c[1] * a0Inverse, c[3] * a0Inverse };
    }

    // Processes the first blockSize samples of the eight-channel block in place.
    void process (juce::dsp::AudioBlock<float>& block) noexcept
    {
        const auto total = (int) std::min (blockSize, block.getNumSamples());

        for (int start = 0; start < total;)
        {
            const auto count = planChunk (std::min (total - start, chunkCapacity));
            runChunk (block, start, count);
            start += count;
        }
    }

    // Silences the ring: lines, diffuser, filter memories and the stored feedback. The settings,
    // the fade and the modulation keep running.
    void reset() noexcept
    {
        lines.clear();
        diffuser.reset();
        dampingState.fill (0.0f);
        feedbackValues.fill (0.0f);
    }

    float appliedSize;               // base line length in force (samples)
    float appliedDiffuserLength;     // diffuser length in force (samples)
    float feedbackGain = 0.0f;       // from the ring's outputs to the next sample's feedback
    int dampingFrequency = 20000;    // Hz
    float dampingIntensity = 1.0f;   // share of the low-passed feedback
    size_t blockSize;
    LengthFunction lengthFunction = [] (float x, int) { return x; };
    double sampleRate = 44100.0;
    std::array<float, numLines> feedbackValues {};
    TapDiffuser diffuser;
    juce::SmoothedValue<float> fade;
    float pendingSize;               // base length that the next zero fade applies
    float pendingDiffuserLength;     // diffuser length that the next zero fade applies

protected:
    static constexpr int chunkCapacity = TapDiffuser::maximumBlock;

    // Clears the signal and prepares the diffuser; the derived prepare does the rest.
    void prepareRing (const juce::dsp::ProcessSpec& spec, double fadeSeconds)
    {
        sampleRate = spec.sampleRate;
        feedbackValues.fill (0.0f);
        diffuser.prepare (spec);
        dampingState.fill (0.0f);
        fade.reset ((int) (spec.sampleRate * fadeSeconds));
        fade.setCurrentAndTargetValue (1.0f);
    }

    // The delay that line i reads for a request in samples, held within the lines' capacity.
    int wholeDelayFor (float samples) const noexcept
    {
        return std::min (DelayValue::fromSamples (samples).integer, lines.getLongestDelay());
    }

    DelayLaneBank<numLines> lines;
    TapDiffuser::Block lanes;                     // line outputs, then ring outputs
    TapDiffuser::Block feedback;                  // each sample's feedback for the next one
    std::array<float, chunkCapacity> fadeGains;   // the fade's gain at each sample of a chunk
    bool fadeIsOpen = false;                      // every gain of the chunk is 1

private:
    Ring& ring() noexcept { return static_cast<Ring&> (*this); }

    // The control pass: takes the fade's gains for up to maxCount samples and ends the chunk
    // early where a line would read a sample of the chunk itself or where a change is due.
    int planChunk (int maxCount) noexcept
    {
        fadeIsOpen = ! zeroGainHeld && ! fade.isSmoothing() && fade.getTargetValue() == 1.0f;

        if (fadeIsOpen)
        {
            const auto count = ring().planSteadyChunk (maxCount);
            std::fill_n (fadeGains.begin(), count, 1.0f);
            return count;
        }

        int n = 0;

        for (; n < maxCount; ++n)
        {
            if (n > 0 && ring().shortestDelay() <= n)
                break;

            const auto gain = zeroGainHeld ? 0.0f : fade.getNextValue();
            zeroGainHeld = false;

            if (gain == 0.0f)
            {
                // The change applies before this sample's lines run, so it opens a chunk.
                if (n > 0)
                {
                    zeroGainHeld = true;
                    break;
                }

                applyPendingChanges();
            }

            fadeGains[(size_t) n] = gain;
            ring().scheduleSample (n);
        }

        return n;
    }

    void applyPendingChanges() noexcept
    {
        if (! valuesAreEqual (appliedSize, pendingSize))
            ring().applyPendingSize();

        if (! valuesAreEqual (appliedDiffuserLength, pendingDiffuserLength))
        {
            diffuser.length = (int) pendingDiffuserLength;
            diffuser.randomiseTaps();
            appliedDiffuserLength = pendingDiffuserLength;
        }

        fade.setTargetValue (1.0f);
    }

    void runChunk (juce::dsp::AudioBlock<float>& block, int start, int count) noexcept
    {
        ring().readLines (count);
        diffuser.process (lanes, count);
        ring().computeFeedback (block, start, count);
        feedLines (block, start, count);

        for (size_t i = 0; i < (size_t) numLines; ++i)
            DelayLaneBank<numLines>::copy (lanes[i].data(), block.getChannelPointer (i) + start, count);
    }

    // Each line takes the block's input plus its feedback, partly low-passed:
    // (1 - intensity) * f + intensity * lowpass (f) + x, where f is the previous sample's feedback.
    void feedLines (const juce::dsp::AudioBlock<float>& block, int start, int count) noexcept
    {
        // The feedback that each sample takes: sample n takes that of sample n - 1, the first
        // the one stored from the last chunk.
        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            previousFeedback[i][0] = feedbackValues[i];
            for (size_t n = 1; n < (size_t) count; ++n)
                previousFeedback[i][n] = feedback[i][n - 1];
        }

        lowPass (count);

        const auto keep = 1.0f - dampingIntensity;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            const auto* input = block.getChannelPointer (i) + start;
            auto* inPlace = lines.contiguousWriteSpan ((int) i, count);
            auto* lineInput = inPlace != nullptr ? inPlace : lineInputs[i].data();

            for (size_t n = 0; n < (size_t) count; ++n)
                lineInput[n] = keep * previousFeedback[i][n] + dampingIntensity * lowPassed[i][n] + input[n];

            if (inPlace == nullptr)
                lines.write ((int) i, lineInput, count);

            feedbackValues[i] = feedback[i][(size_t) count - 1];
        }

        lines.advance (count);
    }

    // The damping filters over previousFeedback into lowPassed: y = b0 f + s, s' = b1 f - a1 y.
    // Written as s' = (b1 f - a1 b0 f) - a1 s, the recursion passes only one multiply and one
    // addition per sample; everything else runs over whole lanes at once.
    void lowPass (int count) noexcept
    {
        const auto [b0, b1, a1] = damping;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            for (size_t n = 0; n < (size_t) count; ++n)
            {
                const auto direct = b0 * previousFeedback[i][n];
                lowPassed[i][n] = direct;
                stateInput[i][n] = b1 * previousFeedback[i][n] - a1 * direct;
            }
        }

        // stateBefore[i][n] is the filter memory that sample n meets; only this loop is recursive.
        auto state = dampingState;

        for (size_t n = 0; n < (size_t) count; ++n)
        {
            for (size_t i = 0; i < (size_t) numLines; ++i)
            {
                stateBefore[i][n] = state[i];
                state[i] = stateInput[i][n] - a1 * state[i];
            }
        }

        dampingState = state;

        for (size_t i = 0; i < (size_t) numLines; ++i)
            for (size_t n = 0; n < (size_t) count; ++n)
                lowPassed[i][n] += stateBefore[i][n];
    }

    struct DampingCoefficients
    {
        float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f;
    };

    DampingCoefficients damping; // first-order low-pass in transposed direct form II
    std::array<float, numLines> dampingState {};
    TapDiffuser::Block previousFeedback, lowPassed, stateInput, stateBefore, lineInputs;
    bool zeroGainHeld = false; // the fade reached 0 at the end of the last chunk's control pass
};
