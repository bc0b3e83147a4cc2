#pragma once

// The numbers that size the editor window and its hexagon grid. An edition with another window
// (another default size, another hexagon size) is another set of these numbers.
struct EditorLayout
{
    int defaultWidth;
    int defaultHeight;
    int minimumWidth;
    int maximumWidth;
    float hexagonSize; // a hexagon's width as a fraction of the window's width
    float hexXOffset;  // the grid's horizontal shift as a fraction of the window's width
    float hexYOffset;  // the grid's vertical shift as a fraction of the window's height

    constexpr double aspectRatio() const { return static_cast<double> (defaultWidth) / defaultHeight; }

    // The height that keeps the aspect ratio at a width limit, truncated toward zero.
    constexpr int heightForWidth (int width) const { return static_cast<int> (width / aspectRatio()); }
};

inline constexpr EditorLayout fullEditorLayout { 920, 439, 694, 1500, 1.0f / 9.0f, -1.0f / 9.0f, -0.106f };
