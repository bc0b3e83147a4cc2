#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A cell of the hexagon grid: column 0..9 from the left, row 0..5 from the top. Odd rows sit half
// a cell further right.
struct HexCell
{
    int column;
    int row;

    friend bool operator== (HexCell a, HexCell b) { return a.column == b.column && a.row == b.row; }
    friend bool operator!= (HexCell a, HexCell b) { return ! (a == b); }
    friend bool operator< (HexCell a, HexCell b) { return a.column != b.column ? a.column < b.column : a.row < b.row; }
};

struct HexCellHash
{
    std::size_t operator() (HexCell cell) const noexcept
    {
        const auto key = (static_cast<std::uint64_t> (static_cast<std::uint32_t> (cell.row)) << 32)
                         | static_cast<std::uint32_t> (cell.column);
        return std::hash<std::uint64_t> {}(key);
    }
};
