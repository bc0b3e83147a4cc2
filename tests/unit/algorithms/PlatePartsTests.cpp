// The pieces the Plate is built from: the decimator, the upsampler, the excerpt of the impulse
// response, its convolution and the character blend.

#include "PlateTestSupport.h"
#include "engine/dsp/Decimator.h"
#include "engine/dsp/PartitionedConvolution.h"
#include "engine/dsp/Upsampler.h"
#include "engine/parameters/Skew.h"
#include "engine/plate/CharacterBlend.h"
#include "engine/plate/ExcerptConvolution.h"
#include "engine/plate/ExcerptLoader.h"
#include "engine/plate/ExcerptTable.h"
#include "engine/plate/PlateImpulse.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
using namespace plate_test;

// Level in dB of a sine after decimation, relative to the sine, over the second half of a second.
double decimatedSineGainDb (double sampleRate, double frequency)
{
    Decimator decimator;
    decimator.prepare (sampleRate);

    // Exactly one second of input. At 44.1 kHz the last 4 samples do not fill a 32-sample block
    // and are skipped. The last 2 output samples then stay zero, which barely moves the RMS.
    const auto length = (int) sampleRate;
    auto wave = sine (length, frequency, sampleRate);
    // Each 32 input samples give 16 output samples, so the output holds half the input length.
    std::vector<float> decimated ((size_t) length / 2);

    for (int start = 0; start + 32 <= length; start += 32)
        decimator.process ({ wave.data() + start, nullptr }, { decimated.data() + start / 2, nullptr }, 1, 32);

    // Only the second half of the output is measured, leaving out the filter's start-up transient.
    const auto quarter = decimated.size() / 2;
    // The sine's amplitude is 0.5, so its RMS of 0.5/√2 ≈ 0.354 is the 0 dB reference.
    return 20.0 * std::log10 (rms (decimated.data() + quarter, quarter) / (0.5 / std::sqrt (2.0)));
}

// The gain of an eighth-order Butterworth low-pass made by the bilinear transform.
double butterworthGainDb (double frequency, double cutoff, double sampleRate)
{
    // Bilinear prewarping: each frequency maps to tan(π·f/rate), taken at the input rate the
    // filter runs at.
    const auto warped = std::tan (juce::MathConstants<double>::pi * frequency / sampleRate)
                      / std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    // This is the Butterworth magnitude 1/(1 + w^(2·order)) in dB. At the cutoff w is 1, giving
    // −10·log10(2) ≈ −3.01 dB for any order.
    return -10.0 * std::log10 (1.0 + std::pow (warped, 2 * Decimator::order));
}

TEST (DecimatorTest, IsAnEighthOrderButterworthAtNinetyOnePercentOfTheHalfRateNyquist)
{
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        // The cutoff is 91% of a quarter of the input rate. At 48 kHz that is 10920 Hz, and the
        // output Nyquist is 12000 Hz.
        const auto cutoff = sampleRate * 0.91 * 0.25;

        // The points run from deep in the passband to 1.5× the cutoff. At 48 kHz, 1.5× is 16380
        // Hz: above the output Nyquist, so that tone is heard folded after decimation and measured
        // at the filter's attenuation.
        for (const auto relativeFrequency : { 0.1, 0.8, 1.0, 1.2, 1.5 })
        {
            const auto frequency = relativeFrequency * cutoff;
            // Measured and predicted levels must agree within 0.3 dB at every rate and point.
            EXPECT_NEAR (decimatedSineGainDb (sampleRate, frequency), butterworthGainDb (frequency, cutoff, sampleRate), 0.3)
                << relativeFrequency << " x cutoff at " << sampleRate << " Hz";
        }
    }
}

