/*
 * Checks the embedded bitmap artwork and draws a contact sheet of it together with the SVG icons.
 * The single table `embeddedImages` feeds all three tests. Each entry is decoded from memory, then
 * checked against its recorded size, alpha channel and opacity range. The second test relies on
 * the table's third entry being the Threshold label. The last test scales every bitmap and renders
 * every icon into 160-pixel tiles, joins them side by side and saves the result as a snapshot.
 */
#include "support/GuiHarness.h"

#include "BinaryData.h"
#include "editor/SvgIcon.h"

#include <gtest/gtest.h>

namespace
{
// The expected properties of one embedded PNG: the width and height it must decode to, and
// `maximumAlpha`, the highest alpha any pixel may reach.
struct EmbeddedImage
{
    const char* name;
    const void* data;
    int size;
    int width, height;
    int maximumAlpha;
};

const EmbeddedImage embeddedImages[] {
    { "KnobShine", BinaryData::KnobShine_png, BinaryData::KnobShine_pngSize, 215, 215, 121 },
    { "corona", BinaryData::corona_png, BinaryData::corona_pngSize, 237, 237, 106 },
    { "Threshold", BinaryData::Threshold_png, BinaryData::Threshold_pngSize, 68, 422, 52 },
    { "Sorvane", BinaryData::Sorvane_png, BinaryData::Sorvane_pngSize, 1600, 319, 255 },
    { "brisoletLogo", BinaryData::brisoletLogo_png, BinaryData::brisoletLogo_pngSize, 2431, 397, 255 },
    { "VMXSmallLogoDarkBG_v1", BinaryData::VMXSmallLogoDarkBG_v1_png, BinaryData::VMXSmallLogoDarkBG_v1_pngSize, 286, 330, 255 },
};

// Goes through `juce::ImageCache`, so decoding the same data again may return the cached image
// instead of a fresh one.
juce::Image decode (const EmbeddedImage& embedded)
{
    return juce::ImageCache::getFromMemory (embedded.data, embedded.size);
}

// Scans every pixel and keeps the largest alpha it finds. An image with no pixels gives 0.
int highestAlpha (const juce::Image& image)
{
    int alpha = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            alpha = juce::jmax (alpha, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
    return alpha;
}

TEST (ResourceArtwork, ImagesHaveTheirSizesAndStayWithinTheirOpacity)
{
    for (const auto& embedded : embeddedImages)
    {
        const auto image = decode (embedded);
        ASSERT_TRUE (image.isValid()) << embedded.name;
        EXPECT_EQ (image.getWidth(), embedded.width) << embedded.name;
        EXPECT_EQ (image.getHeight(), embedded.height) << embedded.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << embedded.name;

        const int alpha = highestAlpha (image);
        EXPECT_LE (alpha, embedded.maximumAlpha) << embedded.name;
        // Integer division sets the lower bound. For KnobShine, 121 / 2 = 60, so its brightest
        // pixel must have an alpha between 61 and 121.
        EXPECT_GT (alpha, embedded.maximumAlpha / 2) << embedded.name << " is visible";
    }
}

TEST (ResourceArtwork, ThresholdLabelIsBlackPrint)
{
    // Index 2 is the Threshold entry, so reordering the table breaks this test.
    const auto label = decode (embeddedImages[2]);
    const auto ink = gui::inkColour (label);
    // The bitwise OR is 0 only if red, green and blue are all zero.
    EXPECT_EQ (ink.getRed() | ink.getGreen() | ink.getBlue(), 0);
    // The label is 422 pixels tall, so an ink height above 300 means the print spans most of it
    // vertically.
    EXPECT_GT (gui::inkBounds (label).getHeight(), 300) << "the word runs along the label";
}

// One sheet with every image and icon on a dark backdrop, for people to look the artwork over.
TEST (ResourceArtwork, ContactSheetIsWritten)
{
    juce::Array<juce::Image> images;

    for (const auto& embedded : embeddedImages)
    {
        const auto image = decode (embedded);
        // Scales the longer side to 160. For example, Sorvane at 1600 x 319 gets a scale of 0.1
        // and becomes 160 x 32, since 31.9 rounds to 32.
        const auto scaled = [scale = 160.0f / static_cast<float> (juce::jmax (image.getWidth(), image.getHeight()))] (int length)
        { return juce::roundToInt (static_cast<float> (length) * scale); };
        images.add (image.rescaled (scaled (image.getWidth()), scaled (image.getHeight())));
    }

    for (const auto* svg : { BinaryData::helpmode_svg, BinaryData::plusPres_svg, BinaryData::delePres_svg, BinaryData::prevPres_svg,
                             BinaryData::nextPres_svg, BinaryData::velmLogo_svg, BinaryData::velmLogoVertical_svg })
    {
        // The `true` argument clears the tile to transparent, so only the white fill shows.
        juce::Image icon (juce::Image::ARGB, 160, 160, true);
        juce::Graphics g (icon);
        g.setColour (juce::Colours::white);
        fillIconCentred (g, *createPathFromSvg (svg), { 0.0f, 0.0f, 160.0f, 160.0f });
        images.add (icon);
    }

    // Saves the joined tiles under the name "resources". The test only checks that a file was
    // written, not what it contains.
    const auto file = gui::saveSnapshot (gui::sideBySide (images, juce::Colour (0xff6a007e)), "resources");
    EXPECT_TRUE (file.existsAsFile());
}
} // namespace
