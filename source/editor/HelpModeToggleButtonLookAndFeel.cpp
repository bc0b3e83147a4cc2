/*
 * Draws two buttons from embedded artwork. The info button's background is the edition's maker
 * logo, and the help toggle is its icon over an optional glow. Both SVG paths are parsed once in
 * the constructor and only filled on each paint, in a colour chosen from the button's state.
 */
#include "HelpModeToggleButtonLookAndFeel.h"

#include "BinaryData.h"
#include "EditorLayout.h"
#include "SvgIcon.h"

namespace
{
// The text of an embedded SVG, null when there is none of that name.
const char* embeddedSvg (const char* resourceName)
{
    int size = 0;
    // The size is discarded; only the text pointer goes on to createPathFromSvg.
    return BinaryData::getNamedResource (resourceName, size);
}
} // namespace

HelpModeToggleButtonLookAndFeel::HelpModeToggleButtonLookAndFeel()
    : glowImage (juce::ImageCache::getFromMemory (BinaryData::corona_png, BinaryData::corona_pngSize)),
      makerLogo (createPathFromSvg (embeddedSvg (editorLayout.infoButtonIcon))),
      helpIcon (createPathFromSvg (BinaryData::helpmode_svg))
{
    setColour (juce::Label::textColourId, juce::Colours::white);
}

HelpModeToggleButtonLookAndFeel::~HelpModeToggleButtonLookAndFeel() = default;

void HelpModeToggleButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                            bool, bool)
{
    const auto white = colours.generalColours["white"];
    // 0x4c out of 0xff is about 30% opacity, so the logo stays faint until the mouse is over it.
    g.setColour (button.isMouseOver (false) ? white : white.withAlpha (static_cast<juce::uint8> (0x4c)));
    fillIconCentred (g, *makerLogo, button.getLocalBounds().toFloat());
}

void HelpModeToggleButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted,
                                                        bool down)
{
    const float width = static_cast<float> (button.getWidth());
    const float height = static_cast<float> (button.getHeight());
    // The icon is inset by a sixth on each edge, leaving the middle two thirds: a 30 x 30 button
    // draws its icon in (5, 5, 20, 20).
    const juce::Rectangle<float> iconArea (width / 6.0f, height / 6.0f, juce::jmax (0.0f, width - width / 3.0f),
                                           juce::jmax (0.0f, height - height / 3.0f));

    // A press shows the on look before the toggle state flips.
    if (down || button.getToggleState())
    {
        g.setColour (colours.generalColours["selectedButton"]);

        // If the glow image failed to load, the on state is shown by the icon colour alone.
        if (glowImage.isValid())
            g.drawImage (glowImage, { 0.0f, 0.0f, width, height }, juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        g.setColour (colours.generalColours[highlighted ? "mouseHoverButton" : "idleButton"]);
    }

    // Either branch's colour fills the icon, and the glow, drawn first, stays behind it.
    fillIconStretched (g, *helpIcon, iconArea);
}
