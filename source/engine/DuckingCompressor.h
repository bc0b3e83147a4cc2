#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

// Gives, for each wet sample, a gain that pulls the reverb down while the dry input is loud: a
// downward compressor whose peak envelope follows the dry sample (the key), not the signal it
// scales. One channel.
class DuckingCompressor
{
public:
    DuckingCompressor() { update(); }

    void setThreshold (float decibels) { set (thresholdDb, decibels); }
    void setRatio (float newRatio) { set (ratio, newRatio); }
    void setAttack (float milliseconds) { set (attackMs, milliseconds); }
    void setRelease (float milliseconds) { set (releaseMs, milliseconds); }

    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        update();
        reset();
    }

    void reset() noexcept { envelope = 0.0f; }

    // Call once per sample, in order. The envelope moves toward the key's level, with the attack
    // smoothing when the level is above it and the release smoothing otherwise.
    float gainFor (float key) noexcept
    {
        const auto level = std::abs (key);
        const auto difference = envelope - level;

        // The level lies above the envelope exactly when the difference is negative, and then the
        // attack term is the larger of the two if attack is the faster (smaller) smoothing: a
        // max or min picks the right term without a branch in the envelope's recursion.
        const auto attackTerm = attackSmoothing * difference;
        const auto releaseTerm = releaseSmoothing * difference;
        envelope = level + (attackIsFaster ? std::max (attackTerm, releaseTerm) : std::min (attackTerm, releaseTerm));

        if (envelope < threshold)
            return 1.0f;

        return std::pow (envelope * thresholdInverse, ratioInverse - 1.0f);
    }

private:
    void set (float& setting, float value)
    {
        setting = value;
        update();
    }

    void update()
    {
        threshold = juce::Decibels::decibelsToGain (thresholdDb, -200.0f);
        thresholdInverse = 1.0f / threshold;
        ratioInverse = 1.0f / ratio;
        attackSmoothing = smoothingFor (attackMs);
        releaseSmoothing = smoothingFor (releaseMs);
        attackIsFaster = attackSmoothing <= releaseSmoothing;
    }

    // The share of the old envelope kept per sample; times below a microsecond follow at once.
    float smoothingFor (float milliseconds) const
    {
        if (milliseconds < 1.0e-3f)
            return 0.0f;

        return (float) std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (sampleRate * (double) milliseconds));
    }

    float threshold = 1.0f;
    float thresholdInverse = 1.0f;
    float ratioInverse = 1.0f;
    float attackSmoothing = 0.0f;
    float releaseSmoothing = 0.0f;
    bool attackIsFaster = true;
    float envelope = 0.0f;
    double sampleRate = 44100.0;
    float thresholdDb = 0.0f;
    float ratio = 1.0f;
    float attackMs = 1.0f;
    float releaseMs = 100.0f;
};
