/*
 * Registers the engine's float parameters with the handler, each with its range, step, skew and
 * default. Four of them (high cut, tilt, modulation width and plate damping) are also given one of
 * the handler's smoothers. The rest are registered without one.
 */
#include "ParameterSet.h"

#include "SorvaneParameterHandler.h"

#include <cmath>

namespace
{
// The skew that puts `value` at the middle of the knob's travel.
float skewForMiddle (float start, float end, float value)
{
    // Solves 0.5^(1/skew) = proportion, so the knob's midpoint maps to value. For highCut with
    // 5000 Hz: (5000 - 20) / 21980 ≈ 0.2266, giving a skew of log10(0.5) / log10(0.2266) ≈ 0.467.
    // The value must lie strictly between start and end.
    return std::log10 (0.5f) / std::log10 ((value - start) / (end - start));
}

juce::NormalisableRange<float> range (float start, float end, float interval, float skew = 1.0f)
{
    // The last argument, false, makes the skew apply across the whole range rather than
    // symmetrically about its centre.
    return { start, end, interval, skew, false };
}
} // namespace

void addFloatParameters (SorvaneParameterHandler& handler)
{
    const auto add = [&handler] (const std::string& id,
                                 juce::NormalisableRange<float> valueRange,
                                 float defaultValue,
                                 std::shared_ptr<SorvaneParameterHandler::Smoother> smoother = {})
    {
        handler.addParameter (id, {}, valueRange, defaultValue, std::move (smoother), {}, {});
    };

    add ("mix", range (0.0f, 1.0f, 0.001f), 0.333f);
    // This skew puts 8% of the range, 20 ms (the default), at 33% of the knob's travel.
    add ("predelayMs", range (0.0f, 250.0f, 1.0f, std::log10 (0.33f) / std::log10 (0.08f)), 20.0f);
    add ("decay", range (0.0f, 1.0f, 0.001f), 0.5f);
    add ("highCut", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 5000.0f)), 10000.0f, handler.highCutSmoother);
    add ("lowCut", range (20.0f, 2000.0f, 10.0f, skewForMiddle (20.0f, 2000.0f, 500.0f)), 20.0f);
    add ("tilt", range (0.0f, 1.0f, 0.001f), 0.5f, handler.tiltSmoother);
    add ("duckingAmount", range (0.1f, 1.0f, 0.001f), 1.0f);
    add ("duckingSpeed", range (0.0f, 1.0f, 0.001f), 0.5f);
    add ("modulationFrequency", range (0.0f, 8.0f, 0.01f, skewForMiddle (0.0f, 8.0f, 1.0f)), 0.5f);
    add ("modulationWidth", range (0.0f, 1.0f, 0.001f), 0.33f, handler.modulationWidthSmoother);
    add ("size", range (0.0f, 1.0f, 0.01f), 0.5f);
    add ("diffusion", range (0.0f, 1.0f, 0.001f), 0.5f);
    add ("dampingFreq_hall", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 4000.0f)), 4000.0f);
    add ("dampingFreq_room_er", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 11000.0f)), 11000.0f);
    add ("dampingFreq_room_tl", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 5000.0f)), 5000.0f);
    add ("dampingFreq_ambience", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 10000.0f)), 10000.0f);
    add ("dampingFreq_plate", range (20.0f, 22000.0f, 10.0f, skewForMiddle (20.0f, 22000.0f, 3000.0f)), 3000.0f, handler.dampingFreqPlateSmoother);
    add ("character", range (0.0f, 1.0f, 0.01f), 0.5f);
    add ("dampingIntensity", range (0.0f, 1.0f, 0.001f), 0.5f);
}