TEST (UpsamplerTest, KeepsTheSignalAndItsImagesFarBelowIt)
{
    constexpr double fullRate = 48000.0;
    constexpr int halfBlock = 16;
    // 48000 samples make 3000 whole blocks of 16.
    const auto noise = noiseSamples (48000, 7);

    Upsampler upsampler;
    // One channel, at most 16 half-rate samples per call.
    upsampler.prepare (1, halfBlock);

    std::vector<float> upsampled (2 * noise.size());

    for (size_t start = 0; start + halfBlock <= noise.size(); start += halfBlock)
    {
        // Each 16-sample half-rate block is written into the front of a 32-sample region. The
        // upsampler then turns it in place into 32 full-rate samples.
        auto* out = upsampled.data() + 2 * start;
        std::copy_n (noise.data() + start, halfBlock, out);
        float* channels[] = { out };
        juce::dsp::AudioBlock<float> block (channels, 1, 2 * halfBlock);
        upsampler.process (block);
    }

    // Each half-rate sample becomes two: the level stays, the images above the old band vanish.
    EXPECT_NEAR (rms (upsampled.data(), upsampled.size()), rms (noise.data(), noise.size()), 0.05 * rms (noise.data(), noise.size()));
    // The split at 0.28 × 48 kHz = 13440 Hz sits above the half-rate band's 12000 Hz edge.
    // Everything above it must be at least 70 dB below the band.
    EXPECT_LT (bandEnergies (upsampled.data(), upsampled.size(), fullRate, 0.28 * fullRate).aboveRelativeToBelowDb(), -70.0);
}

TEST (PlateImpulseTest, DecodesTheStartOfTheEmbeddedResponseAndNothingFromBadData)
{
    const auto impulse = decodePlateImpulse();
    EXPECT_EQ (impulse.getNumChannels(), 2);
    // The decoded response is exactly as long as the excerpt for size 0, 2160 frames.
    EXPECT_EQ (impulse.getNumSamples(), ExcerptShape::forSize (0.0f).frames) << "the longest excerpt";
    // Some sample among the first 48 frames of channel 0 must exceed 0.1.
    EXPECT_GT (impulse.getMagnitude (0, 48), 0.1f) << "the onset lies in the first frames";

    const char notAWav[] = "RIFF....WAVEfmt nothing that decodes";
    // Text with the header words but no valid format data must decode to an empty buffer, not
    // stray samples.
    EXPECT_EQ (decodeWav (notAWav, sizeof (notAWav), 2160).getNumSamples(), 0);
    // No data at all also gives an empty buffer.
    EXPECT_EQ (decodeWav (nullptr, 0, 2160).getNumSamples(), 0);
}

TEST (ExcerptShapeTest, SizeSetsTheLengthAndTheSpeedOfTheExcerpt)
{
    struct Case
    {
        float size;
        int frames;
        float sourceRate;
    };

    // The two ends and the middle first, then out-of-range sizes. −3 acts as 0, 7 acts as 1, and
    // NaN also acts as 0.
    for (const auto& c : std::vector<Case> { { 0.0f, 2160, 144000.0f },
                                             { 0.5f, 960, 48000.0f },
                                             { 1.0f, 600, 24000.0f },
                                             { -3.0f, 2160, 144000.0f },
                                             { 7.0f, 600, 24000.0f },
                                             { std::nanf (""), 2160, 144000.0f } })
    {
        const auto shape = ExcerptShape::forSize (c.size);
        EXPECT_EQ (shape.frames, c.frames) << "size " << c.size;
        EXPECT_FLOAT_EQ (shape.sourceRate, c.sourceRate) << "size " << c.size;
    }

    // Between the ends the excerpt lasts from 15 ms to 25 ms, longer with every step of size.
    float previousDuration = 0.0f;

    // 101 steps of 0.01. The duration rises linearly from 2160/144000 = 15 ms to 600/24000 = 25
    // ms; size 0.5 gives 960/48000 = 20 ms.
    for (int step = 0; step <= 100; ++step)
    {
        const auto shape = ExcerptShape::forSize ((float) step * 0.01f);
        const auto duration = (float) shape.frames / shape.sourceRate;
        // A slack of 0.1 ms lets rounding of the frame count dip the duration slightly from one
        // step to the next.
        EXPECT_GE (duration, previousDuration - 1.0e-4f) << "step " << step;
        EXPECT_NEAR (duration, 0.015f + 0.01f * (float) step * 0.01f, 1.0e-4f) << "step " << step;
        previousDuration = duration;
    }
}

