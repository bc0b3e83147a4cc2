#pragma once

#include "MeterReadings.h"
#include "SorvaneParameterHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <iostream>
#include <memory>

// The reverb engine: owns the parameter handler and processes host blocks in place.
template <typename SampleType>
class Sorvane
{
public:
    explicit Sorvane (juce::AudioProcessor& processor)
        : handler (std::make_shared<SorvaneParameterHandler> (processor))
    {
        handler->addChoiceParameter ("algorithm",
                                     algorithmNames,
                                     { [this] (float value) { setAlgorithm (value); } },
                                     (float) initialAlgorithmNumber);
        handler->initiate();
    }

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        processSpec = spec;
        handler->prepareSmoothers (spec.sampleRate);
    }

    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context)
    {
        handler->updateParameters();

        const auto& block = context.getOutputBlock();
        const auto numSamples = block.getNumSamples();

        if (numSamples == 0)
            return;

        const auto numChannels = juce::jmin ((size_t) processSpec.numChannels, block.getNumChannels(), (size_t) 2);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            SampleType sum = 0;
            for (size_t i = 0; i < numSamples; ++i)
                sum += block.getSample ((int) channel, (int) i) * block.getSample ((int) channel, (int) i);

            meterReadings.dryRms[channel] = (float) std::sqrt (sum / (SampleType) numSamples);
            meterReadings.wetRms[channel] = meterReadings.dryRms[channel];
            meterReadings.meanGain[channel] = 1.0f;
        }
    }

    void reset() {}

    void setAlgorithm (float value)
    {
        const auto number = (int) std::round (value);

        if (number < 0 || number >= algorithmNames.size())
            std::cout << "Unused algorithm selection index " << value << std::endl;
    }

    const juce::StringArray algorithmNames { "Hall", "Room", "Plate", "Air" };
    const int initialAlgorithmNumber = 0;
    std::shared_ptr<SorvaneParameterHandler> handler;
    MeterReadings meterReadings;

private:
    juce::dsp::ProcessSpec processSpec {};
};
