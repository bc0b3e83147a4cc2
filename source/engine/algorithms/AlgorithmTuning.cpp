#include "engine/algorithms/AlgorithmTuning.h"

#include "engine/parameters/FloatEquality.h"

#include <algorithm>
#include <optional>

namespace
{
bool keyIsBefore (const std::pair<std::string, float>& entry, std::string_view key) noexcept
{
    return entry.first < key;
}
} // namespace

void TuningTable::set (std::string_view key, float value)
{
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
    return position != entries.end() ? position->second : 0.0f;
}

bool TuningTable::contains (std::string_view key) const noexcept
{
    return find (key) != entries.end();
}

namespace
{
// A group's default is either a fraction of the group's top or a constant of its own.
struct GroupDefault
{
    float value;
    bool isFractionOfTop;
};

GroupDefault fractionOfTop (float fraction) { return { fraction, true }; }
GroupDefault constant (float value) { return { value, false }; }

// Bottom, top and default of one early-reflection or tail setting.
struct Group
{
    float bottom;
    float top;
    GroupDefault defaultValue;
};

struct AlgorithmFigures
{
    float decayTimeBottom, decayTimeTop, decayTimeDefault; // seconds
    Group decayEr, idbvEr, idbvTl, ddrsEr, ddrsTl;
    float sizeBottom, sizeTop; // metres
    float tiltDefault, dampingIntensityDefault, modulationIntensityDefault, maximumModulationIntensity;
    std::optional<float> character;
};

void addGroup (TuningTable& table, const std::string& name, const Group& group, float increment)
{
    table.set (name + "_bottom", group.bottom);
    table.set (name + "_top", group.top);

    const auto& defaultValue = group.defaultValue;
    table.set (name + "_default", defaultValue.isFractionOfTop ? table[name + "_top"] * defaultValue.value
                                                               : defaultValue.value);
    table.set (name + "_incr", increment);
}

TuningTable makeTable (const AlgorithmFigures& figures)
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

// In each block: decay time bottom, top and default; decay_er; idbv_er; idbv_tl; ddrs_er;
// ddrs_tl; size bottom and top; tilt, damping intensity and modulation intensity defaults and
// the maximum modulation intensity; character.
const AlgorithmFigures hallFigures {
    1.2f, 40.0f, 3.0f,
    { 0.36f, 0.75f, fractionOfTop (0.5f) },
    { 8.0f, 24.0f, fractionOfTop (0.3f) },
    { 29.0f, 146.0f, fractionOfTop (0.15f) },
    { 8.0f, 18.0f, fractionOfTop (0.3f) },
    { 37.0f, 101.0f, fractionOfTop (0.25f) },
    10.0f, 50.0f,
    0.45f, 0.6f, 0.1f, 0.03f,
    std::nullopt
};

const AlgorithmFigures roomFigures {
    0.5f, 2.5f, 1.0f,
    { 0.2f, 0.6f, fractionOfTop (0.4f) },
    { 4.0f, 18.0f, fractionOfTop (0.3f) },
    { 6.0f, 58.0f, fractionOfTop (0.15f) },
    { 8.0f, 22.0f, fractionOfTop (0.3f) },
    { 30.0f, 80.0f, fractionOfTop (0.25f) },
    2.0f, 20.0f,
    0.56f, 0.6f, 0.1f, 0.03f,
    std::nullopt
};

const AlgorithmFigures ambienceFigures {
    0.2f, 1.5f, 0.3f,
    { 0.14f, 0.64f, fractionOfTop (0.4f) },
    { 3.0f, 11.0f, fractionOfTop (0.3f) },
    { 9.0f, 23.0f, fractionOfTop (0.15f) },
    { 8.0f, 23.0f, fractionOfTop (0.3f) },
    { 10.0f, 45.0f, fractionOfTop (0.25f) },
    3.0f, 8.0f,
    0.5f, 0.6f, 0.33f, 0.1f,
    std::nullopt
};

const AlgorithmFigures plateFigures {
    0.8f, 40.0f, 2.5f,
    { 0.1f, 0.8f, fractionOfTop (0.4f) },
    { 14.0f, 27.0f, constant (0.3f) },
    { 50.0f, 65.0f, constant (8.0f) },
    { 14.0f, 27.0f, fractionOfTop (0.3f) },
    { 40.0f, 80.0f, constant (23.476f) },
    1.0f, 3.0f,
    0.6f, 0.7f, 0.1f, 0.015f,
    0.35f
};

// What a number of no algorithm selects. Built before main, so that no lookup on the audio
// thread waits for a guarded first construction.
const TuningTable noTable;
} // namespace

AlgorithmTuning::AlgorithmTuning()
    : hallTable (makeTable (hallFigures)),
      roomTable (makeTable (roomFigures)),
      ambienceTable (makeTable (ambienceFigures)),
      plateTable (makeTable (plateFigures))
{
}

const TuningTable& AlgorithmTuning::tableForAlgorithm (float algorithmNumber) const noexcept
{
    if (valuesAreEqual (algorithmNumber, 0.0f))
        return hallTable;

    if (valuesAreEqual (algorithmNumber, 1.0f))
        return roomTable;

    if (valuesAreEqual (algorithmNumber, 2.0f))
        return plateTable;

    if (valuesAreEqual (algorithmNumber, 3.0f))
        return ambienceTable;

    return noTable;
}
