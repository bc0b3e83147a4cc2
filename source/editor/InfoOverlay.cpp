/*
 * Lays out and paints the information box. resized derives the content area from the overlay
 * bounds through OverlayBox, and the text, logo and button rectangles all follow from that stored
 * area, so paint needs a prior resized. Clicking Close only hides the overlay.
 */
#include "InfoOverlay.h"

#include "BinaryData.h"
#include "OverlayBox.h"

namespace
{
constexpr float logoAspect = 1.1538461f; // height over width of the maker's logo (330 / 286)
}

InfoOverlay::InfoOverlay()
    : logo (juce::ImageCache::getFromMemory (BinaryData::VMXSmallLogoDarkBG_v1_png, BinaryData::VMXSmallLogoDarkBG_v1_pngSize))
{
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);
    setLookAndFeel (&overlayLookAndFeel);
}

InfoOverlay::~InfoOverlay()
{
    // Clears the look-and-feel before the member overlayLookAndFeel is destroyed, so the component
    // never points at a dead one.
    setLookAndFeel (nullptr);
    closeButton.removeListener (this);
}

juce::String InfoOverlay::wrapperName (int type)
{
    const char* names[] { "Undef", "VST", "VST3", "AU", "AUv3", "AAX", "StdAl", "Unity", "LV2" };
    // Indexes the name table by wrapper type: 2 gives "VST3", while a negative type or one of 9 or
    // more gives "Unknown".
    return juce::isPositiveAndBelow (type, static_cast<int> (std::size (names))) ? names[type] : "Unknown";
}

juce::String InfoOverlay::getText() const
{
    return juce::String ("Version & build: ") + SORVANE_VERSION_STRING + " " + wrapperName (wrapperType) + "\n"
           + juce::URL (JucePlugin_ManufacturerWebsite).getDomain() + "\n"
           + "Copyright " + JucePlugin_Manufacturer + ". Free software under the GNU GPL, version 3 or later.";
}

void InfoOverlay::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
}

void InfoOverlay::resized()
{
    const float w = static_cast<float> (getWidth());
    contentArea = OverlayBox::contentArea (getLocalBounds());

    // Four fifths of the width that the x position centres, so the button sits left of centre.
    const auto row = OverlayBox::buttonRow (contentArea);
    closeButton.setBounds (juce::roundToInt ((w - row.buttonWidth) / 2.0f), juce::roundToInt (row.top),
                           (juce::roundToInt (row.buttonWidth) * 8) / 10, juce::roundToInt (row.buttonHeight));
}

juce::Rectangle<int> InfoOverlay::getTextArea() const
{
    return OverlayBox::messageArea (contentArea);
}

juce::Rectangle<float> InfoOverlay::getLogoArea() const
{
    // The logo is a fifth of the content width, placed 22/30 across and an eighth down; a 300-wide
    // box gives a 60-wide logo starting 220 in.
    const float logoWidth = 0.2f * contentArea.getWidth();
    return { contentArea.getX() + contentArea.getWidth() * 22.0f / 30.0f, contentArea.getY() + 0.125f * contentArea.getHeight(),
             logoWidth, logoWidth * logoAspect };
}

void InfoOverlay::paint (juce::Graphics& g)
{
    OverlayBox::paintBackdrop (g, *this, getLocalBounds(), contentArea);

    g.setColour (juce::Colours::white);
    g.setFont (getFontHeight());
    // At most three lines, squeezed to no less than 80% width before the text is cut.
    g.drawFittedText (getText(), getTextArea(), juce::Justification::centredLeft, 3, 0.8f);

    if (logo.isValid())
        g.drawImage (logo, getLogoArea(), juce::RectanglePlacement::stretchToFit);
}
