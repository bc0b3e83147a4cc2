#pragma once

#include <array>

// The engine's readings of one host block, per channel.
struct MeterReadings
{
    std::array<float, 2> dryRms {};   // the dry input
    std::array<float, 2> wetRms {};   // the wet signal after tilt and cut filters, before ducking
    std::array<float, 2> meanGain {}; // mean linear ducking gain, 1 = no ducking
};
