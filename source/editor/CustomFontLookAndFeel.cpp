/*
 * Maps every font to one of two typefaces built from embedded TTF data. Bold fonts get the bold
 * face and all others the regular one, whatever typeface name they ask for.
 */
#include "CustomFontLookAndFeel.h"

#include "BinaryData.h"

juce::Typeface::Ptr CustomFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return font.isBold() ? boldTypeface() : regularTypeface();
}

void CustomFontLookAndFeel::makeDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr CustomFontLookAndFeel::regularTypeface()
{
    // This is a function-local static, so it is built on the first call with thread-safe
    // initialisation and held until the process exits.
    static const auto face = juce::Typeface::createSystemTypefaceFor (BinaryData::ManropeRegular_ttf,
                                                                      BinaryData::ManropeRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr CustomFontLookAndFeel::boldTypeface()
{
    static const auto face = juce::Typeface::createSystemTypefaceFor (BinaryData::ManropeBold_ttf,
                                                                      BinaryData::ManropeBold_ttfSize);
    return face;
}
