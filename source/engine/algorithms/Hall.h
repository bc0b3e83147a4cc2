/*
 * Defines the Hall ring algorithm. Its constructor hands the ring base a fixed voicing, and
 * prepare sizes the rings and then registers the callbacks that drive them. Damping frequency and
 * intensity each get one callback per ring, while decay, size and diffusion go to the base's
 * shared member handlers.
 */
#pragma once

#include "engine/algorithms/RingAlgorithm.h"

template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Hall;

// The full edition's start algorithm: a large hall whose right output is 8 ms late and whose
// tail never decays while "decay" is at 1.
template <>
class Hall<float, 2, 8, 8> final : public RingAlgorithm
{
public:
    Hall (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
          size_t blockSizeToUse,
          const TuningTable& hallTuning,
          WorkBuffers& workBuffersToUse)
        : RingAlgorithm (std::move (handlerToShare), blockSizeToUse, hallTuning, workBuffersToUse, hallVoicing())
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        // The damping intensity until the first "dampingIntensity" callback.
        earlyReflections.dampingIntensity = 0.6f;
        // prepareRings computes the constants, including kI, that the callbacks below capture by
        // value, so it must run before they are registered.
        prepareRings (spec);

        using namespace RingCallbacks;
        handler->addCallback ("dampingFreq_hall", earlyDampingFrequencyCallback (earlyReflections));
        handler->addCallback ("dampingFreq_hall", tailDampingFrequencyCallback (diffusionRing));
        handler->addCallback ("dampingIntensity", tailDampingIntensityCallback (diffusionRing, constants.kI));
        handler->addCallback ("dampingIntensity", [this, skew = constants.kI] (float v)
                              { earlyReflections.dampingIntensity = applySkew (v, skew); });
        addCallback ("decay", &Hall::decayChanged);
        addCallback ("size", &Hall::sizeChanged);
        addCallback ("diffusion", &Hall::diffusionChanged);
        connectModulation();
    }

private:
    static Voicing hallVoicing()
    {
        Voicing v;
        v.rightDelayMs = 8;
        v.earlyGainFactor = 1.2f;
        v.tailGainFactor = 0.7f;
        v.earlySpread = 0.0354f;
        v.tailSpread = 0.0354f;
        // With tailChannel 1, the tail is read from work channels 1 and 2 for left and right;
        // Plate uses 2.
        v.tailChannel = 1;
        // The flag is read from the catalogue, so the held tail and the "∞" display follow the
        // same entry.
        v.holdsTailAtFullDecay = factsOf (AlgorithmId::hall).hasInfiniteDecay;
        return v;
    }
};
