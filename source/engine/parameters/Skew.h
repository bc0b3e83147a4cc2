#pragma once

#include <cmath>

// The skew k that puts `centre` (between start and end) at `position` (0 to 1) of a knob's
// travel: log10(position) / log10((centre - start) / (end - start)).
inline float skewForCentre (float start, float end, float centre, float position)
{
    return std::log10 (position) / std::log10 ((centre - start) / (end - start));
}

// Bends a 0-to-1 value by the skew k: value^(1/k), computed as 10^(log10(value) / k), so 0 stays 0.
inline float applySkew (float value, float skew)
{
    return std::pow (10.0f, std::log10 (value) / skew);
}
