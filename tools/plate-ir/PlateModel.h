#pragma once

// Modal model of a thin, simply supported steel plate driven at one point and
// heard at two pickups: the velocity each pickup sees after an impulse of force
// at the driver.

#include <cstdint>
#include <vector>

namespace plateir
{
struct PlatePoint
{
    double x = 0.0; // metres along the long edge
    double y = 0.0; // metres along the short edge
};

struct SteelPlate
{
    double lengthX = 2.0;           // m
    double lengthY = 1.0;           // m
    double thickness = 1.0e-3;      // m
    double youngsModulus = 200.0e9; // Pa
    double density = 7850.0;        // kg/m^3
    double poissonRatio = 0.29;

    PlatePoint driver { 0.652, 0.413 };
    PlatePoint leftPickup { 0.377, 0.228 };
    PlatePoint rightPickup { 1.131, 0.694 };

    // Decay rate sigma(f) = baseDecayRate + pi * lossFactor * f (per second):
    // a constant part from the damping pad and the mounts, and steel's
    // structural loss, which grows with frequency. T60 = ln(1000) / sigma runs
    // from about 6 s at the lowest modes to about 0.3 s at 20 kHz.
    double baseDecayRate = 1.15;
    double lossFactor = 3.5e-4;

    // Real plates are not perfectly uniform; a small random spread of the mode
    // frequencies also breaks the exact degeneracies of a 2:1 rectangle.
    double frequencyTolerance = 0.002;

    double bendingStiffness() const;    // D = E h^3 / (12 (1 - nu^2))
    double dispersionConstant() const;  // sqrt (D / (rho h)), m^2/s
    double groupVelocity (double frequencyHz) const;
    double decayRate (double frequencyHz) const;
};

struct ModalBand
{
    double taperStartHz = 16000.0;  // modes fade out between here ...
    double highestModeHz = 20000.0; // ... and here, so the band edge does not ring
};

struct PlateMode
{
    double frequencyHz;
    double decayRate;  // 1/s
    double leftGain;   // driver shape * left pickup shape * band-edge taper
    double rightGain;
};

struct StereoSignal
{
    std::vector<double> left;
    std::vector<double> right;
};

// Every mode (m, n) of the plate below band.highestModeHz, its frequency spread
// by the plate's tolerance with a generator seeded by seed.
std::vector<PlateMode> findModes (const SteelPlate& plate, const ModalBand& band, std::uint32_t seed);

// Sum of the modes' damped cosines (pickup velocity after a force impulse).
StereoSignal synthesiseModes (const std::vector<PlateMode>& modes, double sampleRate, int frames);
} // namespace plateir
