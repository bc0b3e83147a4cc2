#pragma once

#include "engine/dsp/FloatOctet.h"
#include "engine/dsp/FloatQuad.h"
#include "engine/dsp/StereoSample.h"

#include <type_traits>

// The two forms of a hot loop, as a template argument: the vector its plain arithmetic runs on,
// and whether it is the AVX2 form, whose recursions use fused multiply-adds.
struct BaselinePath
{
    using Vector = FloatQuad;
    static constexpr int width = 4; // floats in a Vector
    static constexpr bool isAvx2 = false;
};

static_assert (sizeof (BaselinePath::Vector) == BaselinePath::width * sizeof (float));

#if SORVANE_HAS_AVX2_PATH
struct Avx2Path
{
    using Vector = FloatOctet;
    static constexpr int width = 8;
    static constexpr bool isAvx2 = true;
};

static_assert (sizeof (Avx2Path::Vector) == Avx2Path::width * sizeof (float));
#endif

// The same value in every lane.
template <typename Value>
SORVANE_ALWAYS_INLINE Value broadcastTo (float x) noexcept
{
    if constexpr (std::is_same_v<Value, float>)
        return x;
    else
        return Value::broadcast (x);
}

// a * b + c and c - a * b, each rounded once, for the recursions of the AVX2 forms. For single
// floats the compiler's own builtin serves: code shared by both forms can use it, and inlined
// into an AVX2 function it is one instruction (the baseline forms never reach it).
SORVANE_ALWAYS_INLINE float fusedMultiplyAdd (float a, float b, float c) noexcept { return __builtin_fmaf (a, b, c); }
SORVANE_ALWAYS_INLINE float fusedNegatedMultiplyAdd (float a, float b, float c) noexcept { return __builtin_fmaf (-a, b, c); }

#if SORVANE_HAS_AVX2_PATH
// The same for both channels at once; these need AVX2 and FMA themselves, so only AVX2 functions
// call them.

SORVANE_AVX2_INLINE StereoSample fusedMultiplyAdd (StereoSample a, StereoSample b, StereoSample c) noexcept
{
    return StereoSample::fromNative (_mm_fmadd_ps (a.value, b.value, c.value));
}

SORVANE_AVX2_INLINE StereoSample fusedNegatedMultiplyAdd (StereoSample a, StereoSample b, StereoSample c) noexcept
{
    return StereoSample::fromNative (_mm_fnmadd_ps (a.value, b.value, c.value));
}
#endif
