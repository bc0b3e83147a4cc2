#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// A labelled rotary knob: the name above, the knob, and an editable value box below. It paints
// nothing itself; the knob look that the colour wave sets on it draws the slider and the label.
class SorButtonComponent : public juce::Component
{
public:
    SorButtonComponent (std::string name, std::string unitSuffix);
    ~SorButtonComponent() override;

    void resized() override;

    // The tip shows over the knob and its value box, not over the label.
    void setTooltip (const juce::String& text) { slider.setTooltip (text); }

    juce::Slider slider;
    juce::Label label;

    // Shares of the component's height; an owner may change them before the first layout.
    float labelHeightProportion = 0.23f;
    float textBoxHeightProportion = 0.23f;
    float textBoxWidthProportion = 0.75f; // of the height, not of the width

    JUCE_DECLARE_NON_COPYABLE (SorButtonComponent)
};
