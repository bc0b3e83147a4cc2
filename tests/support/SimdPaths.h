#pragma once

#include "engine/dsp/InstructionSet.h"

#include <optional>
#include <string>
#include <vector>

// The forms of the engine's hot loops that this machine can run: always the baseline one, and
// the AVX2 one where the processor has it. Tests of a stage run it on each.
enum class SimdPath
{
    baseline,
    avx2
};

inline std::vector<SimdPath> simdPathsOfThisMachine()
{
    if (InstructionSet::processorHasAvx2())
        return { SimdPath::baseline, SimdPath::avx2 };

    return { SimdPath::baseline };
}

inline std::string nameOf (SimdPath path)
{
    return path == SimdPath::avx2 ? "AVX2 path" : "baseline path";
}

// Stages prepared while one exists take the given path.
class ScopedSimdPath
{
public:
    explicit ScopedSimdPath (SimdPath path)
    {
        if (path == SimdPath::baseline)
            hold.emplace();
    }

private:
    std::optional<InstructionSet::ScopedBaselineOnly> hold;
};
