/*
 * Builds the editor's colour tables. Each algorithm has a fixed palette of eight ARGB values,
 * which toTable turns into a table keyed by name. One general table holds the colours every
 * algorithm shares. The constructor fills the per-algorithm array in the order hall, room, plate,
 * air, so index 0 to 3 match the algorithm numbers that the knob looks (0 for hall up to 3 for
 * air) pass in.
 */
#include "SorColors.h"

namespace
{
// The colours of one algorithm, as ARGB.
struct AlgorithmPalette
{
    // Each value is 0xAARRGGBB, with the alpha in the top byte.
    juce::uint32 background, tone, shape, damping, mod, ducking, knobs, gradient;

    ColourTable toTable() const
    {
        // Every palette yields the same eight keys, so a lookup written for one algorithm finds
        // its colour in any of the four tables.
        return { { "background", juce::Colour (background) }, { "tone", juce::Colour (tone) },
                 { "shape", juce::Colour (shape) },           { "damping", juce::Colour (damping) },
                 { "mod", juce::Colour (mod) },               { "ducking", juce::Colour (ducking) },
                 { "knobs", juce::Colour (knobs) },           { "gradient", juce::Colour (gradient) } };
    }
};

// Air is the one light scheme, so its gradient darkens the top instead of lightening it.
//                              background  tone        shape       damping     mod         ducking     knobs       gradient
constexpr AlgorithmPalette hall  { 0xff0f0f0f, 0xff260b2b, 0xff490455, 0xff6a007e, 0xff8c00aa, 0xffad00d1, 0xff5a5a5a, 0x2effffff };
constexpr AlgorithmPalette room  { 0xff0f0f0f, 0xff05251e, 0xff003d2e, 0xff00664a, 0xff00986d, 0xff00d4a8, 0xff5a5a5a, 0x2effffff };
constexpr AlgorithmPalette plate { 0xff0f0f0f, 0xff595975, 0xff69698a, 0xff8d8da9, 0xffa7a7ba, 0xffbabac0, 0xffa99c7e, 0x2effffff };
constexpr AlgorithmPalette air   { 0xff2a77a1, 0xff528db1, 0xff74a4c1, 0xff91b5cc, 0xffa5c3d6, 0xffb8cfde, 0xff202a35, 0x85000000 };

// Callers look these keys up by their exact spelling; a key renamed here but not at its lookups
// draws transparent black there, since the table adds a missing key.
ColourTable generalTable()
{
    return { { "categoryLettering", juce::Colour (0xb2ffffff) },
             { "letteringAlgoSelDormant", juce::Colour (0xb2000000) },
             { "backgroundAlgoSelDormant", juce::Colour (0x4cffffff) },
             { "white", juce::Colour (0xffffffff) },
             { "disabledButton", juce::Colour (0x7c5c5c5c) },
             { "idleButton", juce::Colour (0xff5c5c5c) },
             { "mouseHoverButton", juce::Colour (0xff8f8f8f) },
             { "selectedButton", juce::Colour (0xffffffff) },
             { "duckingMeterBackground", juce::Colour (0x4cffffff) },
             { "duckingBarColor", juce::Colour (0x99ffffff) },
             { "sliderCarColor", juce::Colour (0xff000000) },
             { "backgroundOverlay", juce::Colour (0x80000000) },
             { "textBoxColor", juce::Colour (0xff2b2b2b) },
             { "orange", juce::Colour (0x370b1637) },
             { "cinnaber", juce::Colour (0x7fe64a1b) },
             { "ice", juce::Colour (0x7fc5ebe8) },
             { "turquoise", juce::Colour (0x7f0bf5e1) },
             { "dover", juce::Colour (0x7ffdf8ab) },
             { "scooter", juce::Colour (0x7f37bacb) },
             { "pink", juce::Colour (0xcd6e16dc) },
             { "niceblue", juce::Colour (0xcd294052) } };
}
} // namespace

// The array's order decides which table each algorithm number reaches.
SorColors::SorColors()
    : algorithmColours { hall.toTable(), room.toTable(), plate.toTable(), air.toTable() },
      generalColours (generalTable())
{
}
