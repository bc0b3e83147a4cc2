#include "engine/stages/CutFilter.h"
#include "engine/stages/DuckingCompressor.h"
#include "engine/stages/TiltFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
constexpr double stereoTestSampleRate = 48000.0;

// Two different signals, one per channel: noise whose level steps between loud and quiet, so
// that a ducking envelope crosses its threshold at different times in the two channels.
std::array<std::vector<float>, 2> steppedNoise (size_t length)
{
    std::array<std::vector<float>, 2> channels;
    juce::Random random (3);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        for (size_t i = 0; i < length; ++i)
        {
            const auto loud = ((i + channel * 700) / 1500) % 2 == 0;
            channels[channel].push_back ((loud ? 0.8f : 0.001f) * (random.nextFloat() * 2.0f - 1.0f));
        }
    }

    return channels;
}

// Runs a stage for two channels (lanes) and the same stage for each channel alone, sample by
// sample, and expects the very same numbers.
template <typename Make, typename Step>
void expectLanesMatchChannels (Make&& make, Step&& step)
{
    auto stereo = make (StereoSample {});
    std::array<decltype (make (0.0f)), 2> mono { make (0.0f), make (0.0f) };
    const auto input = steppedNoise (20000);

    for (size_t i = 0; i < input[0].size(); ++i)
    {
        const auto both = step (stereo, loadStereo (input[0][i], input[1][i]));

        for (size_t channel = 0; channel < 2; ++channel)
            ASSERT_EQ (both.get (channel), step (mono[channel], input[channel][i])) << "channel " << channel << ", sample " << i;
    }
}

TEST (StereoStagesTest, BothLanesGiveExactlyTheOneChannelResults)
{
    for (const auto tilt : { 0.0f, 0.5f, 0.83f })
    {
        expectLanesMatchChannels ([tilt] (auto value)
                                  {
                                      BasicTiltFilter<decltype (value)> filter;
                                      filter.prepare (stereoTestSampleRate);
                                      filter.setTilt (tilt);
                                      return filter;
                                  },
                                  [] (auto& filter, auto sample) { return filter.processSample (sample); });
    }

    for (const auto kind : { CutFilter::Kind::lowPass, CutFilter::Kind::highPass })
    {
        expectLanesMatchChannels ([kind] (auto value)
                                  {
                                      using Filter = BasicCutFilter<decltype (value)>;
                                      Filter filter (kind == CutFilter::Kind::lowPass ? Filter::Kind::lowPass : Filter::Kind::highPass);
                                      filter.prepare (stereoTestSampleRate);
                                      filter.setFrequency (1234.0f);
                                      return filter;
                                  },
                                  [] (auto& filter, auto sample) { return filter.processSample (sample); });
    }
}

TEST (StereoStagesTest, TheTiltBlockGivesExactlyTheSampleBySampleResults)
{
    // Blocks of any length, 1 included, with the tilt changing between blocks: the state passes
    // from block to block as it does from sample to sample.
    BasicTiltFilter<StereoSample> stereo;
    std::array<TiltFilter, 2> mono;
    stereo.prepare (stereoTestSampleRate);
    for (auto& filter : mono)
        filter.prepare (stereoTestSampleRate);

    const auto input = steppedNoise (20000);
    const std::vector<size_t> blockSizes { 1, 2, 3, 64, 500, 1 };
    size_t next = 0;

    for (size_t start = 0; start < input[0].size();)
    {
        const auto size = std::min (blockSizes[next++ % blockSizes.size()], input[0].size() - start);
        const auto tilt = (float) (next % 5) / 4.0f;
        stereo.setTilt (tilt);

        std::array<std::vector<float>, 2> output { std::vector<float> (size), std::vector<float> (size) };
        stereo.processBlock (
            size,
            [&] (size_t i) { return loadStereo (input[0][start + i], input[1][start + i]); },
            [&] (size_t i, StereoSample tilted)
            {
                output[0][i] = tilted.get (0);
                output[1][i] = tilted.get (1);
            });

        for (size_t channel = 0; channel < 2; ++channel)
        {
            mono[channel].setTilt (tilt);

            for (size_t i = 0; i < size; ++i)
                ASSERT_EQ (output[channel][i], mono[channel].processSample (input[channel][start + i])) << "channel " << channel << ", sample " << start + i;
        }

        start += size;
    }
}

TEST (StereoStagesTest, DuckingLanesGiveExactlyTheOneChannelGains)
{
    struct Case
    {
        float attackMs, releaseMs;
    };

    // The attack faster and slower than the release, and both instant; the key crosses the
    // threshold in one lane while the other stays above or below it.
    for (const auto& c : std::vector<Case> { { 20.0f, 120.0f }, { 500.0f, 5.0f }, { 0.0f, 0.0f } })
    {
        expectLanesMatchChannels ([c] (auto value)
                                  {
                                      BasicDuckingCompressor<decltype (value)> compressor;
                                      compressor.prepare (stereoTestSampleRate);
                                      compressor.setThreshold (-30.0f);
                                      compressor.setRatio (6.0f);
                                      compressor.setAttack (c.attackMs);
                                      compressor.setRelease (c.releaseMs);
                                      return compressor;
                                  },
                                  [] (auto& compressor, auto key) { return compressor.gainFor (key); });
    }
}
} // namespace
