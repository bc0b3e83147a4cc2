#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>

// Gives, for each wet sample, a gain that pulls the reverb down while the dry input is loud: a
// downward compressor whose envelope follows the dry sample (the key), not the signal it scales.
class DuckingCompressor
{
public:
    DuckingCompressor() { update(); }

    void setThreshold (float decibels)
    {
        thresholdDb = decibels;
        update();
    }

    void setRatio (float newRatio)
    {
        ratio = newRatio;
        update();
    }

    void setAttack (float milliseconds)
    {
        attackMs = milliseconds;
        update();
    }

    void setRelease (float milliseconds)
    {
        releaseMs = milliseconds;
        update();
    }

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        envelopeFollower.prepare (spec);
        update();
        reset();
    }

    void reset() { envelopeFollower.reset(); }

    // Call once per sample of the channel, in order; the channel must be one that prepare was given.
    float gainFor (int channel, float key)
    {
        const auto envelope = envelopeFollower.processSample (channel, key);

        if (envelope < threshold)
            return 1.0f;

        return std::pow (envelope * thresholdInverse, ratioInverse - 1.0f);
    }

private:
    void update()
    {
        threshold = juce::Decibels::decibelsToGain (thresholdDb, -200.0f);
        thresholdInverse = 1.0f / threshold;
        ratioInverse = 1.0f / ratio;
        envelopeFollower.setAttackTime (attackMs);
        envelopeFollower.setReleaseTime (releaseMs);
    }

    float threshold = 1.0f;
    float thresholdInverse = 1.0f;
    float ratioInverse = 1.0f;
    juce::dsp::BallisticsFilter<float> envelopeFollower;
    float thresholdDb = 0.0f;
    float ratio = 1.0f;
    float attackMs = 1.0f;
    float releaseMs = 100.0f;
};
