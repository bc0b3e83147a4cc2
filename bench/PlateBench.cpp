#include "EngineRunner.h"
#include "engine/Sorvane.h"
#include "support/StubProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// The Plate in the engine: fully wet, stereo, 512-sample host blocks of noise, the other
// parameters at their defaults.
void plateInEngine (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StubProcessor processor;
    Sorvane<float> engine (processor);

    for (const auto& [id, value] : { std::pair<const char*, float> { "algorithm", 2.0f }, { "mix", 1.0f } })
    {
        auto* parameter = engine.handler->valueTreeState->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });

    // The first block switches to the Plate; the switch is not what is timed.
    juce::AudioBuffer<float> silence (2, benchBlockSize);
    silence.clear();
    juce::dsp::AudioBlock<float> block (silence);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));

    timeEngine (state, engine, benchBlockSize, benchSampleRate);
}

BENCHMARK (plateInEngine);
} // namespace
