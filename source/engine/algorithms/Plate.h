#pragma once

#include "engine/algorithms/AlgorithmResources.h"
#include "engine/algorithms/RingAlgorithm.h"
#include "engine/dsp/Decimator.h"
#include "engine/dsp/Upsampler.h"
#include "engine/plate/CharacterBlend.h"
#include "engine/plate/ExcerptConvolution.h"

#include <algorithm>

template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Plate;

// The algorithm that mixes a plate's impulse response into the rings. Per block it
// low-passes and decimates its input to half the sample rate, convolves it with a short excerpt
// of the plate's response, blends that with the plain decimated input by "character", runs the
// blend through the two rings at half the rate and upsamples their output back. "size" sets the
// rings' lengths, lengthens the diffusers with them and picks the excerpt's length and speed.
// The tail never decays while "decay" is at 1.
template <>
class Plate<float, 2, 8, 8> final : public RingAlgorithm
{
public:
    Plate (std::shared_ptr<SorvaneParameterHandler> handlerToShare,
           size_t blockSizeToUse,
           const TuningTable& plateTuning,
           WorkBuffers& workBuffersToUse,
           AlgorithmResources& resources)
        : RingAlgorithm (std::move (handlerToShare), blockSizeToUse, plateTuning, workBuffersToUse, plateVoicing()),
          halfBlockSize (blockSizeToUse / 2),
          convolution (resources.plate->loader),
          characterSkew (skewForCentre (0.0f, 1.0f, tuning["character"], 0.5f))
    {
        // The rings work on the first half of each work buffer.
        workBlock = workBlock.getSubBlock (0, halfBlockSize);
        earlyReflections.blockSize = halfBlockSize;
        diffusionRing.blockSize = halfBlockSize;
    }

    // Everything after the decimation runs at half the sample rate; from here on `sampleRate`
    // is that rate.
    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        const auto numChannels = (juce::uint32) juce::jlimit (1, 2, (int) spec.numChannels);
        const juce::dsp::ProcessSpec halfRate { spec.sampleRate * 0.5, (juce::uint32) halfBlockSize, numChannels };

        // The damping intensity until the first "dampingIntensity" callback.
        earlyReflections.dampingIntensity = 0.6f;
        prepareRings (halfRate);

        decimator.prepare (spec.sampleRate);
        upsampler.prepare (numChannels, halfBlockSize);
        convolution.prepare (halfRate, handler->getParameterValue ("size"));

        // The rings' damping filters hold their cutoff below their own Nyquist frequency.
        using namespace RingCallbacks;
        addCallback ("decay", &Plate::decayChanged);
        handler->addCallback ("size", [this] (float v) { plateSizeChanged (v); });
        handler->addCallback ("dampingFreq_plate", earlyDampingFrequencyCallback (earlyReflections));
        handler->addCallback ("dampingFreq_plate", tailDampingFrequencyCallback (diffusionRing));
        handler->addCallback ("dampingIntensity", tailDampingIntensityCallback (diffusionRing, constants.kI));
        handler->addCallback ("dampingIntensity", [this, skew = constants.kI] (float v)
                              { earlyReflections.dampingIntensity = applySkew (v, skew); });
        connectModulation();
    }

    void process (juce::dsp::AudioBlock<float>& block) override
    {
        const auto numChannels = std::min (block.getNumChannels(), (size_t) 2);

        if (numChannels == 0)
            return;

        jassert (block.getNumSamples() == blockSize);
        const auto blend = CharacterBlend::forCharacter (handler->getParameterValue ("character"), characterSkew);

        // The decimated input waits in work channels 2 and 3 until the blend is made.
        decimator.process ({ block.getChannelPointer (0), block.getChannelPointer (numChannels - 1) },
                           { workBlock.getChannelPointer (2), workBlock.getChannelPointer (3) },
                           numChannels,
                           blockSize);

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::multiply (workBlock.getChannelPointer (c), workBlock.getChannelPointer (2 + c),
                                                   blend.convolvedGain, (int) halfBlockSize);

        auto convolved = workBlock.getSubsetChannelBlock (0, numChannels);
        convolution.process (convolved);

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::addWithMultiply (workBlock.getChannelPointer (c), workBlock.getChannelPointer (2 + c),
                                                          blend.directGain, (int) halfBlockSize);

        // The early ring's even lines take the left blend and its odd lines the right one; its
        // outputs replace the work channels. The output's first half then collects the half-rate
        // mix of early reflections and tail.
        const auto* left = workBlock.getChannelPointer (0);
        const auto* right = workBlock.getChannelPointer (numChannels - 1);
        earlyReflections.process ({ left, right, left, right, left, right, left, right }, workBlock);

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (c), workBlock.getChannelPointer (4 + c), earlyGain, (int) halfBlockSize);

        diffusionRing.process (workBlock);

        for (size_t c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::addWithMultiply (block.getChannelPointer (c), workBlock.getChannelPointer (2 + c), tailGain, (int) halfBlockSize);

        auto output = block.getSubsetChannelBlock (0, numChannels);
        upsampler.process (output);

        if (numChannels > 1)
            rightDelay.process (block.getChannelPointer (1), (int) blockSize);
    }

    void reset() override
    {
        RingAlgorithm::reset();
        decimator.reset();
        upsampler.reset();
        convolution.reset();
    }

private:
    static Voicing plateVoicing()
    {
        Voicing v;
        // The right delay runs on the upsampled output, and the shared preparation counts its
        // milliseconds at the rings' half rate: 10 ms there are the 5 ms wanted at the host rate.
        v.rightDelayMs = 2 * 5;
        v.earlyGainFactor = 1.6f;  // 0.9 * 1.8 * 0.8 in all
        v.tailGainFactor = 2.0f;   // 0.9 * 1.8 * 1.0 in all
        v.earlySpread = 0.0354f;
        v.tailSpread = 0.0354f;
        v.tailChannel = 2;
        v.holdsTailAtFullDecay = factsOf (AlgorithmId::plate).hasInfiniteDecay;
        return v;
    }

    // "size" picks the excerpt and sets the rings' lengths from a bent size e = (0.2 x + 0.8)^2,
    // so they only span the upper part of their tuned range. Unlike in the other algorithms the
    // diffusers grow with the rings: as they would for a "diffusion" of 1 - e.
    void plateSizeChanged (float x)
    {
        x = RingCallbacks::clampGain (x);
        convolution.setSize (x);

        const auto bent = applySkew (0.2f * x + 0.8f, skewForCentre (0.0f, 1.0f, 0.25f, 0.5f));
        sizeChanged (bent);
        diffusionChanged (1.0f - bent);
    }

    const size_t halfBlockSize;
    Decimator decimator;
    ExcerptConvolution convolution;
    Upsampler upsampler;
    const float characterSkew;
};
