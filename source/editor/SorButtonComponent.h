#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// A labelled rotary knob: the name above, the knob, and an editable value box below. It paints
// nothing itself; the knob look that the colour wave sets on it draws the slider and the label.
// It takes the pointer only where the user sees it, on the knob, the name's text and the value
// box: the rest of its bounds is bare, and what lies behind there stays reachable.
class SorButtonComponent : public juce::Component
{
public:
    SorButtonComponent (std::string name, std::string unitSuffix);
    ~SorButtonComponent() override;

    void resized() override;
    bool hitTest (int x, int y) override;

    // The tip shows over the knob and its value box, not over the label.
    void setTooltip (const juce::String& text) { slider.setTooltip (text); }

    juce::Slider slider;
    juce::Label label;

    // Shares of the component's height; an owner may change them before the first layout.
    float labelHeightProportion = 0.23f;
    float textBoxHeightProportion = 0.23f;
    float textBoxWidthProportion = 0.75f; // of the height, not of the width

private:
    // In the component's coordinates, as the looks of the slider and the label draw them.
    juce::Rectangle<float> knobBounds();
    juce::Rectangle<int> nameTextBounds();
    juce::Rectangle<int> valueBoxBounds();

    JUCE_DECLARE_NON_COPYABLE (SorButtonComponent)
};
