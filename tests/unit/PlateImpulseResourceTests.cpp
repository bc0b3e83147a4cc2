// The plate impulse response compiled into the plug-in: the Plate algorithm
// reads its first 2160 frames at 48 kHz as a stereo convolution kernel.

#include "BinaryData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// SetUp fails every test if the resource is shorter than this.
constexpr int framesThePlateReads = 2160;
// 10 ms at 48 kHz, the rate that IsA48kHz24BitWav checks.
constexpr int tenMs = 480;

struct DecodedImpulse
{
    int channels = 0;
    double sampleRate = 0.0;
    unsigned int bitsPerSample = 0;
    juce::AudioBuffer<float> samples;
};

DecodedImpulse decodeEmbeddedImpulse()
{
    DecodedImpulse decoded;
    juce::WavAudioFormat wav;
    // The stream reads the embedded bytes in place, without copying them. createReaderFor deletes
    // it if opening fails; otherwise the reader takes it over.
    auto* stream = new juce::MemoryInputStream (BinaryData::plate_ir_wav, static_cast<size_t> (BinaryData::plate_ir_wavSize), false);
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream, true));
    // A failed decode leaves zero channels, and SetUp's stereo check then reports it.
    if (reader == nullptr)
        return decoded;

    decoded.channels = static_cast<int> (reader->numChannels);
    decoded.sampleRate = reader->sampleRate;
    decoded.bitsPerSample = reader->bitsPerSample;
    decoded.samples.setSize (decoded.channels, static_cast<int> (reader->lengthInSamples));
    // Reads every frame, starting at the file's first, into both channels of the buffer.
    reader->read (&decoded.samples, 0, decoded.samples.getNumSamples(), 0, true, true);
    return decoded;
}

// Decoded on first use, once JUCE is initialised, and shared by every test.
const DecodedImpulse& embeddedImpulse()
{
    // The function-local static is initialised once, on the first call, even when several threads
    // make that call at the same time.
    static const DecodedImpulse decoded = decodeEmbeddedImpulse();
    return decoded;
}

float peakOf (const float* samples, int begin, int end)
{
    float peak = 0.0f;
    for (int i = begin; i < end; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    return peak;
}

double meanOf (const float* samples, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += samples[i];
    return sum / count;
}

double correlationOf (const float* a, const float* b, int count)
{
    const double meanA = meanOf (a, count);
    const double meanB = meanOf (b, count);
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (int i = 0; i < count; ++i)
    {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    // Pearson correlation of the two channels. A constant channel makes aa * bb zero.
    return ab / std::sqrt (aa * bb);
}

class PlateImpulseResource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body, so each body may read two channels and
        // at least framesThePlateReads frames.
        ASSERT_EQ (impulse.channels, 2) << "the embedded WAV must decode as stereo";
        ASSERT_GE (impulse.samples.getNumSamples(), framesThePlateReads);
    }

    const float* channel (int index) const { return impulse.samples.getReadPointer (index); }
    int frames() const { return impulse.samples.getNumSamples(); }

    const DecodedImpulse& impulse = embeddedImpulse();
};

TEST_F (PlateImpulseResource, IsA48kHz24BitWav)
{
    EXPECT_EQ (impulse.sampleRate, 48000.0);
    EXPECT_EQ (impulse.bitsPerSample, 24u);
}

TEST_F (PlateImpulseResource, EachChannelStartsWithinOneMillisecond)
{
    for (int c = 0; c < 2; ++c)
    {
        // The onset is the first sample above 1% of the channel's peak, which is -40 dB. It must
        // come within 48 samples, 1 ms at 48 kHz.
        const float threshold = 0.01f * peakOf (channel (c), 0, frames());
        const auto* first = std::find_if (channel (c), channel (c) + frames(), [threshold] (float x) { return std::abs (x) > threshold; });
        EXPECT_LT (first - channel (c), 48) << "channel " << c;
    }
}

TEST_F (PlateImpulseResource, PeaksBelowFullScaleWithoutDc)
{
    const float peak = std::max (peakOf (channel (0), 0, frames()), peakOf (channel (1), 0, frames()));
    // The peak must lie between -6 and -1 dBFS. A peak of 0.5 is about -6.02 dB and fails
    // narrowly.
    const float peakDb = juce::Decibels::gainToDecibels (peak);
    EXPECT_GE (peakDb, -6.0f);
    EXPECT_LE (peakDb, -1.0f);

    // The mean over all frames must stay below 1e-4 in magnitude on each channel.
    for (int c = 0; c < 2; ++c)
        EXPECT_LT (std::abs (meanOf (channel (c), frames())), 1.0e-4) << "channel " << c;
}

TEST_F (PlateImpulseResource, ChannelsAreDecorrelated)
{
    EXPECT_LT (std::abs (correlationOf (channel (0), channel (1), frames())), 0.3);
    // Checked over the whole file and over the frames the Plate reads.
    EXPECT_LT (std::abs (correlationOf (channel (0), channel (1), framesThePlateReads)), 0.3);
}

TEST_F (PlateImpulseResource, FadesOutToExactSilence)
{
    const int n = frames();
    for (int c = 0; c < 2; ++c)
    {
        // The last sample must be exactly zero, and the last 10 ms may peak no higher than the 10
        // ms before them.
        EXPECT_EQ (channel (c)[n - 1], 0.0f) << "channel " << c;
        EXPECT_LE (peakOf (channel (c), n - tenMs, n), peakOf (channel (c), n - 2 * tenMs, n - tenMs)) << "channel " << c;
    }
}
} // namespace
