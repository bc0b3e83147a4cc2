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
    return { gainHeight, meterBarHeight (level, levelRange.first, levelRange.second, height - gainHeight) };
}

void DuckingMeter::setReadings (float newLevel, float newGain)
{
    level = newLevel;
    gain = newGain;
    const auto now = barHeights();

    if (movedByAPixel (drawn.gainHeight, now.gainHeight) || movedByAPixel (drawn.levelHeight, now.levelHeight))
        repaint();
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
    drawn = barHeights();
}

void DuckingMeter::paint (juce::Graphics& g)
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    drawn = barHeights();

    g.setColour (generalColours["duckingMeterBackground"]);
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, duckingMeterCorner);

    g.setColour (generalColours["duckingBarColor"]);
    g.fillRoundedRectangle (0.0f, 0.0f, width, drawn.gainHeight, duckingMeterCorner);

    g.setColour (levelColour);
    g.fillRoundedRectangle (0.0f, height - drawn.levelHeight, width, drawn.levelHeight, duckingMeterCorner);
}
