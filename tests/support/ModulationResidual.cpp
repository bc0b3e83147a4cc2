/*
 * Measures how much a reverb's impulse response changes over time. After 6 s of silence it records
 * one second of the response to a unit impulse on both channels. It then resets, plays one second
 * of silence, resets again and records a second response. The squared difference between the two
 * is compared with the first response's energy and given in dB.
 */
#include "ModulationResidual.h"

#include <cmath>

namespace
{
constexpr int residualBlockSize = 512;

juce::AudioBuffer<float> silenceOf (double seconds, double sampleRate)
{
    // Lengths are rounded down to whole 512-sample blocks: 1 s at 44100 Hz is 86 blocks, so 44032
    // samples.
    juce::AudioBuffer<float> silence (2, (int) (seconds * sampleRate) / residualBlockSize * residualBlockSize);
    silence.clear();
    return silence;
}

juce::AudioBuffer<float> impulseResponse (EngineDriver& subject, double sampleRate)
{
    auto response = silenceOf (1.0, sampleRate);
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);
    subject.run (response, residualBlockSize);
    return response;
}
} // namespace

double modulationResidualDb (EngineDriver& subject, double sampleRate)
{
    auto silence = silenceOf (6.0, sampleRate);
    subject.run (silence, residualBlockSize);
    const auto first = impulseResponse (subject, sampleRate);

    subject.engine.reset();
    silence = silenceOf (1.0, sampleRate);
    subject.run (silence, residualBlockSize);
    subject.engine.reset();
    const auto second = impulseResponse (subject, sampleRate);

    double energy = 0.0, difference = 0.0;

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < first.getNumSamples(); ++i)
        {
            const double a = first.getSample (channel, i), b = second.getSample (channel, i);
            energy += a * a;
            difference += (a - b) * (a - b);
        }
    }

    return 10.0 * std::log10 (difference / energy);
}
