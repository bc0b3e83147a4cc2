#pragma once

#include "engine/dsp/SimdPaths.h"
#include "engine/dsp/StereoSample.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

// Gives, for each wet sample, a gain that pulls the reverb down while the dry input is loud: a
// downward compressor whose peak envelope follows the dry sample (the key), not the signal it
// scales. One channel (Value float) or both (StereoSample).
template <typename Value>
class BasicDuckingCompressor
{
public:
    BasicDuckingCompressor() { update(); }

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
    Value gainFor (Value key) noexcept
    {
        return attackIsFaster ? gainFor<true> (key) : gainFor<false> (key);
    }

    bool attacksFaster() const noexcept { return attackIsFaster; }

    // The same, for a caller that has taken the choice out of its sample loop; attackIsFasterHere
    // must equal attacksFaster().
    template <bool attackIsFasterHere>
    Value gainFor (Value key) noexcept
    {
        const auto level = magnitude (key);
        const auto difference = envelope - level;

        // The level lies above the envelope exactly when the difference is negative, and then the
        // attack term is the larger of the two if attack is the faster (smaller) smoothing: a
        // max or min picks the right term without a branch in the envelope's recursion.
        const auto attackTerm = attackSmoothing * difference;
        const auto releaseTerm = releaseSmoothing * difference;
        if constexpr (attackIsFasterHere)
            envelope = level + larger (attackTerm, releaseTerm);
        else
            envelope = level + smaller (attackTerm, releaseTerm);

        return gainAt (envelope);
    }

   #if SORVANE_HAS_AVX2_PATH
    // The same step written as c * envelope + (1 - c) * level for each smoothing c, with the
    // product fused into the sum: the envelope goes round its recursion in two instructions
    // instead of four. Equal in exact arithmetic; it rounds differently. AVX2 forms only.
    template <bool attackIsFasterHere>
    SORVANE_AVX2_INLINE Value gainForFused (Value key) noexcept
    {
        const auto level = magnitude (key);
        const auto attacked = fusedMultiplyAdd (attackSmoothing, envelope, attackComplement * level);
        const auto released = fusedMultiplyAdd (releaseSmoothing, envelope, releaseComplement * level);

        if constexpr (attackIsFasterHere)
            envelope = larger (attacked, released);
        else
            envelope = smaller (attacked, released);

        return gainAt (envelope);
    }
   #endif

private:
    SORVANE_ALWAYS_INLINE float gainAt (float level) const noexcept
    {
        if (level < threshold)
            return 1.0f;

        return std::pow (level * thresholdInverse, ratioInverse - 1.0f);
    }

    // Lane by lane. While every envelope lies below the threshold, the usual case, the register
    // is answered whole; the power function only runs where a channel is ducked.
    SORVANE_ALWAYS_INLINE StereoSample gainAt (StereoSample level) const noexcept
    {
        if (StereoSample::lessThan (level, StereoSample::expand (threshold)) == StereoSample::vMaskType::expand (~0u))
            return StereoSample::expand (1.0f);

        return loadStereo (gainAt (level.get (0)), gainAt (level.get (1)));
    }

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
        const auto attack = smoothingFor (attackMs);
        const auto release = smoothingFor (releaseMs);
        attackSmoothing = attack;
        releaseSmoothing = release;
        attackComplement = 1.0f - attack;
        releaseComplement = 1.0f - release;
        attackIsFaster = attack <= release;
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
    Value attackSmoothing {};
    Value releaseSmoothing {};
    Value attackComplement = broadcast<Value> (1.0f);   // 1 - attackSmoothing
    Value releaseComplement = broadcast<Value> (1.0f);  // 1 - releaseSmoothing
    bool attackIsFaster = true;
    Value envelope {};
    double sampleRate = 44100.0;
    float thresholdDb = 0.0f;
    float ratio = 1.0f;
    float attackMs = 1.0f;
    float releaseMs = 100.0f;
};

using DuckingCompressor = BasicDuckingCompressor<float>;
