/*
 * Draws the two-bar ducking meter. Readings in dB are stored, turned into pixel heights by
 * barHeights, and compared with the heights last shown, so a repaint is asked for only when a bar
 * would visibly move.
 */
#include "DuckingMeter.h"

#include "MeterBar.h"

namespace
{
constexpr float duckingMeterCorner = 2.0f;
}

DuckingMeter::DuckingMeter (std::pair<float, float> levelRangeToUse, std::pair<float, float> gainRangeToUse)
    : levelRange (levelRangeToUse), gainRange (gainRangeToUse)
{
}

DuckingMeter::Bars DuckingMeter::barHeights() const
{
    const float height = static_cast<float> (getHeight());
    const float gainHeight = meterBarHeight (gain, gainRange.first, gainRange.second, height);
    // The gain bar is sized against the full height first, so the level bar's full scale is only
    // the height left below it.
    return { gainHeight, meterBarHeight (level, levelRange.first, levelRange.second, height - gainHeight) };
}

void DuckingMeter::setReadings (float newLevel, float newGain)
{
    level = newLevel;
    gain = newGain;
    const auto now = barHeights();

    if (movedByAPixel (shown.gainHeight, now.gainHeight) || movedByAPixel (shown.levelHeight, now.levelHeight))
    {
        // Both heights are saved together, so a move of either bar resets the reference for both.
        shown = now;
        repaint();
    }
}

void DuckingMeter::setLevelColour (juce::Colour colour)
{
    if (colour == levelColour)
        return;

    levelColour = colour;
    repaint();
}

void DuckingMeter::resized()
{
    // A new size changes every pixel height, so the reference is refreshed to keep setReadings
    // comparing against the current geometry.
    shown = barHeights();
}

void DuckingMeter::paint (juce::Graphics& g)
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    // Heights are recomputed here rather than taken from shown, so each paint reflects the latest
    // readings, even changes under a pixel.
    const auto bars = barHeights();

    g.setColour (generalColours["duckingMeterBackground"]);
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, duckingMeterCorner);

    g.setColour (generalColours["duckingBarColor"]);
    g.fillRoundedRectangle (0.0f, 0.0f, width, bars.gainHeight, duckingMeterCorner);

    g.setColour (levelColour);
    g.fillRoundedRectangle (0.0f, height - bars.levelHeight, width, bars.levelHeight, duckingMeterCorner);
}
