/*
 * Draws a level as a bar rising from the bottom of a translucent rounded backdrop, and repaints
 * only when setValue moves the bar a pixel or more from the height last repainted.
 */
#include "SimpleHorizontalMeter.h"

#include "MeterBar.h"

SimpleHorizontalMeter::SimpleHorizontalMeter (std::pair<float, float> range)
    : minimum (range.first), maximum (range.second), value (range.first)
{
}

float SimpleHorizontalMeter::barHeight() const
{
    return meterBarHeight (value, minimum, maximum, static_cast<float> (getHeight()));
}

void SimpleHorizontalMeter::setValue (float newValue)
{
    value = newValue;

    if (movedByAPixel (shownBarHeight, barHeight()))
    {
        shownBarHeight = barHeight();
        repaint();
    }
}

void SimpleHorizontalMeter::resized()
{
    // The bar's height depends on the component's height, so the remembered height is reset here
    // for later comparisons.
    shownBarHeight = barHeight();
}

void SimpleHorizontalMeter::paint (juce::Graphics& g)
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    const float bar = barHeight();

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, 2.0f);

    g.setColour (generalColours["selectedButton"].withAlpha (0.6f));
    g.fillRect (0.0f, height - bar, width, bar);
}