juce::AudioBuffer<float> rampResponse (int channels, int frames)
{
    // Each channel holds a constant, channel + 1. Any change in an excerpt's samples is therefore
    // the fade itself.
    juce::AudioBuffer<float> response (channels, frames);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i)
            response.setSample (channel, i, (float) (channel + 1));

    return response;
}

TEST (ExcerptTest, TakesTheFirstFramesAndFadesOutTheirLastFifth)
{
    const auto response = rampResponse (2, 2160);
    // The excerpt is 960 frames. Its last fifth, 192 frames, starts at frame 768.
    const auto excerpt = makeExcerpt (response, 960);

    ASSERT_EQ (excerpt.getNumChannels(), 2);
    ASSERT_EQ (excerpt.getNumSamples(), 960);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto level = (float) (channel + 1);
        EXPECT_EQ (excerpt.getSample (channel, 0), level);
        EXPECT_EQ (excerpt.getSample (channel, 767), level) << "untouched before the fade";
        EXPECT_EQ (excerpt.getSample (channel, 768), level) << "the fade starts at full level";
        // The fade gain is (960 − i)/192. At frame 864 that is 96/192 = 0.5.
        EXPECT_NEAR (excerpt.getSample (channel, 768 + 96), level * 0.5f, 1.0e-5f);
        // At the last frame, 959, the gain is 1/192, so the fade ends just short of zero.
        EXPECT_NEAR (excerpt.getSample (channel, 959), level / 192.0f, 1.0e-5f);
    }
}

TEST (ExcerptTest, NeverReadsPastTheEndOfTheResponse)
{
    // Longer than the response: what the response has, faded, then silence.
    const auto excerpt = makeExcerpt (rampResponse (2, 100), 2160);

    // The excerpt has the full requested length even though only 100 frames exist.
    ASSERT_EQ (excerpt.getNumSamples(), 2160);
    // The fade covers the last fifth of the 100 available frames, namely frames 80 to 99. Frame 79
    // is still at full level 2.0.
    EXPECT_EQ (excerpt.getSample (1, 79), 2.0f);
    // At frame 99 the gain is (100 − 99)/20, giving 2.0/20.
    EXPECT_NEAR (excerpt.getSample (1, 99), 2.0f / 20.0f, 1.0e-5f);
    // Frames 100 to 2159, 2060 of them, are silent.
    EXPECT_EQ (excerpt.getMagnitude (100, 2060), 0.0f);

    // A response that did not decode gives a silent excerpt.
    const auto silent = makeExcerpt (juce::AudioBuffer<float>(), 600);
    // Even with no response the requested frame count is kept, so callers always get excerpts of
    // the expected length.
    EXPECT_EQ (silent.getNumSamples(), 600);
    EXPECT_EQ (silent.getMagnitude (0, 600), 0.0f);
}

TEST (ExcerptTableTest, HoldsTheExcerptOfEveryStepOfSize)
{
    const auto response = decodePlateImpulse();
    const ExcerptTable table (response);

    // The loop includes both ends, so numSteps + 1 excerpts are checked.
    for (int step = 0; step <= ExcerptTable::numSteps; ++step)
    {
        const auto shape = ExcerptShape::forSize ((float) step / (float) ExcerptTable::numSteps);
        // Each step's shape must equal the shape for size step/numSteps.
        ASSERT_EQ (table.shapeAt (step), shape) << "step " << step;

        // Built independently from the same decoded response, to compare sample by sample.
        const auto expected = makeExcerpt (response, shape.frames);
        const auto excerpt = table.referTo (step);
        ASSERT_EQ (excerpt.getNumChannels(), 2);
        ASSERT_EQ (excerpt.getNumSamples(), shape.frames);

        for (int channel = 0; channel < 2; ++channel)
        {
            // A view of the table's own frames, not a copy.
            EXPECT_EQ (excerpt.getReadPointer (channel), table.referTo (step).getReadPointer (channel));

            for (int i = 0; i < shape.frames; ++i)
                ASSERT_EQ (excerpt.getSample (channel, i), expected.getSample (channel, i)) << "step " << step << ", frame " << i;
        }
    }
}

