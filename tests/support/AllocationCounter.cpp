// Replaces the global allocation operators of the program with counting ones.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<long> g_allocations{0};
std::atomic<long> g_releases{0};
thread_local long t_allocations = 0;
thread_local long t_allocationsUntilFailure = -1;

void* CountedAllocation(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (t_allocationsUntilFailure >= 0 && t_allocationsUntilFailure-- == 0)
    {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void CountedRelease(void* memory)
{
    if (memory != nullptr)
    {
        g_releases.fetch_add(1, std::memory_order_relaxed);
    }
    std::free(memory);
}

} // namespace

// Kept out of line: inlined, the compiler would pair the visible malloc and free with new and delete
// and warn of a mismatch. The array forms are replaced too: a sanitizer's own would not come here.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}

[[gnu::noinline]] void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}

// The frameworks allocate their objects with the non-throwing forms; a failure planned for the thread
// answers null there.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return CountedAllocation(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return CountedAllocation(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    CountedRelease(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    CountedRelease(memory);
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    CountedRelease(memory);
}

[[gnu::noinline]] void operator delete[](void* memory) noexcept
{
    CountedRelease(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    CountedRelease(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept
{
    CountedRelease(memory);
}

namespace ZindelTesting
{

long CountedAllocations()
{
    return g_allocations.load();
}

long CountedReleases()
{
    return g_releases.load();
}

long ThreadAllocations()
{
    return t_allocations;
}

void FailThreadAllocationAfter(long count)
{
    t_allocationsUntilFailure = count;
}

} // namespace ZindelTesting
