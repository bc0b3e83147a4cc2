#pragma once

#include "editions/EditionConfig.h"
#include "engine/algorithms/AbstractAlgorithm.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/algorithms/RingCallbacks.h"
#include "engine/dsp/BlockDelay.h"
#include "engine/dsp/DelayLines.h"
#include "engine/parameters/FloatEquality.h"

#include <algorithm>
#include <string_view>

// The ring-based reverbs, Hall, Room and Air: the input is spread over eight work channels, an
// early-reflection ring turns them into early reflections, whose eight outputs feed the
// diffusion ring that builds the tail. Each output channel mixes one early channel and one tail
// channel, and the right one passes through a short delay. The three differ only in constants,
// in their tuning table and in the callbacks they register.
class RingAlgorithm : public AbstractAlgorithm<float, 2, 8, 8>
{
public:
    // What tells the ring algorithms apart, beside the tuning table.
    struct Voicing
    {
        int rightDelayMs;
        float earlyGainFactor;
        float tailGainFactor;
        float earlySpread;           // spread constant of the early ring's line lengths
        float tailSpread;            // the same for the diffusion ring
        int tailChannel;             // first work channel that the tail is taken from
        bool holdsTailAtFullDecay;   // "decay" 1 stops the tail's decay: the algorithm's infinite decay
    };

    RingAlgorithm (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
                   size_t blockSizeToUse,
                   const TuningTable& tuningToCopy,
                   WorkBuffers& workBuffersToUse,
                   const Voicing& voicingToUse)
        : AbstractAlgorithm (std::move (handlerToShare), blockSizeToUse, workBuffersToUse),
          voicing (voicingToUse),
          tuning (tuningToCopy),
          earlyReflections (blockSizeToUse),
          diffusionRing (blockSizeToUse, tuning["maximumModulationIntensity"]),
          earlyGain ((outputLevel * 0.9f) * voicingToUse.earlyGainFactor),
          tailGain ((outputLevel * 0.9f) * voicingToUse.tailGainFactor)
    {
    }

    void process (juce::dsp::AudioBlock<float>& block) override
    {
        const auto numChannels = std::min (block.getNumChannels(), (size_t) 2);
        const auto numSamples = std::min (block.getNumSamples(), blockSize);

        if (numChannels == 0)
            return;

        // The early ring's even lines take the left input and its odd lines the right one, straight
        // from the block; its outputs go into the work channels.
        jassert (numSamples == blockSize);
        const auto* left = block.getChannelPointer (0);
        const auto* right = block.getChannelPointer (numChannels - 1);
        earlyReflections.process ({ left, right, left, right, left, right, left, right }, workBlock);

        // The gains as locals: the output could otherwise alias them, and every sample reload them.
        const auto early = earlyGain;
        const auto tail = tailGain;

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (c), workBlock.getChannelPointer (4 + c), early, (int) numSamples);

        diffusionRing.process (workBlock);

        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto* tailSamples = workBlock.getChannelPointer ((size_t) voicing.tailChannel + c);
            auto* out = block.getChannelPointer (c);

            for (size_t n = 0; n < numSamples; ++n)
                out[n] = (out[n] + tailSamples[n]) * tail;
        }

        if (numChannels > 1)
            rightDelay.process (block.getChannelPointer (1), (int) numSamples);
    }

    // Silences everything that carries signal; settings, fades, LFOs and callbacks stay.
    void reset() override
    {
        workBuffers.clear();
        earlyReflections.reset();
        diffusionRing.reset();
        rightDelay.clear();
    }

