#include "EngineRunner.h"
#include "RealTimeFactor.h"
#include "engine/Sorvane.h"
#include "engine/algorithms/AlgorithmFactory.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "offline-engine/StubProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int algorithmBlockSize = 32;

// The plug-in's default sound: the Hall in the engine, fully wet, stereo, 512-sample host blocks.
void hallInEngine (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StubProcessor processor;
    Sorvane<float> engine (processor);
    engine.handler->valueTreeState->getParameter ("mix")->setValueNotifyingHost (1.0f);
    engine.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    timeEngine (state, engine, benchBlockSize, benchSampleRate);
}

// The Hall algorithm on its own, on the engine's 32-sample blocks, at the default settings.
void hallAlone (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    StubProcessor processor;
    auto handler = std::make_shared<SorvaneParameterHandler> (processor);
    initiateParameters (*handler);

    const AlgorithmTuning tuning;
    auto workBuffers = Algorithm::makeWorkBuffers (algorithmBlockSize);
    AlgorithmResources resources;
    auto hall = makeAlgorithm (0, handler, algorithmBlockSize, tuning.table (AlgorithmId::hall), workBuffers, resources);
    hall->prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });

    for (const auto& id : handler->parameterIds())
        handler->invokeCallbacks (id, handler->getParameterValue (id));

    const auto input = stereoNoise (algorithmBlockSize);
    juce::AudioBuffer<float> buffer (2, algorithmBlockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (buffer);
        hall->process (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state, algorithmBlockSize, benchSampleRate);
}

BENCHMARK (hallInEngine);
BENCHMARK (hallAlone);
} // namespace
