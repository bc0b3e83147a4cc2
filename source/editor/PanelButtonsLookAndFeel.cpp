#include "PanelButtonsLookAndFeel.h"

#include "BinaryData.h"
#include "SvgIcon.h"

PanelButtonsLookAndFeel::PanelButtonsLookAndFeel (juce::Button* save, juce::Button* remove, juce::Button* previous,
                                                  juce::Button* next)
    : buttons { save, remove, previous, next }
{
    setColour (juce::ComboBox::backgroundColourId, colours.generalColours["disabledButton"]);
    setColour (juce::ComboBox::arrowColourId, colours.generalColours["mouseHoverButton"]);
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00ff0000));
    setColour (juce::PopupMenu::backgroundColourId, colours.generalColours["idleButton"].darker (0.4f));
}

PanelButtonsLookAndFeel::~PanelButtonsLookAndFeel() = default;

PanelButtonsLookAndFeel::IconPlacement PanelButtonsLookAndFeel::placeIcon (const juce::Button& button) const
{
    const auto bounds = button.getLocalBounds();
    const float height = static_cast<float> (bounds.getHeight());

    if (&button == buttons[0])
        return { BinaryData::plusPres_svg, bounds.reduced (static_cast<int> (0.2f * height)) };

    if (&button == buttons[1])
        return { BinaryData::delePres_svg, bounds.reduced (static_cast<int> (0.29078013f * height)) };

    if (&button == buttons[2] || &button == buttons[3])
    {
        const int dx = static_cast<int> (0.12f * height);
        return { &button == buttons[2] ? BinaryData::prevPres_svg : BinaryData::nextPres_svg, bounds.reduced (dx, (3 * dx) / 2) };
    }

    return { BinaryData::helpmode_svg, bounds };
}

void PanelButtonsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool)
{
    const auto placement = placeIcon (button);
    const auto icon = createPathFromSvg (placement.svg);
    const char* colourKey = highlighted ? "mouseHoverButton" : (button.isEnabled() ? "idleButton" : "disabledButton");

    g.setColour (colours.generalColours[colourKey]);
    fillIconCentred (g, *icon, placement.area.toFloat());
}

void PanelButtonsLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                         int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    idealHeight = static_cast<int> (0.9f * static_cast<float> (idealHeight));
}
