/*
 * Tests the hexagon background both as geometry and as a painting. EditorBackground fixes the
 * editor's grid, so the pixel rectangles from getHexBounds and getSelectorCellBounds can be
 * compared with tables taken at the default size 920 x 439 and at the resize limits 694 x 331 and
 * 1500 x 715. The painting tests render the background once per algorithm, with that algorithm's
 * colour grid and gradient. They then probe pixels at cell centres, under the gradient and around
 * the lettering, logo and threshold label, and save snapshots.
 */
#include "AlgorithmLooks.h"
#include "support/GuiHarness.h"

#include "editor/HexBackground.h"

#include <gtest/gtest.h>

namespace
{
// Hexagon size as a fraction of the width: at 920 px the column step is 920 / 9 = 102.2, which
// gives the 102 px wide cells in the table.
constexpr float editorHexagonSize = 1.0f / 9.0f;

// The editor's background: 10 x 6 cells, hexagon size 1/9, offsets -1/9 and -0.106.
struct EditorBackground : HexBackground
{
    EditorBackground (int width, int height) : HexBackground (10, 6, editorHexagonSize, -editorHexagonSize, -0.106f)
    {
        setSize (width, height);
    }
};

// One expected cell: the window size, the cell's column and row, and the rectangle getHexBounds
// must return for it.
struct CellCase
{
    int width, height;
    std::uint64_t column, row;
    juce::Rectangle<int> bounds;
};

// At the default size and at both resize limits.
const CellCase cellCases[] {
    { 920, 439, 0, 0, { -102, -47, 102, 89 } },  { 920, 439, 1, 2, { 0, 131, 102, 89 } },
    { 920, 439, 5, 2, { 409, 131, 102, 89 } },   { 920, 439, 9, 2, { 818, 131, 102, 89 } },
    { 920, 439, 1, 1, { 51, 42, 102, 89 } },     { 920, 439, 8, 3, { 767, 219, 102, 89 } },
    { 920, 439, 9, 3, { 869, 219, 102, 89 } },   { 920, 439, 3, 5, { 256, 396, 102, 89 } },
    { 920, 439, 6, 5, { 562, 396, 102, 89 } },
    { 694, 331, 0, 0, { -77, -35, 77, 67 } },    { 694, 331, 1, 1, { 39, 32, 77, 67 } },
    { 694, 331, 5, 2, { 308, 98, 77, 67 } },     { 694, 331, 8, 3, { 578, 165, 77, 67 } },
    { 694, 331, 3, 5, { 193, 299, 77, 67 } },    { 694, 331, 6, 5, { 424, 299, 77, 67 } },
    { 1500, 715, 0, 0, { -167, -76, 167, 144 } }, { 1500, 715, 1, 1, { 83, 69, 167, 144 } },
    { 1500, 715, 5, 2, { 667, 213, 167, 144 } }, { 1500, 715, 8, 3, { 1250, 357, 167, 144 } },
    { 1500, 715, 3, 5, { 417, 646, 167, 144 } }, { 1500, 715, 6, 5, { 917, 646, 167, 144 } },
};

// In the 920 x 439 rows, cell (0, 0) starts at (-102, -47), so the first column and row hang off
// the top-left edge. Rows advance by 89 px (-47, 42, 131), and odd rows sit 51 px, half a column,
// further right, e.g. (1, 1) at x 51 against (1, 2) at x 0.
TEST (HexGeometry, CellBoundsAtTheDefaultSizeAndTheResizeLimits)
{
    for (const auto& c : cellCases)
    {
        EditorBackground background (c.width, c.height);
        EXPECT_EQ (background.getHexBounds (c.column, c.row), c.bounds)
            << "cell (" << c.column << ", " << c.row << ") at " << c.width << " x " << c.height;
    }
}

// Columns 3 to 6 of row 5 are the selector cells. A selector rectangle keeps its hexagon's x but
// is taller: at 920 x 439, column 3's hexagon box is y 396 with height 89 and the selector is y
// 381 with height 118, both centred on y 440.
TEST (HexGeometry, SelectorCellsAreWholeHexagonsOfTheBottomRow)
{
    const std::tuple<int, int, int, int, int> limits[] { { 920, 439, 381, 102, 118 }, { 694, 331, 288, 77, 89 },
                                                         { 1500, 715, 622, 167, 192 } };

    for (const auto& [width, height, top, cellWidth, cellHeight] : limits)
    {
        EditorBackground background (width, height);

        for (std::uint64_t column = 3; column <= 6; ++column)
        {
            const auto selector = background.getSelectorCellBounds (column);
            const auto cell = background.getHexBounds (column, 5);
            EXPECT_EQ (selector, juce::Rectangle<int> (cell.getX(), top, cellWidth, cellHeight))
                << "column " << column << " at " << width << " x " << height;
            EXPECT_EQ (selector.getCentreY(), cell.getCentreY()) << "the cell's rectangle is centred on its hexagon";
        }
    }
}

TEST (HexGeometry, CellsTileAtEveryWindowSize)
{
    for (int width = 694; width <= 1500; width += 7)
    {
        // The height keeps the 920 x 439 aspect ratio through integer division, e.g. 694 * 439 /
        // 920 = 331.
        EditorBackground background (width, width * 439 / 920);
        // The distance between column starts is twice the half-width, i.e. width / 9: about 102.2
        // at 920 and 166.7 at 1500. The 1 px tolerance absorbs the rounding of each integer
        // rectangle.
        const float columnStep = 2.0f * static_cast<float> (width) * editorHexagonSize * 0.5f;

        for (std::uint64_t row = 0; row < 6; ++row)
        {
            for (std::uint64_t column = 0; column + 1 < 10; ++column)
            {
                const auto cell = background.getHexBounds (column, row);
                const auto next = background.getHexBounds (column + 1, row);
                EXPECT_NEAR (next.getX() - cell.getX(), columnStep, 1.0f) << width;
                EXPECT_NEAR (next.getX(), cell.getRight(), 1) << "neighbours touch at " << width;
            }

            if (row > 0)
            {
                // Only column 0 is compared between rows; that is enough to show each row starts
                // where the row above ends.
                EXPECT_NEAR (background.getHexBounds (0, row).getY(), background.getHexBounds (0, row - 1).getBottom(), 1)
                    << "rows follow each other at " << width;
            }
        }
    }
}

// Without a size, every rectangle collapses to an empty one at the origin, and a 1 x 1 background
// must still paint without throwing.
TEST (HexGeometry, NoSizeGivesEmptyCellsAtTheOrigin)
{
    HexBackground unlaidOut (10, 6, editorHexagonSize, -editorHexagonSize, -0.106f);
    EXPECT_EQ (unlaidOut.getHexBounds (7, 3), juce::Rectangle<int>());
    EXPECT_EQ (unlaidOut.getSelectorCellBounds (4), juce::Rectangle<int>());

    EditorBackground zero (0, 0);
    EXPECT_EQ (zero.getHexBounds (9, 5), juce::Rectangle<int>());
    // Checks the harness itself: a cleared 1 x 1 image gives empty ink bounds, so an empty result
    // elsewhere means nothing was drawn.
    EXPECT_TRUE (gui::inkBounds (juce::Image (juce::Image::ARGB, 1, 1, true)).isEmpty());
    zero.setSize (1, 1);
    EXPECT_NO_THROW (gui::render (zero));
}


// Fixture parameterised by the algorithm index 0 to 3. The scoped embedded fonts stay installed
// for the whole test, so the background's lettering is drawn with them.
class BackgroundPainting : public ::testing::TestWithParam<std::size_t>
{
protected:
    juce::Image paintAlgorithm (int width, int height)
    {
        EditorBackground background (width, height);
        // The colour grid comes from the algorithm's section table and the gradient from its
        // "gradient" entry, so every probe can be matched against that same table.
        background.setColourGrid (algorithmlooks::sectionGrid (colours, GetParam()));
        background.setGradientColour (table()["gradient"]);
        return gui::render (background);
    }

