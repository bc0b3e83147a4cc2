#pragma once

#include "StereoSample.h"

#include <array>

// One first- or second-order IIR section in transposed direct form II, for one channel (Value
// float) or both at once (Value StereoSample). It runs one sample at a time, so that the engine
// can chain its filters in a single pass over the wet signal. The coefficient sets are JUCE's
// ArrayCoefficients (b0, b1, [b2,] a0, a1 [, a2]), normalised here by a0.
template <int order, typename Value = float>
class IirSection
{
    static_assert (order == 1 || order == 2);

public:
    using CoefficientSet = std::array<float, order == 1 ? 4 : 6>;

    // A new set takes effect at the next sample; the state stays.
    void setCoefficients (const CoefficientSet& set) noexcept
    {
        const auto inverseA0 = 1.0f / set[(size_t) order + 1];
        b0 = set[0] * inverseA0;
        b1 = set[1] * inverseA0;
        a1 = set[(size_t) order + 2] * inverseA0;

        if constexpr (order == 2)
        {
            b2 = set[2] * inverseA0;
            a2 = set[5] * inverseA0;
        }
    }

    Value processSample (Value input) noexcept
    {
        const auto output = b0 * input + s1;

        if constexpr (order == 2)
        {
            s1 = (b1 * input + s2) - a1 * output;
            s2 = b2 * input - a2 * output;
        }
        else
        {
            s1 = b1 * input - a1 * output;
        }

        return output;
    }

    void reset() noexcept
    {
        s1 = 0.0f;
        s2 = 0.0f;
    }

private:
    // A pass-through until the first set arrives.
    Value b0 = broadcast<Value> (1.0f), b1 {}, b2 {}, a1 {}, a2 {};
    Value s1 {}, s2 {};
};
