// The Plate as the plug-in runs it: chosen through "algorithm", driven through the engine.

#include "PlateTestSupport.h"
#include "engine/Sorvane.h"
#include "engine/rings/TapDiffuser.h"
#include "support/EngineDriver.h"
#include "support/ReverbTime.h"
#include "support/TestDurations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace plate_test;
using Settings = std::vector<std::pair<std::string, float>>;

constexpr float plateNumber = 2.0f;

// An engine switched to the Plate, wet only, through stages that leave the wet signal as it is.
class PlateEngine : public EngineDriver
{
public:
    PlateEngine (double rate, int maximumBlock, int channels = 2, const Settings& settings = {}) : sampleRate (rate)
    {
        for (const auto& [id, value] : Settings { { "algorithm", plateNumber }, { "mix", 1.0f }, { "predelayMs", 0.0f },
                                                  { "tilt", 0.5f }, { "highCut", 22000.0f }, { "lowCut", 20.0f },
                                                  { "duckingAmount", 1.0f } })
            set (id, value);

        for (const auto& [id, value] : settings)
            set (id, value);

        prepare (rate, maximumBlock, channels);
    }

    float rangeEnd (const std::string& id, bool top) const
    {
        const auto range = rangeOf (id);
        return top ? range.end : range.start;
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

    const double sampleRate;
};

bool isFinite (const juce::AudioBuffer<float>& buffer)
{
    const auto* const* channels = buffer.getArrayOfReadPointers();
    return std::all_of (channels, channels + buffer.getNumChannels(), [&buffer] (const float* samples)
                        { return std::all_of (samples, samples + buffer.getNumSamples(), [] (float x) { return std::isfinite (x); }); });
}

int firstNonZeroSample (const juce::AudioBuffer<float>& buffer, int channel)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != 0.0f)
            return i;

    return -1;
}
} // namespace

TEST (Plate, UndampedTailDecaysInTheTimeThatDecaySets)
{
    struct Case
    {
        float decay;
        double seconds; // expected T30
        double window;  // rendered length, long enough for the fit to be clear of its end
    };

    for (const auto& c : { Case { 0.0f, 0.8, 3.0 }, Case { 0.5f, 2.5, 7.0 } })
    {
        ImpulseResponseSettings settings;
        settings.seconds = c.window;
        settings.parameters = { { "algorithm", plateNumber }, { "decay", c.decay }, { "dampingIntensity", 0.0f } };

        const auto times = measureDecayTimes (renderImpulseResponse (settings), settings.sampleRate);
        EXPECT_NEAR (times.t30, c.seconds, c.seconds * 0.15) << "decay " << c.decay;
    }
}

TEST (Plate, TailNeverDecaysAtFullDecay)
{
    // The Hall's rule: a clearly audible tail whose level holds within 1 dB for half a minute.
    ImpulseResponseSettings settings;
    settings.seconds = 30.0;
    settings.parameters = { { "algorithm", plateNumber }, { "decay", 1.0f }, { "dampingIntensity", 0.0f } };
    const auto response = renderImpulseResponse (settings);

    const auto second = (int) settings.sampleRate;
    const auto reference = response.getRMSLevel (0, 5 * second, second);
    ASSERT_GT (reference, 1.0e-3f);

    for (const auto start : { 12, 20, 28 })
        EXPECT_NEAR (juce::Decibels::gainToDecibels (response.getRMSLevel (0, start * second, second) / reference), 0.0f, 1.0f)
            << "at " << start << " s";
}

TEST (Plate, OversamplingKeepsTheTopOfTheSpectrumEmpty)
{
    // The rings run at half the rate; what lies above its band would be images of the upsampling.
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        PlateEngine plate (rate, 512);
        auto buffer = plate.signalAfterSilence (1.0, 4.0, whiteNoise ((int) (4 * rate), 3));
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

        const auto left = firstNonZeroSample (buffer, 0);
        ASSERT_GT (left, (int) rate) << rate << " Hz";
        EXPECT_EQ (firstNonZeroSample (buffer, 1) - left, (int) (5.0 * rate / 1000.0)) << rate << " Hz";
    }
}

TEST (Plate, SoundsTheSameForAnyHostBlockSizeAndStaysFinite)
{
    // Fixed taps and signs make separate instances alike.
    const TapDiffuser::ScopedFixedSeed seed (9);

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto noise = whiteNoise ((int) rate, 5);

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
        ASSERT_TRUE (isFinite (reference)) << rate << " Hz";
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
        auto buffer = plate.signalAfterSilence (1.0, 2.0, whiteNoise (44100, 2));
        plate.run (buffer, 512);
        return buffer;
    };

    const auto reference = render (22000.0f);
    const auto other = render (15000.0f);
    ASSERT_TRUE (isFinite (reference));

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
            auto buffer = plate.signalAfterSilence (0.5, 1.0, whiteNoise ((int) rate, 1));
            plate.run (buffer, blockSize);

            EXPECT_TRUE (isFinite (buffer)) << rate << " Hz, block size " << blockSize;
            EXPECT_GT (buffer.getRMSLevel (0, (int) rate, (int) (0.5 * rate)), 1.0e-3f) << rate << " Hz, block size " << blockSize;
        }
    }
}

TEST (Plate, MonoEngineRunsOneChannel)
{
    PlateEngine plate (48000.0, 512, 1);
    auto buffer = plate.signalAfterSilence (1.0, 1.0, whiteNoise (48000, 4), 1);
    plate.run (buffer, 512);

    EXPECT_TRUE (isFinite (buffer));
    EXPECT_GT (buffer.getRMSLevel (0, 48000, 48000), 1.0e-3f);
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

    EXPECT_GT (std::abs (responseLevel (1.0f) - responseLevel (0.0f)), 1.0f);
}

TEST (Plate, StaysFiniteAndBoundedAtEveryParameterEndAndWhileSizeMoves)
{
    const std::vector<std::string> ids { "decay", "size", "character", "dampingFreq_plate", "dampingIntensity",
                                         "modulationFrequency", "modulationWidth" };

    // Each parameter alone at its bottom and at its top, then all of them together.
    using Ends = std::vector<std::pair<std::string, bool>>; // parameter at its top (true) or bottom
    std::vector<Ends> cases;

    for (const auto top : { false, true })
    {
        Ends all;

        for (const auto& id : ids)
        {
            cases.push_back ({ { id, top } });
            all.push_back ({ id, top });
        }

        cases.push_back (all);
    }

    const auto limit = juce::Decibels::decibelsToGain (24.0f);

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto& ends : cases)
        {
            PlateEngine plate (rate, 512);
            juce::String description;

            for (const auto& [id, top] : ends)
            {
                plate.set (id, plate.rangeEnd (id, top));
                description << id << (top ? "=top " : "=bottom ");
            }

            const auto seconds = audioSecondsForThisBuild (10.0);
            auto buffer = plate.signalAfterSilence (0.0, seconds, whiteNoise ((int) (seconds * rate), 8));
            plate.run (buffer, 512);

            EXPECT_TRUE (isFinite (buffer)) << rate << " Hz, " << description;
            EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), limit) << rate << " Hz, " << description;
        }

        // "size" automated across its range, a new excerpt every few blocks.
        PlateEngine plate (rate, 512);
        const auto noise = whiteNoise ((int) rate, 6);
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
