#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <vector>

// Tells a fault in a reverb's output from a reverb that is merely loud. A sound setting can be
// very loud: the longest finite tail with the tone at its bright end brings full-scale noise out
// near +34 dBFS, and a square whose harmonics meet the tail's resonances near +41 dBFS. It is
// bounded all the same. A fault shows instead as a non-finite sample, or as a runaway: a level
// that grows without end, and so sooner or later passes any level at all.
namespace RunawayCheck
{
// A fast runaway (an unstable filter, a loop gain well above 1) or garbage read from the wrong
// memory crosses +60 dBFS within moments. Full-scale noise and squares stay some 20 dB below it
// at every sound setting; only an input built to match an impulse response sample by sample
// could pass it (the magnitudes of the loudest responses, the Hall's and the Plate's longest
// finite decays at their brightest, add up to about +84 dBFS).
inline constexpr float ceiling = 1000.0f;

// The loudest sample of a block, and whether all of them were finite.
struct Peak
{
    float level = 0.0f;
    bool finite = true;

    // Finite and below the ceiling. A slow runaway stays below it for a long time; LevelTrend
    // catches that where the settings hold still.
    bool isSound() const noexcept { return finite && level < ceiling; }

    // The peak of this block and another together.
    Peak with (const Peak& other) const noexcept { return { std::max (level, other.level), finite && other.finite }; }
};

Peak peakOf (const juce::dsp::AudioBlock<const float>& block);

// The level of a run of output under steady input with the settings at rest, in sixteen windows.
// growthDb compares the last window with the one a quarter of the way through, when the tail has
// had time to build up. From there:
// - a tail that settles stays where it is;
// - a held tail that its damping drains everywhere but near DC goes on collecting there, its
//   energy growing as the square root of time, until the feedback limiter holds it: +2.7 dB
//   (+2.2 dB measured, the Plate's under -6 dBFS noise at 96 kHz);
// - a loop that loses nothing and that nothing limits collects its input for ever, its energy
//   growing in proportion to time: +5.4 dB (4.9 dB and more measured). A loop gain above 1 grows
//   faster still.
class LevelTrend
{
public:
    explicit LevelTrend (int runLengthInSamples);

    // Adds the block's samples, every channel, to the windows.
    void add (const juce::dsp::AudioBlock<const float>& block);

    bool isComplete() const noexcept { return (int) meanSquares.size() >= windows; }

    // The dB by which the last complete window lies above the one a quarter of the way through
    // the complete windows (0 until there are two). Levels far below anything audible
    // (-100 dBFS) count as that floor, so that rounding noise in a near silence never reads as
    // growth.
    float growthDb() const;

    static constexpr float largestSoundGrowthDb = 3.5f;

private:
    static constexpr int windows = 16;

    const int windowLength;
    std::vector<double> meanSquares; // one per complete window
    double sum = 0.0;
    int samplesInWindow = 0;
};
} // namespace RunawayCheck
