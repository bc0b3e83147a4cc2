/*
 * Checks that DryWetMix, prepared with the sample rate alone, produces bit-identical samples to
 * juce::dsp::DryWetMixer using the sin3dB rule. Both receive the same random dry and wet signals,
 * the same wet proportions and the same block lengths. The reference pushes the dry block and then
 * mixes into a copy of the wet block, while DryWetMix takes the wet block to mix into and the dry
 * block as a second argument. Any difference in gain curve or glide timing fails the exact
 * comparison.
 */
#include "engine/stages/DryWetMix.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The framework's DryWetMixer with the rule "sin3dB" is the reference: the same samples, exactly,
// through mix changes that glide, changes during a glide and blocks of every length.
TEST (DryWetMixTest, GivesExactlyTheSamplesOfTheFrameworksMixer)
{
    constexpr double sampleRate = 48000.0;
    constexpr int maximumBlock = 512;

    juce::dsp::DryWetMixer<float> reference;
    reference.setMixingRule (juce::dsp::DryWetMixingRule::sin3dB);
    reference.prepare ({ sampleRate, (juce::uint32) maximumBlock, 2 });
    DryWetMix mix;
    mix.prepare (sampleRate);

    juce::Random random (5);
    juce::AudioBuffer<float> dry (2, maximumBlock), wet (2, maximumBlock), expected (2, maximumBlock);
    const float mixes[] = { 1.0f, 0.3f, 0.31f, 0.0f, 1.0f, 0.75f };
    const int lengths[] = { 1, 31, 512, 100, 7, 441 };

    for (int block = 0; block < 400; ++block)
    {
        // Proportions are set at blocks 0 and 3 of every 60, with block / 30 choosing from mixes.
        // Both mixers receive each value at the same block.
        if (block % 60 == 0 || block % 60 == 3)
        {
            const auto value = mixes[(size_t) (block / 30) % std::size (mixes)];
            reference.setWetMixProportion (value);
            mix.setWetMixProportion (value);
        }

        const auto length = lengths[(size_t) block % std::size (lengths)];

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
            {
                dry.setSample (channel, i, random.nextFloat() - 0.5f);
                wet.setSample (channel, i, random.nextFloat() - 0.5f);
            }

        // The reference mixes in place, so it works on a copy of wet, leaving wet itself for
        // DryWetMix.
        expected.makeCopyOf (wet, true);
        const auto dryBlock = juce::dsp::AudioBlock<float> (dry).getSubBlock (0, (size_t) length);
        auto expectedBlock = juce::dsp::AudioBlock<float> (expected).getSubBlock (0, (size_t) length);
        reference.pushDrySamples (dryBlock);
        reference.mixWetSamples (expectedBlock);

        mix.process (juce::dsp::AudioBlock<float> (wet).getSubBlock (0, (size_t) length), dryBlock);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (wet.getSample (channel, i), expected.getSample (channel, i)) << "block " << block << ", sample " << i;
    }
}
} // namespace
