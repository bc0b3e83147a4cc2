#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// The ducking meter: the gain reduction hangs from the top, and the reverb's level rises from the
// bottom in the space the reduction leaves.
class DuckingMeter : public juce::Component, public SorColors, public juce::SettableTooltipClient
{
public:
    // Each range (start, end) in dB: a bar is empty at start and full at end. The gain range runs
    // downward, from 0 dB (no reduction) to the deepest reduction shown.
    DuckingMeter (std::pair<float, float> levelRange, std::pair<float, float> gainRange);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows the wet level and the ducking gain in dB, repainting when a bar moves by a pixel or
    // more.
    void setReadings (float newLevel, float newGain);
    float getLevel() const { return level; }
    float getGain() const { return gain; }

    // The level bar's colour, which follows the algorithm; repaints when it changes.
    void setLevelColour (juce::Colour);
    juce::Colour getLevelColour() const { return levelColour; }

private:
    struct Bars
    {
        float gainHeight, levelHeight;
    };

    Bars barHeights() const;

    float level = 0.0f;
    float gain = 0.0f;
    const std::pair<float, float> levelRange;
    const std::pair<float, float> gainRange;
    juce::Colour levelColour;
    Bars shown { 0.0f, 0.0f }; // at the last repaint asked for
};
