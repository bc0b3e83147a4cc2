#pragma once

// Measures the properties that the plug-in relies on, from the quantised samples.

#include "ImpulseConditioning.h"

#include <iosfwd>

namespace plateir
{
struct ImpulseSummary
{
    int frames = 0;
    int onsetFrame = 0;          // latest of the two channels' first sample above -40 dB of its peak
    double peakDbfs = 0.0;       // louder channel
    double meanLeft = 0.0;       // full scale = 1
    double meanRight = 0.0;
    double correlation = 0.0;    // Pearson, left against right
    double fadePeakRatio = 0.0;  // peak of the last 10 ms over the peak of the 10 ms before
    bool endsAtZero = false;
};

ImpulseSummary summarise (const PcmStereo24& pcm, int sampleRate);

void print (const ImpulseSummary& summary, std::ostream& out);
} // namespace plateir
