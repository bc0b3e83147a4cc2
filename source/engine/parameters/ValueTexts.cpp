#include "engine/parameters/ValueTexts.h"

#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/parameters/NumberText.h"
#include "engine/parameters/Skew.h"

#include <cmath>
#include <limits>

juce::String percentStringFromValue (float value, int)
{
    return formatFixed (value * 100.0f, 1);
}

float percentValueFromString (const juce::String& text)
{
    return stringToFloat (text) / 100.0f;
}

namespace
{
// How far a 0-to-1 value lies from the middle 0.5 towards either end, in whole percent.
juce::String balanceText (float value, const char* belowSuffix, const char* aboveSuffix, const char* middleText)
{
    if (value < 0.5f)
        return juce::String ((int) ((0.5f - value) * 200.0f)) + belowSuffix;

    if (value > 0.5f)
        return juce::String ((int) ((value - 0.5f) * 200.0f)) + aboveSuffix;

    return middleText;
}
} // namespace

juce::String tiltStringFromValue (float value, int)
{
    return balanceText (value, "% drk", "% brt", "none");
}

juce::String characterStringFromValue (float value, int)
{
    return balanceText (value, "% dgtl", "% vntg", "balanced");
}

float finiteValueFromString (const juce::String& text)
{
    // The framework reads a double and narrows it to a float; only what a float holds is kept.
    const auto value = text.getDoubleValue();
    return std::abs (value) <= std::numeric_limits<float>::max() ? (float) value : 0.0f;
}

namespace
{
const juce::String& infinitySign()
{
    static const juce::String sign (juce::CharPointer_UTF8 ("\xe2\x88\x9e"));
    return sign;
}

// An algorithm's decay times in seconds, and the skew that puts its default time at 0.5.
struct DecayTimes
{
    explicit DecayTimes (const TuningTable& table)
        : bottom (table["decayTime_bottom"]),
          top (table["decayTime_top"]),
          skew (skewForCentre (bottom, top, table["decayTime_default"], 0.5f))
    {
    }

    float bottom, top, skew;
};
} // namespace

juce::String decayTimeText (float value, const TuningTable& table, bool hasInfiniteDecay)
{
    if (hasInfiniteDecay && ! (value < 1.0f))
        return infinitySign();

    const DecayTimes times (table);
    auto seconds = times.bottom + (times.top - times.bottom) * applySkew (value, times.skew);

    // A table without decay times (no algorithm selected) gives no skew.
    if (! std::isfinite (seconds))
        seconds = times.bottom;

    return formatFixed (seconds, hasInfiniteDecay && seconds >= 2.0f ? 1 : 2) + " sec";
}

float decayValueFromTimeText (const juce::String& text, const TuningTable& table, bool hasInfiniteDecay)
{
    if (hasInfiniteDecay && text == infinitySign())
        return 1.0f;

    const DecayTimes times (table);
    const auto seconds = stringToFloat (text);
    const auto value = std::pow (10.0f, times.skew * std::log10 ((seconds - times.bottom) / (times.top - times.bottom)));

    // Below the bottom time the logarithm is not a number.
    if (std::isnan (value) || value <= 0.0f)
        return 0.0f;

    return std::min (value, 1.0f);
}

juce::String sizeText (float value, const TuningTable& table)
{
    const auto bottom = table["size_bottom"];
    const auto metres = value * (table["size_top"] - bottom) + bottom;
    return formatFixed (metres, metres < 5.0f ? 1 : 0);
}

float sizeValueFromText (const juce::String& text, const TuningTable& table)
{
    const auto bottom = table["size_bottom"];
    const auto value = (stringToFloat (text) - bottom) / (table["size_top"] - bottom);

    // The framework limits the value to its range, but cannot limit a NaN, which a table without
    // a size range would give.
    return std::isfinite (value) ? value : 0.0f;
}