protected:
    // Sizes the delays and rings for the sample rate and sets them from the current "size" and
    // "diffusion". The lengths of both rings and the diffusers' taps are then set once more by
    // the first size and diffusion callbacks, after a fade, as every change is.
    void prepareRings (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = (float) spec.sampleRate;
        readConstants();

        rightDelay.prepare (DelayValue::fromSamples ((float) voicing.rightDelayMs * sampleRate / 1000.0f).integer);

        earlyReflections.lengthFunction = RingCallbacks::ringLengthFunction (voicing.earlySpread);
        diffusionRing.lengthFunction = RingCallbacks::ringLengthFunction (voicing.tailSpread);

        earlyReflections.allocateDelayLines (samples (tuning["idbv_er_top"]));
        diffusionRing.allocateDelayLines (samples (tuning["idbv_tl_top"]));

        earlyReflections.prepare (spec);
        diffusionRing.prepare (spec);

        const auto size = handler->getParameterValue ("size");
        const auto tailLength = samples (size * constants.tlRange + constants.tlBottom);
        diffusionRing.computeDelayLengths (tailLength);
        diffusionRing.applyDelayLengths (tailLength);
        earlyReflections.setSize (samples (size * constants.erRange + constants.erBottom));

        earlyReflections.diffuser.setMaxLength ((int) samples (tuning["ddrs_er_top"]) + 1);
        diffusionRing.diffuser.setMaxLength ((int) samples (tuning["ddrs_tl_top"]) + 1);

        const auto diffusion = handler->getParameterValue ("diffusion");
        earlyReflections.diffuser.length = earlyDiffuserLength (diffusion);
        earlyReflections.diffuser.randomiseTaps();
        diffusionRing.diffuser.length = tailDiffuserLength (diffusion);
        diffusionRing.diffuser.randomiseTaps();

        // Recorded as 10 samples, so the first size and diffusion callbacks differ from what is
        // in force and each ring goes through one fade cycle. Until a callback sets them, the
        // pending values are the lengths just set.
        earlyReflections.pendingSize = earlyReflections.appliedSize;
        diffusionRing.pendingSize = diffusionRing.appliedSize;
        earlyReflections.pendingDiffuserLength = (float) earlyReflections.diffuser.length;
        diffusionRing.pendingDiffuserLength = (float) diffusionRing.diffuser.length;
        earlyReflections.appliedSize = diffusionRing.appliedSize = 10.0f;
        earlyReflections.appliedDiffuserLength = diffusionRing.appliedDiffuserLength = 10.0f;
    }

    // The callbacks that every ring algorithm registers for "decay", "size" and "diffusion".
    void decayChanged (float v)
    {
        earlyReflections.feedbackGain = RingCallbacks::clampGain (v * constants.erDecayRange + constants.erDecayBottom);

        if (voicing.holdsTailAtFullDecay && valuesAreEqual (v, 1.0f))
        {
            diffusionRing.feedbackGain = RingCallbacks::clampGain (v);
            return;
        }

        shapedDecay = applySkew (v, constants.kD);
        diffusionRing.feedbackGain = tailFeedbackGain();
    }

    void sizeChanged (float v)
    {
        const auto tailLength = samples (v * constants.tlRange + constants.tlBottom);
        diffusionRing.pendingSize = tailLength;
        diffusionRing.computeDelayLengths (tailLength);
        diffusionRing.fade.setTargetValue (0.0f);

        earlyReflections.pendingSize = samples (v * constants.erRange + constants.erBottom);
        earlyReflections.fade.setTargetValue (0.0f);

        updateTailFeedbackUnlessHeld();
    }

    void diffusionChanged (float v)
    {
        earlyReflections.pendingDiffuserLength = (float) earlyDiffuserLength (v);
        earlyReflections.fade.setTargetValue (0.0f);

        const auto n = (float) tailDiffuserLength (v);
        diffusionRing.pendingDiffuserLength = n;
        diffusionRing.halfDiffuserLength = n * 0.5f;
        diffusionRing.loopLength = diffusionRing.meanLineLength + n * 0.5f;
        diffusionRing.fade.setTargetValue (0.0f);

        updateTailFeedbackUnlessHeld();
    }

    // Hands the tail's modulation rate and width to their parameters' callbacks, or, in an
    // edition without modulation controls, sets them to the fixed values as those callbacks
    // would. Comes last in prepare, after the other registrations.
    void connectModulation()
    {
        auto rate = RingCallbacks::modulationRateCallback (diffusionRing);
        auto width = RingCallbacks::modulationWidthCallback (diffusionRing, constants.kM);

        if constexpr (EditionConfig::hasModulationControls)
        {
            handler->addCallback ("modulationFrequency", std::move (rate));
            handler->addCallback ("modulationWidth", std::move (width));
        }
        else
        {
            rate (EditionConfig::fixedModulationRate);
            width (EditionConfig::fixedModulationWidth);
        }
    }

    // Registers one of this object's member functions as the callback of a parameter.
    void addCallback (std::string_view id, void (RingAlgorithm::*changed) (float))
    {
        handler->addCallback (id, [this, changed] (float v) { (this->*changed) (v); });
    }

    // Constants that the callbacks use, computed in prepare with its sample rate.
    struct Constants
    {
        float erBottom = 0, erRange = 0, tlBottom = 0, tlRange = 0;     // base lengths, ms
        float derBottom = 0, derRange = 0, dtlBottom = 0, dtlRange = 0; // diffuser lengths, ms
        float erDecayBottom = 0, erDecayRange = 0;                      // early feedback gain
        float tB = 0, tR = 0;                                           // decay time, samples
        float kD = 1, kI = 1, kM = 1;                                   // skews
    };

    const Voicing voicing;
    const TuningTable tuning;
    BlockDelay rightDelay;
    EarlyRefDiffRing<float, 8> earlyReflections;
    DiffusionRing<float, 8> diffusionRing;
    const float earlyGain;
    const float tailGain;
    Constants constants;

