/*
 * Turns linear readings into a floored dB level that jumps up at once and ramps down over a
 * quarter second, publishing it through an atomic for other threads.
 */
#include "LevelMeter.h"

#include <cmath>

float toMeterLevelDb (float linearReading, float floorDb) noexcept
{
    // Zero, negative and NaN readings all give the floor; 0.5 gives about -6 dB.
    if (! (linearReading > 0.0f))
        return floorDb;

    return juce::jmax (floorDb, 20.0f * std::log10 (linearReading));
}

LevelMeter::LevelMeter (float floorDb) : floor (floorDb), published (floorDb)
{
    smoothed.setCurrentAndTargetValue (floor);
}

void LevelMeter::prepare (double sampleRate)
{
    smoothed.reset (sampleRate, 0.25);
}

void LevelMeter::silence()
{
    smoothed.setCurrentAndTargetValue (floor);
    published.store (floor, std::memory_order_relaxed);
}

void LevelMeter::update (float linearReading, int numSamples)
{
    // Advances any fall in progress by this block's length before the new level is compared with
    // it.
    smoothed.skip (numSamples);
    const auto level = toMeterLevelDb (linearReading, floor);

    if (smoothed.getCurrentValue() > level)
        smoothed.setTargetValue (level);
    else
        smoothed.setCurrentAndTargetValue (level);

    published.store (smoothed.getCurrentValue(), std::memory_order_relaxed);
}
