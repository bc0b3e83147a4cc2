#include "EngineRunner.h"
#include "engine/Sorvane.h"
#include "offline-engine/StubProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// The Room and the Air in the engine under the Hall's conditions: fully wet, stereo, 512-sample
// blocks.
void roomInEngine (benchmark::State& state) { timeAlgorithmInEngine (state, AlgorithmId::room); }
void airInEngine (benchmark::State& state) { timeAlgorithmInEngine (state, AlgorithmId::air); }

// One switch as the audio thread runs it once the fade has ended: the new algorithm built and
// prepared, the wet path restarted and every parameter value replayed. Cycles through Hall, Room
// and Air.
void oneSwitch (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StubProcessor processor;
    Sorvane<float> engine (processor);
    engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });

    const int numbers[] = { 1, 3, 0 };
    int next = 0;

    for (auto _ : state)
    {
        engine.setAlgorithm ((float) numbers[next]);
        next = (next + 1) % 3;
    }
}

BENCHMARK (roomInEngine);
BENCHMARK (airInEngine);
BENCHMARK (oneSwitch)->Unit (benchmark::kMicrosecond);
} // namespace
