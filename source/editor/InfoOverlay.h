#pragma once

#include "SorColors.h"
#include "SorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The information box over the whole editor: version and plug-in format, the maker's address, a
// rights notice and the maker's logo, with a Close button. While shown it takes every mouse event.
class InfoOverlay : public juce::Component, public juce::Button::Listener, public SorColors
{
public:
    InfoOverlay();
    ~InfoOverlay() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // The three lines of text, for the processor's wrapper type.
    juce::String getText() const;

    // The wrapper name that the first line ends in ("VST3", "AAX", ...).
    static juce::String wrapperName (int wrapperType);

    juce::Rectangle<float> getContentArea() const { return contentArea; }
    juce::Rectangle<int> getTextArea() const;
    juce::Rectangle<float> getLogoArea() const;
    float getFontHeight() const { return 0.45f * 0.1f * contentArea.getWidth(); }

    int wrapperType = 0;
    juce::TextButton closeButton { "Close" };

private:
    SorLookAndFeel overlayLookAndFeel;
    juce::Image logo;
    juce::Rectangle<float> contentArea;
};
