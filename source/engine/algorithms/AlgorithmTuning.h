#pragma once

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

// The tuning tables of the four algorithms. Nothing changes them after construction.
class AlgorithmTuning
{
public:
    AlgorithmTuning();

    // The table of an algorithm number (0 Hall, 1 Room, 2 Plate, 3 Air); an empty table for
    // any other number.
    const TuningTable& tableForAlgorithm (float algorithmNumber) const noexcept;

    // Stored in this order, which is not the algorithm-number order; Air's table is the
    // Ambience table.
    const TuningTable hallTable;
    const TuningTable roomTable;
    const TuningTable ambienceTable;
    const TuningTable plateTable;
};
