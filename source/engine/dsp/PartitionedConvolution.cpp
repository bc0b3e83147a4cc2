/*
 * Runs uniformly partitioned overlap-save convolution. The constructor transforms each zero-padded
 * response partition once. process streams samples through each channel's window and hands back
 * the output of the partition convolved before. On each full partition, convolvePartition
 * transforms the window, multiplies each response partition with the input spectrum of matching
 * age and inverts the sum. The fill position and the spectrum ring position are shared by all
 * channels.
 */
#include "engine/dsp/PartitionedConvolution.h"

#include <algorithm>

PartitionedConvolution::PartitionedConvolution (const juce::AudioBuffer<float>& impulse, int numChannels, int latency)
    : partitionSize (latency),
      fft (2 * latency),
      numBins (fft.getNumBins()),
      binStride (RealFft::alignedCount (numBins))
{
    jassert (juce::isPowerOfTwo (latency));
    const auto length = impulse.getNumSamples();
    // Rounds up and never below one: a 1000-sample response at latency 256 gives (1000 + 255) /
    // 256 = 4 partitions, the last holding 232 samples; an empty response gives one all-zero
    // partition.
    numPartitions = std::max (1, (length + partitionSize - 1) / partitionSize);

    // The transforms are not scaled, so the response takes the inverse's 1 / fftSize.
    const auto scale = 1.0f / (float) fft.getSize();
    auto padded = RealFft::allocateSamples ((size_t) fft.getSize());

    for (int c = 0; c < numChannels; ++c)
    {
        Channel channel;
        channel.window = RealFft::allocateSamples ((size_t) fft.getSize());
        channel.convolved = RealFft::allocateSamples ((size_t) fft.getSize());
        channel.spectra = RealFft::allocateBins ((size_t) (numPartitions * binStride));
        channel.responses = RealFft::allocateBins ((size_t) (numPartitions * binStride));
        channel.sum = RealFft::allocateBins ((size_t) numBins);
        // With an impulse that has no channels this is -1, so the check below leaves every
        // response partition zero.
        channel.impulseChannel = std::min (c, impulse.getNumChannels() - 1);

        for (int p = 0; p < numPartitions; ++p)
        {
            std::fill_n (padded.get(), fft.getSize(), 0.0f);
            const auto start = p * partitionSize;

            if (channel.impulseChannel >= 0)
                for (int i = 0; i < std::min (partitionSize, length - start); ++i)
                    padded[(size_t) i] = impulse.getSample (channel.impulseChannel, start + i) * scale;

            fft.forward (padded.get(), channel.responses.get() + p * binStride);
        }

        channels.push_back (std::move (channel));
    }
}

void PartitionedConvolution::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), channels.size());
    const auto numSamples = (int) block.getNumSamples();

    for (int done = 0; done < numSamples;)
    {
        const auto count = std::min (numSamples - done, partitionSize - position);

        // The new input goes into the window's second half; the output of the partition
        // convolved last comes out in its place.
        for (size_t c = 0; c < numChannels; ++c)
        {
            auto* samples = block.getChannelPointer (c) + done;
            auto& channel = channels[c];
            // The input is copied out before the output overwrites the same samples of the
            // in-place block; the output comes from the partition convolved one partition earlier,
            // hence the delay of exactly partitionSize.
            std::copy_n (samples, count, channel.window.get() + partitionSize + position);
            std::copy_n (channel.convolved.get() + partitionSize + position, count, samples);
        }

        position += count;
        done += count;

        if (position == partitionSize)
        {
            // Advanced once for all channels before any of them convolves, so each writes its
            // newest spectrum into the same slot.
            newestSpectrum = (newestSpectrum + 1) % numPartitions;

            for (size_t c = 0; c < numChannels; ++c)
                convolvePartition (channels[c]);

            position = 0;
        }
    }
}

// Overlap-save: the transform of the last two input partitions, times each response partition
// with the input spectrum as many partitions old, summed, gives in the second half of its inverse
// the convolution over the newest partition.
void PartitionedConvolution::convolvePartition (Channel& channel) noexcept
{
    auto* newest = channel.spectra.get() + newestSpectrum * binStride;
    fft.forward (channel.window.get(), newest);
    // Only after the transform: the newest partition moves to the first half, where it is the
    // older of the two next time.
    std::copy_n (channel.window.get() + partitionSize, partitionSize, channel.window.get());

    auto* sum = reinterpret_cast<float*> (channel.sum.get());
    std::fill_n (sum, 2 * numBins, 0.0f);

    for (int p = 0; p < numPartitions; ++p)
    {
        // The ring slot of the spectrum p partitions old: with 4 partitions and newestSpectrum 1,
        // p = 2 gives (1 - 2 + 4) % 4 = 3.
        const auto age = (newestSpectrum - p + numPartitions) % numPartitions;
        const auto* x = reinterpret_cast<const float*> (channel.spectra.get() + age * binStride);
        const auto* h = reinterpret_cast<const float*> (channel.responses.get() + p * binStride);

        // Written out, because std::complex's product checks for infinities at every bin.
        for (int k = 0; k < 2 * numBins; k += 2)
        {
            // Bins are interleaved real and imaginary parts: (xr + i xi)(hr + i hi) adds xr hr -
            // xi hi to the real and xr hi + xi hr to the imaginary part.
            sum[k] += x[k] * h[k] - x[k + 1] * h[k + 1];
            sum[k + 1] += x[k] * h[k + 1] + x[k + 1] * h[k];
        }
    }

    // The inverse may overwrite sum, which is cleared before each use; only convolved's second
    // half is read out, its first holds the circular wrap-around.
    fft.inverse (channel.sum.get(), channel.convolved.get());
}

void PartitionedConvolution::reset() noexcept
{
    for (auto& channel : channels)
    {
        std::fill_n (channel.window.get(), fft.getSize(), 0.0f);
        std::fill_n (channel.convolved.get(), fft.getSize(), 0.0f);
        // newestSpectrum stays where it is, which makes no difference once every slot is zero.
        std::fill_n (channel.spectra.get(), numPartitions * binStride, RealFft::Complex {});
    }

    position = 0;
}
