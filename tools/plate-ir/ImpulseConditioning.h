#pragma once

// Turns the raw modal sum into the samples that go into the file.

#include "PlateModel.h"

#include <cstdint>
#include <vector>

namespace plateir
{
struct Conditioning
{
    double sampleRate = 48000.0;
    double highPassHz = 20.0; // the pickups' AC coupling
    int fadeFrames = 480;     // faded to exactly zero at the end
    double peakDbfs = -3.0;   // peak of the louder channel
};

struct PcmStereo24
{
    std::vector<std::int32_t> left;  // -8388608 .. 8388607
    std::vector<std::int32_t> right;
};

constexpr double pcm24FullScale = 8388608.0;

// High-passes, fades out, removes the mean of each channel and normalises.
void conditionImpulse (StereoSignal& signal, const Conditioning& settings);

PcmStereo24 quantiseTo24Bit (const StereoSignal& signal);
} // namespace plateir
