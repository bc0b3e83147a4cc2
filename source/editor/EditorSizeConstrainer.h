#pragma once

#include "EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the window at its aspect ratio within its size limits. A size that reaches a limit ends
// exactly at that limit's corner (1500 x 715 and 694 x 331 for the full edition), where the
// framework's own rounding would stop a pixel short or beyond.
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit EditorSizeConstrainer (const EditorLayout&);

    // The allowed size for a requested one. The dimension that the request changed the more, of
    // the previous size, sets the scale.
    juce::Rectangle<int> allowedSize (juce::Rectangle<int> request, juce::Rectangle<int> previous) const;

    bool isAllowed (juce::Rectangle<int> size) const { return allowedSize (size, size) == size.withZeroOrigin(); }

    // True for a size no user or host would choose: a side under a tenth of its lower limit. A
    // toolkit gives such a size to a window it is still embedding.
    bool isPlaceholder (juce::Rectangle<int> size) const
    {
        return size.getWidth() < getMinimumWidth() / 10 || size.getHeight() < getMinimumHeight() / 10;
    }

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override;

private:
    const EditorLayout& layout;
};
