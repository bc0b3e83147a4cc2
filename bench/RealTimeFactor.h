#pragma once

#include <benchmark/benchmark.h>

// Reports seconds of audio processed per second of CPU time as the counter "realtime".
inline void reportRealTimeFactor (benchmark::State& state, double samplesPerIteration, double sampleRate)
{
    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * samplesPerIteration / sampleRate,
                                                     benchmark::Counter::kIsRate);
}
