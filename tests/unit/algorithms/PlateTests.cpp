// The Plate as the plug-in runs it: chosen through "algorithm", driven through the engine. What
// every algorithm does is checked in EveryAlgorithmTests.

#include "PlateTestSupport.h"
#include "engine/rings/TapDiffuser.h"
#include "offline-engine/EngineDriver.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace plate_test;

// An engine switched to the Plate, wet only, through stages that leave the wet signal as it is.
class PlateEngine : public EngineDriver
{
public:
    PlateEngine (double rate, int maximumBlock, int channels = 2, const Settings& settings = {})
    {
        setNeutral();
        choose (AlgorithmId::plate);
        set (settings);
        prepare (rate, maximumBlock, channels);
    }

    // A buffer of silence, with the given signal (mono or per channel) after `lead` seconds.
    juce::AudioBuffer<float> signalAfterSilence (double lead, double seconds, const std::vector<float>& signal, int channels = 2) const
    {
        juce::AudioBuffer<float> buffer (channels, (int) ((lead + seconds) * sampleRate));
        buffer.clear();

        for (int channel = 0; channel < channels; ++channel)
            buffer.copyFrom (channel, (int) (lead * sampleRate), signal.data(), std::min ((int) signal.size(), (int) (seconds * sampleRate)));

        return buffer;
    }
};
} // namespace

TEST (Plate, OversamplingKeepsTheTopOfTheSpectrumEmpty)
{
    // The rings run at half the rate; what lies above its band would be images of the upsampling.
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        PlateEngine plate (rate, 512);
        auto buffer = plate.signalAfterSilence (1.0, 4.0, noiseSamples ((int) (4 * rate), 3));
        plate.run (buffer, 512);

        const auto start = (size_t) rate;
        const auto energies = bandEnergies (buffer.getReadPointer (0) + start, (size_t) buffer.getNumSamples() - start, rate, 0.28 * rate);
        EXPECT_LT (energies.aboveRelativeToBelowDb(), -60.0) << rate << " Hz";
    }
}

TEST (Plate, RightChannelStartsFiveMillisecondsAfterTheLeft)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        PlateEngine plate (rate, 512);
        auto buffer = plate.signalAfterSilence (1.0, 1.0, { 1.0f });
        plate.run (buffer, 512);

        const auto left = firstSampleAbove (buffer, 0);
        ASSERT_GT (left, (int) rate) << rate << " Hz";
        EXPECT_EQ (firstSampleAbove (buffer, 1) - left, (int) (5.0 * rate / 1000.0)) << rate << " Hz";
    }
}

TEST (Plate, SoundsTheSameForAnyHostBlockSizeAndStaysFinite)
{
    // Fixed taps and signs make separate instances alike.
    const TapDiffuser::ScopedFixedSeed seed (9);

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto noise = noiseSamples ((int) rate, 5);

        // Parameter ramps take a number of host blocks. Without modulation the only one is the
        // damping's first ramp, which five seconds let end at any of these block sizes.
        auto render = [&] (int blockSize)
        {
            PlateEngine plate (rate, blockSize, 2, { { "modulationWidth", 0.0f } });
            auto buffer = plate.signalAfterSilence (5.0, 2.0, noise);
            plate.run (buffer, blockSize);
            return buffer;
        };

        const auto reference = render (512);
        ASSERT_TRUE (allFinite (reference)) << rate << " Hz";
        ASSERT_GT (reference.getMagnitude (0, reference.getNumSamples()), 1.0e-3f) << rate << " Hz";

        for (const auto blockSize : { 1, 16, 4096 })
        {
            const auto output = render (blockSize);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_EQ (output.getSample (channel, i), reference.getSample (channel, i))
                        << rate << " Hz, block size " << blockSize << ", channel " << channel << ", sample " << i;
        }
    }
}

TEST (Plate, DampingAboveTheRingsNyquistActsLikeItsLimit)
{
    // At 44.1 kHz the rings run at 22.05 kHz: 15 kHz and 22 kHz both lie above their Nyquist
    // frequency, so both are held at the same cutoff just below it.
    const TapDiffuser::ScopedFixedSeed seed (3);

    auto render = [] (float dampingHz)
    {
        PlateEngine plate (44100.0, 512, 2, { { "dampingFreq_plate", dampingHz }, { "modulationWidth", 0.0f } });
        auto buffer = plate.signalAfterSilence (1.0, 2.0, noiseSamples (44100, 2));
        plate.run (buffer, 512);
        return buffer;
    };

    const auto reference = render (22000.0f);
    const auto other = render (15000.0f);
    ASSERT_TRUE (allFinite (reference));

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < reference.getNumSamples(); ++i)
            ASSERT_EQ (other.getSample (channel, i), reference.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}

TEST (Plate, StaysFiniteAtTheEndsOfTheSampleRateRange)
{
    for (const auto rate : { 8000.0, 384000.0 })
    {
        for (const auto blockSize : { 1, 8192 })
        {
            PlateEngine plate (rate, std::min (blockSize, 4096));
            auto buffer = plate.signalAfterSilence (0.5, 1.0, noiseSamples ((int) rate, 1));
            plate.run (buffer, blockSize);

            EXPECT_TRUE (allFinite (buffer)) << rate << " Hz, block size " << blockSize;
            EXPECT_GT (buffer.getRMSLevel (0, (int) rate, (int) (0.5 * rate)), 1.0e-3f) << rate << " Hz, block size " << blockSize;
        }
    }
}

TEST (Plate, CharacterChangesTheSound)
{
    auto responseLevel = [] (float character)
    {
        PlateEngine plate (48000.0, 512, 2, { { "character", character } });
        auto buffer = plate.signalAfterSilence (1.0, 1.0, { 1.0f });
        plate.run (buffer, 512);
        return juce::Decibels::gainToDecibels (buffer.getRMSLevel (0, 48000, 48000));
    };

    // The ends lie about 1.3 dB apart; the diffusers' random taps move that by about 0.1 dB from
    // one pair of engines to the next, and without character the ends would lie 0 dB apart.
    EXPECT_GT (std::abs (responseLevel (1.0f) - responseLevel (0.0f)), 0.6f);
}

// "size" automated across its range, a new excerpt every few blocks.
TEST (Plate, StaysFiniteAndBoundedWhileSizeMoves)
{
    const auto limit = juce::Decibels::decibelsToGain (24.0f);

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        PlateEngine plate (rate, 512);
        const auto noise = noiseSamples ((int) rate, 6);
        juce::AudioBuffer<float> buffer (2, 512);
        float peak = 0.0f;

        for (int block = 0; block < 400; ++block)
        {
            plate.set ("size", (float) (block % 100) / 99.0f);
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, noise.data() + (size_t) (block * 512) % (noise.size() - 512), 512);
            plate.run (buffer, 512);
            peak = std::max (peak, buffer.getMagnitude (0, 512));
        }

        EXPECT_TRUE (std::isfinite (peak)) << rate << " Hz, size moving";
        EXPECT_LT (peak, limit) << rate << " Hz, size moving";
    }
}
