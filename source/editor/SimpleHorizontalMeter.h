#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// The dry input level: one bar that grows upward from the bottom.
class SimpleHorizontalMeter : public juce::Component, public SorColors
{
public:
    // The range in dB: an empty bar at the first value, a full one at the second.
    explicit SimpleHorizontalMeter (std::pair<float, float> range);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows a level in dB, repainting when the bar moves by a pixel or more.
    void setValue (float newValue);
    float getValue() const { return value; }

private:
    float barHeight() const;

    const float minimum;
    const float maximum;
    float value;
    float shownBarHeight = 0.0f; // at the last repaint asked for
};
