/*
 * Paints the editor's honeycomb background and computes the cell rectangles for the components
 * placed on it. resized turns the fractional size and offsets into pixel metrics that paint and
 * both bounds getters read, so cell bounds mean nothing before the first resize. Painting goes
 * cells, top gradient, section letterings, title logo and, with ducking, the threshold label, each
 * layer over the last. Cell colours come from a HexColorGrid set from outside; any cell it does
 * not cover is drawn black.
 */
#include "HexBackground.h"

#include "BinaryData.h"
#include "EditorLayout.h"

#include <cmath>

namespace
{
// cos 30 degrees in single precision: the ratio of a hexagon's half-width to its corner radius.
const float cos30 = std::cos (0.5235988f);

constexpr float thresholdLabelAspect = 0.16113745f; // width over height of the threshold label image

// A lettering is drawn centred in the cell at (column, row) only when inEdition is true, so an
// edition drops a section through a compile-time flag.
struct SectionLettering
{
    const char* text;
    std::uint64_t column, row;
    bool inEdition;
};

constexpr SectionLettering sectionLetterings[] { { "Tone", 5, 2, true },
                                                 { "Shape", 6, 2, true },
                                                 { "Damping", 7, 2, true },
                                                 { "Mod", 8, 2, EditionConfig::hasModulationControls },
                                                 { "Ducking", 9, 2, EditionConfig::hasDucking } };

float toFloat (std::uint64_t n) { return static_cast<float> (n); }

juce::Image embeddedImage (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    // A missing resource gives an invalid image, which paintTitleLogo checks before drawing.
    // ImageCache keeps decoded images, so repeated lookups reuse them.
    return data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}
} // namespace

juce::Path hexagonPath (float x, float y, float halfWidth)
{
    // The corner radius R is the half-width over cos 30, so a half-width of 51.1 gives R ≈ 59.0.
    // The top point sits at y - R/4 and the bottom at y + 7R/4, so the shape is 2R tall. The cell
    // rectangle only spans y to y + 1.5R, leaving R/4 above and below to interlock with
    // neighbouring rows.
    const float radius = halfWidth / cos30;
    juce::Path hexagon;
    hexagon.startNewSubPath (x, y + radius / 4.0f);
    hexagon.lineTo (x + halfWidth, y - radius / 4.0f);
    hexagon.lineTo (x + 2.0f * halfWidth, y + radius / 4.0f);
    hexagon.lineTo (x + 2.0f * halfWidth, y + 5.0f * radius / 4.0f);
    hexagon.lineTo (x + halfWidth, y + 7.0f * radius / 4.0f);
    hexagon.lineTo (x, y + 5.0f * radius / 4.0f);
    hexagon.closeSubPath();
    return hexagon;
}

void fillHexagon (juce::Graphics& g, float x, float y, float halfWidth)
{
    g.fillPath (hexagonPath (x, y, halfWidth));
}

HexBackground::HexBackground (std::uint64_t columnCount, std::uint64_t rowCount, float size, float xShift, float yShift)
    : columns (columnCount),
      rows (rowCount),
      hexagonSize (size),
      xOffset (xShift),
      yOffset (yShift),
      colourGrid (static_cast<std::size_t> (columnCount), static_cast<std::size_t> (rowCount), 0, 0xff000000),
      titleLogo (embeddedImage (editorLayout.titleLogo)),
      thresholdLabel (EditionConfig::hasDucking ? juce::ImageCache::getFromMemory (BinaryData::Threshold_png, BinaryData::Threshold_pngSize)
                                                : juce::Image())
{
}

void HexBackground::resized()
{
    const float width = static_cast<float> (getWidth());
    // Take the full layout at 920 x 439. halfWidth is 920 / 9 / 2 ≈ 51.1, cornerRadius ≈ 59.0,
    // columnStep ≈ 102.2 and rowStep ≈ 88.5. xOffsetPixels is -102.2, a whole column step, so even
    // rows' column 0 lies just left of the window. yOffsetPixels is about -46.5.
    halfWidth = width * hexagonSize * 0.5f;
    xOffsetPixels = width * xOffset;
    yOffsetPixels = static_cast<float> (getHeight()) * yOffset;
    cornerRadius = halfWidth / cos30;
    columnStep = 2.0f * halfWidth;
    rowStep = 1.5f * cornerRadius;
}

float HexBackground::cellLeft (std::uint64_t column, std::uint64_t row) const
{
    // Odd rows shift by half a hexagon so each cell sits in the notch between two above it. With
    // the numbers above, row 3, column 2 starts at 2 × 102.2 - 102.2 + 51.1 = 153.3.
    const float shift = (row % 2 == 1) ? xOffsetPixels + halfWidth : xOffsetPixels;
    return toFloat (column) * columnStep + shift;
}

float HexBackground::rowTop (std::uint64_t row) const
{
    return yOffsetPixels + toFloat (row) * rowStep;
}

juce::Rectangle<int> HexBackground::getHexBounds (std::uint64_t column, std::uint64_t row) const
{
    // The rectangle is one hexagon wide and one row step high, so consecutive rows' rectangles
    // tile without overlap while the hexagon pokes R/4 beyond each.
    return { juce::roundToInt (cellLeft (column, row)), juce::roundToInt (rowTop (row)),
             juce::roundToInt (2.0f * halfWidth), juce::roundToInt (1.5f * cornerRadius) };
}

