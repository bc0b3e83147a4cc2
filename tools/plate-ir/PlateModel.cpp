/*
 * Computes the modes of a simply supported plate and sums them into a stereo impulse. SteelPlate's
 * methods derive bending stiffness, the dispersion constant, group velocity and a
 * frequency-dependent decay rate from its fields. findModes enumerates modes (m, n) below the
 * band's top, spreads each frequency with a seeded generator and weights it by the mode shapes at
 * the driver and each pickup. synthesiseModes turns that list into two channels of damped cosines.
 * Sines, cosines and exponentials go through the portable functions, so the results do not depend
 * on the C library.
 */
#include "PlateModel.h"

#include "PortableMath.h"

#include <cmath>
#include <random>

namespace plateir
{
double SteelPlate::bendingStiffness() const
{
    return youngsModulus * thickness * thickness * thickness / (12.0 * (1.0 - poissonRatio * poissonRatio));
}

double SteelPlate::dispersionConstant() const
{
    return std::sqrt (bendingStiffness() / (density * thickness));
}

// Bending waves: omega = kappa k^2, so d omega / dk = 2 sqrt (kappa omega).
double SteelPlate::groupVelocity (double frequencyHz) const
{
    return 2.0 * std::sqrt (dispersionConstant() * 2.0 * pi * frequencyHz);
}

double SteelPlate::decayRate (double frequencyHz) const
{
    // At 1000 Hz: 1.15 + pi * 3.5e-4 * 1000 is about 2.25 per second, a T60 near 3.1 s.
    return baseDecayRate + pi * lossFactor * frequencyHz;
}

namespace
{
    // Uniform in (-1, 1) straight from the engine's 32-bit output, so every
    // standard library gives the same values.
    double symmetricUniform (std::mt19937& generator)
    {
        // generator() lies in 0 .. 2^32-1. Adding 0.5 and dividing by 2^31 gives a value in (0,
        // 2), so the result never reaches either end of (-1, 1).
        return (static_cast<double> (generator()) + 0.5) / 2147483648.0 - 1.0;
    }

    double modeShape (int order, double position, double length)
    {
        // Zero at both edges, as a simply supported edge requires.
        return portableSin (order * pi * position / length);
    }

    double bandEdgeTaper (double frequencyHz, const ModalBand& band)
    {
        if (frequencyHz <= band.taperStartHz)
            return 1.0;

        // Falls along a cosine from 1 at taperStartHz to 0 at highestModeHz; at 18000 Hz, t is 0.5
        // and the weight is 0.5.
        const double t = (frequencyHz - band.taperStartHz) / (band.highestModeHz - band.taperStartHz);
        return 0.5 * (1.0 + portableCos (pi * t));
    }
} // namespace

std::vector<PlateMode> findModes (const SteelPlate& plate, const ModalBand& band, std::uint32_t seed)
{
    std::mt19937 generator (seed);
    // A mode's frequency is scale * ((m/Lx)^2 + (n/Ly)^2), because k = pi m / Lx in omega = kappa
    // k^2, and omega is divided by 2 pi.
    const double scale = 0.5 * pi * plate.dispersionConstant();
    std::vector<PlateMode> modes;

    for (int m = 1;; ++m)
    {
        const double kx = m / plate.lengthX;
        // With n = 1 this is the lowest mode for this m; once it passes the top, every later m
        // does too.
        if (scale * (kx * kx + 1.0 / (plate.lengthY * plate.lengthY)) >= band.highestModeHz)
            break;

        const double driverX = modeShape (m, plate.driver.x, plate.lengthX);
        const double leftX = modeShape (m, plate.leftPickup.x, plate.lengthX);
        const double rightX = modeShape (m, plate.rightPickup.x, plate.lengthX);

        for (int n = 1;; ++n)
        {
            const double ky = n / plate.lengthY;
            const double nominal = scale * (kx * kx + ky * ky);
            // The break tests the unspread frequency, so a spread mode can land just above
            // highestModeHz, where the taper is near zero.
            if (nominal >= band.highestModeHz)
                break;

            // Takes one draw per mode in m-then-n order, so a change to the plate or the band
            // shifts which draw each mode gets.
            const double frequency = nominal * (1.0 + plate.frequencyTolerance * symmetricUniform (generator));
            const double weight = bandEdgeTaper (frequency, band);
            const double driver = driverX * modeShape (n, plate.driver.y, plate.lengthY);

            modes.push_back ({ frequency,
                               plate.decayRate (frequency),
                               weight * driver * leftX * modeShape (n, plate.leftPickup.y, plate.lengthY),
                               weight * driver * rightX * modeShape (n, plate.rightPickup.y, plate.lengthY) });
        }
    }
    return modes;
}

StereoSignal synthesiseModes (const std::vector<PlateMode>& modes, double sampleRate, int frames)
{
    const auto length = static_cast<std::size_t> (frames);
    StereoSignal signal { std::vector<double> (length, 0.0), std::vector<double> (length, 0.0) };

    // Each mode is a decaying phasor advanced by one complex multiplication per sample.
    for (const auto& mode : modes)
    {
        const double step = 2.0 * pi * mode.frequencyHz / sampleRate;
        const double decayPerSample = portableExp (-mode.decayRate / sampleRate);
        const double rotateRe = decayPerSample * portableCos (step);
        const double rotateIm = decayPerSample * portableSin (step);

        // Starting the phasor at 1 + 0i makes each mode a cosine at full gain on frame 0.
        double re = 1.0;
        double im = 0.0;
        for (std::size_t i = 0; i < length; ++i)
        {
            signal.left[i] += mode.leftGain * re;
            signal.right[i] += mode.rightGain * re;

            const double nextRe = re * rotateRe - im * rotateIm;
            im = re * rotateIm + im * rotateRe;
            re = nextRe;
        }
    }
    return signal;
}
} // namespace plateir
