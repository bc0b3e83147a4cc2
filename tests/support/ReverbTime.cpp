/*
 * Renders a reverb engine's impulse response and measures its decay times from it.
 * renderImpulseResponse builds a Sorvane engine on a stub processor and sets a fixed list of
 * parameter values, then the caller's. It runs one second of silence, then a unit impulse on both
 * channels, block by block. measureDecayTimes turns the response into a backward-summed energy
 * curve in dB. decayTimeBetween fits a line to the part of that curve between two levels and
 * scales its slope to a 60 dB fall.
 */
#include "ReverbTime.h"

#include "StubProcessor.h"
#include "engine/Sorvane.h"

#include <cmath>
#include <limits>

namespace
{
void setParameter (Sorvane<float>& engine, const std::string& id, float value)
{
    // The value is in the parameter's own units; convertTo0to1 maps it through the parameter's
    // range to the normalised form the call takes.
    auto* parameter = engine.handler->valueTreeState->getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void run (Sorvane<float>& engine, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // The last block is shorter when the length is not a multiple of blockSize: 1000 samples
        // in blocks of 512 run as 512, then 488.
        auto block = whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start));
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

// The least-squares slope of curve[first..last] against time, in units per second.
double slopePerSecond (const std::vector<double>& curve, size_t first, size_t last, double sampleRate)
{
    // Time counts from the first point, and only the slope is returned. decayTimeBetween never
    // passes first == last, where the denominator would be zero.
    const auto count = (double) (last - first + 1);
    double sumT = 0.0, sumY = 0.0, sumTT = 0.0, sumTY = 0.0;

    for (auto i = first; i <= last; ++i)
    {
        const auto t = (double) (i - first) / sampleRate;
        sumT += t;
        sumY += curve[i];
        sumTT += t * t;
        sumTY += t * curve[i];
    }

    return (count * sumTY - sumT * sumY) / (count * sumTT - sumT * sumT);
}

double decayTimeBetween (const std::vector<double>& curveDb, double upperDb, double lowerDb, double sampleRate)
{
    // first becomes the first sample at or below upperDb, and last the first at or below lowerDb.
    // The curve never rises, so the fit covers the stretch between the two levels.
    size_t first = 0;
    while (first < curveDb.size() && curveDb[first] > upperDb)
        ++first;

    auto last = first;
    while (last < curveDb.size() && curveDb[last] > lowerDb)
        ++last;

    // NaN when the curve never reaches lowerDb within the render, or drops past both levels at the
    // same sample.
    if (last >= curveDb.size() || last <= first)
        return std::numeric_limits<double>::quiet_NaN();

    // A fitted slope of -30 dB/s gives 60 / 30 = 2 s.
    return -60.0 / slopePerSecond (curveDb, first, last, sampleRate);
}
} // namespace

juce::AudioBuffer<float> renderImpulseResponse (const ImpulseResponseSettings& settings)
{
    StubProcessor processor;
    Sorvane<float> engine (processor);

    // These go in first, so settings.parameters overrides any of them that it names.
    const std::pair<std::string, float> neutral[] = { { "mix", 1.0f }, { "predelayMs", 0.0f }, { "tilt", 0.5f },
                                                      { "highCut", 22000.0f }, { "lowCut", 20.0f }, { "duckingAmount", 1.0f } };
    for (const auto& [id, value] : neutral)
        setParameter (engine, id, value);

    for (const auto& [id, value] : settings.parameters)
        setParameter (engine, id, value);

    engine.prepare ({ settings.sampleRate, (juce::uint32) settings.blockSize, 2 });

    // One second, that is sampleRate samples, of silence runs first, so the impulse meets an
    // engine that has already processed audio.
    juce::AudioBuffer<float> silence (2, (int) settings.sampleRate);
    silence.clear();
    run (engine, silence, settings.blockSize);

    juce::AudioBuffer<float> response (2, (int) (settings.seconds * settings.sampleRate));
    response.clear();
    // A unit impulse at sample 0 of both channels; the processed buffer is returned in place as
    // the response.
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);
    run (engine, response, settings.blockSize);
    return response;
}

DecayTimes measureDecayTimes (const juce::AudioBuffer<float>& response, double sampleRate)
{
    const auto length = (size_t) response.getNumSamples();
    std::vector<double> curveDb (length);
    double remaining = 0.0;

    // i runs down from the last sample, so curveDb[i] holds the energy of every channel from
    // sample i to the end, and curveDb[0] holds the total.
    for (auto i = length; i-- > 0;)
    {
        for (int channel = 0; channel < response.getNumChannels(); ++channel)
            remaining += (double) response.getSample (channel, (int) i) * response.getSample (channel, (int) i);

        curveDb[i] = remaining;
    }

    // Divided by the total, the curve starts at 0 dB and falls. An empty or all-silent response
    // gives a flat 0 dB curve, for which both times are NaN.
    const auto total = curveDb.empty() ? 0.0 : curveDb[0];
    for (auto& value : curveDb)
        value = total > 0.0 ? 10.0 * std::log10 (value / total) : 0.0;

    return { decayTimeBetween (curveDb, -5.0, -25.0, sampleRate), decayTimeBetween (curveDb, -5.0, -35.0, sampleRate) };
}
