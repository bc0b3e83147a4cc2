#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

// A sample of both channels side by side in one SIMD register: the left in lane 0, the right in
// lane 1, any further lanes silent. A recursive filter is one serial chain of operations per
// channel; with both channels in one register the two chains advance together, at the cost of one.
using StereoSample = juce::dsp::SIMDRegister<float>;

// Lane-by-lane helpers with a scalar twin each, so that the same filter code serves one channel
// (float) and two (StereoSample), giving the same results in every lane.
inline float magnitude (float x) noexcept { return std::abs (x); }
inline float larger (float a, float b) noexcept { return std::max (a, b); }
inline float smaller (float a, float b) noexcept { return std::min (a, b); }

// Clears the sign bit, as std::abs does.
inline StereoSample magnitude (StereoSample x) noexcept
{
    return x & StereoSample::vMaskType::expand (0x7fffffffu);
}

// std::max and std::min return their first argument unless the second is larger (smaller); the
// SIMD max and min return their second unless the first is, so the arguments are swapped to
// match, NaN and signed zeros included.
inline StereoSample larger (StereoSample a, StereoSample b) noexcept { return StereoSample::max (b, a); }
inline StereoSample smaller (StereoSample a, StereoSample b) noexcept { return StereoSample::min (b, a); }

inline StereoSample loadStereo (float left, float right) noexcept
{
   #if defined(__SSE2__) && ! defined(__AVX2__)
    // Built in registers: a register loaded from two separate stores would wait for them to
    // leave the store buffer, every sample.
    return StereoSample::fromNative (_mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right)));
   #else
    alignas (StereoSample::SIMDRegisterSize) float lanes[StereoSample::size()] {};
    lanes[0] = left;
    lanes[1] = right;
    return StereoSample::fromRawArray (lanes);
   #endif
}

// Two stereo samples in one register: a's left and right in lanes 0 and 1, b's in lanes 2 and 3.
// Two filters of the same form then run in one instruction stream.
inline StereoSample pairUp (StereoSample a, StereoSample b) noexcept
{
    static_assert (StereoSample::size() >= 4);
   #if defined(__SSE2__) && ! defined(__AVX2__)
    return StereoSample::fromNative (_mm_movelh_ps (a.value, b.value));
   #else
    a.set (2, b.get (0));
    a.set (3, b.get (1));
    return a;
   #endif
}

// The stereo sample in lanes 2 and 3, moved to lanes 0 and 1; the lanes above are silent.
inline StereoSample upperPair (StereoSample x) noexcept
{
   #if defined(__SSE2__) && ! defined(__AVX2__)
    return StereoSample::fromNative (_mm_movehl_ps (_mm_setzero_ps(), x.value));
   #else
    return loadStereo (x.get (2), x.get (3));
   #endif
}

// The same value in every lane.
template <typename Value>
Value broadcast (float x) noexcept;

template <>
inline float broadcast<float> (float x) noexcept
{
    return x;
}

template <>
inline StereoSample broadcast<StereoSample> (float x) noexcept
{
    return StereoSample::expand (x);
}
