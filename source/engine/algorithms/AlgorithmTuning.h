#pragma once

#include "engine/algorithms/AlgorithmCatalogue.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Named tuning constants of one algorithm. Lookups take no lock and allocate nothing, so they
// may run on the audio thread; a key the table lacks reads 0 and is not added.
class TuningTable
{
public:
    // Stores the value under the key, replacing an earlier value of the same key.
    void set (std::string_view key, float value);

    float operator[] (std::string_view key) const noexcept;
    bool contains (std::string_view key) const noexcept;
    size_t size() const noexcept { return entries.size(); }
    bool empty() const noexcept { return entries.empty(); }

private:
    using Entry = std::pair<std::string, float>;

    std::vector<Entry>::const_iterator find (std::string_view key) const noexcept;

    // Sorted by key, for a binary search without building a std::string.
    std::vector<Entry> entries;
};

// The tuning tables of the algorithms, made from their figures in the catalogue. Nothing changes
// them after construction.
class AlgorithmTuning
{
public:
    AlgorithmTuning();

    const TuningTable& table (AlgorithmId algorithm) const noexcept { return tables[(size_t) numberOf (algorithm)]; }

    // The table of the algorithm whose number the value equals (see findAlgorithm); an empty
    // table for a value of no algorithm.
    const TuningTable& tableForAlgorithm (float algorithmNumber) const noexcept;

private:
    std::array<TuningTable, algorithmCount> tables;
};
