/*
 * Defines the Air algorithm as a specialisation of the room-like base. It fixes its voicing in the
 * constructor and hands its damping parameter to the base in prepare.
 */
#pragma once

#include "engine/algorithms/RoomLikeAlgorithm.h"

template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Ambience;

// Shown as "Air": a short ambience whose right output is 4 ms late; one damping
// control sets both rings.
template <>
class Ambience<float, 2, 8, 8> final : public RoomLikeAlgorithm
{
public:
    Ambience (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
              size_t blockSizeToUse,
              const TuningTable& ambienceTuning,
              WorkBuffers& workBuffersToUse)
        : RoomLikeAlgorithm (std::move (handlerToShare), blockSizeToUse, ambienceTuning, workBuffersToUse,
                             { AlgorithmId::air, 4, 1.2f, 0.7f, 0.0354f, 0.0354f })
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        // The parameter name fills both name arguments, and the early ring's callback is built
        // here from earlyReflections.
        prepareWithDamping (spec,
                            "dampingFreq_ambience",
                            RingCallbacks::earlyDampingFrequencyCallback (earlyReflections),
                            "dampingFreq_ambience");
    }
};
