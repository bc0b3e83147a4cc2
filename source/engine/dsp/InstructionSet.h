#pragma once

// The engine's hot loops come in two forms: a baseline one for any x86-64 processor, and one for
// processors with AVX2 and FMA, chosen at run time. The AVX2 forms live beside the baseline
// ones, each function marked SORVANE_AVX2_FUNCTION, so that everything else in the module stays
// baseline x86-64. A stage asks useAvx2() when it is prepared and keeps the answer.
//
// The AVX2 forms compute the same sums, but with multiplies fused into the sums they feed
// (in the recursions on purpose, elsewhere where the compiler sees fit), which round once where
// the baseline rounds twice: their output differs from the baseline's by rounding. Tests hold
// the baseline forms to the reference models exactly and the AVX2 forms within a tolerance.

#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
 #define SORVANE_HAS_AVX2_PATH 1
 #define SORVANE_AVX2_FUNCTION __attribute__ ((target ("avx2,fma")))
 // Where an AVX2 form begins: everything it calls is compiled into it, so that the shared pieces
 // become AVX2 code there.
 #define SORVANE_AVX2_ENTRY __attribute__ ((target ("avx2,fma"), flatten))
 // A helper that needs AVX2 or FMA itself, always inlined. Only AVX2 functions may call one: the
 // compilers refuse to inline it into code compiled for the baseline.
 #define SORVANE_AVX2_INLINE inline __attribute__ ((always_inline, target ("avx2,fma")))
 // The same for a lambda written inside an AVX2 function, placed after its parameter list.
 #define SORVANE_AVX2_LAMBDA __attribute__ ((always_inline, target ("avx2,fma")))
 #include <immintrin.h>
#else
 #define SORVANE_HAS_AVX2_PATH 0
#endif

// For the pieces that both forms share: inlined into an AVX2 function, a piece compiles to AVX2
// code there, and to baseline code where the baseline form inlines it.
#if defined(__GNUC__) || defined(__clang__)
 #define SORVANE_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
 #define SORVANE_ALWAYS_INLINE inline
#endif

namespace InstructionSet
{
// The processor, and the operating system, support AVX2 and FMA.
bool processorHasAvx2() noexcept;

// Stages prepared now take their AVX2 path: the processor has it, and no ScopedBaselineOnly
// holds it off.
bool useAvx2() noexcept;

// While one exists, stages prepared take the baseline path, as on a processor without AVX2, so
// that tests run both paths on one machine.
class ScopedBaselineOnly
{
public:
    ScopedBaselineOnly() noexcept;
    ~ScopedBaselineOnly();

    ScopedBaselineOnly (const ScopedBaselineOnly&) = delete;
    ScopedBaselineOnly& operator= (const ScopedBaselineOnly&) = delete;
};
} // namespace InstructionSet
