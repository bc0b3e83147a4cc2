#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// A level in dB, floored, from a linear reading.
float toMeterLevelDb (float linearReading, float floorDb) noexcept;

// One channel's level meter: rises at once, falls linearly in dB over the ramp. The audio
// thread updates it once per block; the editor reads its current value from any thread.
class LevelMeter
{
public:
    void reset (double sampleRate, float floorDb);
    void update (float linearReading, int numSamples);
    float getLevelDb() const noexcept { return published.load (std::memory_order_relaxed); }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothed;
    float floor = -60.0f;
    std::atomic<float> published { 0.0f };
};
