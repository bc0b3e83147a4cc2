#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the help-mode toggle (a disc with a glow while on) and of the info button (the
// maker's logo of the edition's layout, bright only under the mouse).
class HelpModeToggleButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HelpModeToggleButtonLookAndFeel();
    ~HelpModeToggleButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted,
                               bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    SorColors colours;
    juce::Image glowImage;
    const std::unique_ptr<juce::Path> makerLogo, helpIcon; // parsed once, drawn on every paint
};