TEST (ExcerptTableTest, SizeGoesToTheNearestStep)
{
    // Sizes round to the nearest step of 0.01: 0.004 goes to 0 and 0.006 to 1. Out-of-range sizes
    // clamp to the ends, and NaN goes to step 0.
    for (const auto& [size, step] : std::vector<std::pair<float, int>> { { 0.0f, 0 }, { 0.004f, 0 }, { 0.006f, 1 }, { 0.5f, 50 },
                                                                         { 1.0f, 100 }, { -2.0f, 0 }, { 3.0f, 100 }, { std::nanf (""), 0 } })
        EXPECT_EQ (ExcerptTable::stepFor (size), step) << size;
}

class ExcerptConvolutionTest : public ::testing::Test
{
protected:
    static constexpr double halfRate = 24000.0;
    static constexpr int blockSize = 16;
    // 50 ms at 24 kHz is 1200 samples.
    static constexpr int crossfadeSamples = (int) (halfRate * 0.05);

    // Plays the samples through in blocks, in place; they must fill whole blocks.
    static void play (ExcerptConvolution& convolution, std::vector<std::vector<float>>& channels)
    {
        for (size_t start = 0; start < channels[0].size(); start += blockSize)
        {
            std::vector<float*> pointers;

            for (auto& channel : channels)
                pointers.push_back (channel.data() + start);

            juce::dsp::AudioBlock<float> block (pointers.data(), pointers.size(), blockSize);
            convolution.process (block);
        }
    }

    static void playSilence (ExcerptConvolution& convolution, double seconds)
    {
        // The length rounds down to whole blocks and adds one block. For example 0.001 s gives
        // 1·16 + 16 = 32 samples, so even tiny durations play at least one block.
        std::vector<std::vector<float>> silence (2, std::vector<float> ((size_t) (seconds * halfRate / blockSize) * blockSize + blockSize));
        play (convolution, silence);
    }

    // The convolution's answer to an impulse in one channel, long enough for the longest excerpt.
    static std::vector<float> impulseResponse (ExcerptConvolution& convolution, int numChannels, int channel)
    {
        // 4096 samples hold the latency plus the longest excerpt, 25 ms or 600 samples at 24 kHz.
        std::vector<std::vector<float>> channels ((size_t) numChannels, std::vector<float> (4096));
        channels[(size_t) channel][0] = 1.0f;
        play (convolution, channels);
        return channels[(size_t) channel];
    }

