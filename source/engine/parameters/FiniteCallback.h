#pragma once

#include <cmath>
#include <utility>

// Wraps a parameter callback so that a non-finite value never reaches the DSP: it is dropped and
// the previous setting stays.
template <typename Callback>
auto ignoringNonFinite (Callback callback)
{
    return [callback = std::move (callback)] (float value) mutable
    {
        if (std::isfinite (value))
            callback (value);
    };
}
