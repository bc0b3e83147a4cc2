/*
 * Holds each algorithm's tuning constants in a vector sorted by name, and builds one such table
 * per catalogue entry from its figures. makeTable expands each figure group into _bottom, _top,
 * _default and _incr keys. AlgorithmTuning fills its array once in its constructor, indexed by
 * algorithm number. tableForAlgorithm later maps a float parameter value to a table through
 * findAlgorithm, and falls back to the empty noTable.
 */
#include "engine/algorithms/AlgorithmTuning.h"

#include <algorithm>

namespace
{
// This comparator for lower_bound compares a stored std::string with a string_view key, so
// searches build no std::string.
bool keyIsBefore (const std::pair<std::string, float>& entry, std::string_view key) noexcept
{
    return entry.first < key;
}
} // namespace

void TuningTable::set (std::string_view key, float value)
{
    // lower_bound finds the first entry not ordered before the key. Inserting there keeps entries
    // sorted, and an equal key is overwritten rather than duplicated.
    const auto position = std::lower_bound (entries.begin(), entries.end(), key, keyIsBefore);

    if (position != entries.end() && position->first == key)
        position->second = value;
    else
        entries.insert (position, { std::string (key), value });
}

std::vector<TuningTable::Entry>::const_iterator TuningTable::find (std::string_view key) const noexcept
{
    const auto position = std::lower_bound (entries.begin(), entries.end(), key, keyIsBefore);

    return position != entries.end() && position->first == key ? position : entries.end();
}

float TuningTable::operator[] (std::string_view key) const noexcept
{
    const auto position = find (key);
    // A missing key reads 0 and adds no entry, so lookups stay const and never allocate.
    return position != entries.end() ? position->second : 0.0f;
}

bool TuningTable::contains (std::string_view key) const noexcept
{
    return find (key) != entries.end();
}

namespace
{
void addGroup (TuningTable& table, const std::string& name, const TuningGroup& group, float increment)
{
    table.set (name + "_bottom", group.bottom);
    table.set (name + "_top", group.top);

    const auto& defaultValue = group.defaultValue;
    // A default marked as a fraction of top is scaled by the _top value stored just above: with
    // top 40 and value 0.5, the default is 20. _top must therefore be set before this line.
    table.set (name + "_default", defaultValue.isFractionOfTop ? table[name + "_top"] * defaultValue.value
                                                               : defaultValue.value);
    table.set (name + "_incr", increment);
}

TuningTable makeTable (const TuningFigures& figures)
{
    TuningTable table;
    table.set ("decayTime_bottom", figures.decayTimeBottom);
    table.set ("decayTime_top", figures.decayTimeTop);
    table.set ("decayTime_default", figures.decayTimeDefault);
    addGroup (table, "decay_er", figures.decayEr, 0.001f);
    addGroup (table, "idbv_er", figures.idbvEr, 1.0f);
    addGroup (table, "idbv_tl", figures.idbvTl, 1.0f);
    addGroup (table, "ddrs_er", figures.ddrsEr, 1.0f);
    addGroup (table, "ddrs_tl", figures.ddrsTl, 1.0f);
    table.set ("size_bottom", figures.sizeBottom);
    table.set ("size_top", figures.sizeTop);
    table.set ("tilt_default", figures.tiltDefault);
    table.set ("dampingIntensity_default", figures.dampingIntensityDefault);
    table.set ("modulationIntensity_default", figures.modulationIntensityDefault);
    table.set ("maximumModulationIntensity", figures.maximumModulationIntensity);

    if (figures.character)
        table.set ("character", *figures.character);

    return table;
}

// What a number of no algorithm selects. Built before main, so that no lookup on the audio
// thread waits for a guarded first construction.
const TuningTable noTable;
} // namespace

AlgorithmTuning::AlgorithmTuning()
{
    for (const auto& algorithm : algorithmCatalogue)
        tables[(size_t) numberOf (algorithm.id)] = makeTable (algorithm.tuning);
}

const TuningTable& AlgorithmTuning::tableForAlgorithm (float algorithmNumber) const noexcept
{
    const auto* algorithm = findAlgorithm (algorithmNumber);
    return algorithm != nullptr ? table (algorithm->id) : noTable;
}
