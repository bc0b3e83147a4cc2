/*
 * Turns a stored excerpt into the response the convolution is built with, in three steps. The
 * first step cuts every channel to one shared window, so the channels stay aligned. The second
 * resamples only when the rates differ. The third scales the whole buffer by one gain taken from
 * its loudest channel.
 */
#include "engine/plate/ExcerptImpulse.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::AudioBuffer<float> excerptTrimmedOfSilence (const juce::AudioBuffer<float>& response, int numChannels)
{
    // -80 dB is a gain of 0.0001.
    const auto threshold = juce::Decibels::decibelsToGain (-80.0f);
    const auto length = response.getNumSamples();
    // These start values leave last below first when no sample reaches the threshold.
    int first = length, last = -1;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int i = 0; i < length; ++i)
        {
            if (std::abs (response.getSample (channel, i)) >= threshold)
            {
                first = std::min (first, i);
                last = std::max (last, i);
            }
        }
    }

    // A silent response keeps one silent sample.
    juce::AudioBuffer<float> trimmed (numChannels, std::max (1, last - first + 1));
    trimmed.clear();

    // With nothing above the threshold nothing is copied, and the single cleared sample stays.
    for (int channel = 0; channel < numChannels && last >= first; ++channel)
        trimmed.copyFrom (channel, 0, response, channel, first, last - first + 1);

    return trimmed;
}

juce::AudioBuffer<float> resampledExcerpt (juce::AudioBuffer<float>& response, double sourceRate, double playbackRate)
{
    // Equal rates return a copy of the trimmed buffer unchanged.
    if (sourceRate == playbackRate)
        return response;

    const auto ratio = sourceRate / playbackRate;
    juce::MemoryAudioSource memory (response, false);
    juce::ResamplingAudioSource resampler (&memory, false, response.getNumChannels());
    // Going from 144 kHz down to 48 kHz gives a ratio of 3, so 1200 frames become 400; the floor
    // keeps at least one frame.
    const auto length = juce::roundToInt (std::max (1.0, response.getNumSamples() / ratio));
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (length, sourceRate);

    juce::AudioBuffer<float> result (response.getNumChannels(), length);
    resampler.getNextAudioBlock ({ &result, 0, length });
    return result;
}

void normaliseExcerpt (juce::AudioBuffer<float>& response)
{
    float loudest = 0.0f;

    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        // Energy is the sum of squared samples of one channel.
        float energy = 0.0f;

        for (int i = 0; i < response.getNumSamples(); ++i)
            energy += response.getSample (channel, i) * response.getSample (channel, i);

        loudest = std::max (loudest, energy);
    }

    // A gain of 0.125 / sqrt(E) leaves the loudest channel with an energy of 0.125², which is
    // 1/64. Responses quieter than 1e-8 are left unscaled rather than boosted by a huge gain.
    if (loudest >= 1.0e-8f)
        response.applyGain (0.125f / std::sqrt (loudest));
}
} // namespace

juce::AudioBuffer<float> prepareExcerptImpulse (const juce::AudioBuffer<float>& excerpt,
                                                double sourceRate,
                                                double playbackRate,
                                                int numChannels)
{
    // Asking for more channels than the excerpt has gives only the excerpt's channels.
    numChannels = std::min (numChannels, excerpt.getNumChannels());

    if (numChannels <= 0 || excerpt.getNumSamples() == 0)
    {
        // Nothing to convolve with: the input passes as it is.
        juce::AudioBuffer<float> unit (1, 1);
        unit.setSample (0, 0, 1.0f);
        return unit;
    }

    auto trimmed = excerptTrimmedOfSilence (excerpt, numChannels);
    auto response = resampledExcerpt (trimmed, sourceRate, playbackRate);
    normaliseExcerpt (response);
    return response;
}
