#pragma once

#include <juce_graphics/juce_graphics.h>

// The project's two typefaces, loaded from the TTF files that the plug-in embeds, so that the
// word marks are drawn in the same letters as the plug-in's text.
class ArtworkFonts
{
public:
    explicit ArtworkFonts (const juce::File& fontFolder);

    bool isValid() const { return regular != nullptr && bold != nullptr; }

    // Outline of one line of text, its baseline at y = 0; extra tracking as a share of the height.
    juce::Path textOutline (const juce::String& text, bool useBold, float height, float tracking = 0.0f) const;

private:
    static juce::Typeface::Ptr load (const juce::File& file);

    juce::Typeface::Ptr regular, bold;
};
