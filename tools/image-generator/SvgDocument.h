#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes a filled path as a one-element SVG document whose view box is measured in millimetres.
// The plug-in reads icons back as one outline filled with the non-zero rule, so a hole in a
// shape must run against the shape's own direction; the fill-rule attribute would be lost.
juce::String createSvgDocument (const juce::Path& shape, float viewBoxWidthMm, float viewBoxHeightMm);

// The path scaled, keeping its proportions, and centred into a box at the origin.
juce::Path fittedInto (const juce::Path& shape, float width, float height);

// The path stretched onto a box at the origin, for shapes without proportions of their own.
juce::Path stretchedOnto (const juce::Path& shape, float width, float height);
