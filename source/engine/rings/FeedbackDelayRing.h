#pragma once

#include "engine/dsp/DelayLaneBank.h"
#include "engine/dsp/DelayLines.h"
#include "engine/dsp/FilterFrequency.h"
#include "engine/dsp/FloatQuad.h"
#include "engine/dsp/SimdPaths.h"
#include "engine/parameters/FloatEquality.h"
#include "engine/rings/TapDiffuser.h"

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
//   template <typename Path> void readLines (int count)
//                                    the chunk's line outputs into `lineOutputs`,
//   void computeFeedback (const Inputs& inputs, int start, int count)
//                                    each line's chunkFeedback from the diffused `lanes`.
// Both are inlined into the chunk's form (SimdPaths.h): the baseline one, or the AVX2 one on
// processors that have it, chosen at prepare.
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

    using Inputs = TapDiffuser::Inputs;

    // Processes the first blockSize samples of the eight-channel block in place.
    void process (juce::dsp::AudioBlock<float>& block) noexcept
    {
        Inputs inputs;

        for (size_t i = 0; i < (size_t) numLines; ++i)
            inputs[i] = block.getChannelPointer (i);

        process (inputs, block);
    }

    // The same with line i's input taken from inputs[i]: any channel of the outputs, or any other
    // samples; several lines may share one. Each output sample is written after every input
    // sample at its position has been read.
    void process (const Inputs& inputs, juce::dsp::AudioBlock<float>& outputs) noexcept
    {
        const auto total = (int) std::min (blockSize, outputs.getNumSamples());

        for (int start = 0; start < total;)
        {
            const auto count = planChunk (std::min (total - start, chunkCapacity));
            runChunk (inputs, outputs, start, count);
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
        clearFeedback();
    }

    float appliedSize;               // base line length in force (samples)
    float appliedDiffuserLength;     // diffuser length in force (samples)
    float feedbackGain = 0.0f;       // from the ring's outputs to the next sample's feedback
    int dampingFrequency = 20000;    // Hz
    float dampingIntensity = 1.0f;   // share of the low-passed feedback
    size_t blockSize;
    LengthFunction lengthFunction = [] (float x, int) { return x; };
    double sampleRate = 44100.0;
    TapDiffuser diffuser;
    juce::SmoothedValue<float> fade;
    float pendingSize;               // base length that the next zero fade applies
    float pendingDiffuserLength;     // diffuser length that the next zero fade applies

protected:
    static constexpr int chunkCapacity = TapDiffuser::maximumBlock;

    // Where the derived ring writes the feedback of the chunk's samples for one line.
    float* chunkFeedback (size_t line) noexcept { return feedback[line].data() + 1; }

    // Clears the signal and prepares the diffuser; the derived prepare does the rest.
    void prepareRing (const juce::dsp::ProcessSpec& spec, double fadeSeconds)
    {
        sampleRate = spec.sampleRate;
        usesAvx2 = InstructionSet::useAvx2();
        clearFeedback();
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
    TapDiffuser::Block lanes;                     // ring outputs, and line outputs that wrap
    std::array<float*, numLines> lineOutputs;     // where the line outputs go: the diffuser's input
    std::array<float, chunkCapacity> fadeGains;   // the fade's gain at each sample of a chunk
    bool fadeIsOpen = false;                      // every gain of the chunk is 1

private:
    Ring& ring() noexcept { return static_cast<Ring&> (*this); }

    struct LineSpans
    {
        std::array<const float*, numLines> input;
        std::array<float*, numLines> lineInput;
    };

    // The damping low-pass in transposed direct form II, y = b0 f + s, s' = b1 f - a1 y, written
    // as s' = (b1 f - a1 b0 f) - a1 s: the recursion then passes one multiply and one subtraction
    // per sample, and everything else is computed apart from it.
    template <typename Value>
    struct DampingTerms
    {
        Value b0, b1, a1, keep, intensity;

        // Values go by reference: a vector of eight is never passed in a call.
        SORVANE_ALWAYS_INLINE Value stateInput (const Value& f) const noexcept { return b1 * f - a1 * (b0 * f); }
        SORVANE_ALWAYS_INLINE Value nextState (const Value& input, const Value& state) const noexcept { return input - a1 * state; }

        SORVANE_ALWAYS_INLINE Value lineInput (const Value& f, const Value& stateBefore, const Value& x) const noexcept
        {
            return keep * f + intensity * (b0 * f + stateBefore) + x;
        }
    };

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

    void clearFeedback() noexcept
    {
        for (auto& line : feedback)
            line.fill (0.0f);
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

    void runChunk (const Inputs& inputs, juce::dsp::AudioBlock<float>& outputs, int start, int count) noexcept
    {
       #if SORVANE_HAS_AVX2_PATH
        if (usesAvx2)
            return runChunkWithAvx2 (inputs, outputs, start, count);
       #endif

        runChunkOn<BaselinePath> (inputs, outputs, start, count);
    }

   #if SORVANE_HAS_AVX2_PATH
    SORVANE_AVX2_ENTRY void runChunkWithAvx2 (const Inputs& inputs, juce::dsp::AudioBlock<float>& outputs, int start, int count) noexcept
    {
        runChunkOn<Avx2Path> (inputs, outputs, start, count);
    }
   #endif

    template <typename Path>
    SORVANE_ALWAYS_INLINE void runChunkOn (const Inputs& inputs, juce::dsp::AudioBlock<float>& outputs, int start, int count) noexcept
    {
        TapDiffuser::Inputs diffuserInputs;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            auto* inPlace = diffuser.inputSpan ((int) i, count);
            lineOutputs[i] = inPlace != nullptr ? inPlace : lanes[i].data();
            diffuserInputs[i] = lineOutputs[i];
        }

        ring().template readLines<Path> (count);
        diffuser.template process<Path> (diffuserInputs, lanes, count);
        ring().computeFeedback (inputs, start, count);

        auto spans = lineSpans (inputs, start, count);
        auto n = feedLines<Path> (spans, count);
        feedRemainingSamples (spans, n, count);
        finishFeeding (spans, count);

        for (size_t i = 0; i < (size_t) numLines; ++i)
            DelayLaneBank<numLines>::copy (lanes[i].data(), outputs.getChannelPointer (i) + start, count);
    }

    // Each line takes the block's input plus its feedback, partly low-passed:
    // (1 - intensity) * f + intensity * lowpass (f) + x, where f is the previous sample's feedback.
    // Four samples at a time, each group of four lines is turned on its side, so that the
    // filters' one recursive step runs for four lines at once. Returns the samples fed; the rest
    // go line by line.
    template <typename Path>
    SORVANE_ALWAYS_INLINE int feedLines (const LineSpans& spans, int count) noexcept
    {
       #if SORVANE_HAS_AVX2_PATH
        if constexpr (Path::isAvx2)
            return feedLinesAvx2 (spans, count);
       #endif

        const auto quadTerms = dampingTerms<FloatQuad>();
        static_assert (numLines % 4 == 0, "the lines go in groups of four");
        std::array<FloatQuad, numLines / 4> quadStates;

        for (size_t quad = 0; quad < quadStates.size(); ++quad)
            quadStates[quad] = FloatQuad::load (dampingState.data() + 4 * quad);

        int n = 0;

        for (; n + 4 <= count; n += 4)
            for (size_t quad = 0; quad < quadStates.size(); ++quad)
                feedQuad (4 * quad, n, quadTerms, quadStates[quad], spans);

        for (size_t quad = 0; quad < quadStates.size(); ++quad)
            quadStates[quad].store (dampingState.data() + 4 * quad);

        return n;
    }

   #if SORVANE_HAS_AVX2_PATH
    // The same with all eight lines turned on their side at once, eight samples at a time, the
    // recursive step as one fused multiply-add, which halves the time it holds up each sample,
    // and the terms gathered by coefficient: the state's input is (b1 - a1 b0) f, and the line
    // input (keep + intensity b0) f + intensity s + x.
    SORVANE_AVX2_FUNCTION int feedLinesAvx2 (const LineSpans& spans, int count) noexcept
    {
        const auto [b0, b1, a1] = damping;
        const auto stateGain = FloatOctet::broadcast (b1 - a1 * b0);
        const auto feedbackShare = FloatOctet::broadcast ((1.0f - dampingIntensity) + dampingIntensity * b0);
        const auto stateShare = FloatOctet::broadcast (dampingIntensity);
        const auto pole = FloatOctet::broadcast (a1);
        auto state = FloatOctet::load (dampingState.data());
        int n = 0;

        for (; n + 8 <= count; n += 8)
        {
            std::array<FloatOctet, numLines> previous, rows;

            for (size_t i = 0; i < (size_t) numLines; ++i)
            {
                previous[i] = FloatOctet::load (feedback[i].data() + n);
                rows[i] = stateGain * previous[i];
            }

            // rows[k] holds the eight lines at sample n + k, and then the state that sample meets.
            transpose (rows);

            for (auto& row : rows)
            {
                const auto input = row;
                row = state;
                state = negatedMultiplyAdd (pole, state, input);
            }

            transpose (rows);

            for (size_t i = 0; i < (size_t) numLines; ++i)
            {
                const auto x = FloatOctet::load (spans.input[i] + n);
                multiplyAdd (feedbackShare, previous[i], multiplyAdd (stateShare, rows[i], x)).store (spans.lineInput[i] + n);
            }
        }

        state.store (dampingState.data());
        return n;
    }
   #endif

    // Where each line's input is read from, and where its line input goes: straight into the
    // line where the chunk's samples lie in one piece, else into lineInputs, copied in after.
    LineSpans lineSpans (const Inputs& inputs, int start, int count) noexcept
    {
        LineSpans spans;

        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            spans.input[i] = inputs[i] + start;
            auto* inPlace = lines.contiguousWriteSpan ((int) i, count);
            spans.lineInput[i] = inPlace != nullptr ? inPlace : lineInputs[i].data();
        }

        return spans;
    }

    template <typename Value>
    SORVANE_ALWAYS_INLINE DampingTerms<Value> dampingTerms() const noexcept
    {
        const auto [b0, b1, a1] = damping;
        const auto keep = 1.0f - dampingIntensity;
        return { broadcastTo<Value> (b0), broadcastTo<Value> (b1), broadcastTo<Value> (a1),
                 broadcastTo<Value> (keep), broadcastTo<Value> (dampingIntensity) };
    }

    // Samples n to count - 1, line by line.
    void feedRemainingSamples (const LineSpans& spans, int n, int count) noexcept
    {
        const auto terms = dampingTerms<float>();

        for (; n < count; ++n)
        {
            for (size_t i = 0; i < (size_t) numLines; ++i)
            {
                const auto f = feedback[i][(size_t) n];
                const auto stateBefore = dampingState[i];
                dampingState[i] = terms.nextState (terms.stateInput (f), stateBefore);
                spans.lineInput[i][n] = terms.lineInput (f, stateBefore, spans.input[i][n]);
            }
        }
    }

    void finishFeeding (const LineSpans& spans, int count) noexcept
    {
        for (size_t i = 0; i < (size_t) numLines; ++i)
        {
            if (spans.lineInput[i] == lineInputs[i].data())
                lines.write ((int) i, spans.lineInput[i], count);

            feedback[i][0] = feedback[i][(size_t) count];
        }

        lines.advance (count);
    }

    // Samples n to n + 3 of lines firstLine to firstLine + 3.
    void feedQuad (size_t firstLine, int n, const DampingTerms<FloatQuad>& terms, FloatQuad& state, const LineSpans& spans) noexcept
    {
        const auto previousFeedback = [this, firstLine, n] (size_t k) { return FloatQuad::load (feedback[firstLine + k].data() + n); };
        std::array<FloatQuad, 4> rows;

        for (size_t k = 0; k < 4; ++k)
            rows[k] = terms.stateInput (previousFeedback (k));

        // rows[k] holds the four lines at sample n + k, and then the state that sample meets.
        transpose (rows);

        for (auto& row : rows)
        {
            const auto input = row;
            row = state;
            state = terms.nextState (input, state);
        }

        transpose (rows);

        for (size_t k = 0; k < 4; ++k)
        {
            const auto line = firstLine + k;
            terms.lineInput (previousFeedback (k), rows[k], FloatQuad::load (spans.input[line] + n)).store (spans.lineInput[line] + n);
        }
    }

    struct DampingCoefficients
    {
        float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f;
    };

    DampingCoefficients damping; // first-order low-pass in transposed direct form II
    // Each line's feedback: element 0 holds the one that the chunk's first sample takes, stored
    // from the last chunk, and element n + 1 that of sample n, which sample n + 1 takes.
    std::array<std::array<float, chunkCapacity + 1>, numLines> feedback {};
    std::array<float, numLines> dampingState {};
    TapDiffuser::Block lineInputs; // line inputs that wrap around the end of their lane
    bool zeroGainHeld = false; // the fade reached 0 at the end of the last chunk's control pass
    bool usesAvx2 = false;     // the chunks take their AVX2 form
};
