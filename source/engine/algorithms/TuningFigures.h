#pragma once

#include <optional>

// The figures that an algorithm's tuning table is made of (see AlgorithmTuning).

// A group's default is either a fraction of the group's top or a constant of its own.
struct GroupDefault
{
    static constexpr GroupDefault fractionOfTop (float fraction) { return { fraction, true }; }
    static constexpr GroupDefault constant (float value) { return { value, false }; }

    float value;
    bool isFractionOfTop;
};

// Bottom, top and default of one early-reflection or tail setting.
struct TuningGroup
{
    float bottom;
    float top;
    GroupDefault defaultValue;
};

struct TuningFigures
{
    float decayTimeBottom, decayTimeTop, decayTimeDefault; // seconds
    TuningGroup decayEr, idbvEr, idbvTl, ddrsEr, ddrsTl;
    float sizeBottom, sizeTop; // metres
    float tiltDefault, dampingIntensityDefault, modulationIntensityDefault, maximumModulationIntensity;
    std::optional<float> character;
};

// In each block: decay time bottom, top and default; decay_er; idbv_er; idbv_tl; ddrs_er;
// ddrs_tl; size bottom and top; tilt, damping intensity and modulation intensity defaults and
// the maximum modulation intensity; character.
inline constexpr TuningFigures hallFigures {
    1.2f, 40.0f, 3.0f,
    { 0.36f, 0.75f, GroupDefault::fractionOfTop (0.5f) },
    { 8.0f, 24.0f, GroupDefault::fractionOfTop (0.3f) },
    { 29.0f, 146.0f, GroupDefault::fractionOfTop (0.15f) },
    { 8.0f, 18.0f, GroupDefault::fractionOfTop (0.3f) },
    { 37.0f, 101.0f, GroupDefault::fractionOfTop (0.25f) },
    10.0f, 50.0f,
    0.45f, 0.6f, 0.1f, 0.03f,
    std::nullopt
};

inline constexpr TuningFigures roomFigures {
    0.5f, 2.5f, 1.0f,
    { 0.2f, 0.6f, GroupDefault::fractionOfTop (0.4f) },
    { 4.0f, 18.0f, GroupDefault::fractionOfTop (0.3f) },
    { 6.0f, 58.0f, GroupDefault::fractionOfTop (0.15f) },
    { 8.0f, 22.0f, GroupDefault::fractionOfTop (0.3f) },
    { 30.0f, 80.0f, GroupDefault::fractionOfTop (0.25f) },
    2.0f, 20.0f,
    0.56f, 0.6f, 0.1f, 0.03f,
    std::nullopt
};

inline constexpr TuningFigures plateFigures {
    0.8f, 40.0f, 2.5f,
    { 0.1f, 0.8f, GroupDefault::fractionOfTop (0.4f) },
    { 14.0f, 27.0f, GroupDefault::constant (0.3f) },
    { 50.0f, 65.0f, GroupDefault::constant (8.0f) },
    { 14.0f, 27.0f, GroupDefault::fractionOfTop (0.3f) },
    { 40.0f, 80.0f, GroupDefault::constant (23.476f) },
    1.0f, 3.0f,
    0.6f, 0.7f, 0.1f, 0.015f,
    0.35f
};

inline constexpr TuningFigures ambienceFigures {
    0.2f, 1.5f, 0.3f,
    { 0.14f, 0.64f, GroupDefault::fractionOfTop (0.4f) },
    { 3.0f, 11.0f, GroupDefault::fractionOfTop (0.3f) },
    { 9.0f, 23.0f, GroupDefault::fractionOfTop (0.15f) },
    { 8.0f, 23.0f, GroupDefault::fractionOfTop (0.3f) },
    { 10.0f, 45.0f, GroupDefault::fractionOfTop (0.25f) },
    3.0f, 8.0f,
    0.5f, 0.6f, 0.33f, 0.1f,
    std::nullopt
};
