#pragma once

#include <cstdint>
#include <ostream>

// Counts what the audio thread must not do while it processes: heap allocations and
// deallocations (through the C allocator, which operator new uses as well), lock calls on
// pthread mutexes, read-write locks and condition variables, each of which may wait, and writes
// to files and streams, the console included (write, and the C stream functions that the C++
// streams call), which may block. Counting is
// per thread and only inside a CountingScope, so other threads and the test's own bookkeeping
// are left out. The live heap size covers every thread.
//
// The counters replace glibc's allocator entry points and pthread's lock functions in the test
// executable, so they cannot be combined with a sanitizer, which replaces them too.
namespace AudioThreadCounters
{
struct Counts
{
    std::int64_t allocations = 0;
    std::int64_t deallocations = 0;
    std::int64_t lockCalls = 0;
    std::int64_t outputCalls = 0;

    Counts operator- (const Counts& earlier) const noexcept
    {
        return { allocations - earlier.allocations, deallocations - earlier.deallocations, lockCalls - earlier.lockCalls,
                 outputCalls - earlier.outputCalls };
    }

    Counts& operator+= (const Counts& more) noexcept
    {
        allocations += more.allocations;
        deallocations += more.deallocations;
        lockCalls += more.lockCalls;
        outputCalls += more.outputCalls;
        return *this;
    }

    bool isZero() const noexcept { return allocations == 0 && deallocations == 0 && lockCalls == 0 && outputCalls == 0; }
};

std::ostream& operator<< (std::ostream& stream, const Counts& counts);

// Counts the calling thread's allocations, locks and writes while it lives.
class CountingScope
{
public:
    CountingScope() noexcept;
    ~CountingScope();
    CountingScope (const CountingScope&) = delete;
    CountingScope& operator= (const CountingScope&) = delete;

private:
    bool wasCounting;
};

// What the calling thread has done inside counting scopes so far.
Counts countsOfThisThread() noexcept;

// Bytes allocated and not yet freed, by every thread.
std::int64_t liveHeapBytes() noexcept;
} // namespace AudioThreadCounters
