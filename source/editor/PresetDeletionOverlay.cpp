/*
 * Shows a question over the whole window, with Cancel and OK buttons under a message naming the
 * preset. ask stores the name and shows the overlay, resized lays out the box and buttons from
 * OverlayBox's geometry, and either button hides the overlay again.
 */
#include "PresetDeletionOverlay.h"

#include "OverlayBox.h"

PresetDeletionOverlay::PresetDeletionOverlay()
{
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    setLookAndFeel (&overlayLookAndFeel);
}

PresetDeletionOverlay::~PresetDeletionOverlay()
{
    // The look-and-feel is a member destroyed after this body runs, so it is detached first.
    setLookAndFeel (nullptr);
    okButton.removeListener (this);
    cancelButton.removeListener (this);
}

void PresetDeletionOverlay::ask (const juce::String& presetName)
{
    shownPresetName = presetName;
    setVisible (true);
    repaint();
}

void PresetDeletionOverlay::paint (juce::Graphics& g)
{
    OverlayBox::paintBackdrop (g, *this, getLocalBounds(), contentArea);

    g.setColour (juce::Colours::white);
    // Font height is 5.5 % of the box width: a 400-pixel box gives 22.
    g.setFont (0.55f * 0.1f * contentArea.getWidth());
    g.drawFittedText ("Are you sure you want to delete the preset \"" + shownPresetName + "\"?",
                      OverlayBox::messageArea (contentArea), juce::Justification::centred, 3, 0.8f);
}

void PresetDeletionOverlay::resized()
{
    contentArea = OverlayBox::contentArea (getLocalBounds());

    const auto box = contentArea;
    const auto row = OverlayBox::buttonRow (box);
    const float inset = 0.1f * box.getWidth();

    // Cancel's edges are truncated, OK's rounded, so the two may differ by a pixel.
    cancelButton.setBounds (static_cast<int> (box.getX() + inset), static_cast<int> (row.top),
                            static_cast<int> (row.buttonWidth), static_cast<int> (row.buttonHeight));
    // OK's right edge sits one inset in from the box's right edge. For a box at x 60 that is 280
    // wide, the inset is 28 and the button 98 wide, which puts Cancel at 88 and OK at 214.
    okButton.setBounds (juce::roundToInt (box.getX() + box.getWidth() - inset - row.buttonWidth), juce::roundToInt (row.top),
                        juce::roundToInt (row.buttonWidth), juce::roundToInt (row.buttonHeight));
}

void PresetDeletionOverlay::buttonClicked (juce::Button* button)
{
    if (button == &okButton || button == &cancelButton)
        setVisible (false);
}
