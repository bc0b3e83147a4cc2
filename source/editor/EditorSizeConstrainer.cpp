/*
 * Holds the editor window to its layout's aspect ratio and size limits. checkBounds passes each
 * requested rectangle through allowedSize, which picks the scale from whichever side moved more
 * and snaps to the exact limit corners. It then re-anchors the edges opposite the ones being
 * dragged.
 */
#include "EditorSizeConstrainer.h"

EditorSizeConstrainer::EditorSizeConstrainer (const EditorLayout& layoutToKeep) : layout (layoutToKeep)
{
    setFixedAspectRatio (layout.aspectRatio());
    // Both limit heights come from heightForWidth, which truncates. For the full layout, 694 /
    // (920 / 439) ≈ 331.2 gives 331, and 1500 gives 715.8, which becomes 715.
    setSizeLimits (layout.minimumWidth, layout.heightForWidth (layout.minimumWidth), layout.maximumWidth,
                   layout.heightForWidth (layout.maximumWidth));
}

juce::Rectangle<int> EditorSizeConstrainer::allowedSize (juce::Rectangle<int> request, juce::Rectangle<int> previous) const
{
    const double defaultWidth = layout.defaultWidth, defaultHeight = layout.defaultHeight;
    const double widthScale = request.getWidth() / defaultWidth, heightScale = request.getHeight() / defaultHeight;
    // Take a previous size of 920 x 439 and a request of 1000 x 440. The width scale moved by
    // 0.087 and the height scale by 0.002, so width leads and height becomes round (1000 / 2.096)
    // = 477.
    const bool heightLeads = std::abs (heightScale - previous.getHeight() / defaultHeight)
                             > std::abs (widthScale - previous.getWidth() / defaultWidth);

    const int width = juce::jlimit (getMinimumWidth(), getMaximumWidth(),
                                    juce::roundToInt ((heightLeads ? heightScale : widthScale) * defaultWidth));
    const int height = juce::roundToInt (width / layout.aspectRatio());

    // At a limit, the limit's corner: its height is truncated, where the ratio's would round up.
    if (width >= getMaximumWidth() || height >= getMaximumHeight())
        return { getMaximumWidth(), getMaximumHeight() };

    // jlimit keeps the width at or above the minimum, so the width test only catches it sitting
    // exactly there.
    if (width <= getMinimumWidth() || height <= getMinimumHeight())
        return { getMinimumWidth(), getMinimumHeight() };

    return { width, height };
}

void EditorSizeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                         const juce::Rectangle<int>&, bool stretchingTop, bool stretchingLeft, bool, bool)
{
    const auto size = allowedSize (bounds, previous);
    // Only the size is replaced; the position from the drag is kept unless an edge below needs
    // re-anchoring.
    bounds.setSize (size.getWidth(), size.getHeight());

    // Dragged at the top or the left, the window keeps its opposite edges where they were.
    if (stretchingLeft)
        bounds.setX (previous.getRight() - size.getWidth());
    if (stretchingTop)
        bounds.setY (previous.getBottom() - size.getHeight());
}
