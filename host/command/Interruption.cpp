// The interruption flag, the signal handler, and the unfinished files the handler removes when it ends
// the process itself.
#include "host/command/Interruption.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

// What the handler reads: lock-free atomics, and plain memory that the job changes only under the lock.
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads these");
std::atomic<int> g_signals{0};
// The first signal's number, for the exit code when a call that cannot stop starts after it.
std::atomic<int> g_firstSignal{0};
std::atomic<int> g_abandonableCalls{0};

struct SUnfinishedFile
{
    // Both null when the entry is free; the message is the whole line the handler writes.
    char* temporaryPath = nullptr;
    char* message = nullptr;
};

constexpr int kMostUnfinishedFiles = 8;
SUnfinishedFile g_unfinished[kMostUnfinishedFiles];
// Guards g_unfinished. The job takes it with SIGINT and SIGTERM blocked on its thread, so a handler never
// waits for the thread it interrupted; a handler on another thread waits the few instructions the job
// holds it for.
std::atomic_flag g_unfinishedTaken = ATOMIC_FLAG_INIT;

void BlockInterruptions(sigset_t* previous)
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    // Per thread, and safe in a handler.
    sigprocmask(SIG_BLOCK, &blocked, previous);
}

void TakeUnfinished()
{
    while (g_unfinishedTaken.test_and_set(std::memory_order_acquire))
    {
    }
}

void ReleaseUnfinished()
{
    g_unfinishedTaken.clear(std::memory_order_release);
}

// The lock on the unfinished files, held by the job with the signals blocked on its thread.
class CUnfinishedHeld
{
public:
    CUnfinishedHeld()
    {
        BlockInterruptions(&m_previous);
        TakeUnfinished();
    }
    ~CUnfinishedHeld()
    {
        ReleaseUnfinished();
        sigprocmask(SIG_SETMASK, &m_previous, nullptr);
    }
    CUnfinishedHeld(const CUnfinishedHeld&) = delete;
    CUnfinishedHeld& operator=(const CUnfinishedHeld&) = delete;

private:
    sigset_t m_previous{};
};

void WriteError(const char* text)
{
    for (size_t size = std::strlen(text); size > 0;)
    {
        const ssize_t written = write(STDERR_FILENO, text, size);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

// Async-signal-safe: removes the unfinished files, names them, and exits without running anything of
// the job's (its destructors may wait for the very call that cannot stop).
[[noreturn]] void EndNow(int number)
{
    BlockInterruptions(nullptr);
    TakeUnfinished();
    bool named = false;
    for (const SUnfinishedFile& file : g_unfinished)
    {
        if (file.temporaryPath != nullptr)
        {
            unlink(file.temporaryPath);
            WriteError(file.message);
            named = true;
        }
    }
    if (!named)
    {
        WriteError("halvex-host: interrupted\n");
    }
    _exit(128 + number);
}

extern "C" void OnInterruption(int number)
{
    int none = 0;
    g_firstSignal.compare_exchange_strong(none, number);
    // Sequentially consistent, as in CAbandonableCall: either the handler sees the call or the call sees
    // the signal.
    if (g_signals.fetch_add(1) > 0 || g_abandonableCalls.load() > 0)
    {
        EndNow(number);
    }
}

// An owned copy of a text that the handler can read.
std::unique_ptr<char[]> CopyText(const std::string& text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

void CatchInterruptions()
{
    struct sigaction action
    {
    };
    action.sa_handler = &OnInterruption;
    // One handler at a time on a thread; no restart, so that a blocking read or write returns.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool IsInterrupted()
{
    return g_signals.load(std::memory_order_relaxed) > 0;
}

CAbandonableCall::CAbandonableCall()
{
    g_abandonableCalls.fetch_add(1);
    if (g_signals.load() > 0)
    {
        EndNow(g_firstSignal.load());
    }
}

CAbandonableCall::~CAbandonableCall()
{
    g_abandonableCalls.fetch_sub(1);
}

int NoteUnfinishedFile(const std::string& temporaryPath, const std::string& finalPath)
{
    std::unique_ptr<char[]> temporary = CopyText(temporaryPath);
    std::unique_ptr<char[]> message =
        CopyText("halvex-host: interrupted; \"" + finalPath + "\" is not written\n");
    const CUnfinishedHeld held;
    for (int key = 0; key < kMostUnfinishedFiles; ++key)
    {
        SUnfinishedFile& file = g_unfinished[key];
        if (file.temporaryPath == nullptr)
        {
            file.temporaryPath = temporary.release();
            file.message = message.release();
            return key;
        }
    }
    return -1;
}

void ForgetUnfinishedFile(int key)
{
    if (key < 0 || key >= kMostUnfinishedFiles)
    {
        return;
    }
    std::unique_ptr<char[]> temporary;
    std::unique_ptr<char[]> message;
    {
        const CUnfinishedHeld held;
        temporary.reset(g_unfinished[key].temporaryPath);
        message.reset(g_unfinished[key].message);
        g_unfinished[key] = SUnfinishedFile{};
    }
}

} // namespace Zindel::Host
