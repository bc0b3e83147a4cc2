#pragma once

#include "offline-engine/EngineDriver.h"

// How far a reverb's tail changes with time: the difference, in dB below the response's own
// energy, between its responses to two impulses half a modulation period apart (1 s at 0.5 Hz),
// each heard from silence. An unmodulated reverb answers both alike (about -inf); the more its
// delays are swept, the higher the figure. The engine is prepared by the caller; the measurement
// plays 6 s of silence first, so the fades after a prepare and any parameter glides have ended.
double modulationResidualDb (EngineDriver& subject, double sampleRate);

// The figures of the Room at its default modulation rate (0.5 Hz) and width (0.33), wet only,
// without predelay, with the diffusers' taps drawn from seed 3, prepared at these rates one after
// another.
struct ModulationResidual
{
    double sampleRate;
    double residualDb;
};

inline constexpr int roomModulationTapSeed = 3;
inline constexpr ModulationResidual roomDefaultModulationResiduals[] {
    { 44100.0, -27.57 }, { 48000.0, -45.71 }, { 44100.0, -27.57 }, { 96000.0, -41.58 }
};
