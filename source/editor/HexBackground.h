#pragma once

#include "HexColorGrid.h"
#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// One pointy-top hexagon whose bounding box starts at (x, y - R/4), R being the corner radius for
// the half-width: given a cell's top-left from HexBackground, it covers that cell.
juce::Path hexagonPath (float x, float y, float halfWidth);

// Fills hexagonPath (x, y, halfWidth).
void fillHexagon (juce::Graphics&, float x, float y, float halfWidth);

// The honeycomb behind the whole editor: one colour per cell, a gradient over the top, the
// section letterings, the title logo and, with ducking, the threshold label; the letterings and
// the logo as the edition's editor layout gives them. It also owns the grid geometry, so every
// component that sits on a cell takes its rectangle from here.
class HexBackground : public juce::Component, public SorColors
{
public:
    // Hexagon size and x offset are fractions of the width, y offset a fraction of the height.
    HexBackground (std::uint64_t columns, std::uint64_t rows, float hexagonSize, float xOffset, float yOffset);

    void paint (juce::Graphics&) override;
    void resized() override;

    // A cell's rectangle: as wide as the hexagon and one row step high, centred on it.
    juce::Rectangle<int> getHexBounds (std::uint64_t column, std::uint64_t row) const;
    // The bounding box of the whole hexagon of a column in the selector's row.
    juce::Rectangle<int> getSelectorCellBounds (std::uint64_t column) const;

    void setColourGrid (HexColorGrid grid);
    void setGradientColour (juce::Colour colour);

private:
    static constexpr std::uint64_t selectorRow = 5;

    // Left edge of a cell's rectangle: odd rows are shifted right by half a hexagon.
    float cellLeft (std::uint64_t column, std::uint64_t row) const;
    float rowTop (std::uint64_t row) const;

    void paintCells (juce::Graphics&) const;
    void paintGradient (juce::Graphics&) const;
    void paintSectionLetterings (juce::Graphics&);
    void paintTitleLogo (juce::Graphics&) const;
    void paintThresholdLabel (juce::Graphics&) const;

    std::uint64_t columns;
    std::uint64_t rows;
    float hexagonSize;
    float xOffset;
    float yOffset;
    float halfWidth = 0.0f;
    float cornerRadius = 0.0f;
    float rowStep = 0.0f;
    float columnStep = 0.0f;
    float xOffsetPixels = 0.0f;
    float yOffsetPixels = 0.0f;
    HexColorGrid colourGrid;
    juce::Image titleLogo;
    juce::Image thresholdLabel;
    juce::Colour gradientColour;
};
