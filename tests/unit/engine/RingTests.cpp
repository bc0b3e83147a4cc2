#include "ReferenceRings.h"

#include "engine/algorithms/RingCallbacks.h"
#include "engine/rings/DiffusionRing.h"
#include "engine/rings/EarlyRefDiffRing.h"
#include "support/SimdPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr juce::int64 ringSeed = 1234;
constexpr int ringBlockSize = 32;

struct Scenario
{
    const char* name;
    double sampleRate;
    float maximumBase;      // samples the lines are sized for
    float base;             // base line length
    int maximumDiffuser;
    int diffuser;
    float feedbackGain;
    float dampingIntensity;
    int dampingHz;
    float modulationIntensity; // diffusion ring only
    float lfoHz;
    float newBase;          // requested a third of the way in, with newDiffuser
    float newDiffuser;
};

template <bool isDiffusionRing, typename Ring>
void setUp (Ring& ring, const Scenario& s)
{
    ring.lengthFunction = RingCallbacks::ringLengthFunction (0.0354f);
    ring.allocateDelayLines (s.maximumBase);
    ring.prepare ({ s.sampleRate, 512, 2 });

    if constexpr (isDiffusionRing)
    {
        ring.computeDelayLengths (s.base);
        ring.applyDelayLengths (s.base);
        ring.setModulationIntensity (s.modulationIntensity);
        ring.sineLfo.setFrequency (s.lfoHz);
        ring.cosineLfo.setFrequency (s.lfoHz);
    }
    else
    {
        ring.setSize (s.base);
    }

    ring.pendingSize = ring.appliedSize;
    ring.diffuser.setMaxLength (s.maximumDiffuser);
    ring.diffuser.length = s.diffuser;
    ring.diffuser.randomiseTaps();
    ring.appliedDiffuserLength = ring.pendingDiffuserLength = (float) s.diffuser;
    ring.setDampingFrequency (s.dampingHz);
    ring.dampingIntensity = s.dampingIntensity;
    ring.feedbackGain = s.feedbackGain;
}

template <bool isDiffusionRing, typename Ring>
void requestChange (Ring& ring, const Scenario& s)
{
    ring.pendingSize = s.newBase;
    if constexpr (isDiffusionRing)
        ring.computeDelayLengths (s.newBase);

    ring.pendingDiffuserLength = s.newDiffuser;
    ring.fade.setTargetValue (0.0f);
}

// Eight channels of 32-sample blocks, as the algorithms hand them to the rings.
class Lanes
{
public:
    explicit Lanes (juce::int64 noiseSeed = 99) : random (noiseSeed) {}

    juce::dsp::AudioBlock<float>& fillWithNoise (float level)
    {
        for (int c = 0; c < 8; ++c)
            for (int n = 0; n < ringBlockSize; ++n)
                buffer.setSample (c, n, level * (random.nextFloat() * 2.0f - 1.0f));
        return block;
    }

    juce::dsp::AudioBlock<float>& silence()
    {
        block.clear();
        return block;
    }

    juce::AudioBuffer<float> buffer { 8, ringBlockSize };
    juce::dsp::AudioBlock<float> block { buffer };

private:
    juce::Random random;
};

// The baseline path gives the model's samples exactly. The AVX2 path runs the damping's
// recursion (and the modulated lines' interpolation) with fused multiply-adds, which round once
// where the model rounds twice; those differences circulate in the loop, but stay this small
// against the model's output.
constexpr float avx2Tolerance = 1.0e-5f;

