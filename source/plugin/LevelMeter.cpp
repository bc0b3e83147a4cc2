#include "LevelMeter.h"

#include <cmath>

float toMeterLevelDb (float linearReading, float floorDb) noexcept
{
    if (! (linearReading > 0.0f))
        return floorDb;

    return juce::jmax (floorDb, 20.0f * std::log10 (linearReading));
}

void LevelMeter::reset (double sampleRate, float floorDb)
{
    floor = floorDb;
    smoothed.reset (sampleRate, 0.25);
    smoothed.setCurrentAndTargetValue (floor);
    published.store (floor, std::memory_order_relaxed);
}

void LevelMeter::update (float linearReading, int numSamples)
{
    smoothed.skip (numSamples);
    const auto level = toMeterLevelDb (linearReading, floor);

    if (smoothed.getCurrentValue() > level)
        smoothed.setTargetValue (level);
    else
        smoothed.setCurrentAndTargetValue (level);

    published.store (smoothed.getCurrentValue(), std::memory_order_relaxed);
}
