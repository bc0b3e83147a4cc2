/*
 * Loads two typefaces from TTF files in a folder and turns one line of text into a vector outline.
 * A file that cannot be read, or that is empty, gives a null typeface, which isValid then reports.
 */
#include "ArtworkFonts.h"

ArtworkFonts::ArtworkFonts (const juce::File& fontFolder)
    : regular (load (fontFolder.getChildFile ("Manrope-Regular.ttf"))),
      bold (load (fontFolder.getChildFile ("Manrope-Bold.ttf")))
{
}

juce::Typeface::Ptr ArtworkFonts::load (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || data.isEmpty())
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Path ArtworkFonts::textOutline (const juce::String& text, bool useBold, float height, float tracking) const
{
    juce::Font font (useBold ? bold : regular);
    font.setHeight (height);
    // Tracking is extra space as a share of the height.
    font.setExtraKerningFactor (tracking);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}
