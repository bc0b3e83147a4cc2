#pragma once

#include <juce_core/juce_core.h>

class TuningTable;

// The texts that hosts and the editor show for parameter values, and the values read back from
// typed text. Each function takes and returns raw values in the parameter's own unit.

// A 0-to-1 amount as a percentage with one decimal and no unit: 0.333 shows as "33.3".
juce::String percentStringFromValue (float value, int maximumLength);
float percentValueFromString (const juce::String& text);

// Distance from the balanced middle 0.5, in whole percent: "39% drk", "none", "20% brt".
juce::String tiltStringFromValue (float value, int maximumLength);
// The same for the character: "% dgtl" below the middle, "% vntg" above, "balanced" at it.
juce::String characterStringFromValue (float value, int maximumLength);

// The framework's own parse of typed text, except that a number a float cannot hold, or that
// is not finite ("inf", "nan", "1e50"), reads as 0, like text without a number.
float finiteValueFromString (const juce::String& text);

// Decay: the 0-to-1 amount shown as the decay time of an algorithm's tuning, bent so that 0.5
// gives its default time. An algorithm with an infinite decay shows "∞" at 1.
juce::String decayTimeText (float value, const TuningTable& table, bool hasInfiniteDecay);
float decayValueFromTimeText (const juce::String& text, const TuningTable& table, bool hasInfiniteDecay);

// Size: the 0-to-1 amount shown as metres of an algorithm's size range, and typed metres back
// as an amount that the framework limits to 0..1.
juce::String sizeText (float value, const TuningTable& table);
float sizeValueFromText (const juce::String& text, const TuningTable& table);