    // The index of the last sample within 60 dB of the peak.
    static int lastAudibleSample (const std::vector<float>& samples)
    {
        // The peak is by absolute value, so a negative peak counts too.
        const auto peak = std::abs (*std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        int last = -1;

        for (size_t i = 0; i < samples.size(); ++i)
            if (std::abs (samples[i]) > peak * 0.001f)
                last = (int) i;

        return last;
    }

    // Declared before the loader, so the table is built before the loader that refers to it.
    const ExcerptTable excerpts { decodePlateImpulse() };
    // With serving by hand, nothing is made until a test calls serveAll. This lets each test
    // choose exactly when a new excerpt appears.
    ExcerptLoader loader { excerpts, ExcerptLoader::Serving::byHand };
};

TEST_F (ExcerptConvolutionTest, PlaysTheExcerptOfTheSizeFromPrepareOn)
{
    for (const auto numChannels : { 1, 2 })
    {
        for (const auto size : { 0.0f, 0.5f, 1.0f })
        {
            ExcerptConvolution convolution (loader);
            // prepare puts the excerpt for this size in force at once, with no serveAll needed.
            convolution.prepare ({ halfRate, blockSize, (juce::uint32) numChannels }, size);
            const auto shape = ExcerptShape::forSize (size);

            for (int channel = 0; channel < numChannels; ++channel)
            {
                const auto response = impulseResponse (convolution, numChannels, channel);

                EXPECT_TRUE (std::all_of (response.begin(), response.end(), [] (float x) { return std::isfinite (x); }));
                // The largest absolute value before the latency must be exactly zero.
                EXPECT_EQ (*std::max_element (response.begin(), response.begin() + ExcerptConvolution::latency,
                                              [] (float a, float b) { return std::abs (a) < std::abs (b); }),
                           0.0f)
                    << "nothing before the latency";

                // The excerpt lasts frames / sourceRate seconds at any rate it is played at.
                const auto expectedEnd = ExcerptConvolution::latency + static_cast<double> (shape.frames) / shape.sourceRate * halfRate;
                // Allowed error is 10% of the excerpt's duration in samples.
                EXPECT_NEAR (lastAudibleSample (response), expectedEnd, 0.1 * (expectedEnd - ExcerptConvolution::latency))
                    << "size " << size << ", channel " << channel << " of " << numChannels;
            }
        }
    }
}

// The output moves in a straight line over 50 ms from what the old excerpt makes of the input to
// what the new one, fresh, makes of it from the moment it came in.
TEST_F (ExcerptConvolutionTest, CrossfadesToANewSizesExcerptOnceTheLoaderHasMadeIt)
{
    const juce::dsp::ProcessSpec spec { halfRate, blockSize, 2 };
    // onlyOld and onlyNew stay on sizes 0 and 1 throughout. They give the two outputs the
    // crossfade must blend.
    ExcerptConvolution convolution (loader), onlyOld (loader), onlyNew (loader);
    convolution.prepare (spec, 0.0f);
    onlyOld.prepare (spec, 0.0f);
    onlyNew.prepare (spec, 1.0f);

    juce::Random random (3);
    const auto noise = [&] (size_t length)
    {
        std::vector<std::vector<float>> channels (2, std::vector<float> (length));

        for (auto& channel : channels)
            for (auto& x : channel)
                x = random.nextFloat() * 2.0f - 1.0f;

        return channels;
    };

    // Until the loader has run, the size asked for changes nothing.
    auto before = noise (4800);
    auto beforeForOld = before;
    // Only asked for: without serveAll the loader makes nothing, so the output matches onlyOld
    // sample for sample.
    convolution.setSize (1.0f);
    play (convolution, before);
    play (onlyOld, beforeForOld);
    EXPECT_EQ (before, beforeForOld);
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.0f));

    // The new excerpt is made now and taken at the next processed block, where the crossfade
    // starts.
    loader.serveAll();
    // 2400 samples, twice the 1200-sample crossfade, so its end and the time after it are both
    // checked.
    auto during = noise (2 * crossfadeSamples);
    auto old = during, fresh = during;
    play (convolution, during);
    play (onlyOld, old);
    // onlyNew has not seen the earlier noise. Its output is the new excerpt's answer with an empty
    // history, as the crossfade's target requires.
    play (onlyNew, fresh);

    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (1.0f));
    // Two loads: the one in prepare and the one for size 1.
    EXPECT_EQ (convolution.getLoadCount(), 2);

    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < during[channel].size(); ++i)
        {
            // The new share rises by 1/1200 per sample: 1/1200 at sample 0, 0.5 at sample 599, and
            // 1 from sample 1199 on.
            const auto newShare = std::min (1.0f, (float) (i + 1) / (float) crossfadeSamples);
            ASSERT_NEAR (during[channel][i], old[channel][i] + newShare * (fresh[channel][i] - old[channel][i]), 1.0e-5f)
                << "channel " << channel << ", sample " << i;
        }
}

