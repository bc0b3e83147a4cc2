/*
 * Scans output blocks for two signs of a fault. peakOf returns the largest magnitude together with
 * whether any sample was non-finite. LevelTrend folds successive blocks into windows of mean
 * square level, and growthDb compares a late window with an early one.
 */
#include "support/RunawayCheck.h"

#include <algorithm>
#include <cmath>

namespace RunawayCheck
{
Peak peakOf (const juce::dsp::AudioBlock<const float>& block)
{
    Peak peak;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto sample = block.getSample ((int) channel, (int) i);
            // Once false, finite stays false. A NaN leaves level unchanged, because std::max
            // returns its first argument when the comparison with NaN is false.
            peak.finite = peak.finite && std::isfinite (sample);
            peak.level = std::max (peak.level, std::abs (sample));
        }
    }

    return peak;
}

// The run splits into 16 equal windows, rounded down and at least one sample long: 48000 samples
// give windows of 3000.
LevelTrend::LevelTrend (int runLengthInSamples) : windowLength (std::max (1, runLengthInSamples / windows))
{
}

void LevelTrend::add (const juce::dsp::AudioBlock<const float>& block)
{
    const auto channels = block.getNumChannels();

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        for (size_t channel = 0; channel < channels; ++channel)
        {
            const auto sample = (double) block.getSample ((int) channel, (int) i);
            sum += sample * sample;
        }

        // A window closes after windowLength frames, even across block boundaries. Frames past the
        // sixteenth window go on adding windows, and growthDb then uses the latest one.
        if (++samplesInWindow == windowLength)
        {
            // Dividing by frames times channels gives the mean square per sample, whatever the
            // channel count.
            meanSquares.push_back (sum / ((double) windowLength * (double) std::max<size_t> (1, channels)));
            sum = 0.0;
            samplesInWindow = 0;
        }
    }
}

float LevelTrend::growthDb() const
{
    if (meanSquares.size() < 2)
        return 0.0f;

    constexpr double floor = 1.0e-10; // -100 dBFS
    // With 16 windows this is index 4. With only two or three windows it is index 0.
    const auto builtUp = meanSquares[meanSquares.size() / 4];
    return (float) (10.0 * std::log10 (std::max (meanSquares.back(), floor) / std::max (builtUp, floor)));
}
} // namespace RunawayCheck
