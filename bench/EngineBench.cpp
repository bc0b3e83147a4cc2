#include "EngineRunner.h"
#include "offline-engine/StubProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// The engine's own stages (predelay, queue, tilt, cuts, ducking, mix) around a pass-through
// algorithm, at the default settings.
void engineAlone (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto hold = holdForArgument (state);
    StubProcessor processor;
    Sorvane<float> engine (processor, makePassThroughAlgorithm);
    engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    timeEngine (state, engine);
}

// The same with the ducking at work: the deepest amount on a loud input, so every sample's gain
// comes from the compressor curve.
void engineDucking (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto hold = holdForArgument (state);
    StubProcessor processor;
    Sorvane<float> engine (processor, makePassThroughAlgorithm);
    auto* amount = engine.handler->valueTreeState->getParameter ("duckingAmount");
    amount->setValueNotifyingHost (0.0f);
    engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    timeEngine (state, engine);
}

BENCHMARK (engineAlone)->Arg (0)->Arg (1);
BENCHMARK (engineDucking)->Arg (0)->Arg (1);
} // namespace