TEST_F (ExcerptConvolutionTest, TheLoaderMakesOneExcerptAtATimeForTheLastSizeAskedFor)
{
    ExcerptConvolution convolution (loader);
    convolution.prepare ({ halfRate, blockSize, 2 }, 0.5f);
    // prepare counts as one load.
    EXPECT_EQ (convolution.getLoadCount(), 1);

    // The same step again, as automation or a replayed callback sends it: nothing to make.
    convolution.setSize (0.502f);
    loader.serveAll();
    // 0.1 s is 2416 samples here, enough to take any excerpt that had been made.
    playSilence (convolution, 0.1);
    EXPECT_EQ (convolution.getLoadCount(), 1);

    // A size that sweeps its range while the loader is away: only the last one is made.
    for (int i = 0; i <= 100; ++i)
    {
        convolution.setSize ((float) i / 100.0f);
        // No serveAll happens during the sweep, so none of these 101 sizes is made.
        playSilence (convolution, 0.001);
    }

    convolution.setSize (0.25f);
    loader.serveAll();
    playSilence (convolution, 0.06);
    // Only the last size asked for, 0.25, was made. 0.06 s plays 1456 samples, more than the
    // 1200-sample crossfade.
    EXPECT_EQ (convolution.getLoadCount(), 2);
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.25f));

    // While a made excerpt waits to be taken, a newer size waits for the loader's next round.
    convolution.setSize (0.75f);
    loader.serveAll();
    // 0.75 was made but not yet taken, so this serveAll makes nothing for 0.9.
    convolution.setSize (0.9f);
    loader.serveAll();
    playSilence (convolution, 0.001);
    // The 32 samples played take 0.75. The loaded shape changes when the crossfade begins, not
    // when it ends.
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.75f));

    // One crossfade at a time: the newer one comes after the first has finished.
    loader.serveAll();
    // The 0.9 excerpt is made now, but only 288 of the 1200 crossfade samples have passed, so it
    // is not taken yet.
    playSilence (convolution, 0.01);
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.75f));
    playSilence (convolution, 0.05);
    // 1504 samples in all have passed, so the first crossfade has finished and 0.9 has been taken.
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.9f));
    // Loads so far: prepare, 0.25, 0.75 and 0.9.
    EXPECT_EQ (convolution.getLoadCount(), 4);

    // A prepare puts the size in force at once, with the new channel count.
    convolution.prepare ({ halfRate, blockSize, 1 }, 0.1f);
    EXPECT_EQ (convolution.getLoadedShape(), ExcerptShape::forSize (0.1f));
    // The new prepare adds a fifth load.
    EXPECT_EQ (convolution.getLoadCount(), 5);
}

// The framework's own convolution, given the same excerpt the way the Plate once gave it, is the
// reference: the response prepared from the excerpt (channels, trim, resampling, normalisation)
// and the convolution itself must match it. The two compute their FFTs differently, so they
// agree to rounding.
TEST_F (ExcerptConvolutionTest, RespondsAsTheFrameworksConvolutionDoesToTheSameExcerpt)
{
    for (const auto numChannels : { 1, 2 })
    {
        for (const auto size : { 0.0f, 0.37f, 1.0f })
        {
            const juce::dsp::ProcessSpec spec { halfRate, blockSize, (juce::uint32) numChannels };
            ExcerptConvolution convolution (loader);
            convolution.prepare (spec, size);

            using Framework = juce::dsp::Convolution;
            // The reference gets the same latency, so both outputs line up sample for sample.
            Framework reference (Framework::Latency { ExcerptConvolution::latency });
            const auto step = ExcerptTable::stepFor (size);
            // A copy of the table's frames is handed over at the excerpt's own source rate. The
            // reference resamples it to 24 kHz, trims it and normalises it.
            reference.loadImpulseResponse (juce::AudioBuffer<float> (excerpts.referTo (step)),
                                           (double) excerpts.shapeAt (step).sourceRate,
                                           numChannels > 1 ? Framework::Stereo::yes : Framework::Stereo::no,
                                           Framework::Trim::yes,
                                           Framework::Normalise::yes);
            // The response is loaded before prepare, and the comparison starts at the very first
            // block.
            reference.prepare (spec);

            for (int channel = 0; channel < numChannels; ++channel)
            {
                const auto response = impulseResponse (convolution, numChannels, channel);

                std::vector<std::vector<float>> expected ((size_t) numChannels, std::vector<float> (response.size()));
                expected[(size_t) channel][0] = 1.0f;

                // 4096 samples are whole blocks of 16, so the reference plays in the same blocks
                // as the tested convolution.
                for (size_t start = 0; start < response.size(); start += blockSize)
                {
                    std::vector<float*> pointers;
                    for (auto& samples : expected)
                        pointers.push_back (samples.data() + start);

                    juce::dsp::AudioBlock<float> block (pointers.data(), pointers.size(), blockSize);
                    reference.process (juce::dsp::ProcessContextReplacing<float> (block));
                }

                for (size_t i = 0; i < response.size(); ++i)
                    ASSERT_NEAR (response[i], expected[(size_t) channel][i], 2.0e-6f)
                        << "size " << size << ", channel " << channel << " of " << numChannels << ", sample " << i;
            }
        }
    }
}

