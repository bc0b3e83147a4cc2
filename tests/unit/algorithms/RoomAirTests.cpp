/*
 * Runs the Room and Air algorithms through the whole engine, each chosen by the value of its
 * "algorithm" parameter. One test measures impulse-response decay times (T30 and T20) against a
 * table of decay settings. The others check exact silence for silent input, a bounded, finite peak
 * under noise with every listed parameter at one end of its range, and output from a one-channel
 * engine. Every test sets its parameters before calling prepare and only then runs audio, either
 * through AlgorithmEngine or through ImpulseResponseSettings.
 */
#include "engine/Sorvane.h"
#include "support/EngineDriver.h"
#include "support/ReverbTime.h"
#include "support/TestDurations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Room and Air as the plug-in runs them: chosen through the "algorithm" parameter of the engine.

namespace
{
// These are the parameter values that select each algorithm; the tests pass them straight to the
// "algorithm" parameter.
constexpr float room = 1.0f;
constexpr float air = 3.0f;

// Used only to label failure messages, and any value other than room is reported as "Air".
const char* nameOf (float algorithm) { return algorithm == room ? "Room" : "Air"; }

// The engine, fully wet, with Room or Air chosen before its first block.
class AlgorithmEngine : public EngineDriver
{
public:
    // The settings go in at construction, so they are already in place when a test calls prepare
    // and runs its first block.
    explicit AlgorithmEngine (float algorithm)
    {
        set ("algorithm", algorithm);
        // With mix at 1 the output is the reverb alone, so measured levels and decay come from the
        // algorithm and not from the dry signal.
        set ("mix", 1.0f);
    }
};
} // namespace

TEST (RoomAndAir, UndampedTailDecaysInTheTimeOfItsTuning)
{
    struct Case
    {
        float algorithm;
        float decay;
        double seconds; // expected T30
    };

    // Each row gives an algorithm, a decay setting and its expected T30 in seconds, with three
    // decay settings for each of the two algorithms.
    const std::vector<Case> cases { { room, 0.0f, 0.5 }, { room, 0.5f, 1.0 }, { room, 1.0f, 2.5 },
                                    { air, 0.0f, 0.2 },  { air, 0.5f, 0.3 },  { air, 1.0f, 1.5 } };

    for (const auto& c : cases)
    {
        ImpulseResponseSettings settings;
        // The render runs twice the expected time plus half a second, so the 2.5 s Room case
        // renders 5.5 s.
        settings.seconds = c.seconds * 2.0 + 0.5;
        // Damping is set to zero so that the decay setting alone sets the tail length.
        settings.parameters = { { "algorithm", c.algorithm }, { "decay", c.decay }, { "dampingIntensity", 0.0f } };

        const auto times = measureDecayTimes (renderImpulseResponse (settings), settings.sampleRate);
        // The tolerance is 15 % of the expectation: the 1.0 s case passes anywhere from 0.85 s to
        // 1.15 s.
        EXPECT_NEAR (times.t30, c.seconds, c.seconds * 0.15) << nameOf (c.algorithm) << ", decay " << c.decay;
        // T20 has to meet the same figure, so the first 20 dB of the fall and the full 30 dB must
        // share one slope.
        EXPECT_NEAR (times.t20, c.seconds, c.seconds * 0.15) << nameOf (c.algorithm) << ", decay " << c.decay;
    }
}

TEST (RoomAndAir, SilenceInGivesExactlyZeroOut)
{
    for (const auto algorithm : { room, air })
    {
        // A fresh engine for each algorithm, so the Air pass starts with no state left over from
        // Room.
        AlgorithmEngine subject (algorithm);
        subject.engine.prepare ({ 48000.0, 512, 2 });

        juce::AudioBuffer<float> buffer (2, 48000);
        buffer.clear();
        subject.run (buffer);
        // The check uses exact equality, so even the smallest residue or noise floor in the output
        // fails it.
        EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f) << nameOf (algorithm);

        juce::Random random (3);
        // Noise after the silence shows the engine is live, so the zero above did not come from an
        // engine that outputs nothing.
        fillWithNoise (buffer, random, 0.5f);
        subject.run (buffer);
        // Both channels must carry signal, each above 0.01 RMS.
        EXPECT_GT (buffer.getRMSLevel (0, 0, buffer.getNumSamples()), 0.01f) << nameOf (algorithm);
        EXPECT_GT (buffer.getRMSLevel (1, 0, buffer.getNumSamples()), 0.01f) << nameOf (algorithm);
    }
}

TEST (RoomAndAir, StayFiniteAndBelowPlus24DbfsAtParameterExtremesUnderNoise)
{
    // These are the parameters driven to one end of their ranges; algorithm and mix stay as
    // AlgorithmEngine set them.
    const std::vector<std::string> ids { "decay", "size", "diffusion", "dampingFreq_room_er", "dampingFreq_room_tl",
                                         "dampingFreq_ambience", "dampingIntensity", "modulationFrequency", "modulationWidth" };
    // +24 dB as a linear gain, about 15.85.
    const auto limit = juce::Decibels::decibelsToGain (24.0f);

    for (const auto algorithm : { room, air })
    {
        for (const auto rate : { 44100.0, 96000.0 })
        {
            // false puts every listed parameter at its range start and true puts each at its range
            // end.
            for (const auto atEnd : { false, true })
            {
                AlgorithmEngine subject (algorithm);

                for (const auto& id : ids)
                {
                    // The range is read from the engine's own value tree state, so the test
                    // follows the parameter definitions whenever they change.
                    const auto range = subject.engine.handler->valueTreeState->getParameterRange (id);
                    subject.set (id, atEnd ? range.end : range.start);
                }

                // The longest tail with no damping at all.
                if (atEnd)
                    subject.set ("dampingIntensity", 0.0f);

                subject.engine.prepare ({ rate, 512, 2 });
                juce::Random random (7);
                juce::AudioBuffer<float> buffer (2, 512);
                float peak = 0.0f;

                // The run uses 512-sample blocks until the build-scaled ten seconds are covered;
                // at 44100 Hz and a full ten seconds that is 862 blocks.
                for (int done = 0; done < (int) (rate * audioSecondsForThisBuild (10.0)); done += buffer.getNumSamples())
                {
                    fillWithNoise (buffer, random, 0.5f);
                    subject.run (buffer);
                    // getMagnitude covers every channel, so the peak is the largest absolute
                    // sample seen on either side.
                    peak = std::max (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
                }

                EXPECT_TRUE (std::isfinite (peak)) << nameOf (algorithm) << " " << rate << " Hz, ends " << atEnd;
                EXPECT_LT (peak, limit) << nameOf (algorithm) << " " << rate << " Hz, ends " << atEnd;
            }
        }
    }
}

TEST (RoomAndAir, AMonoEngineWritesItsOneChannel)
{
    for (const auto algorithm : { room, air })
    {
        AlgorithmEngine subject (algorithm);
        // The engine is prepared for a single channel and gets a one-channel buffer of half a
        // second.
        subject.engine.prepare ({ 48000.0, 512, 1 });

        juce::Random random (5);
        juce::AudioBuffer<float> buffer (1, 24000);
        fillWithNoise (buffer, random, 0.5f);
        subject.run (buffer);

        EXPECT_GT (buffer.getRMSLevel (0, 0, buffer.getNumSamples()), 0.01f) << nameOf (algorithm);
        EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, buffer.getNumSamples()))) << nameOf (algorithm);
    }
}
