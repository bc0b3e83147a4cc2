/*
 * Renders the engine's response to an impulse and reduces such a response to two reverb times.
 * measureDecayTimes builds a Schroeder curve in dB, relative to the total energy. decayTimeBetween
 * finds the stretch of that curve between two levels, and slopePerSecond fits a line to it. The
 * reverb time is how long that line takes to fall 60 dB.
 */
#include "offline-engine/ReverbTime.h"

#include "offline-engine/EngineDriver.h"

#include <cmath>
#include <limits>

namespace
{
// The least-squares slope of curve[first..last] against time, in units per second.
double slopePerSecond (const std::vector<double>& curve, size_t first, size_t last, double sampleRate)
{
    // Callers pass last > first, so count is at least 2 and the sample times differ.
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
    size_t first = 0;
    while (first < curveDb.size() && curveDb[first] > upperDb)
        ++first;

    // last stops on the first point at or below lowerDb, so the fitted stretch includes that one
    // point.
    auto last = first;
    while (last < curveDb.size() && curveDb[last] > lowerDb)
        ++last;

    // NaN when the curve never reaches upperDb or lowerDb, which also covers an empty curve.
    if (last >= curveDb.size() || last <= first)
        return std::numeric_limits<double>::quiet_NaN();

    // A fitted slope of -100 dB per second gives 0.6 s.
    return -60.0 / slopePerSecond (curveDb, first, last, sampleRate);
}
} // namespace

juce::AudioBuffer<float> renderImpulseResponse (const ImpulseResponseSettings& settings)
{
    EngineDriver driver;
    driver.setNeutral();
    // Set after setNeutral, so the listed values override the neutral ones.
    driver.set (settings.parameters);
    driver.prepare (settings.sampleRate, settings.blockSize);
    driver.settle (2, settings.blockSize);

    juce::AudioBuffer<float> response (2, (int) (settings.seconds * settings.sampleRate));
    response.clear();
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);
    driver.run (response, settings.blockSize);
    return response;
}

DecayTimes measureDecayTimes (const juce::AudioBuffer<float>& response, double sampleRate)
{
    const auto length = (size_t) response.getNumSamples();
    std::vector<double> curveDb (length);
    double remaining = 0.0;

    // Walks backwards, so curveDb[i] holds the energy from i to the end and curveDb[0] holds the
    // total.
    for (auto i = length; i-- > 0;)
    {
        for (int channel = 0; channel < response.getNumChannels(); ++channel)
            remaining += (double) response.getSample (channel, (int) i) * response.getSample (channel, (int) i);

        curveDb[i] = remaining;
    }

    const auto total = curveDb.empty() ? 0.0 : curveDb[0];
    for (auto& value : curveDb)
        value = total > 0.0 ? 10.0 * std::log10 (value / total) : 0.0;

    return { decayTimeBetween (curveDb, -5.0, -25.0, sampleRate), decayTimeBetween (curveDb, -5.0, -35.0, sampleRate) };
}
