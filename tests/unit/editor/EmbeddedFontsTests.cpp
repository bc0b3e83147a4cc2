/*
 * Checks that the look-and-feel hands out two embedded Manrope faces: bold for bold fonts and
 * regular for every other font. It also checks that installing them as the default, through the
 * harness's ScopedEmbeddedFonts, replaces typefaces already cached from the system. Finally it
 * checks that both faces hold an outlined glyph for every character the plugin shows.
 */
#include "support/GuiHarness.h"

#include "editor/CustomFontLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// The third font asks for another family and for italic, yet it still gets the regular face: only
// the bold flag chooses between the two faces.
TEST (EmbeddedFonts, BoldFontsGetTheBoldFaceAndAllOthersTheRegularFace)
{
    CustomFontLookAndFeel lookAndFeel;
    const auto regular = lookAndFeel.getTypefaceForFont (juce::Font (14.0f));
    const auto bold = lookAndFeel.getTypefaceForFont (juce::Font (14.0f, juce::Font::bold));
    const auto named = lookAndFeel.getTypefaceForFont (juce::Font ("Some Other Face", 20.0f, juce::Font::italic));

    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    // Linux names the faces by family and style, Windows by their full names ("Manrope Bold").
    const auto fullName = [] (const juce::Typeface& face) { return face.getName() + " " + face.getStyle(); };
    EXPECT_TRUE (fullName (*regular).startsWith ("Manrope")) << fullName (*regular);
    EXPECT_TRUE (fullName (*regular).contains ("Regular")) << fullName (*regular);
    EXPECT_TRUE (fullName (*bold).contains ("Bold")) << fullName (*bold);
    EXPECT_NE (regular, bold);
    EXPECT_EQ (named, regular);
    // A bold font of another size must give back the very same pointer, so the bold face is built
    // once and reused.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (9.0f, juce::Font::bold)), bold) << "created once, then shared";
}

// A font looked up before the embedded faces became the default is cached with the system's
// sans-serif; installing them must drop that cache.
TEST (EmbeddedFonts, InstallingTheDefaultReplacesTypefacesCachedEarlier)
{
    // Resetting the default look-and-feel and clearing the typeface cache first makes a plain font
    // resolve to the system face. That way the lookups inside the scope show that the cache was
    // really dropped.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    const auto systemFace = juce::Font (15.0f).getTypefacePtr();
    ASSERT_NE (systemFace, nullptr);

    {
        gui::ScopedEmbeddedFonts fonts;
        EXPECT_EQ (juce::Font (15.0f).getTypefacePtr(), CustomFontLookAndFeel::regularTypeface());
        EXPECT_EQ (juce::Font (15.0f, juce::Font::bold).getTypefacePtr(), CustomFontLookAndFeel::boldTypeface());
    }
}

TEST (EmbeddedFonts, BothFacesHaveEveryCharacterThePluginShows)
{
    // Value texts, help texts, labels and the ellipsis that shortened texts end with.
    juce::String shown;
    // Printable ASCII from 0x21 to 0x7e. The space is left out because it has no outline to check.
    for (juce::juce_wchar c = 0x21; c < 0x7f; ++c)
        shown << juce::String::charToString (c);
    shown << juce::String::fromUTF8 ("\xe2\x88\x9e\xe2\x80\x9c\xe2\x80\x9d\xe2\x80\x93\xe2\x80\xa6");

    for (const auto& face : { CustomFontLookAndFeel::regularTypeface(), CustomFontLookAndFeel::boldTypeface() })
    {
        for (auto character : shown)
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            face->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
            juce::Path outline;

            // Each single character must map to exactly one glyph. Index 0 is a font's
            // missing-glyph entry, which is why the index must be above zero.
            ASSERT_EQ (glyphs.size(), 1);
            EXPECT_GT (glyphs[0], 0) << "no glyph for U+" << juce::String::toHexString ((int) character) << " in " << face->getStyle();
            EXPECT_TRUE (face->getOutlineForGlyph (glyphs[0], outline) && ! outline.isEmpty())
                << "empty glyph for U+" << juce::String::toHexString ((int) character) << " in " << face->getStyle();
        }
    }
}
} // namespace
