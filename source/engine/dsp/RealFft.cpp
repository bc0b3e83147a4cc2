/*
 * Wraps FFTW's single-precision real transforms. Each RealFft points at a forward and inverse plan
 * pair for its size, made once in a process-wide store on first request and shared by every later
 * RealFft of that size. The plans run on the caller's arrays through FFTW's new-array execute
 * calls, so one plan serves many buffers.
 */
#include "engine/dsp/RealFft.h"

#include <fftw3.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <map>
#include <mutex>

struct RealFft::Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

// The plans of every size made so far. FFTW's planner is not thread-safe, so plans are made and
// destroyed under a lock; executing one is thread-safe.
class RealFft::PlanStore
{
public:
    static PlanStore& instance()
    {
        static PlanStore store;
        return store;
    }

    ~PlanStore()
    {
        const std::lock_guard<std::mutex> lock (planning);

        for (auto& entry : bySize)
        {
            fftwf_destroy_plan (entry.second.forward);
            fftwf_destroy_plan (entry.second.inverse);
        }

        fftwf_cleanup();
    }

    const Plans& plansFor (int fftSize)
    {
        const std::lock_guard<std::mutex> lock (planning);
        // operator[] inserts null plans for a new size, so a null forward plan marks a size not
        // yet planned; map nodes never move, so the reference handed out stays valid as sizes are
        // added.
        auto& sizePlans = bySize[fftSize];

        if (sizePlans.forward == nullptr)
        {
            // Scratch arrays from FFTW's own allocator, so their alignment matches the arrays
            // later passed to the execute calls; they are freed on return, which the new-array
            // execute calls do not mind.
            auto time = allocateSamples ((size_t) fftSize);
            auto spectrum = allocateBins ((size_t) (fftSize / 2 + 1));
            auto* bins = reinterpret_cast<fftwf_complex*> (spectrum.get());

            // Buffered solvers allocate their buffers each time they run, so they are ruled out.
            const auto flags = FFTW_ESTIMATE | FFTW_NO_BUFFERING;
            sizePlans.forward = fftwf_plan_dft_r2c_1d (fftSize, time.get(), bins, flags | FFTW_PRESERVE_INPUT);
            sizePlans.inverse = fftwf_plan_dft_c2r_1d (fftSize, bins, time.get(), flags | FFTW_DESTROY_INPUT);
            jassert (sizePlans.forward != nullptr && sizePlans.inverse != nullptr);
        }

        return sizePlans;
    }

private:
    std::mutex planning;
    std::map<int, Plans> bySize;
};

RealFft::RealFft (int sizeToUse) : size (sizeToUse), plans (&PlanStore::instance().plansFor (sizeToUse))
{
}

void RealFft::forward (const float* time, Complex* spectrum) const noexcept
{
    // The const_cast only fits FFTW's signature: the forward plan was made with
    // FFTW_PRESERVE_INPUT, so time is not written.
    fftwf_execute_dft_r2c (plans->forward, const_cast<float*> (time), reinterpret_cast<fftwf_complex*> (spectrum));
}

void RealFft::inverse (Complex* spectrum, float* time) const noexcept
{
    fftwf_execute_dft_c2r (plans->inverse, reinterpret_cast<fftwf_complex*> (spectrum), time);
}

template <typename Value>
void RealFft::Deleter<Value>::operator() (Value* block) const noexcept
{
    fftwf_free (block);
}

// The deleter is defined here, beside fftw3.h, and instantiated for the two element types the
// arrays use.
template struct RealFft::Deleter<float>;
template struct RealFft::Deleter<RealFft::Complex>;

RealFft::Array<float> RealFft::allocateSamples (size_t count)
{
    Array<float> samples (fftwf_alloc_real (count));
    // FFTW's allocator leaves memory uninitialised; zeroing it gives callers silent buffers.
    std::fill_n (samples.get(), count, 0.0f);
    return samples;
}

RealFft::Array<RealFft::Complex> RealFft::allocateBins (size_t count)
{
    Array<Complex> bins (reinterpret_cast<Complex*> (fftwf_alloc_complex (count)));
    std::fill_n (bins.get(), count, Complex {});
    return bins;
}
