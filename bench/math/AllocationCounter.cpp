// Replaces the global allocation operators of the benchmark program with counting ones.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<long> g_allocations{0};
std::atomic<long> g_releases{0};

} // namespace

// Kept out of line: inlined, the compiler would pair the visible malloc and free with new and delete
// and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    if (memory != nullptr)
    {
        g_releases.fetch_add(1, std::memory_order_relaxed);
    }
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace MathBench
{

long CountedAllocations()
{
    return g_allocations.load();
}

long CountedReleases()
{
    return g_releases.load();
}

} // namespace MathBench