    // Returns a reference into the fixture's colours, so the table lives as long as the test.
    ColourTable& table() { return colours.algorithmColours[GetParam()]; }

    gui::ScopedEmbeddedFonts fonts;
    SorColors colours;
};

TEST_P (BackgroundPainting, CellsBelowTheGradientShowTheTableColours)
{
    const auto image = paintAlgorithm (920, 439);
    EditorBackground geometry (920, 439);
    // Each probe names the table key whose colour should fill that cell. Rows 3 and 4 start at y
    // 219 and below, past the 175 px where the gradient ends, so their colours are untinted.
    const std::tuple<std::uint64_t, std::uint64_t, const char*> probes[] {
        { 4, 3, "tone" }, { 5, 4, "shape" }, { 6, 3, "damping" }, { 7, 4, "mod" }, { 8, 4, "ducking" },
        { 9, 4, "ducking" }, { 1, 4, "background" }, { 2, 3, "background" }, { 3, 4, "background" },
    };

    for (const auto& [column, row, key] : probes)
    {
        const auto centre = geometry.getHexBounds (column, row).getCentre();
        EXPECT_TRUE (gui::sameColour (gui::probe (image, centre.x, centre.y), table()[key]))
            << key << " at cell (" << column << ", " << row << ")";
    }

    gui::saveSnapshot (image, juce::String ("background-") + algorithmlooks::names[GetParam()]);
}

TEST_P (BackgroundPainting, GradientTintsTheTopAndFadesOutAtTwoFifthsOfTheHeight)
{
    const auto image = paintAlgorithm (920, 439);
    const auto background = table()["background"];
    const auto gradient = table()["gradient"];

    // Points inside plain background cells of rows 0, 1 and 2, clear of the hexagons' seams.
    for (const auto& [x, y] : { std::pair { 255, 2 }, std::pair { 306, 60 }, std::pair { 306, 120 } })
    {
        // Expected tint: the gradient's alpha scaled linearly from full at y 0 to nothing at y
        // 175, two fifths of 439. At y 120 that is 1 - 120 / 175 = 0.31 of the alpha, composited
        // over the background with a tolerance of 2.
        const float opacity = gradient.getFloatAlpha() * (1.0f - static_cast<float> (y) / 175.0f);
        EXPECT_TRUE (gui::sameColour (gui::probe (image, x, y), gui::composite (gradient, opacity, background), 2))
            << "y = " << y;
    }

    // y 180 lies past 175, so the plain background must show.
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 255, 180), background)) << "below the gradient";
}

