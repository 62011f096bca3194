// What the first touch of a page costs on this machine: a write to fresh anonymous memory, to memory the
// kernel has already populated, to a private file mapping (a copy), and a read of a cached file page. A
// short process pays these for every page its loader relocates and its heap grows into (see
// bench/host/page-faults.sh), so they bound a whole-process render's fixed cost.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr int kPages = 64;
const size_t kPageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
const size_t kLength = kPages * kPageSize;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

enum class ETouch
{
    kWriteFresh,
    kWritePopulated,
    kWriteFileCopy,
    kReadFile
};

// The running program's own file: in the page cache, and at least 64 pages long.
int OpenOwnFile()
{
    return open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
}

template <ETouch Touch>
void PageTouch(benchmark::State& state)
{
    const int file = Touch == ETouch::kWriteFileCopy || Touch == ETouch::kReadFile ? OpenOwnFile() : -1;
    if ((Touch == ETouch::kWriteFileCopy || Touch == ETouch::kReadFile) &&
        (file < 0 || lseek(file, 0, SEEK_END) < static_cast<off_t>(kLength)))
    {
        state.SkipWithError("the program's file can't be mapped over 64 pages");
        return;
    }
    volatile char sink = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int protection = Touch == ETouch::kReadFile ? PROT_READ : PROT_READ | PROT_WRITE;
        const int flags = file < 0 ? MAP_PRIVATE | MAP_ANONYMOUS : MAP_PRIVATE;
        auto* pages = static_cast<char*>(mmap(nullptr, kLength, protection, flags, file, 0));
        if (pages == MAP_FAILED ||
            (Touch == ETouch::kWritePopulated && madvise(pages, kLength, MADV_POPULATE_WRITE) != 0))
        {
            state.SkipWithError("mmap or madvise failed");
            break;
        }
        state.ResumeTiming();
        for (size_t offset = 0; offset < kLength; offset += kPageSize)
        {
            if (Touch == ETouch::kReadFile)
            {
                sink = static_cast<char>(sink + pages[offset]);
            }
            else
            {
                pages[offset] = 1;
            }
        }
        state.PauseTiming();
        munmap(pages, kLength);
        state.ResumeTiming();
    }
    if (file >= 0)
    {
        close(file);
    }
    state.counters["per_page"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(PageTouch, ETouch::kWriteFresh);
BENCHMARK_TEMPLATE(PageTouch, ETouch::kWritePopulated);
BENCHMARK_TEMPLATE(PageTouch, ETouch::kWriteFileCopy);
BENCHMARK_TEMPLATE(PageTouch, ETouch::kReadFile);

} // namespace