template <bool isDiffusionRing, typename Ring>
void expectSameAsReference (Ring& ring, const Scenario& s, float maximumModulationIntensity, SimdPath path)
{
    const TapDiffuser::ScopedFixedSeed fixedSeed (ringSeed);
    reference::Ring model (isDiffusionRing, maximumModulationIntensity, ringSeed);
    setUp<isDiffusionRing> (ring, s);
    setUp<isDiffusionRing> (model, s);

    Lanes lanes;
    const auto blocks = (int) (s.sampleRate * 0.6) / ringBlockSize;

    for (int b = 0; b < blocks; ++b)
    {
        if (b == blocks / 3)
        {
            requestChange<isDiffusionRing> (ring, s);
            requestChange<isDiffusionRing> (model, s);
        }

        auto& block = lanes.fillWithNoise (0.5f);
        std::vector<std::array<float, 8>> expected (ringBlockSize);

        for (int n = 0; n < ringBlockSize; ++n)
        {
            for (size_t c = 0; c < 8; ++c)
                expected[(size_t) n][c] = block.getSample ((int) c, n);
            model.processSample (expected[(size_t) n]);
        }

        ring.process (block);

        for (int n = 0; n < ringBlockSize; ++n)
            for (int c = 0; c < 8; ++c)
            {
                const auto difference = std::abs (block.getSample (c, n) - expected[(size_t) n][(size_t) c]);
                ASSERT_LE (difference, path == SimdPath::avx2 ? avx2Tolerance : 0.0f)
                    << s.name << ", " << nameOf (path) << ": sample " << b * ringBlockSize + n << ", channel " << c;
            }
    }
}
} // namespace

TEST (EarlyRefDiffRing, GivesTheSamplesOfThePerSampleModel)
{
    const Scenario scenarios[] = {
        // The Hall's early reflections at 48 kHz ("size" 0.5 to 0.1, "diffusion" 0.5 to 0.8).
        { "hall", 48000.0, 1152.0f, 768.0f, 865, 624, 0.555f, 0.6f, 4000, 0.0f, 0.0f, 460.8f, 523.0f },
        // Lines shorter than a block, so the ring runs in shorter chunks.
        { "short lines", 8000.0, 30.0f, 20.0f, 40, 24, 0.6f, 1.0f, 2000, 0.0f, 0.0f, 12.0f, 9.0f },
    };

    for (const auto path : simdPathsOfThisMachine())
        for (const auto& s : scenarios)
        {
            const ScopedSimdPath scopedPath (path);
            EarlyRefDiffRing<float, 8> ring (ringBlockSize);
            expectSameAsReference<false> (ring, s, 0.0f, path);
        }
}

TEST (DiffusionRing, GivesTheSamplesOfThePerSampleModel)
{
    const Scenario scenarios[] = {
        // The Hall's tail at 48 kHz with the widest modulation, then "size" 0.1, "diffusion" 0.8.
        { "hall", 48000.0, 7008.0f, 4200.0f, 4849, 3312, 0.73648f, 0.6f, 4000, 1.0f, 3.0f, 1953.6f, 2697.0f },
        // Short lines with deep, fast modulation at a low rate: chunks end where a line would
        // reach into them.
        { "short lines", 8000.0, 60.0f, 40.0f, 24, 16, 0.8f, 0.3f, 3000, 1.0f, 8.0f, 33.0f, 20.0f },
    };

    for (const auto path : simdPathsOfThisMachine())
        for (const auto& s : scenarios)
        {
            const ScopedSimdPath scopedPath (path);
            const auto maximumModulation = std::string (s.name) == "hall" ? 0.03f : 0.1f;
            DiffusionRing<float, 8> ring (ringBlockSize, maximumModulation);
            expectSameAsReference<true> (ring, s, maximumModulation, path);
        }
}

TEST (Rings, ResetSilencesThemCompletelyEvenAfterANaN)
{
    const Scenario s { "reset", 48000.0, 7008.0f, 4200.0f, 4849, 3312, 0.9f, 0.6f, 4000, 0.5f, 1.0f, 0.0f, 0.0f };

    auto runNoiseThenResetThenSilence = [] (auto& ring)
    {
        Lanes lanes;
        for (int b = 0; b < 3000; ++b)
            ring.process (lanes.fillWithNoise (0.5f));

        // A NaN spreads through every line, the diffuser and the filters within a few loops.
        auto& poisoned = lanes.silence();
        poisoned.setSample (3, 7, std::numeric_limits<float>::quiet_NaN());
        for (int b = 0; b < 3000; ++b)
            ring.process (b == 0 ? poisoned : lanes.silence());

        ASSERT_TRUE (std::isnan (lanes.block.getSample (0, 0)));
        ring.reset();

        for (int b = 0; b < 6000; ++b)
        {
            auto& block = lanes.silence();
            ring.process (block);
            for (int c = 0; c < 8; ++c)
                for (int n = 0; n < ringBlockSize; ++n)
                    ASSERT_EQ (block.getSample (c, n), 0.0f) << "block " << b;
        }
    };

    for (const auto path : simdPathsOfThisMachine())
    {
        SCOPED_TRACE (nameOf (path));
        const ScopedSimdPath scopedPath (path);

        DiffusionRing<float, 8> tail (ringBlockSize, 0.03f);
        setUp<true> (tail, s);
        runNoiseThenResetThenSilence (tail);

        EarlyRefDiffRing<float, 8> early (ringBlockSize);
        setUp<false> (early, { "reset", 48000.0, 1152.0f, 768.0f, 865, 624, 0.75f, 0.6f, 4000, 0.0f, 0.0f, 0.0f, 0.0f });
        runNoiseThenResetThenSilence (early);
    }
}