TEST_P (BackgroundPainting, LetteringLogoAndThresholdLabelAreDrawnWhereTheyBelong)
{
    const auto image = paintAlgorithm (920, 439);
    EditorBackground geometry (920, 439);

    // The section letterings in translucent white ("categoryLettering"), on their cells.
    const auto cell = geometry.getHexBounds (7, 2);
    // The brightest pixel in the cell's bounding box should be the lettering: 70% white over the
    // damping colour, within 0.02.
    float brightest = 0.0f;
    for (int y = cell.getY(); y < cell.getBottom(); ++y)
        for (int x = cell.getX(); x < cell.getRight(); ++x)
            brightest = juce::jmax (brightest, gui::probe (image, x, y).getBrightness());
    const auto letteringOnCell = gui::composite (juce::Colours::white, 0.7f, table()["damping"]);
    EXPECT_NEAR (brightest, letteringOnCell.getBrightness(), 0.02f) << "\"Damping\" on its cell";

    // The title logo covers (490.6, 14.5, 414, 82.5); its word mark is white.
    const auto logo = image.getClippedImage ({ 491, 15, 413, 82 });
    int whitePixels = 0;
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            whitePixels += logo.getPixelAt (x, y).getARGB() == 0xffffffffu ? 1 : 0;
    EXPECT_GT (whitePixels, 1000);

    // The threshold label, 12.7 x 79 centred on (818, 263), darkens the ducking cell faintly.
    const auto ducking = table()["ducking"];
    int darkened = 0;
    // Walks column x 818 from y 224 to 301, the label's 79 px around y 263, counting pixels at
    // least 0.05 darker than the ducking colour. Point (800, 263) beside the label must stay
    // unchanged.
    for (int y = 224; y < 302; ++y)
        darkened += gui::probe (image, 818, y).getBrightness() < ducking.getBrightness() - 0.05f ? 1 : 0;
    EXPECT_GT (darkened, 10);
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 800, 263), ducking)) << "beside the label";
}