private:
    float samples (float milliseconds) const noexcept { return milliseconds * sampleRate / 1000.0f; }

    int earlyDiffuserLength (float diffusion) const noexcept
    {
        return (int) samples ((1.0f - diffusion) * constants.derRange + constants.derBottom);
    }

    int tailDiffuserLength (float diffusion) const noexcept
    {
        return (int) samples ((1.0f - diffusion) * constants.dtlRange + constants.dtlBottom);
    }

    float tailFeedbackGain() const noexcept
    {
        return RingCallbacks::tailFeedbackGain (diffusionRing.loopLength, shapedDecay, constants.tB, constants.tR);
    }

    void updateTailFeedbackUnlessHeld()
    {
        if (! voicing.holdsTailAtFullDecay || handler->getParameterValue ("decay") < 1.0f)
            diffusionRing.feedbackGain = tailFeedbackGain();
    }

    void readConstants()
    {
        const auto range = [this] (std::string_view bottom, std::string_view top) { return tuning[top] - tuning[bottom]; };
        const auto decayBottom = tuning["decayTime_bottom"];
        const auto decayTop = tuning["decayTime_top"];

        constants.erBottom = tuning["idbv_er_bottom"];
        constants.erRange = range ("idbv_er_bottom", "idbv_er_top");
        constants.tlBottom = tuning["idbv_tl_bottom"];
        constants.tlRange = range ("idbv_tl_bottom", "idbv_tl_top");
        constants.derBottom = tuning["ddrs_er_bottom"];
        constants.derRange = range ("ddrs_er_bottom", "ddrs_er_top");
        constants.dtlBottom = tuning["ddrs_tl_bottom"];
        constants.dtlRange = range ("ddrs_tl_bottom", "ddrs_tl_top");
        constants.erDecayBottom = tuning["decay_er_bottom"];
        constants.erDecayRange = range ("decay_er_bottom", "decay_er_top");
        constants.tB = decayBottom * sampleRate;
        constants.tR = (decayTop - decayBottom) * sampleRate;
        constants.kD = skewForCentre (0.0f, 1.0f, (tuning["decayTime_default"] - decayBottom) / (decayTop - decayBottom), 0.5f);
        constants.kI = skewForCentre (0.0f, 1.0f, tuning["dampingIntensity_default"], 0.5f);
        constants.kM = skewForCentre (0.0f, 1.0f, tuning["modulationIntensity_default"], 0.5f);
    }
};
