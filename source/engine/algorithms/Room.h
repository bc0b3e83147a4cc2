#pragma once

#include "engine/algorithms/RoomLikeAlgorithm.h"

template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Room;

// A room with bright early reflections, separate early and tail dampings and no
// delay on the right output.
template <>
class Room<float, 2, 8, 8> final : public RoomLikeAlgorithm
{
public:
    Room (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
          size_t blockSizeToUse,
          const TuningTable& roomTuning,
          WorkBuffers& workBuffersToUse)
        : RoomLikeAlgorithm (std::move (handlerToShare), blockSizeToUse, roomTuning, workBuffersToUse,
                             { AlgorithmId::room, 0, 1.1f, 0.8f, 0.0424f, 0.0454f })
    {
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        // The early reflections are damped half as far down from 22 kHz as the control says.
        prepareWithDamping (spec,
                            "dampingFreq_room_er",
                            [this] (float v) { earlyReflections.setDampingFrequency ((int) ((22000.0f - v) * 0.5f + v)); },
                            "dampingFreq_room_tl");
    }
};
