#pragma once

#include "engine/dsp/InstructionSet.h"
#include "engine/dsp/StereoSample.h"
#include "engine/stages/CutFilter.h"
#include "engine/stages/DuckingCompressor.h"
#include "engine/stages/TiltFilter.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstddef>

// The stages that shape the wet signal after the algorithm: the tilt, the high cut, the low cut
// and the ducking keyed by the dry signal. Both channels run together, one in each lane.
class WetStages
{
public:
    // Sums of one block for the meter readings: squares of the dry and of the filtered wet
    // signal, and the ducking gains.
    struct Sums
    {
        float dry = 0.0f, wet = 0.0f, gain = 0.0f;
    };

    using ChannelSums = std::array<Sums, 2>;

    void prepare (double sampleRate)
    {
        usesAvx2 = InstructionSet::useAvx2();
        tilt.prepare (sampleRate);
        highCut.prepare (sampleRate);
        lowCut.prepare (sampleRate);
        ducking.prepare (sampleRate);
    }

    void reset() noexcept
    {
        tilt.reset();
        highCut.reset();
        lowCut.reset();
        ducking.reset();
    }

    // Runs the wet block (one or two channels) in place, in a single pass, keyed by the dry block
    // of the same size. With one channel the right lane runs on silence.
    ChannelSums process (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
       #if SORVANE_HAS_AVX2_PATH
        if (usesAvx2)
            return processWithAvx2 (wet, dry);
       #endif

        const auto stereo = wet.getNumChannels() > 1;

        if (ducking.attacksFaster())
            return stereo ? processChannels<2, true> (wet, dry) : processChannels<1, true> (wet, dry);

        return stereo ? processChannels<2, false> (wet, dry) : processChannels<1, false> (wet, dry);
    }

    BasicTiltFilter<StereoSample> tilt;
    BasicCutFilter<StereoSample> highCut { BasicCutFilter<StereoSample>::Kind::lowPass };
    BasicCutFilter<StereoSample> lowCut { BasicCutFilter<StereoSample>::Kind::highPass };
    BasicDuckingCompressor<StereoSample> ducking;

private:
    // The block's channels as stereo samples; with one channel the right lane is silent.
    template <size_t numChannels>
    struct Channels
    {
        Channels (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
            : wetLeft (wet.getChannelPointer (0)),
              wetRight (wet.getChannelPointer (numChannels - 1)),
              dryLeft (dry.getChannelPointer (0)),
              dryRight (dry.getChannelPointer (numChannels - 1))
        {
        }

        SORVANE_ALWAYS_INLINE StereoSample wetAt (size_t i) const noexcept { return pair (wetLeft, wetRight, i); }
        SORVANE_ALWAYS_INLINE StereoSample dryAt (size_t i) const noexcept { return pair (dryLeft, dryRight, i); }

        SORVANE_ALWAYS_INLINE void store (size_t i, StereoSample output) const noexcept
        {
            wetLeft[i] = output.get (0);

            if constexpr (numChannels > 1)
                wetRight[i] = output.get (1);
        }

        static SORVANE_ALWAYS_INLINE StereoSample pair (const float* left, const float* right, size_t i) noexcept
        {
            return loadStereo (left[i], numChannels > 1 ? right[i] : 0.0f);
        }

        float* wetLeft;
        float* wetRight;
        const float* dryLeft;
        const float* dryRight;
    };

    // The meter sums of a pass, both channels at once.
    struct Totals
    {
        // Adds one sample's key, filtered wet signal and gain; returns the ducked output.
        SORVANE_ALWAYS_INLINE StereoSample add (StereoSample key, StereoSample filtered, StereoSample gain) noexcept
        {
            dry += key * key;
            wet += filtered * filtered;
            gains += gain;
            return filtered * gain;
        }

        ChannelSums forChannels (size_t numChannels) const noexcept
        {
            ChannelSums sums;

            for (size_t lane = 0; lane < numChannels; ++lane)
                sums[lane] = { dry.get (lane), wet.get (lane), gains.get (lane) };

            return sums;
        }

        StereoSample dry {}, wet {}, gains {};
    };

    template <size_t numChannels, bool attackIsFaster>
    ChannelSums processChannels (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const Channels<numChannels> channels (wet, dry);
        Totals totals;

        // The pass works on a local copy, which the compiler can keep in registers because no
        // sample pointer can alias it.
        auto stages = *this;

        const auto duck = [&] (size_t i, StereoSample filtered)
        {
            const auto key = channels.dryAt (i);
            channels.store (i, totals.add (key, filtered, stages.ducking.template gainFor<attackIsFaster> (key)));
        };

        // The filters remember only the last two samples, from which a new tilt or cut frequency
        // takes over (IirSection); those run one at a time.
        const auto bulk = samplesBeforeTheRemembered (wet.getNumSamples());

        stages.tilt.processBlock (
            bulk,
            [&] (size_t i) { return channels.wetAt (i); },
            [&] (size_t i, StereoSample tilted)
            { duck (i, stages.lowCut.template processSample<false> (stages.highCut.template processSample<false> (tilted))); });

        for (auto i = bulk; i < wet.getNumSamples(); ++i)
            duck (i, stages.lowCut.processSample (stages.highCut.processSample (stages.tilt.processSample (channels.wetAt (i)))));

        *this = stages;
        return totals.forChannels (numChannels);
    }

   #if SORVANE_HAS_AVX2_PATH
    // The AVX2 form: the same pass with every recursion's multiplies fused into its sums.
    SORVANE_AVX2_FUNCTION ChannelSums processWithAvx2 (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const auto stereo = wet.getNumChannels() > 1;

        if (ducking.attacksFaster())
            return stereo ? processChannelsFused<2, true> (wet, dry) : processChannelsFused<1, true> (wet, dry);

        return stereo ? processChannelsFused<2, false> (wet, dry) : processChannelsFused<1, false> (wet, dry);
    }

    template <size_t numChannels, bool attackIsFaster>
    SORVANE_AVX2_INLINE ChannelSums processChannelsFused (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const Channels<numChannels> channels (wet, dry);
        Totals totals;
        auto stages = *this;

        const auto duck = [&] (size_t i, StereoSample filtered) SORVANE_AVX2_LAMBDA
        {
            const auto key = channels.dryAt (i);
            channels.store (i, totals.add (key, filtered, stages.ducking.template gainForFused<attackIsFaster> (key)));
        };

        const auto bulk = samplesBeforeTheRemembered (wet.getNumSamples());

        stages.tilt.processBlockFused (
            bulk,
            [&] (size_t i) SORVANE_AVX2_LAMBDA { return channels.wetAt (i); },
            [&] (size_t i, StereoSample tilted) SORVANE_AVX2_LAMBDA
            { duck (i, stages.lowCut.template processSampleFused<false> (stages.highCut.template processSampleFused<false> (tilted))); });

        for (auto i = bulk; i < wet.getNumSamples(); ++i)
            duck (i, stages.lowCut.processSampleFused (stages.highCut.processSampleFused (stages.tilt.processSampleFused (channels.wetAt (i)))));

        *this = stages;
        return totals.forChannels (numChannels);
    }
   #endif

    bool usesAvx2 = false; // the pass takes its AVX2 form
};
