#pragma once

#include "ArtworkFonts.h"

// The vector icons of the editor, each built in its own view box (millimetres).
struct IconShape
{
    const char* fileName;
    float viewBoxWidth, viewBoxHeight;
    juce::Path shape;
};

std::vector<IconShape> createIconShapes (const ArtworkFonts& fonts);
