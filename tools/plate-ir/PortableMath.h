#pragma once

// Sine, cosine and exponential built from +, -, *, / and exact helpers only.
// Every C library rounds std::sin and std::exp its own way; these give the same
// bits on every IEEE-754 platform, so the generated file is byte-identical
// whichever compiler and C library built the tool.

#include <cmath>

namespace plateir
{
constexpr double pi = 3.14159265358979323846;

// Sine and cosine of r for |r| <= pi/4, by their Taylor series (error < 1e-17).
inline double sineNearZero (double r)
{
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int k = 1; k <= 9; ++k)
    {
        term *= -r2 / double ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

inline double cosineNearZero (double r)
{
    const double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 9; ++k)
    {
        term *= -r2 / double ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// Reduces x by a whole number of quarter turns (split constant keeps the
// reduction accurate for the few hundred radians the mode shapes need).
inline double reduceQuarterTurns (double x, long& quadrant)
{
    constexpr double halfPiHigh = 1.5707963267341256;
    constexpr double halfPiLow = 6.077100506506192e-11;
    const double k = std::floor (x * (2.0 / pi) + 0.5);
    quadrant = static_cast<long> (k);
    return (x - k * halfPiHigh) - k * halfPiLow;
}

inline double portableSin (double x)
{
    long quadrant = 0;
    const double r = reduceQuarterTurns (x, quadrant);
    switch (((quadrant % 4) + 4) % 4)
    {
        case 0:  return sineNearZero (r);
        case 1:  return cosineNearZero (r);
        case 2:  return -sineNearZero (r);
        default: return -cosineNearZero (r);
    }
}

inline double portableCos (double x)
{
    return portableSin (x + pi * 0.5);
}

// e^x: x = k ln2 + r with |r| <= ln2 / 2, Taylor series for e^r, exact scaling by 2^k.
inline double portableExp (double x)
{
    constexpr double ln2 = 0.69314718055994530942;
    const double k = std::floor (x / ln2 + 0.5);
    const double r = x - k * ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 20; ++n)
    {
        term *= r / double (n);
        sum += term;
    }
    return std::ldexp (sum, static_cast<int> (k));
}
} // namespace plateir
