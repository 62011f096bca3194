// The gui command's time limit and signal watch, on a thread of their own: a signal handler may only post
// a semaphore, so the thread does the rest.
#include "host/editor/CGuiWatchdog.h"
#include "host/editor/NumberText.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

// How long the command has to come back on its own once it was told to stop, before the process ends.
constexpr double kGraceSeconds = 0.8;
// How often, during that time, the main thread is told again (it may have entered a new run meanwhile).
constexpr double kRewakeSeconds = 0.1;

sem_t g_wake;
// Lock-free, so the handler may set it; read from both threads.
std::atomic<bool> g_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
struct sigaction g_previous[2];

extern "C" void OnStopSignal(int number)
{
    const struct sigaction& previous = g_previous[number == SIGINT ? 0 : 1];
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
    {
        previous.sa_handler(number);
    }
    g_signalled.store(true);
    sem_post(&g_wake);
}

void InstallHandlers()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       sem_init(&g_wake, 0, 0);
                       struct sigaction action
                       {
                       };
                       action.sa_handler = &OnStopSignal;
                       sigemptyset(&action.sa_mask);
                       sigaction(SIGINT, &action, &g_previous[0]);
                       sigaction(SIGTERM, &action, &g_previous[1]);
                   });
}

timespec MonotonicIn(double seconds)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds =
        static_cast<long long>(now.tv_nsec) + static_cast<long long>(seconds * 1.0e9);
    now.tv_sec += static_cast<time_t>(nanoseconds / 1000000000LL);
    now.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    return now;
}

// True when the semaphore was posted before `until`.
bool WaitUntil(const timespec& until)
{
    for (;;)
    {
        if (sem_clockwait(&g_wake, CLOCK_MONOTONIC, &until) == 0)
        {
            return true;
        }
        if (errno != EINTR)
        {
            return false;
        }
    }
}

} // namespace

CGuiWatchdog::CGuiWatchdog(double seconds, double timeToComeBack)
    : m_seconds(seconds), m_timeToComeBack(timeToComeBack > 0 ? timeToComeBack : kGraceSeconds)
{
    InstallHandlers();
    // A post left from an earlier watch is not a new signal.
    while (sem_trywait(&g_wake) == 0)
    {
    }
    m_thread = std::thread([this] { Watch(); });
}

CGuiWatchdog::~CGuiWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_over = true;
    }
    sem_post(&g_wake);
    m_thread.join();
}

bool CGuiWatchdog::ShouldStop() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return g_signalled.load() || m_timedOut;
}

std::string CGuiWatchdog::GetStopReason() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (g_signalled.load())
    {
        return "interrupted";
    }
    if (m_timedOut)
    {
        return "gave up after " + FormatNumber(m_seconds) + " s, the command's time limit (--timeout)";
    }
    return "";
}

void CGuiWatchdog::SetPendingFile(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_pendingFile = path;
}

void CGuiWatchdog::MarkReported()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_reported = true;
}

void CGuiWatchdog::WakeMainThread()
{
    // Every modal run, however deep they nest, so that the command unwinds to its state's save at once.
    ZindelAppKitAbortModalRuns();
    CFRunLoopStop(CFRunLoopGetMain());
}

void CGuiWatchdog::ExitNow(const std::string& reason)
{
    std::string pending;
    bool reported = false;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        pending = m_pendingFile;
        reported = m_reported;
    }
    if (!pending.empty())
    {
        unlink(pending.c_str());
    }
    if (!reported)
    {
        const std::string line = "halvex-host: " + reason + "\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    }
    _exit(1);
}

void CGuiWatchdog::Watch()
{
    const timespec deadline = MonotonicIn(m_seconds);
    const auto over = [this]
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_over;
    };
    // Until the command ends, a signal comes or the time is up.
    while (!over() && !g_signalled.load())
    {
        if (!WaitUntil(deadline))
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_timedOut = !m_over;
            break;
        }
    }
    if (over())
    {
        return;
    }
    const std::string reason = GetStopReason();
    const timespec end = MonotonicIn(m_timeToComeBack);
    for (;;)
    {
        WakeMainThread();
        const timespec next = MonotonicIn(kRewakeSeconds);
        const bool last =
            next.tv_sec > end.tv_sec || (next.tv_sec == end.tv_sec && next.tv_nsec >= end.tv_nsec);
        WaitUntil(last ? end : next);
        if (over())
        {
            return;
        }
        if (last)
        {
            ExitNow(reason);
        }
    }
}

} // namespace Zindel::Host
