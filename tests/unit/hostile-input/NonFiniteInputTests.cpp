#include "plugin/SorvaneAudioProcessor.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int hostBlockSize = 256;

float peak (const juce::AudioBuffer<float>& buffer)
{
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

// A single non-finite input sample, as a faulty host or plug-in before this one may send, is
// heard as silence: the output stays finite, and the reverb still answers the next sound
// instead of being poisoned for good.
TEST (NonFiniteInput, OneBadSampleNeitherReachesTheOutputNorSilencesTheReverb)
{
    const float faults[] { std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity() };

    for (const auto fault : faults)
    {
        for (const int channel : { 0, 1 })
        {
            SorvaneAudioProcessor processor;
            processor.getValueTreeState().getParameter ("mix")->setValueNotifyingHost (1.0f);
            processor.prepareToPlay (48000.0, hostBlockSize);
            juce::AudioBuffer<float> buffer (2, hostBlockSize);
            juce::MidiBuffer midi;

            buffer.clear();
            buffer.setSample (channel, 17, fault);
            processor.processBlock (buffer, midi);
            EXPECT_TRUE (allFinite (buffer)) << fault << " in channel " << channel;

            // An impulse afterwards is still heard, in finite samples.
            float loudest = 0.0f;

            for (int block = 0; block < 40; ++block)
            {
                buffer.clear();
                if (block == 0)
                    buffer.setSample (channel, 0, 1.0f);

                processor.processBlock (buffer, midi);
                EXPECT_TRUE (allFinite (buffer)) << fault << " in channel " << channel << ", block " << block;
                loudest = std::max (loudest, peak (buffer));
            }

            EXPECT_GT (loudest, 0.01f) << fault << " in channel " << channel;
        }
    }
}
} // namespace