TEST (Rings, DampingAtOrAboveNyquistStaysStable)
{
    // 22 kHz at 32 kHz: the low-pass held at this cutoff would have its pole outside the unit circle.
    const Scenario s { "nyquist", 32000.0, 4672.0f, 2800.0f, 3232, 2200, 0.95f, 1.0f, 22000, 0.3f, 1.0f, 0.0f, 0.0f };

    for (const auto path : simdPathsOfThisMachine())
    {
        const ScopedSimdPath scopedPath (path);
        DiffusionRing<float, 8> ring (ringBlockSize, 0.03f);
        setUp<true> (ring, s);

        Lanes lanes;
        float peak = 0.0f;
        for (int b = 0; b < 32000 * 5 / ringBlockSize; ++b)
        {
            auto& block = lanes.fillWithNoise (0.5f);
            ring.process (block);
            for (int c = 0; c < 8; ++c)
                peak = std::max (peak, block.getSingleChannelBlock ((size_t) c).findMinAndMax().getLength());
        }

        EXPECT_TRUE (std::isfinite (peak)) << nameOf (path);
        EXPECT_LT (peak, 20.0f) << nameOf (path);
    }
}

TEST (DiffusionRing, ALosslessLoopStaysBoundedUnderSustainedInputAndSustainsOnceItStops)
{
    // Feedback gain 1 without damping: nothing leaves the loop.
    const Scenario s { "lossless", 48000.0, 7008.0f, 4200.0f, 4849, 3312, 1.0f, 0.0f, 4000, 0.0f, 1.0f, 0.0f, 0.0f };

    for (const auto path : simdPathsOfThisMachine())
    {
        SCOPED_TRACE (nameOf (path));
        const ScopedSimdPath scopedPath (path);
        DiffusionRing<float, 8> ring (ringBlockSize, 0.03f);
        setUp<true> (ring, s);
        Lanes lanes;

        const auto blocksPerSecond = 48000 / ringBlockSize;
        float peak = 0.0f;
        for (int b = 0; b < 20 * blocksPerSecond; ++b)
        {
            auto& block = lanes.fillWithNoise (0.5f);
            ring.process (block);
            for (int c = 0; c < 8; ++c)
                peak = std::max (peak, block.getSingleChannelBlock ((size_t) c).findMinAndMax().getEnd());
        }

        // Feedback within the ceiling and input within 0.5 bound each line; the diffuser's mix of
        // eight such lines can reach sqrt(8) times that.
        EXPECT_LE (peak, std::sqrt (8.0f) * (DiffusionRing<float, 8>::losslessFeedbackCeiling + 0.5f));

        auto secondOfSilenceRms = [&]
        {
            double sum = 0.0;
            for (int b = 0; b < blocksPerSecond; ++b)
            {
                auto& block = lanes.silence();
                ring.process (block);
                for (int c = 0; c < 8; ++c)
                    for (int n = 0; n < ringBlockSize; ++n)
                        sum += (double) block.getSample (c, n) * block.getSample (c, n);
            }
            return std::sqrt (sum / (blocksPerSecond * ringBlockSize * 8));
        };

        const auto first = secondOfSilenceRms();
        for (int second = 0; second < 8; ++second)
            secondOfSilenceRms();
        const auto tenth = secondOfSilenceRms();

        EXPECT_GT (first, 0.1);
        EXPECT_NEAR (20.0 * std::log10 (tenth / first), 0.0, 0.01);
    }
}
