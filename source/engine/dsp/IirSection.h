#pragma once

#include "engine/dsp/SimdPaths.h"
#include "engine/dsp/StereoSample.h"

#include <algorithm>
#include <array>
#include <cstddef>

// One first- or second-order IIR section in transposed direct form II, for one channel (Value
// float) or both at once (Value StereoSample). It runs one sample at a time, so that the engine
// can chain its filters in a single pass over the wet signal. The coefficient sets are JUCE's
// ArrayCoefficients (b0, b1, [b2,] a0, a1 [, a2]), normalised here by a0.
//
// The section remembers its last inputs and outputs, from which a new set of coefficients takes
// over as a direct form I would: the signal goes on without a jump (see setCoefficients). A loop
// over many samples may leave all but the last two unremembered (samplesBeforeTheRemembered).
template <int order, typename Value = float>
class IirSection
{
    static_assert (order == 1 || order == 2);

public:
    using CoefficientSet = std::array<float, order == 1 ? 4 : 6>;

    // A new set takes effect at the next sample. The state of a transposed form is the recent
    // signal weighted by the coefficients that made it; kept as it is, the new coefficients would
    // meet it as a jump that rings at their poles (a low-pass moved near the Nyquist frequency
    // stepped by a fifth of full scale). So the state is rebuilt from the last inputs and outputs
    // as the new set would have left it. The same set again leaves everything as it is.
    void setCoefficients (const CoefficientSet& set) noexcept
    {
        const auto previous = *this;
        const auto inverseA0 = 1.0f / set[(size_t) order + 1];
        b0 = set[0] * inverseA0;
        b1 = set[1] * inverseA0;
        a1 = set[(size_t) order + 2] * inverseA0;

        if constexpr (order == 2)
        {
            b2 = set[2] * inverseA0;
            a2 = set[5] * inverseA0;
        }

        if (b0 == previous.b0 && b1 == previous.b1 && b2 == previous.b2 && a1 == previous.a1 && a2 == previous.a2)
            return;

        if constexpr (order == 2)
        {
            s1 = (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
            s2 = b2 * x1 - a2 * y1;
        }
        else
        {
            s1 = b1 * x1 - a1 * y1;
        }
    }

    // With `remember`, the sample is one that a new set takes over from; a loop may leave it out
    // for all but its last two samples.
    template <bool remember = true>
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

        if constexpr (remember)
            rememberSample (input, output);

        return output;
    }

   #if SORVANE_HAS_AVX2_PATH
    // The same with the products that meet the state fused with their sums: the state goes round
    // the recursion in two instructions instead of three, and rounds once less. AVX2 forms only.
    template <bool remember = true>
    SORVANE_AVX2_INLINE Value processSampleFused (Value input) noexcept
    {
        const auto output = fusedMultiplyAdd (b0, input, s1);

        if constexpr (order == 2)
        {
            s1 = fusedNegatedMultiplyAdd (a1, output, b1 * input + s2);
            s2 = fusedNegatedMultiplyAdd (a2, output, b2 * input);
        }
        else
        {
            s1 = fusedNegatedMultiplyAdd (a1, output, b1 * input);
        }

        if constexpr (remember)
            rememberSample (input, output);

        return output;
    }
   #endif

    // Two stereo sections in one: a's in lanes 0 and 1, b's in lanes 2 and 3.
    static IirSection pairUp (const IirSection& a, const IirSection& b) noexcept
    {
        IirSection both;
        both.b0 = ::pairUp (a.b0, b.b0);
        both.b1 = ::pairUp (a.b1, b.b1);
        both.b2 = ::pairUp (a.b2, b.b2);
        both.a1 = ::pairUp (a.a1, b.a1);
        both.a2 = ::pairUp (a.a2, b.a2);
        both.s1 = ::pairUp (a.s1, b.s1);
        both.s2 = ::pairUp (a.s2, b.s2);
        return both;
    }

    // Hands the state of a paired section back to the two it was made from. The remembered
    // samples stay with them: a paired run remembers none.
    void splitState (IirSection& a, IirSection& b) const noexcept
    {
        a.s1 = ::pairUp (s1, Value {});
        a.s2 = ::pairUp (s2, Value {});
        b.s1 = upperPair (s1);
        b.s2 = upperPair (s2);
    }

    void reset() noexcept
    {
        s1 = 0.0f;
        s2 = 0.0f;
        x1 = x2 = y1 = y2 = Value {};
    }

private:
    SORVANE_ALWAYS_INLINE void rememberSample (Value input, Value output) noexcept
    {
        if constexpr (order == 2)
        {
            x2 = x1;
            y2 = y1;
        }

        x1 = input;
        y1 = output;
    }

    // A pass-through until the first set arrives.
    Value b0 = broadcast<Value> (1.0f), b1 {}, b2 {}, a1 {}, a2 {};
    Value s1 {}, s2 {};
    Value x1 {}, x2 {}, y1 {}, y2 {}; // the last inputs and outputs, the latest first (two for order 2)
};

// The samples of a run of numSamples that may go through sections without being remembered: all
// but the last two, from which a new set of coefficients takes over.
inline size_t samplesBeforeTheRemembered (size_t numSamples) noexcept
{
    return numSamples - std::min (numSamples, (size_t) 2);
}