TEST_P (BackgroundPainting, KeepsItsLookAtTheResizeLimits)
{
    for (const auto& [width, height] : { std::pair { 694, 331 }, std::pair { 1500, 715 } })
    {
        const auto image = paintAlgorithm (width, height);
        EditorBackground geometry (width, height);
        // Cell (5, 4) must still carry the "shape" colour after the geometry rescales to each
        // limit.
        const auto centre = geometry.getHexBounds (5, 4).getCentre();
        EXPECT_TRUE (gui::sameColour (gui::probe (image, centre.x, centre.y), table()["shape"])) << width;
        gui::saveSnapshot (image, juce::String ("background-") + algorithmlooks::names[GetParam()] + "-" + juce::String (width));
    }
}

// Runs the fixture for the four algorithm indices, with testName supplying each instance's name.
INSTANTIATE_TEST_SUITE_P (EachAlgorithm, BackgroundPainting, ::testing::Values (0u, 1u, 2u, 3u), algorithmlooks::testName);

TEST (BackgroundPainting, CellsOutsideASmallerGridAreBlack)
{
    gui::ScopedEmbeddedFonts fonts;
    EditorBackground background (920, 439);
    // A colour grid smaller than the 10 x 6 background; the probes to its right and below it
    // expect black.
    background.setColourGrid (HexColorGrid (4, 3, 1, 0xff00d4a8));
    const auto image = gui::render (background);

    const auto inside = background.getHexBounds (2, 2).getCentre();
    const auto right = background.getHexBounds (6, 3).getCentre();
    const auto below = background.getHexBounds (2, 4).getCentre();
    EXPECT_TRUE (gui::sameColour (gui::probe (image, inside.x, inside.y), juce::Colour (0xff00d4a8)));
    EXPECT_TRUE (gui::sameColour (gui::probe (image, right.x, right.y), juce::Colours::black));
    EXPECT_TRUE (gui::sameColour (gui::probe (image, below.x, below.y), juce::Colours::black));
}

TEST (FillHexagon, CoversTheCellItIsGivenAndReachesAQuarterRadiusBeyond)
{
    juce::Image image (juce::Image::ARGB, 120, 140, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    const float halfWidth = 50.0f;
    // Circumradius from the half-width: 50 / cos(0.5235988) ≈ 57.7. The expected ink therefore
    // runs from 30 - 14.4 ≈ 15.6 to 30 + 101.0 ≈ 131.0, within a pixel.
    const float radius = halfWidth / std::cos (0.5235988f);
    fillHexagon (g, 10.0f, 30.0f, halfWidth);

    // Threshold 127 ignores the faint antialiased edge pixels, so the integer bounds land exactly
    // on x 10 and x 110.
    const auto ink = gui::inkBounds (image, 127);
    EXPECT_EQ (ink.getX(), 10);
    EXPECT_EQ (ink.getRight(), 110);
    EXPECT_NEAR (ink.getY(), 30.0f - radius / 4.0f, 1.0f);
    EXPECT_NEAR (ink.getBottom(), 30.0f + 7.0f * radius / 4.0f, 1.0f);
    // (12, 32) lies two pixels inside the box's corner, where the hexagon's slanted edges leave
    // the image transparent.
    EXPECT_EQ (gui::probe (image, 12, 32).getAlpha(), 0) << "the top-left corner of the box is outside the hexagon";
}
} // namespace
