#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

// The colour of every cell of the hexagon grid, as ARGB, indexed cells[row][column], with the
// algorithm the colours were chosen for.
struct HexColorGrid
{
    HexColorGrid (std::size_t columnCount, std::size_t rowCount, std::size_t algorithm, juce::uint32 fill)
        : cells (rowCount, std::vector<juce::uint32> (columnCount, fill)),
          columns (columnCount),
          rows (rowCount),
          algorithmIndex (algorithm)
    {
    }

    std::vector<std::vector<juce::uint32>> cells;
    std::size_t columns;
    std::size_t rows;
    std::size_t algorithmIndex;
};
