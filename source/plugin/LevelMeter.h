#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// A level in dB, floored, from a linear reading.
float toMeterLevelDb (float linearReading, float floorDb) noexcept;

// One channel's level meter: rises at once, falls linearly in dB over the ramp. The audio
// thread updates it once per block; the editor reads its current value from any thread. It
// reads the floor, silence, until a block raises it.
class LevelMeter
{
public:
    explicit LevelMeter (float floorDb);

    // Takes the length of a fall at this sample rate.
    void prepare (double sampleRate);

    // Reads the floor at once, with no fall in progress. Not while the audio thread updates it.
    void silence();

    void update (float linearReading, int numSamples);
    float getLevelDb() const noexcept { return published.load (std::memory_order_relaxed); }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothed;
    const float floor;
    std::atomic<float> published;
};
