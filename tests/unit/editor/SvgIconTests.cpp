/*
 * Tests `createPathFromSvg` and the two fill helpers. It checks that every embedded SVG icon
 * parses into an outline with its view box's proportions. It also checks that unusable text still
 * yields a path, and that filling either such a path or any icon into an area of zero extent
 * leaves a 16 x 16 image without ink.
 */
#include "support/GuiHarness.h"

#include "BinaryData.h"
#include "editor/SvgIcon.h"

#include <gtest/gtest.h>

namespace
{
// The view box sizes are used only for their ratio, because the parsed outline's absolute size is
// not fixed.
struct EmbeddedIcon
{
    const char* name;
    const char* svg;
    float viewBoxWidth, viewBoxHeight;
};

const EmbeddedIcon embeddedIcons[] {
    { "helpmode", BinaryData::helpmode_svg, 50.000092f, 49.999626f },
    { "velmLogo", BinaryData::velmLogo_svg, 162.061f, 17.96933f },
    { "velmLogoVertical", BinaryData::velmLogoVertical_svg, 17.999999f, 137.00001f },
    { "plusPres", BinaryData::plusPres_svg, 36.797882f, 36.818298f },
    { "delePres", BinaryData::delePres_svg, 27.099396f, 27.086212f },
    { "prevPres", BinaryData::prevPres_svg, 21.144714f, 28.288986f },
    { "nextPres", BinaryData::nextPres_svg, 21.14502f, 28.288803f },
};

TEST (SvgIcons, EveryEmbeddedIconParsesIntoAnOutlineThatFillsItsViewBox)
{
    for (const auto& icon : embeddedIcons)
    {
        const auto path = createPathFromSvg (icon.svg);
        ASSERT_NE (path, nullptr) << icon.name;
        const auto bounds = path->getBounds();

        // The outline comes out in the drawable's coordinates; only its proportions are fixed.
        ASSERT_GT (bounds.getWidth(), 0.0f) << icon.name;
        ASSERT_GT (bounds.getHeight(), 0.0f) << icon.name;
        const float viewBoxAspect = icon.viewBoxWidth / icon.viewBoxHeight;
        // The tolerance is 3% of the expected ratio. For velmLogo the ratio is about 9.02, so the
        // outline's ratio may be off by about 0.27.
        EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), viewBoxAspect, 0.03f * viewBoxAspect) << icon.name;
    }
}

TEST (SvgIcons, TextThatIsNoIconGivesAnEmptyPathThatDrawsNothing)
{
    // The inputs cover a null pointer, empty text, non-XML, XML that is not SVG, an SVG with no
    // content, empty path data, and a single open line that encloses no area.
    const char* const broken[] { nullptr, "", "not xml at all", "<html><body/></html>", "<svg/>",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"\"/></svg>",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L10 0\"/></svg>" };

    for (const auto* text : broken)
    {
        const auto path = createPathFromSvg (text);
        // Even broken input must give a non-null path, because the next steps dereference it.
        ASSERT_NE (path, nullptr);

        juce::Image image (juce::Image::ARGB, 16, 16, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::red);
        fillIconCentred (g, *path, { 0.0f, 0.0f, 16.0f, 16.0f });
        fillIconStretched (g, *path, { 0.0f, 0.0f, 16.0f, 16.0f });
        // Both fill modes have drawn by this point, so an empty ink box proves neither of them
        // painted anything.
        EXPECT_TRUE (gui::inkBounds (image).isEmpty()) << (text == nullptr ? "null" : text);
    }
}

TEST (SvgIcons, AnAreaWithoutExtentDrawsNothing)
{
    const auto icon = createPathFromSvg (BinaryData::plusPres_svg);
    juce::Image image (juce::Image::ARGB, 16, 16, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);

    // These are a zero-width area, a zero-height area, and the default rectangle, which is empty
    // at the origin.
    for (const auto area : { juce::Rectangle<float> (4.0f, 4.0f, 0.0f, 8.0f), juce::Rectangle<float> (4.0f, 4.0f, 8.0f, 0.0f),
                             juce::Rectangle<float>() })
    {
        fillIconCentred (g, *icon, area);
        fillIconStretched (g, *icon, area);
    }

    // There is one check after all six draws, so any call that painted even one pixel makes it
    // fail.
    EXPECT_TRUE (gui::inkBounds (image).isEmpty());
}
} // namespace
