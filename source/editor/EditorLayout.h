#pragma once

#include "editions/EditionConfig.h"

#include <juce_graphics/juce_graphics.h>

// A square at fixed fractions of the window: x of its width, y and side of its height.
struct SquarePlace
{
    float x, y, side;
};

// The numbers that size the editor window, its hexagon grid, its big knobs and the artwork on it.
// Each edition has its own set; the editor of a build takes its edition's, editorLayout.
struct EditorLayout
{
    int defaultWidth;
    int defaultHeight;
    int minimumWidth;
    int maximumWidth;
    float hexagonSize; // a hexagon's width as a fraction of the window's width
    float hexXOffset;  // the grid's horizontal shift as a fraction of the window's width
    float hexYOffset;  // the grid's vertical shift as a fraction of the window's height

    SquarePlace mixKnob, preDelayKnob, decayKnob;

    float letteringHeight;        // the section letterings' font height, a fraction of the window's height
    const char* titleLogo;        // the embedded image of the product's name, top right
    float titleLogoWidth;         // its width, a fraction of the window's width
    const char* infoButtonIcon;   // the embedded SVG of the maker's logo on the info button
    juce::Rectangle<int> (*infoButtonBounds) (int width, int height);

    constexpr double aspectRatio() const { return static_cast<double> (defaultWidth) / defaultHeight; }

    // The height that keeps the aspect ratio at a width limit, truncated toward zero.
    constexpr int heightForWidth (int width) const { return static_cast<int> (width / aspectRatio()); }
};

// The full edition's info button is a wide strip along the bottom edge, reaching past the right
// edge; the word mark it draws is narrower and stays whole.
inline juce::Rectangle<int> wordMarkButtonBounds (int w, int h)
{
    const int margin = static_cast<int> (0.005f * static_cast<float> (w));
    const int width = 24 * w / 100;
    const int height = 5 * h / 120;
    return { w - width + margin, h - margin - height, width, height };
}

// The compact edition's info button is a tall narrow strip at the right edge, in the aspect of the
// vertical logo (18 : 137), a margin from the right edge and one and a half from the bottom.
inline juce::Rectangle<int> verticalLogoButtonBounds (int w, int h)
{
    const int margin = static_cast<int> (0.021f * static_cast<float> (w));
    const int width = 303 * w / 10000;
    const int height = static_cast<int> (static_cast<float> (width) * 137.0f / 18.0f);
    return { w - margin - width, h - (margin * 15) / 10 - height, width, height };
}

inline constexpr EditorLayout fullEditorLayout {
    920, 439, 694, 1500,
    1.0f / 9.0f, -1.0f / 9.0f, -0.106f,
    { 0.0f, 0.17f, 0.34f }, { 0.193f, 0.165f, 0.25f }, { 0.07f, 0.42f, 0.56f },
    0.05f, "Sorvane_png", 0.45f, "velmLogo_svg", wordMarkButtonBounds
};

// Fewer, larger hexagons on a smaller window: at the default sizes about as wide in pixels as the
// full edition's.
inline constexpr EditorLayout compactEditorLayout {
    720, 400, 694, 1500,
    1.0f / 7.0f, -(1.0f / 7.0f) * 1.1f, -0.178f,
    { 0.01f, 0.062f, 0.38f }, { 0.242f, 0.079f, 0.28f }, { 0.09f, 0.41f, 0.58f },
    0.065f, "brisoletLogo_png", 0.558f, "velmLogoVertical_svg", verticalLogoButtonBounds
};

inline constexpr const EditorLayout& editorLayout = EditionConfig::isCompact ? compactEditorLayout : fullEditorLayout;