juce::Rectangle<int> HexBackground::getSelectorCellBounds (std::uint64_t column) const
{
    // Unlike getHexBounds, this spans the whole 2R height, from R/4 above the row top. The x term
    // always adds the odd-row half-width shift, which agrees with cellLeft because selectorRow, 5,
    // is odd.
    return { juce::roundToInt (xOffsetPixels + halfWidth + toFloat (column) * columnStep),
             juce::roundToInt (yOffsetPixels + toFloat (selectorRow) * rowStep - 0.25f * cornerRadius),
             juce::roundToInt (2.0f * halfWidth), juce::roundToInt (2.0f * cornerRadius) };
}

void HexBackground::setColourGrid (HexColorGrid grid)
{
    // This only stores the grid; HexGridColorManager asks for the repaint after each call.
    colourGrid = std::move (grid);
}

void HexBackground::setGradientColour (juce::Colour colour)
{
    // The colour is used on the next paint; no repaint is asked for here.
    gradientColour = colour;
}

void HexBackground::paint (juce::Graphics& g)
{
    paintCells (g);
    paintGradient (g);
    paintSectionLetterings (g);
    paintTitleLogo (g);

    if constexpr (EditionConfig::hasDucking)
        paintThresholdLabel (g);
}

void HexBackground::paintCells (juce::Graphics& g) const
{
    for (std::uint64_t row = 0; row < rows; ++row)
    {
        for (std::uint64_t column = 0; column < columns; ++column)
        {
            // A grid smaller than the background leaves the cells it does not cover black.
            const bool inGrid = row < colourGrid.rows && column < colourGrid.columns && row < colourGrid.cells.size()
                                && column < colourGrid.cells[row].size();
            g.setColour (juce::Colour (inGrid ? colourGrid.cells[row][column] : 0xff000000));
            fillHexagon (g, cellLeft (column, row), rowTop (row), halfWidth);
        }
    }
}

void HexBackground::paintGradient (juce::Graphics& g) const
{
    // Integer division halves the width before converting, so an odd width puts the centre half a
    // pixel left. With both x values equal, the gradient is vertical. It runs from the colour at
    // the top to transparent black at two fifths of the height, e.g. 878 / 5 = 175 at 439 px.
    const float centreX = static_cast<float> (getWidth() / 2);
    const float bottom = static_cast<float> ((2 * getHeight()) / 5);
    g.setGradientFill (juce::ColourGradient (gradientColour, centreX, 0.0f, juce::Colour(), centreX, bottom, false));
    g.fillRect (getLocalBounds());
}

void HexBackground::paintSectionLetterings (juce::Graphics& g)
{
    // The font height scales with the window: the full layout's 0.05 at 439 px gives 21.95. While
    // CustomFontLookAndFeel is the default, this bold font resolves to its bold embedded face.
    g.setFont (juce::Font (editorLayout.letteringHeight * static_cast<float> (getHeight()), juce::Font::bold));
    g.setColour (generalColours["categoryLettering"]);

    for (const auto& lettering : sectionLetterings)
        if (lettering.inEdition)
            g.drawText (lettering.text, getHexBounds (lettering.column, lettering.row), juce::Justification::centred, true);
}

void HexBackground::paintTitleLogo (juce::Graphics& g) const
{
    // drawImage takes its opacity from the current colour, so opaque white draws the logo at full
    // strength.
    g.setColour (juce::Colours::white);

    if (! titleLogo.isValid())
        return;

    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    // The logo is placed from the top right. Its width is a fraction of the window width and its
    // height follows the image's own aspect. Both margins are fractions of the height: at 920 x
    // 439 the logo is 414 wide, 15.4 from the right and 14.5 from the top.
    const float logoWidth = editorLayout.titleLogoWidth * width;
    const float aspect = static_cast<float> (titleLogo.getHeight()) / static_cast<float> (titleLogo.getWidth());
    g.drawImage (titleLogo, { width - logoWidth - 0.035f * height, 0.033f * height, logoWidth, logoWidth * aspect },
                 juce::RectanglePlacement::stretchToFit);
}

void HexBackground::paintThresholdLabel (juce::Graphics& g) const
{
    if (! thresholdLabel.isValid())
        return;

    g.setColour (juce::Colours::white);

    // The label is centred on cell (8, 3), one of the ducking section's cells, with the centre
    // rounded down to whole pixels by integer halving.
    const auto cell = getHexBounds (8, 3);
    const juce::Point<float> centre (static_cast<float> (cell.getX() + cell.getWidth() / 2),
                                     static_cast<float> (cell.getY() + cell.getHeight() / 2));
    // At 439 px the label is 79.0 high and, by the image aspect, about 12.7 wide.
    const float labelHeight = 0.18f * static_cast<float> (getHeight());
    g.drawImage (thresholdLabel, juce::Rectangle<float> (labelHeight * thresholdLabelAspect, labelHeight).withCentre (centre),
                 juce::RectanglePlacement::stretchToFit);
}
