#include "ImpulseConditioning.h"

#include "PortableMath.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plateir
{
namespace
{
    // Second-order Butterworth high-pass (bilinear transform). Being causal, it
    // leaves the silence before the first arrival untouched.
    void highPass (std::vector<double>& channel, double cutoffHz, double sampleRate)
    {
        const double w = 2.0 * pi * cutoffHz / sampleRate;
        const double cosW = portableCos (w);
        const double alpha = portableSin (w) / std::sqrt (2.0);
        const double a0 = 1.0 + alpha;
        const double b0 = 0.5 * (1.0 + cosW) / a0;
        const double b1 = -2.0 * b0;
        const double a1 = -2.0 * cosW / a0;
        const double a2 = (1.0 - alpha) / a0;

        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& sample : channel)
        {
            const double y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = y;
        }
    }

    // 1 up to the fade, then a smoothstep down to exactly 0 on the last frame.
    void fadeOut (std::vector<double>& channel, std::size_t fadeFrames)
    {
        const std::size_t length = channel.size();
        for (std::size_t i = length - fadeFrames; i < length; ++i)
        {
            const double s = double (length - 1 - i) / double (fadeFrames - 1);
            channel[i] *= s * s * (3.0 - 2.0 * s);
        }
    }

    // Takes the mean out as a Hann-shaped bump over the whole file instead of a
    // constant, so the first and the last frame keep their value.
    void removeMean (std::vector<double>& channel)
    {
        const std::size_t length = channel.size();
        std::vector<double> bump (length);
        for (std::size_t i = 0; i < length; ++i)
            bump[i] = 0.5 - 0.5 * portableCos (2.0 * pi * double (i) / double (length - 1));

        const double offset = std::accumulate (channel.begin(), channel.end(), 0.0)
                              / std::accumulate (bump.begin(), bump.end(), 0.0);
        for (std::size_t i = 0; i < length; ++i)
            channel[i] -= offset * bump[i];
    }

    double peakOf (const std::vector<double>& channel)
    {
        double peak = 0.0;
        for (double x : channel)
            peak = std::max (peak, std::abs (x));
        return peak;
    }

    std::vector<std::int32_t> quantise (const std::vector<double>& channel)
    {
        std::vector<std::int32_t> pcm (channel.size());
        for (std::size_t i = 0; i < channel.size(); ++i)
        {
            const double scaled = std::clamp (std::round (channel[i] * pcm24FullScale), -pcm24FullScale, pcm24FullScale - 1.0);
            pcm[i] = static_cast<std::int32_t> (scaled);
        }
        return pcm;
    }
} // namespace

void conditionImpulse (StereoSignal& signal, const Conditioning& settings)
{
    for (auto* channel : { &signal.left, &signal.right })
    {
        highPass (*channel, settings.highPassHz, settings.sampleRate);
        fadeOut (*channel, static_cast<std::size_t> (settings.fadeFrames));
        removeMean (*channel);
    }

    // 10^(dB/20) through the portable exponential keeps the gain bit-exact everywhere.
    const double target = portableExp (settings.peakDbfs / 20.0 * 2.30258509299404568402);
    const double gain = target / std::max (peakOf (signal.left), peakOf (signal.right));
    for (auto* channel : { &signal.left, &signal.right })
        for (double& x : *channel)
            x *= gain;
}

PcmStereo24 quantiseTo24Bit (const StereoSignal& signal)
{
    return { quantise (signal.left), quantise (signal.right) };
}
} // namespace plateir
