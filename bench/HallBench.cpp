#include "EngineRunner.h"
#include "engine/Sorvane.h"
#include "engine/algorithms/AlgorithmFactory.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/algorithms/RingCallbacks.h"
#include "engine/rings/DiffusionRing.h"
#include "engine/rings/EarlyRefDiffRing.h"
#include "offline-engine/StubProcessor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int algorithmBlockSize = 32;

// The plug-in's default sound: the Hall in the engine, fully wet, stereo, 512-sample host blocks.
void hallInEngine (benchmark::State& state)
{
    const auto hold = holdForArgument (state);
    timeAlgorithmInEngine (state, AlgorithmId::hall);
}

// The Hall through the whole processor, as the format wrappers drive it, at the host block size
// of the argument: small blocks show what the processor and the engine cost per block.
void hallInProcessor (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    SorvaneAudioProcessor processor;
    auto* mix = processor.getValueTreeState().getParameter ("mix");
    mix->setValueNotifyingHost (1.0f);
    processor.prepareToPlay (benchSampleRate, blockSize);

    juce::MidiBuffer midi;
    timeOnNoise (state, 2, blockSize, blockSize, [&] (juce::AudioBuffer<float>& buffer)
    {
        processor.processBlock (buffer, midi);
    });
}

// The Hall algorithm on its own, on the engine's 32-sample blocks, at the default settings.
void hallAlone (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto hold = holdForArgument (state);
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

    timeOnNoise (state, 2, algorithmBlockSize, algorithmBlockSize, [&] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        hall->process (block);
    });
}

// Each of the Hall's two rings on its own, as the Hall at 48 kHz sets them up at its defaults
// ("size" and "diffusion" 0.5), on eight channels of noise in 32-sample blocks.
template <typename Ring>
void timeRing (benchmark::State& state, Ring& ring, int maximumDiffuser, int diffuser)
{
    ring.pendingSize = ring.appliedSize;
    ring.diffuser.setMaxLength (maximumDiffuser);
    ring.diffuser.length = diffuser;
    ring.diffuser.randomiseTaps();
    ring.appliedDiffuserLength = ring.pendingDiffuserLength = (float) diffuser;
    ring.setDampingFrequency (4000);
    ring.dampingIntensity = 0.6f;

    timeOnNoise (state, 8, algorithmBlockSize, algorithmBlockSize, [&] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        ring.process (block);
    });
}

void hallEarlyRing (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto hold = holdForArgument (state);
    EarlyRefDiffRing<float, 8> ring (algorithmBlockSize);
    ring.lengthFunction = RingCallbacks::ringLengthFunction (0.0354f);
    ring.allocateDelayLines (1152.0f);
    ring.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    ring.setSize (768.0f);
    ring.feedbackGain = 0.555f;
    timeRing (state, ring, 865, 624);
}

void hallDiffusionRing (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto hold = holdForArgument (state);
    DiffusionRing<float, 8> ring (algorithmBlockSize, 0.03f);
    ring.lengthFunction = RingCallbacks::ringLengthFunction (0.0354f);
    ring.allocateDelayLines (7008.0f);
    ring.prepare ({ benchSampleRate, (juce::uint32) benchBlockSize, 2 });
    ring.computeDelayLengths (4200.0f);
    ring.applyDelayLengths (4200.0f);
    ring.setModulationIntensity (0.1f);
    ring.feedbackGain = 0.73648f;
    timeRing (state, ring, 4849, 3312);
}

BENCHMARK (hallInEngine)->Arg (0)->Arg (1);
BENCHMARK (hallInProcessor)->Arg (64)->Arg (512);
BENCHMARK (hallAlone)->Arg (0)->Arg (1);
BENCHMARK (hallEarlyRing)->Arg (0)->Arg (1);
BENCHMARK (hallDiffusionRing)->Arg (0)->Arg (1);
} // namespace
