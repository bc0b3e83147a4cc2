#pragma once

#include "engine/parameters/Skew.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "engine/rings/DiffusionRing.h"
#include "engine/rings/EarlyRefDiffRing.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The parameter callbacks and formulas that every ring-based algorithm (Hall, Room, Air, Plate)
// shares. Each callback captures the ring it drives, which must outlive the registration.
namespace RingCallbacks
{
using Callback = SorvaneParameterHandler::Callback;

// Line i of a ring runs (1 + spread * i) times the base length: the lines spread evenly above it.
inline std::function<float (float, int)> ringLengthFunction (float spread)
{
    return [spread] (float x, int i) { return ((float) i * spread + 1.0f) * x; };
}

// 1 above 1, 0 for anything not above 0 (NaN included).
inline float clampGain (float gain) noexcept
{
    return gain > 0.0f ? std::min (gain, 1.0f) : 0.0f;
}

// The tail's feedback per loop for a fall of 60 dB over the decay time: shapedDecay 0 to 1
// spans tB to tB + tR samples, and a loop takes loopLength samples.
inline float tailFeedbackGain (float loopLength, float shapedDecay, float tB, float tR) noexcept
{
    return clampGain (std::pow (0.001f, loopLength / (shapedDecay * tR + tB)));
}

inline Callback earlyDampingFrequencyCallback (EarlyRefDiffRing<float, 8>& ring)
{
    return [&ring] (float v) { ring.setDampingFrequency ((int) v); };
}

inline Callback tailDampingFrequencyCallback (DiffusionRing<float, 8>& ring)
{
    return [&ring] (float v) { ring.setDampingFrequency ((int) v); };
}

inline Callback tailDampingIntensityCallback (DiffusionRing<float, 8>& ring, float skew)
{
    return [&ring, skew] (float v) { ring.dampingIntensity = applySkew (v, skew); };
}

inline Callback modulationRateCallback (DiffusionRing<float, 8>& ring)
{
    return [&ring] (float v)
    {
        ring.sineLfo.setFrequency (v);
        ring.cosineLfo.setFrequency (v);
    };
}

inline Callback modulationWidthCallback (DiffusionRing<float, 8>& ring, float skew)
{
    return [&ring, skew] (float v) { ring.setModulationIntensity (applySkew (v, skew)); };
}
} // namespace RingCallbacks