// Against the convolution sum written out, with blocks shorter and longer than a partition and a
// response that ends within its last partition.
TEST (PartitionedConvolutionTest, IsTheConvolutionDelayedByTheLatencyForAnyBlockLengths)
{
    constexpr int latency = 64;
    juce::Random random (7);
    // 187 samples need three 64-sample partitions, and the third holds only 59.
    juce::AudioBuffer<float> impulse (2, 3 * latency - 5);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < impulse.getNumSamples(); ++i)
            impulse.setSample (channel, i, random.nextFloat() - 0.5f);

    PartitionedConvolution convolution (impulse, 2, latency);
    EXPECT_EQ (convolution.getNumPartitions(), 3);

    std::vector<std::vector<float>> input (2, std::vector<float> (2000));
    for (auto& channel : input)
        for (auto& x : channel)
            x = random.nextFloat() - 0.5f;

    auto output = input;
    // The lengths cycle through 1, 7, 64, 300 and 13: shorter than, equal to and longer than a
    // partition. The last block is cut to what remains.
    const int blockLengths[] = { 1, 7, 64, 300, 13 };
    size_t next = 0;

    for (size_t start = 0; start < output[0].size();)
    {
        const auto length = std::min ((size_t) blockLengths[next++ % std::size (blockLengths)], output[0].size() - start);
        float* pointers[] = { output[0].data() + start, output[1].data() + start };
        convolution.process (juce::dsp::AudioBlock<float> (pointers, 2, length));
        start += length;
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int n = 0; n < (int) input[0].size(); ++n)
        {
            double expected = 0.0;
            // y[n] = Σ h[k]·x[n − 64 − k], summed in double. For n < 64 the sum is empty and the
            // output must be zero.
            for (int k = 0; k < impulse.getNumSamples() && n - latency - k >= 0; ++k)
                expected += (double) impulse.getSample (channel, k) * input[(size_t) channel][(size_t) (n - latency - k)];

            ASSERT_NEAR (output[(size_t) channel][(size_t) n], expected, 1.0e-5) << "channel " << channel << ", sample " << n;
        }
    }

    // After a reset the convolution starts from silence.
    convolution.reset();
    // 256 samples cover the latency plus the whole response, 64 + 187 = 251. Any history left from
    // before the reset would show up.
    std::vector<float> silence (4 * latency);
    float* pointers[] = { silence.data(), silence.data() };
    // The block uses only the first of the two pointers.
    convolution.process (juce::dsp::AudioBlock<float> (pointers, 1, silence.size()));
    EXPECT_TRUE (std::all_of (silence.begin(), silence.end(), [] (float x) { return x == 0.0f; }));
}

TEST (CharacterBlendTest, MovesFromLittleConvolvedSignalToMuch)
{
    struct Case
    {
        float character;
        float convolvedGain;
        float directGain;
    };

    // The same skew is used for every case below.
    const auto skew = skewForCentre (0.0f, 1.0f, 0.35f, 0.5f);

    // Character is clamped to 0..1, so −1 and 2 give the end values. The convolved gain rises
    // about sevenfold across the range, and the direct gain changes sign from −0.35 to 0.07.
    for (const auto& c : std::vector<Case> { { 0.0f, 0.46875f, -0.35f },
                                             { 0.5f, 1.453125f, -0.2030f },
                                             { 1.0f, 3.28125f, 0.07f },
                                             { -1.0f, 0.46875f, -0.35f },
                                             { 2.0f, 3.28125f, 0.07f } })
    {
        const auto blend = CharacterBlend::forCharacter (c.character, skew);
        EXPECT_NEAR (blend.convolvedGain, c.convolvedGain, 1.0e-4f) << c.character;
        EXPECT_NEAR (blend.directGain, c.directGain, 1.0e-4f) << c.character;
    }
}
} // namespace
