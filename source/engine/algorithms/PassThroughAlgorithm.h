#pragma once

#include "engine/algorithms/AbstractAlgorithm.h"

// An algorithm whose wet signal is its input: it lets the engine's own stages be checked and
// measured on their own.
template <typename SampleType>
class PassThroughAlgorithm final : public AbstractAlgorithm<SampleType, 2, 8, 8>
{
public:
    using AbstractAlgorithm<SampleType, 2, 8, 8>::AbstractAlgorithm;

    void prepare (const juce::dsp::ProcessSpec& spec) override { this->sampleRate = (float) spec.sampleRate; }
    void process (juce::dsp::AudioBlock<SampleType>&) override {}
    void reset() override {}
};
