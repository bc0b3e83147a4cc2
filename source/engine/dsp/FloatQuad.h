#pragma once

#include <array>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define SORVANE_FLOAT_QUAD_USES_SSE 1
#else
 #define SORVANE_FLOAT_QUAD_USES_SSE 0
#endif

// Four floats in one SSE register, or in a plain array where there is no SSE. Each operation
// is the same IEEE operation on every lane in both forms, so both give identical results.
// Its transpose lets a block stored lane by lane run a recursion across four lanes at once.
struct FloatQuad
{
   #if SORVANE_FLOAT_QUAD_USES_SSE
    __m128 value;

    static FloatQuad load (const float* source) noexcept { return { _mm_loadu_ps (source) }; }
    static FloatQuad broadcast (float x) noexcept { return { _mm_set1_ps (x) }; }
    void store (float* destination) const noexcept { _mm_storeu_ps (destination, value); }
    FloatQuad reversed() const noexcept { return { _mm_shuffle_ps (value, value, _MM_SHUFFLE (0, 1, 2, 3)) }; }

    friend FloatQuad operator+ (FloatQuad a, FloatQuad b) noexcept { return { _mm_add_ps (a.value, b.value) }; }
    friend FloatQuad operator- (FloatQuad a, FloatQuad b) noexcept { return { _mm_sub_ps (a.value, b.value) }; }
    friend FloatQuad operator* (FloatQuad a, FloatQuad b) noexcept { return { _mm_mul_ps (a.value, b.value) }; }
   #else
    std::array<float, 4> value;

    static FloatQuad load (const float* source) noexcept { return { { source[0], source[1], source[2], source[3] } }; }
    static FloatQuad broadcast (float x) noexcept { return { { x, x, x, x } }; }

    void store (float* destination) const noexcept
    {
        for (size_t k = 0; k < 4; ++k)
            destination[k] = value[k];
    }

    FloatQuad reversed() const noexcept { return { { value[3], value[2], value[1], value[0] } }; }

    template <typename Operation>
    static FloatQuad combine (FloatQuad a, FloatQuad b, Operation operation) noexcept
    {
        for (size_t k = 0; k < 4; ++k)
            a.value[k] = operation (a.value[k], b.value[k]);
        return a;
    }

    friend FloatQuad operator+ (FloatQuad a, FloatQuad b) noexcept { return combine (a, b, [] (float x, float y) { return x + y; }); }
    friend FloatQuad operator- (FloatQuad a, FloatQuad b) noexcept { return combine (a, b, [] (float x, float y) { return x - y; }); }
    friend FloatQuad operator* (FloatQuad a, FloatQuad b) noexcept { return combine (a, b, [] (float x, float y) { return x * y; }); }
   #endif
};

// Rows become columns: afterwards rows[k] holds what was element k of each row.
inline void transpose (std::array<FloatQuad, 4>& rows) noexcept
{
   #if SORVANE_FLOAT_QUAD_USES_SSE
    _MM_TRANSPOSE4_PS (rows[0].value, rows[1].value, rows[2].value, rows[3].value);
   #else
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = r + 1; c < 4; ++c)
            std::swap (rows[r].value[c], rows[c].value[r]);
   #endif
}

// Loads and stores for code written once for plain floats and for quads.
template <typename Value>
Value loadFrom (const float* source) noexcept;

template <>
inline float loadFrom<float> (const float* source) noexcept
{
    return *source;
}

template <>
inline FloatQuad loadFrom<FloatQuad> (const float* source) noexcept
{
    return FloatQuad::load (source);
}

inline void storeTo (float* destination, float x) noexcept { *destination = x; }
inline void storeTo (float* destination, FloatQuad x) noexcept { x.store (destination); }
