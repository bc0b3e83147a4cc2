#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Equality for parameter values and smoother targets: two finite values are equal when they
// differ by at most the smallest normal number or by one epsilon relative to the larger
// magnitude; a non-finite value is equal only to an identical one, so NaN never equals
// anything. (JUCE 7.0.5's approximatelyEqual uses a different tolerance, hence our own.)
template <typename FloatType>
bool valuesAreEqual (FloatType a, FloatType b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);

    return difference <= std::numeric_limits<FloatType>::min()
        || difference <= std::numeric_limits<FloatType>::epsilon() * std::max (std::abs (a), std::abs (b));
}
