/*
 * Signal helpers shared by the Plate tests. They make test sines, measure RMS level, and split a
 * signal's spectral energy at a chosen frequency. They keep no state, so tests can call them in
 * any order.
 */
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace plate_test
{
inline std::vector<float> sine (int numSamples, double frequency, double sampleRate, float amplitude = 0.5f)
{
    std::vector<float> wave ((size_t) numSamples);

    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate);

    return wave;
}

inline double rms (const float* samples, size_t numSamples)
{
    double sum = 0.0;

    for (size_t i = 0; i < numSamples; ++i)
        sum += (double) samples[i] * (double) samples[i];

    // The max keeps an empty span from dividing by zero, so no samples gives an RMS of 0.
    return std::sqrt (sum / (double) std::max (numSamples, (size_t) 1));
}

// The energy of a signal below and above a frequency, from averaged Blackman-Harris windowed
// spectra, whose leakage lies far below the ratios the tests look for.
struct BandEnergies
{
    double below = 0.0;
    double above = 0.0;

    double aboveRelativeToBelowDb() const { return 10.0 * std::log10 (above / below); }
};

inline BandEnergies bandEnergies (const float* samples, size_t numSamples, double sampleRate, double splitHz)
{
    constexpr int order = 12;
    constexpr int size = 1 << order;

    juce::dsp::FFT fft (order);
    juce::dsp::WindowingFunction<float> window ((size_t) size, juce::dsp::WindowingFunction<float>::blackmanHarris, false);
    // performFrequencyOnlyForwardTransform needs a buffer twice the FFT size. The zeroed upper
    // half is that working space.
    std::vector<float> frame (2 * (size_t) size);
    BandEnergies energies;

    // Frames overlap by half. Only whole frames are used, so input shorter than 4096 samples
    // leaves both energies at 0.
    for (size_t start = 0; start + (size_t) size <= numSamples; start += (size_t) size / 2)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        std::copy_n (samples + start, size, frame.begin());
        window.multiplyWithWindowingTable (frame.data(), (size_t) size);
        fft.performFrequencyOnlyForwardTransform (frame.data());

        // Bin 0 (DC) is skipped. Bin b lies at b·rate/4096 Hz, for example about 11.7 Hz per bin
        // at 48 kHz.
        for (int bin = 1; bin <= size / 2; ++bin)
        {
            const auto power = (double) frame[(size_t) bin] * (double) frame[(size_t) bin];
            (bin * sampleRate / size < splitHz ? energies.below : energies.above) += power;
        }
    }

    return energies;
}
} // namespace plate_test
