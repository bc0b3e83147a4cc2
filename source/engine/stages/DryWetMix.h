#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

// The final mix of the dry and the wet signal by the framework's DryWetMixer rule "sin3dB": the
// dry gain sin(pi/2 (1 - mix)) and the wet gain sin(pi/2 mix), each gliding to a new value over
// 50 ms. It computes what that mixer computes, sample for sample, but in one pass over the block
// without a copy of the dry signal, and in none at all while the mix rests fully wet.
class DryWetMix
{
public:
    DryWetMix() { reset(); }

    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        reset();
    }

    // Ends any glide at its target.
    void reset() noexcept
    {
        dryGain.reset (sampleRate, 0.05);
        wetGain.reset (sampleRate, 0.05);
    }

    // Starts a glide to the gains of the mix, limited to 0 to 1.
    void setWetMixProportion (float mix) noexcept
    {
        mix = std::clamp (mix, 0.0f, 1.0f);
        dryGain.setTargetValue ((float) std::sin (0.5 * juce::MathConstants<double>::pi * (1.0 - mix)));
        wetGain.setTargetValue ((float) std::sin (0.5 * juce::MathConstants<double>::pi * mix));
    }

    // wet := wet * wet gain + dry * dry gain, in place, for the wet block's channels and samples.
    void process (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const auto numChannels = wet.getNumChannels();
        const auto numSamples = wet.getNumSamples();

        if (! dryGain.isSmoothing() && ! wetGain.isSmoothing())
        {
            const auto dryScale = dryGain.getTargetValue();
            const auto wetScale = wetGain.getTargetValue();

            // Fully wet: every sample would stay as it is (the processor lets no infinity in).
            if (dryScale == 0.0f && wetScale == 1.0f)
                return;

            for (size_t channel = 0; channel < numChannels; ++channel)
            {
                auto* out = wet.getChannelPointer (channel);
                const auto* in = dry.getChannelPointer (channel);

                for (size_t i = 0; i < numSamples; ++i)
                    out[i] = out[i] * wetScale + in[i] * dryScale;
            }

            return;
        }

        // Each gain moves once per sample, for all channels.
        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto wetScale = wetGain.getNextValue();
            const auto dryScale = dryGain.getNextValue();

            for (size_t channel = 0; channel < numChannels; ++channel)
                wet.getChannelPointer (channel)[i] = wet.getChannelPointer (channel)[i] * wetScale
                                                     + dry.getChannelPointer (channel)[i] * dryScale;
        }
    }

private:
    double sampleRate = 44100.0;
    juce::SmoothedValue<float> dryGain { 0.0f }, wetGain { 1.0f };
};
