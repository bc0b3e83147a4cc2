/*
 * Geometry and backdrop shared by overlay boxes: contentArea gives the box inside the overlay, and
 * messageArea and buttonRow place the text and the button row within that box.
 */
#include "OverlayBox.h"

namespace OverlayBox
{
juce::Rectangle<float> contentArea (juce::Rectangle<int> overlayBounds)
{
    auto area = overlayBounds.withZeroOrigin().toFloat();
    const float sideMargin = 0.15f * area.getWidth();
    area.removeFromLeft (juce::jmin (area.getWidth(), sideMargin));
    area.removeFromRight (juce::jmin (area.getWidth(), sideMargin));

    // Integer third of the height, taken off every side; 900x600 gives side margins of 135, then a
    // box at (335, 200) sized 230x200, and jmax keeps an oversized inset from going negative.
    const auto inset = static_cast<float> (overlayBounds.getHeight() / 3);
    return { area.getX() + inset, area.getY() + inset, juce::jmax (0.0f, area.getWidth() - 2.0f * inset),
             juce::jmax (0.0f, area.getHeight() - 2.0f * inset) };
}

juce::Rectangle<int> messageArea (juce::Rectangle<float> box)
{
    const float margin = 0.1f * box.getWidth();
    return { static_cast<int> (box.getX() + margin), static_cast<int> (box.getY() + 0.5f * margin),
             static_cast<int> (box.getWidth() - 2.0f * margin), static_cast<int> (0.5f * box.getHeight()) };
}

ButtonRow buttonRow (juce::Rectangle<float> box)
{
    // The row's top lies 30% of the box height above its bottom: a 10% bottom margin plus the 20%
    // button height.
    return { box.getY() + box.getHeight() - 0.1f * box.getHeight() - 0.2f * box.getHeight(), 0.35f * box.getWidth(),
             0.2f * box.getHeight() };
}

void paintBackdrop (juce::Graphics& g, SorColors& colours, juce::Rectangle<int> overlayBounds,
                    juce::Rectangle<float> box)
{
    g.setColour (colours.generalColours["backgroundOverlay"]);
    g.fillRect (overlayBounds);
    g.setColour (colours.generalColours["textBoxColor"]);
    g.fillRect (box);
    g.setColour (juce::Colours::black);
    g.drawRect (box, 1.0f);
}
} // namespace OverlayBox
