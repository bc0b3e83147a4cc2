/*
 * Replaces glibc's allocation functions, several pthread lock and wait functions and a few output
 * functions so that each call is tallied. Every allocation and free moves one process-wide
 * live-byte total by the block's usable size, on any thread. Per-thread counts of allocations,
 * deallocations, lock calls and writes rise only while a CountingScope is alive on that thread.
 * Allocation replacements forward to glibc's __libc_ entry points, while the lock and output
 * replacements look up the next definition once with dlsym(RTLD_NEXT) and cache it.
 */
#include "AudioThreadCounters.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

// glibc's own allocator, which the replacements below forward to.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace AudioThreadCounters
{
namespace
{
// Plain thread-locals with constant initialisation: reading them never allocates.
thread_local bool counting = false;
// Copied out whole by countsOfThisThread; each thread starts from zero.
thread_local Counts threadCounts;
std::atomic<std::int64_t> liveBytes { 0 };

// Adds (direction 1) or removes (-1) a block from the live heap, and counts it for the thread.
void noteBlock (void* block, int direction, std::int64_t Counts::*counter) noexcept
{
    if (block == nullptr)
        return;

    // Uses the usable size rather than the requested one, and free subtracts the same figure for
    // the same block, so an allocation followed by its free leaves the total where it was.
    liveBytes.fetch_add (direction * (std::int64_t) malloc_usable_size (block), std::memory_order_relaxed);

    // The live total above is kept whether or not counting is on, so liveHeapBytes covers every
    // thread; only the per-thread tallies depend on a CountingScope.
    if (counting)
        ++(threadCounts.*counter);
}

void noteAllocation (void* block) noexcept
{
    // The pointer to member picks which tally of Counts the block adds to.
    noteBlock (block, 1, &Counts::allocations);
}

void noteDeallocation (void* block) noexcept
{
    noteBlock (block, -1, &Counts::deallocations);
}

void noteLockCall() noexcept
{
    if (counting)
        ++threadCounts.lockCalls;
}

void noteOutputCall() noexcept
{
    if (counting)
        ++threadCounts.outputCalls;
}

// glibc's definition of a function that this file replaces, looked up once.
template <typename Function>
Function glibcDefinition (std::atomic<void*>& cache, const char* name) noexcept
{
    auto* symbol = cache.load (std::memory_order_acquire);

    // Two threads may both find the cache empty and both call dlsym; each stores the same symbol,
    // so later calls read one value.
    if (symbol == nullptr)
    {
        symbol = dlsym (RTLD_NEXT, name);
        cache.store (symbol, std::memory_order_release);
    }

    return reinterpret_cast<Function> (symbol);
}

void* alignedAllocation (size_t alignment, size_t size) noexcept
{
    auto* block = __libc_memalign (alignment, size);
    noteAllocation (block);
    return block;
}
} // namespace

// Keeps the thread's previous flag so that nested scopes put back the outer scope's state instead
// of ending counting early.
CountingScope::CountingScope() noexcept : wasCounting (counting)
{
    counting = true;
}

CountingScope::~CountingScope()
{
    // Restores the saved flag rather than clearing it.
    counting = wasCounting;
}

std::ostream& operator<< (std::ostream& stream, const Counts& counts)
{
    return stream << counts.allocations << " allocations, " << counts.deallocations << " deallocations, " << counts.lockCalls
                  << " lock calls, " << counts.outputCalls << " writes";
}

Counts countsOfThisThread() noexcept
{
    return threadCounts;
}

std::int64_t liveHeapBytes() noexcept
{
    return liveBytes.load (std::memory_order_relaxed);
}
} // namespace AudioThreadCounters

using namespace AudioThreadCounters;

extern "C"
{
void* malloc (size_t size)
{
    auto* block = __libc_malloc (size);
    noteAllocation (block);
    return block;
}

void* calloc (size_t count, size_t size)
{
    auto* block = __libc_calloc (count, size);
    noteAllocation (block);
    return block;
}

void* realloc (void* block, size_t size)
{
    // The old block's size comes off first, because realloc may move it or free it and its usable
    // size cannot be read afterwards.
    noteDeallocation (block);
    auto* moved = __libc_realloc (block, size);

    // A failed realloc leaves the old block allocated.
    noteAllocation (moved != nullptr || size == 0 ? moved : block);
    return moved;
}

void free (void* block)
{
    noteDeallocation (block);
    __libc_free (block);
}

void* memalign (size_t alignment, size_t size)
{
    return alignedAllocation (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    return alignedAllocation (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    // Rejects any alignment that is not a power of two and a multiple of the pointer size, leaving
    // result untouched: 24 fails the power-of-two test (24 & 23 is 16), and 4 fails the multiple
    // test where pointers are 8 bytes.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = alignedAllocation (alignment, size);
    // A failed allocation leaves a null pointer in result and reports ENOMEM.
    return *result == nullptr ? ENOMEM : 0;
}

void* valloc (size_t size)
{
    // Page alignment, read from the system each call.
    return alignedAllocation ((size_t) sysconf (_SC_PAGESIZE), size);
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    static std::atomic<void*> glibc { nullptr };
    // Counted before forwarding, so each call counts once whether it blocks, succeeds or fails.
    noteLockCall();
    return glibcDefinition<int (*) (pthread_mutex_t*)> (glibc, "pthread_mutex_lock") (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    static std::atomic<void*> glibc { nullptr };
    noteLockCall();
    return glibcDefinition<int (*) (pthread_rwlock_t*)> (glibc, "pthread_rwlock_rdlock") (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    static std::atomic<void*> glibc { nullptr };
    noteLockCall();
    return glibcDefinition<int (*) (pthread_rwlock_t*)> (glibc, "pthread_rwlock_wrlock") (lock);
}

int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    static std::atomic<void*> glibc { nullptr };
    noteLockCall();
    return glibcDefinition<int (*) (pthread_cond_t*, pthread_mutex_t*)> (glibc, "pthread_cond_wait") (condition, mutex);
}

int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const struct timespec* until)
{
    static std::atomic<void*> glibc { nullptr };
    noteLockCall();
    using Function = int (*) (pthread_cond_t*, pthread_mutex_t*, const struct timespec*);
    return glibcDefinition<Function> (glibc, "pthread_cond_timedwait") (condition, mutex, until);
}

ssize_t write (int file, const void* data, size_t size)
{
    static std::atomic<void*> glibc { nullptr };
    // Output is counted per call, not per byte written.
    noteOutputCall();
    return glibcDefinition<ssize_t (*) (int, const void*, size_t)> (glibc, "write") (file, data, size);
}

size_t fwrite (const void* data, size_t size, size_t count, FILE* stream)
{
    static std::atomic<void*> glibc { nullptr };
    noteOutputCall();
    return glibcDefinition<size_t (*) (const void*, size_t, size_t, FILE*)> (glibc, "fwrite") (data, size, count, stream);
}

int fputs (const char* text, FILE* stream)
{
    static std::atomic<void*> glibc { nullptr };
    noteOutputCall();
    return glibcDefinition<int (*) (const char*, FILE*)> (glibc, "fputs") (text, stream);
}

int putc (int character, FILE* stream)
{
    static std::atomic<void*> glibc { nullptr };
    noteOutputCall();
    return glibcDefinition<int (*) (int, FILE*)> (glibc, "putc") (character, stream);
}

int fflush (FILE* stream)
{
    static std::atomic<void*> glibc { nullptr };
    noteOutputCall();
    // fflush counts as an output call too, even with nothing buffered.
    return glibcDefinition<int (*) (FILE*)> (glibc, "fflush") (stream);
}
}
