#include "engine/rings/TapDiffuser.h"
#include "offline-engine/EngineDriver.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

// The Hall as the plug-in runs it: the engine's default algorithm, driven through the engine,
// wet only through stages that leave the wet signal as it is. What every algorithm does is
// checked in EveryAlgorithmTests.

TEST (Hall, WithoutModulationIsLinearAndTheSameForAnyHostBlockSize)
{
    // Fixed taps and signs make separate instances alike.
    const TapDiffuser::ScopedFixedSeed seed (5);

    auto render = [] (int blockSize, float inputGain)
    {
        EngineDriver hall;
        hall.setNeutral();
        hall.set ("modulationWidth", 0.0f);
        hall.prepare (48000.0, 512);

        // A second of silence lets every parameter ramp end, whatever the block size.
        juce::AudioBuffer<float> buffer (2, 3 * 48000);
        buffer.clear();
        const auto noise = whiteNoise (2, 2 * 48000, 11, inputGain);
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 48000, noise, channel, 0, noise.getNumSamples());

        hall.run (buffer, blockSize);
        return buffer;
    };

    const auto reference = render (512, 0.5f);
    EXPECT_FALSE (isExactlySilent (reference));

    for (const auto blockSize : { 1, 100 })
    {
        const auto output = render (blockSize, 0.5f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), reference.getSample (channel, i))
                    << "block size " << blockSize << ", channel " << channel << ", sample " << i;
    }

    // Halving the input halves every output sample exactly.
    const auto half = render (512, 0.25f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < half.getNumSamples(); ++i)
            ASSERT_EQ (half.getSample (channel, i), 0.5f * reference.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}
