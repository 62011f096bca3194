// Large pages for large blocks.
#include "core/utilities/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Zindel::CoreUtilities
{

void AdviseLargePages(void* data, size_t size)
{
#if defined(MADV_HUGEPAGE)
    if (data == nullptr || size < kLargePagesFrom)
    {
        return;
    }
    static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t begin = (start + pageSize - 1) / pageSize * pageSize;
    const uintptr_t end = (start + size) / pageSize * pageSize;
    if (end > begin)
    {
        // Only advice: the block works the same when it is refused.
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)size;
#endif
}

} // namespace Zindel::CoreUtilities
