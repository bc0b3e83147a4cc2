/*
 * Draws each preset-strip button as a single filled icon chosen by the button's identity.
 * placeIcon matches the button's address against the four pointers given at construction and sizes
 * an area inset in proportion to the button's height. drawButtonBackground then fills that icon in
 * a colour picked from the hover and enabled state. The icons are parsed once in the constructor
 * and kept for the object's life, and the combo box and popup colours are set there too.
 */
#include "PanelButtonsLookAndFeel.h"

#include "BinaryData.h"
#include "SvgIcon.h"

PanelButtonsLookAndFeel::PanelButtonsLookAndFeel (juce::Button* save, juce::Button* remove, juce::Button* previous,
                                                  juce::Button* next)
    : buttons { save, remove, previous, next },
      plusIcon (createPathFromSvg (BinaryData::plusPres_svg)),
      deleteIcon (createPathFromSvg (BinaryData::delePres_svg)),
      previousIcon (createPathFromSvg (BinaryData::prevPres_svg)),
      nextIcon (createPathFromSvg (BinaryData::nextPres_svg)),
      otherIcon (createPathFromSvg (BinaryData::helpmode_svg))
{
    setColour (juce::ComboBox::backgroundColourId, colours.generalColours["disabledButton"]);
    setColour (juce::ComboBox::arrowColourId, colours.generalColours["mouseHoverButton"]);
    // The outline colour has zero alpha, so the combo box draws no visible outline.
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00ff0000));
    setColour (juce::PopupMenu::backgroundColourId, colours.generalColours["idleButton"].darker (0.4f));
}

PanelButtonsLookAndFeel::~PanelButtonsLookAndFeel() = default;

PanelButtonsLookAndFeel::IconPlacement PanelButtonsLookAndFeel::placeIcon (const juce::Button& button) const
{
    const auto bounds = button.getLocalBounds();
    const float height = static_cast<float> (bounds.getHeight());

    // Insets scale with the height: at a height of 30 the save icon is inset 6 pixels on every
    // side and the delete icon 8 (8.72 truncated); the arrows get 3 horizontally and 4 vertically.
    if (&button == buttons[0])
        return { *plusIcon, bounds.reduced (static_cast<int> (0.2f * height)) };

    if (&button == buttons[1])
        return { *deleteIcon, bounds.reduced (static_cast<int> (0.29078013f * height)) };

    if (&button == buttons[2] || &button == buttons[3])
    {
        const int dx = static_cast<int> (0.12f * height);
        return { &button == buttons[2] ? *previousIcon : *nextIcon, bounds.reduced (dx, (3 * dx) / 2) };
    }

    return { *otherIcon, bounds };
}

void PanelButtonsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool)
{
    const auto placement = placeIcon (button);
    // Hover wins over enablement, so a hovered disabled button still shows the hover colour.
    const char* colourKey = highlighted ? "mouseHoverButton" : (button.isEnabled() ? "idleButton" : "disabledButton");

    g.setColour (colours.generalColours[colourKey]);
    fillIconCentred (g, placement.icon, placement.area.toFloat());
}

void PanelButtonsLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                         int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // The base size is cut by a tenth and truncated: 24 becomes 21.
    idealHeight = static_cast<int> (0.9f * static_cast<float> (idealHeight));
}
