#include "engine/stages/CutFilter.h"
#include "engine/stages/DuckingCompressor.h"
#include "engine/stages/TiltFilter.h"
#include "engine/stages/WetStages.h"
#include "support/SimdPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
// The AVX2 form of the wet pass runs the filters' and the envelope's recursions with fused
// multiply-adds, which round once where the baseline rounds twice: its output and its meter sums
// follow the baseline's to rounding (the largest difference seen is about 1e-5 of the peak), with
// the ducking crossing its threshold in both lanes.
TEST (WetStagesTest, TheAvx2FormFollowsTheBaselineToRounding)
{
    if (simdPathsOfThisMachine().size() < 2)
        GTEST_SKIP() << "the processor has no AVX2";

    const auto wetInput = steppedNoise (20000);
    auto dryInput = wetInput;
    std::swap (dryInput[0], dryInput[1]);

    struct Case
    {
        float attackMs, releaseMs;
        size_t numChannels;
    };

    for (const auto& c : std::vector<Case> { { 20.0f, 120.0f, 2 }, { 500.0f, 5.0f, 2 }, { 20.0f, 120.0f, 1 } })
    {
        std::vector<std::array<std::vector<float>, 2>> outputs;
        std::vector<std::vector<WetStages::Sums>> sums;

        for (const auto path : simdPathsOfThisMachine())
        {
            const ScopedSimdPath scopedPath (path);
            WetStages stages;
            stages.prepare (stereoTestSampleRate);
            stages.tilt.setTilt (0.8f);
            stages.highCut.setFrequency (5000.0f);
            stages.lowCut.setFrequency (200.0f);
            stages.ducking.setThreshold (-30.0f);
            stages.ducking.setRatio (6.0f);
            stages.ducking.setAttack (c.attackMs);
            stages.ducking.setRelease (c.releaseMs);

            auto wet = wetInput;
            auto dry = dryInput;
            sums.emplace_back();

            for (size_t start = 0, length = 1; start < wet[0].size(); start += length, length = length % 500 + 37)
            {
                length = std::min (length, wet[0].size() - start);
                float* wetChannels[] = { wet[0].data() + start, wet[1].data() + start };
                const float* dryChannels[] = { dry[0].data() + start, dry[1].data() + start };
                const auto blockSums = stages.process (juce::dsp::AudioBlock<float> (wetChannels, c.numChannels, length),
                                                       juce::dsp::AudioBlock<const float> (dryChannels, c.numChannels, length));
                sums.back().insert (sums.back().end(), blockSums.begin(), blockSums.begin() + (long) c.numChannels);
            }

            outputs.push_back (wet);
        }

        // Within -80 dB of the output's peak.
        float peak = 0.0f;
        for (size_t channel = 0; channel < c.numChannels; ++channel)
            for (const auto x : outputs[0][channel])
                peak = std::max (peak, std::abs (x));

        for (size_t channel = 0; channel < c.numChannels; ++channel)
            for (size_t i = 0; i < wetInput[0].size(); ++i)
                ASSERT_NEAR (outputs[1][channel][i], outputs[0][channel][i], 1.0e-4f * peak) << "channel " << channel << ", sample " << i;

        for (size_t k = 0; k < sums[0].size(); ++k)
        {
            EXPECT_NEAR (sums[1][k].dry, sums[0][k].dry, 1.0e-5f * sums[0][k].dry) << k;
            EXPECT_NEAR (sums[1][k].wet, sums[0][k].wet, 1.0e-4f * sums[0][k].wet) << k;
            EXPECT_NEAR (sums[1][k].gain, sums[0][k].gain, 1.0e-5f * sums[0][k].gain) << k;
        }
    }
}
} // namespace
