#pragma once

#include <algorithm>

// Limits a filter's frequency to a range its bilinear-transform coefficients are stable in: at or
// above Nyquist the pole leaves the unit circle. 49 % of the sample rate keeps it clear of the edge.
inline float limitBelowNyquist (float frequency, double sampleRate) noexcept
{
    return std::clamp (frequency, 1.0f, (float) (sampleRate * 0.49));
}
