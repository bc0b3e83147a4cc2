#pragma once

#include "AlgorithmNumber.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>
#include <unordered_map>

// A colour table addressed by key. Looking up a key the table lacks adds it as transparent
// black and yields that, so a misspelt key draws nothing instead of failing.
using ColourTable = std::unordered_map<std::string, juce::Colour>;

// The editor's colour scheme: one table per algorithm and one general table. Each instance
// builds and owns its own tables; instances share nothing.
class SorColors
{
public:
    SorColors();

    // The table of an algorithm number; a number outside the four algorithms is clamped.
    ColourTable& algorithmTable (long long algorithm) { return algorithmColours[AlgorithmNumber::clamped (algorithm)]; }

    std::array<ColourTable, AlgorithmNumber::count> algorithmColours;
    ColourTable generalColours;
};
