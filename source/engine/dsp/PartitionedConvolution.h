#pragma once

#include "engine/dsp/RealFft.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

// Convolves up to two channels with an impulse response, in place, delayed by exactly
// `latency` samples. The response is cut into partitions of `latency` samples and convolved by
// uniformly partitioned overlap-save on FFTs of twice that length: every `latency` samples each
// channel takes one FFT each way and one multiply-add per partition, and in between the samples
// only pass through. Blocks of any length go through; processing neither allocates nor locks.
class PartitionedConvolution
{
public:
    // Channel c convolves with channel c of the response, or with its last channel when it has
    // fewer. latency must be a power of two. Allocates.
    PartitionedConvolution (const juce::AudioBuffer<float>& impulse, int numChannels, int latency);

    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

    // Silences everything that carries signal.
    void reset() noexcept;

    int getLatency() const noexcept { return partitionSize; }
    int getNumPartitions() const noexcept { return numPartitions; }

private:
    struct Channel
    {
        RealFft::Array<float> window;         // the last two partitions of input, oldest first
        RealFft::Array<float> convolved;      // the inverse transform's output
        RealFft::Array<RealFft::Complex> spectra;  // the input's last numPartitions spectra, a ring
        RealFft::Array<RealFft::Complex> responses; // the response's partitions, transformed and scaled
        RealFft::Array<RealFft::Complex> sum;       // the spectrum of the next output partition
        int impulseChannel = 0;
    };

    void convolvePartition (Channel& channel) noexcept;

    const int partitionSize;
    const RealFft fft;
    const int numBins;
    const int binStride; // from one spectrum to the next in an array of them, keeping each aligned
    int numPartitions = 1;
    std::vector<Channel> channels;
    int position = 0;      // samples of the current partition taken in so far
    int newestSpectrum = 0; // where the ring of input spectra holds its newest one
};
