/*
 * Measures a quantised stereo impulse from its 24-bit samples: length, onset, peak level, DC per
 * channel and left/right correlation. It also compares the last 10 ms with the 10 ms before and
 * checks whether both channels end on zero. summarise fills an ImpulseSummary from small helpers
 * over whole or partial ranges, and print writes it as labelled lines. Levels and means are
 * relative to pcm24FullScale.
 */
#include "ImpulseSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace plateir
{
namespace
{
    std::int32_t peakOf (const std::vector<std::int32_t>& channel, std::size_t begin, std::size_t end)
    {
        std::int32_t peak = 0;
        for (std::size_t i = begin; i < end; ++i)
            peak = std::max (peak, std::abs (channel[i]));
        return peak;
    }

    int onsetOf (const std::vector<std::int32_t>& channel)
    {
        // 0.01 of the peak is -40 dB. A silent channel has threshold 0, so no sample exceeds it
        // and the channel's length is returned.
        const double threshold = 0.01 * peakOf (channel, 0, channel.size());
        for (std::size_t i = 0; i < channel.size(); ++i)
            if (std::abs (channel[i]) > threshold)
                return static_cast<int> (i);
        return static_cast<int> (channel.size());
    }

    double meanOf (const std::vector<std::int32_t>& channel)
    {
        double sum = 0.0;
        for (auto x : channel)
            sum += x;
        // Divided by full scale, so a mean of 8388.608 counts reads as 0.001.
        return sum / double (channel.size()) / pcm24FullScale;
    }

    double pearson (const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
    {
        // meanOf gives the mean with full scale = 1, so multiplying back gives the mean in counts
        // to subtract. b is read at every index of a, so it must be at least as long.
        const double meanA = meanOf (a) * pcm24FullScale;
        const double meanB = meanOf (b) * pcm24FullScale;
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const double da = a[i] - meanA;
            const double db = b[i] - meanB;
            ab += da * db;
            aa += da * da;
            bb += db * db;
        }
        return ab / std::sqrt (aa * bb);
    }
} // namespace

ImpulseSummary summarise (const PcmStereo24& pcm, int sampleRate)
{
    ImpulseSummary summary;
    const std::size_t length = pcm.left.size();
    // At 48000 Hz this is 480 frames, the same count the generator fades over.
    const auto tenMs = static_cast<std::size_t> (sampleRate / 100);

    summary.frames = static_cast<int> (length);
    summary.onsetFrame = std::max (onsetOf (pcm.left), onsetOf (pcm.right));
    const auto peak = std::max (peakOf (pcm.left, 0, length), peakOf (pcm.right, 0, length));
    // A peak of 4194304 counts, half of full scale, gives about -6.02 dBFS.
    summary.peakDbfs = 20.0 * std::log10 (peak / pcm24FullScale);
    summary.meanLeft = meanOf (pcm.left);
    summary.meanRight = meanOf (pcm.right);
    summary.correlation = pearson (pcm.left, pcm.right);

    double fadeRatio = 0.0;
    for (const auto* channel : { &pcm.left, &pcm.right })
    {
        const double fadePeak = peakOf (*channel, length - tenMs, length);
        const double before = peakOf (*channel, length - 2 * tenMs, length - tenMs);
        // The larger channel ratio is kept. A value of at most 1 means neither channel's last 10
        // ms rose above the 10 ms before.
        fadeRatio = std::max (fadeRatio, fadePeak / before);
    }
    summary.fadePeakRatio = fadeRatio;
    summary.endsAtZero = pcm.left.back() == 0 && pcm.right.back() == 0;
    return summary;
}

void print (const ImpulseSummary& summary, std::ostream& out)
{
    out << "frames:            " << summary.frames << "\n"
        << "onset frame:       " << summary.onsetFrame << "\n"
        << "peak:              " << summary.peakDbfs << " dBFS\n"
        << "DC (L, R):         " << summary.meanLeft << ", " << summary.meanRight << "\n"
        << "L/R correlation:   " << summary.correlation << "\n"
        << "fade peak ratio:   " << summary.fadePeakRatio << "\n"
        << "ends at zero:      " << (summary.endsAtZero ? "yes" : "no") << "\n";
}
} // namespace plateir
