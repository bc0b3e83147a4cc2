#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of an algorithm panel: white text and no button body, since the panel paints its
// own hexagon behind its button.
class HexLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HexLookAndFeel() { setColour (juce::Label::textColourId, juce::Colours::white); }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
};
