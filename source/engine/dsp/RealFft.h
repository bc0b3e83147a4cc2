#pragma once

#include <complex>
#include <cstddef>
#include <memory>

// A real FFT of one power-of-two size on FFTW, for the audio thread: performing one neither
// allocates, locks nor waits. Its plans are made once per size and kept until the program (or
// the module) ends, so that objects can come and go on any thread without planning again.
//
// The arrays given to forward and inverse must be aligned as those from allocate...() are:
// FFTW's plans are made for that alignment. Within such an array, alignedCount() elements from
// the start keep it.
class RealFft
{
public:
    using Complex = std::complex<float>;

    // Makes or finds the plans. Allocates and may wait for another thread's planning.
    explicit RealFft (int size);

    int getSize() const noexcept { return size; }
    int getNumBins() const noexcept { return size / 2 + 1; }

    // size samples to getNumBins() bins. The input stays as it was.
    void forward (const float* time, Complex* spectrum) const noexcept;

    // getNumBins() bins to size samples, not scaled: a forward and an inverse transform multiply
    // by size. The spectrum is used as scratch space.
    void inverse (Complex* spectrum, float* time) const noexcept;

    template <typename Value>
    struct Deleter
    {
        void operator() (Value* block) const noexcept;
    };

    template <typename Value>
    using Array = std::unique_ptr<Value[], Deleter<Value>>;

    // The smallest count of at least n elements of either kind that spans whole SIMD vectors.
    static constexpr int alignedCount (int n) noexcept { return (n + 7) / 8 * 8; }

    // Zeroed arrays with FFTW's alignment. Allocate.
    static Array<float> allocateSamples (size_t count);
    static Array<Complex> allocateBins (size_t count);

private:
    struct Plans;
    class PlanStore;

    const int size;
    const Plans* plans;
};
