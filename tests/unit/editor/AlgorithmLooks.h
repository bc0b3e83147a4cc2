#pragma once

#include "editor/HexColorGrid.h"
#include "editor/SorColors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// What the editor's tests share about the four algorithms' looks.
namespace algorithmlooks
{
inline const char* const names[] { "hall", "room", "plate", "air" };

// A name for parameterised tests over the algorithm numbers.
inline std::string testName (const ::testing::TestParamInfo<std::size_t>& test) { return names[test.param]; }

// The grid as the editor colours it for one algorithm: the background colour everywhere, then
// the cells of the five knob sections in their section colour.
inline HexColorGrid sectionGrid (SorColors& colours, std::size_t algorithm)
{
    const std::pair<const char*, std::vector<std::pair<std::size_t, std::size_t>>> sections[] {
        { "tone", { { 4, 2 }, { 5, 2 }, { 4, 3 }, { 4, 4 } } },
        { "shape", { { 6, 2 }, { 5, 3 }, { 5, 4 } } },
        { "damping", { { 7, 2 }, { 6, 3 }, { 6, 4 } } },
        { "mod", { { 8, 2 }, { 7, 3 }, { 7, 4 } } },
        { "ducking", { { 9, 2 }, { 8, 3 }, { 8, 4 }, { 9, 3 }, { 9, 4 } } },
    };

    auto& table = colours.algorithmColours[algorithm];
    HexColorGrid grid (10, 6, algorithm, table["background"].getARGB());

    for (const auto& [key, cells] : sections)
        for (const auto& [column, row] : cells)
            grid.cells[row][column] = table[key].getARGB();

    return grid;
}
} // namespace algorithmlooks
