#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Turns an embedded SVG icon into one outline in the icon's own coordinates. Text that is
// missing, does not parse or is not an SVG document gives an empty path, never null.
std::unique_ptr<juce::Path> createPathFromSvg (const char* svgText);

// Fills an icon fitted into an area: keeping its proportions and centred, or stretched onto the
// area. An icon or an area without extent draws nothing, so no scale is ever divided by zero.
void fillIconCentred (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area);
void fillIconStretched (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area);
