#pragma once

#include "engine/dsp/FloatQuad.h"
#include "engine/dsp/InstructionSet.h"

#if SORVANE_HAS_AVX2_PATH

#include <array>
#include <cstring>

// Eight floats in one AVX register, for the AVX2 forms of the hot loops. Its arithmetic uses the
// compiler's vector extensions rather than intrinsics, so that code written once for FloatQuad
// and FloatOctet compiles anywhere; inlined into a SORVANE_AVX2_FUNCTION it becomes AVX code.
// Each operation is the same IEEE operation on every lane as FloatQuad's, so both give identical
// results. The fused operations and the transpose below need AVX2 and FMA themselves.
struct FloatOctet
{
    using Lanes = float __attribute__ ((vector_size (32)));
    Lanes value;

    static SORVANE_ALWAYS_INLINE FloatOctet load (const float* source) noexcept
    {
        FloatOctet octet;
        std::memcpy (&octet.value, source, sizeof (Lanes));
        return octet;
    }

    static SORVANE_ALWAYS_INLINE FloatOctet broadcast (float x) noexcept { return { Lanes { x, x, x, x, x, x, x, x } }; }
    SORVANE_ALWAYS_INLINE void store (float* destination) const noexcept { std::memcpy (destination, &value, sizeof (Lanes)); }

    friend SORVANE_ALWAYS_INLINE FloatOctet operator+ (const FloatOctet& a, const FloatOctet& b) noexcept { return { a.value + b.value }; }
    friend SORVANE_ALWAYS_INLINE FloatOctet operator- (const FloatOctet& a, const FloatOctet& b) noexcept { return { a.value - b.value }; }
    friend SORVANE_ALWAYS_INLINE FloatOctet operator* (const FloatOctet& a, const FloatOctet& b) noexcept { return { a.value * b.value }; }
};

template <>
SORVANE_ALWAYS_INLINE FloatOctet loadFrom<FloatOctet> (const float* source) noexcept
{
    return FloatOctet::load (source);
}

SORVANE_ALWAYS_INLINE void storeTo (float* destination, const FloatOctet& x) noexcept { x.store (destination); }

// a * b + c, rounded once.
SORVANE_AVX2_INLINE FloatOctet multiplyAdd (const FloatOctet& a, const FloatOctet& b, const FloatOctet& c) noexcept
{
    return { (FloatOctet::Lanes) _mm256_fmadd_ps ((__m256) a.value, (__m256) b.value, (__m256) c.value) };
}

// c - a * b, rounded once.
SORVANE_AVX2_INLINE FloatOctet negatedMultiplyAdd (const FloatOctet& a, const FloatOctet& b, const FloatOctet& c) noexcept
{
    return { (FloatOctet::Lanes) _mm256_fnmadd_ps ((__m256) a.value, (__m256) b.value, (__m256) c.value) };
}

// Rows become columns: afterwards rows[k] holds what was element k of each row.
SORVANE_AVX2_INLINE void transpose (std::array<FloatOctet, 8>& rows) noexcept
{
    __m256 r[8], t[8];

    for (size_t k = 0; k < 8; ++k)
        r[k] = (__m256) rows[k].value;

    for (size_t k = 0; k < 8; k += 2)
    {
        t[k] = _mm256_unpacklo_ps (r[k], r[k + 1]);
        t[k + 1] = _mm256_unpackhi_ps (r[k], r[k + 1]);
    }

    for (size_t k = 0; k < 8; k += 4)
    {
        r[k] = _mm256_shuffle_ps (t[k], t[k + 2], 0x44);
        r[k + 1] = _mm256_shuffle_ps (t[k], t[k + 2], 0xee);
        r[k + 2] = _mm256_shuffle_ps (t[k + 1], t[k + 3], 0x44);
        r[k + 3] = _mm256_shuffle_ps (t[k + 1], t[k + 3], 0xee);
    }

    for (size_t k = 0; k < 4; ++k)
    {
        rows[k].value = (FloatOctet::Lanes) _mm256_permute2f128_ps (r[k], r[k + 4], 0x20);
        rows[k + 4].value = (FloatOctet::Lanes) _mm256_permute2f128_ps (r[k], r[k + 4], 0x31);
    }
}

#endif
