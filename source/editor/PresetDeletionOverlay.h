#pragma once

#include "SorColors.h"
#include "SorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The full-window question that comes before a preset is deleted. Either button hides it; the
// preset panel listens to the OK button and deletes.
class PresetDeletionOverlay : public juce::Component, public juce::Button::Listener, public SorColors
{
public:
    PresetDeletionOverlay();
    ~PresetDeletionOverlay() override;

    // Shows the question about this preset.
    void ask (const juce::String& presetName);

    const juce::String& getShownPresetName() const noexcept { return shownPresetName; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    const juce::Rectangle<float>& getContentArea() const noexcept { return contentArea; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    SorLookAndFeel overlayLookAndFeel; // set on the overlay, so the buttons draw with it
    juce::TextButton okButton { "OK" };
    juce::TextButton cancelButton { "Cancel" };
    juce::String shownPresetName;
    juce::Rectangle<float> contentArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDeletionOverlay)
};
