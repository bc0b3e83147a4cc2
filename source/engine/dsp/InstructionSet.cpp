#include "engine/dsp/InstructionSet.h"

#include <atomic>

namespace InstructionSet
{
namespace
{
std::atomic<int> baselineHolds { 0 };
}

bool processorHasAvx2() noexcept
{
   #if SORVANE_HAS_AVX2_PATH
    // GCC's and clang's checks include the operating system's support for the AVX registers.
    static const bool hasIt = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    }();
    return hasIt;
   #else
    return false;
   #endif
}

bool useAvx2() noexcept
{
    return processorHasAvx2() && baselineHolds.load() == 0;
}

ScopedBaselineOnly::ScopedBaselineOnly() noexcept
{
    ++baselineHolds;
}

ScopedBaselineOnly::~ScopedBaselineOnly()
{
    --baselineHolds;
}
} // namespace InstructionSet
