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

        return processOn<BaselinePath> (wet, dry);
    }

    BasicTiltFilter<StereoSample> tilt;
    BasicCutFilter<StereoSample> highCut { BasicCutFilter<StereoSample>::Kind::lowPass };
    BasicCutFilter<StereoSample> lowCut { BasicCutFilter<StereoSample>::Kind::highPass };
    BasicDuckingCompressor<StereoSample> ducking;

private:
   #if SORVANE_HAS_AVX2_PATH
    SORVANE_AVX2_ENTRY ChannelSums processWithAvx2 (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        return processOn<Avx2Path> (wet, dry);
    }
   #endif

    template <typename Path>
    SORVANE_ALWAYS_INLINE ChannelSums processOn (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const auto stereo = wet.getNumChannels() > 1;

        if (ducking.attacksFaster())
            return stereo ? processChannels<2, true, Path> (wet, dry) : processChannels<1, true, Path> (wet, dry);

        return stereo ? processChannels<2, false, Path> (wet, dry) : processChannels<1, false, Path> (wet, dry);
    }

    template <size_t numChannels, bool attackIsFaster, typename Path>
    SORVANE_ALWAYS_INLINE ChannelSums processChannels (const juce::dsp::AudioBlock<float>& wet, const juce::dsp::AudioBlock<const float>& dry) noexcept
    {
        const auto channel = [] (const auto& block, size_t index) { return block.getChannelPointer (std::min (index, numChannels - 1)); };
        auto* wetLeft = channel (wet, 0);
        auto* wetRight = channel (wet, 1);
        const auto* dryLeft = channel (dry, 0);
        const auto* dryRight = channel (dry, 1);
        const auto pair = [] (const float* left, const float* right, size_t i)
        {
            return loadStereo (left[i], numChannels > 1 ? right[i] : 0.0f);
        };

        // The pass works on a local copy, which the compiler can keep in registers because no
        // sample pointer can alias it.
        auto stages = *this;
        StereoSample drySum {}, wetSum {}, gainSum {};

        stages.tilt.template processBlock<Path> (
            wet.getNumSamples(),
            [&] (size_t i) { return pair (wetLeft, wetRight, i); },
            [&] (size_t i, StereoSample tilted)
            {
                const auto key = pair (dryLeft, dryRight, i);
                const auto filtered = stages.lowCut.template processSample<Path> (stages.highCut.template processSample<Path> (tilted));
                const auto gain = stages.ducking.template gainFor<attackIsFaster, Path> (key);
                drySum += key * key;
                wetSum += filtered * filtered;
                gainSum += gain;
                const auto output = filtered * gain;
                wetLeft[i] = output.get (0);

                if constexpr (numChannels > 1)
                    wetRight[i] = output.get (1);
            });

        *this = stages;
        ChannelSums sums;

        for (size_t lane = 0; lane < numChannels; ++lane)
            sums[lane] = { drySum.get (lane), wetSum.get (lane), gainSum.get (lane) };

        return sums;
    }

    bool usesAvx2 = false; // the pass takes its AVX2 form
};
