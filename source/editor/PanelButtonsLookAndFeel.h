#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The look of the preset strip: its four buttons drawn as bare icons (save, delete, previous,
// next), a translucent combo box and slightly shorter popup-menu items.
class PanelButtonsLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PanelButtonsLookAndFeel (juce::Button* save, juce::Button* remove, juce::Button* previous, juce::Button* next);
    ~PanelButtonsLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted,
                               bool down) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

private:
    struct IconPlacement
    {
        const juce::Path& icon;
        juce::Rectangle<int> area;
    };

    IconPlacement placeIcon (const juce::Button&) const;

    SorColors colours;
    const std::array<const juce::Button*, 4> buttons; // save, delete, previous, next; not owned

    // Parsed once, drawn on every paint.
    const std::unique_ptr<juce::Path> plusIcon, deleteIcon, previousIcon, nextIcon, otherIcon;
};
