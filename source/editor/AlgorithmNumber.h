#pragma once

#include "engine/algorithms/AlgorithmCatalogue.h"

#include <cstddef>

namespace juce
{
class AudioProcessorValueTreeState;
}

// Algorithm numbers in the order of the "algorithm" choice (see the engine's catalogue). Every
// table indexed by algorithm (colour tables, colour grids, look-and-feels) goes through these
// checks, so a number from outside the choice can never index past a table.
namespace AlgorithmNumber
{
constexpr std::size_t count = algorithmCount;

constexpr bool isValid (long long number) noexcept { return number >= 0 && number < static_cast<long long> (count); }

// The nearest valid number, for readers that must always get a table.
constexpr std::size_t clamped (long long number) noexcept
{
    return number < 0 ? 0 : (isValid (number) ? static_cast<std::size_t> (number) : count - 1);
}

// True for a valid number; otherwise prints "Value is out of range." as one line on standard
// output, for the callers that refuse such a number and change nothing.
bool isValidOrReport (long long number);

// The plug-in's algorithm: the "algorithm" parameter's value, truncated, or in an edition without
// an algorithm choice its only algorithm.
long long stored (juce::AudioProcessorValueTreeState&);
} // namespace AlgorithmNumber
