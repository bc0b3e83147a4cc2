#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The dialog box of a full-window overlay: the window dimmed, a dark box in its middle with a
// black outline, and the box's message area.
namespace OverlayBox
{
// The overlay's bounds less 15 % of the width at each side and a third of the height (in whole
// pixels) at every side, never negative in size.
juce::Rectangle<float> contentArea (juce::Rectangle<int> overlayBounds);

// The message area inside the box: a tenth of the box's width in from each side, starting a
// twentieth of the width below its top and half as high as the box.
juce::Rectangle<int> messageArea (juce::Rectangle<float> contentArea);

// The row of the box's buttons: its top a tenth and a fifth of the box's height above the box's
// bottom, a fifth of that height high; each button 35 % of the box's width wide.
struct ButtonRow
{
    float top, buttonWidth, buttonHeight;
};

ButtonRow buttonRow (juce::Rectangle<float> contentArea);

// Dims the whole overlay and draws the box.
void paintBackdrop (juce::Graphics&, SorColors&, juce::Rectangle<int> overlayBounds, juce::Rectangle<float> contentArea);
} // namespace OverlayBox
