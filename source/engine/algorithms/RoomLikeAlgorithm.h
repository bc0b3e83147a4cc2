#pragma once

#include "engine/algorithms/RingAlgorithm.h"

#include <string_view>

// Room and Air: ring algorithms whose tail is taken from work channels 2 and 3. They register the
// same callbacks but for the dampings.
class RoomLikeAlgorithm : public RingAlgorithm
{
protected:
    struct RoomVoicing
    {
        AlgorithmId algorithm;
        int rightDelayMs;
        float earlyGainFactor;
        float tailGainFactor;
        float earlySpread;
        float tailSpread;
    };

    RoomLikeAlgorithm (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
                       size_t blockSizeToUse,
                       const TuningTable& tuningToCopy,
                       WorkBuffers& workBuffersToUse,
                       const RoomVoicing& voicingToUse)
        : RingAlgorithm (std::move (handlerToShare), blockSizeToUse, tuningToCopy, workBuffersToUse, voicingOf (voicingToUse))
    {
    }

    // Sizes the rings and registers the callbacks. The early ring's damping comes first, so where
    // both dampings listen to one parameter, one change sets both.
    void prepareWithDamping (const juce::dsp::ProcessSpec& spec,
                             std::string_view earlyDampingId,
                             RingCallbacks::Callback earlyDamping,
                             std::string_view tailDampingId)
    {
        prepareRings (spec);

        using namespace RingCallbacks;
        handler->addCallback (earlyDampingId, std::move (earlyDamping));
        handler->addCallback (tailDampingId, tailDampingFrequencyCallback (diffusionRing));
        handler->addCallback ("dampingIntensity", tailDampingIntensityCallback (diffusionRing, constants.kI));
        addCallback ("decay", &RoomLikeAlgorithm::decayChanged);
        addCallback ("size", &RoomLikeAlgorithm::sizeChanged);
        addCallback ("diffusion", &RoomLikeAlgorithm::diffusionChanged);
        connectModulation();
    }

private:
    static Voicing voicingOf (const RoomVoicing& c)
    {
        Voicing v;
        v.rightDelayMs = c.rightDelayMs;
        v.earlyGainFactor = c.earlyGainFactor;
        v.tailGainFactor = c.tailGainFactor;
        v.earlySpread = c.earlySpread;
        v.tailSpread = c.tailSpread;
        v.tailChannel = 2;
        v.holdsTailAtFullDecay = factsOf (c.algorithm).hasInfiniteDecay;
        return v;
    }
};
