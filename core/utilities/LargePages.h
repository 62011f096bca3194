// Memory for tables and texts of many megabytes, backed by large pages where the system offers them: a
// block filled once costs mostly its page faults, and a large page maps in one fault what takes 512 small
// ones.
#pragma once

#include <cstddef>
#include <new>

namespace Zindel::CoreUtilities
{

// Blocks from this size on ask for large pages.
inline constexpr size_t kLargePagesFrom = size_t{1} << 20;

// Asks for large pages under the whole pages of a block not yet written; nothing changes where the system
// has none or the block is small.
void AdviseLargePages(void* data, size_t size);

// The standard allocator, whose large blocks ask for large pages.
template <class T>
struct TLargePageAllocator
{
    using value_type = T;

    TLargePageAllocator() = default;
    template <class U>
    TLargePageAllocator(const TLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        void* block = ::operator new(count * sizeof(T));
        AdviseLargePages(block, count * sizeof(T));
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { ::operator delete(block); }

    template <class U>
    bool operator==(const TLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const TLargePageAllocator<U>&) const noexcept
    {
        return false;
    }
};

} // namespace Zindel::CoreUtilities
