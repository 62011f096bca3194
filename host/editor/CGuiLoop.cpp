// The editor's GUI loop as the gui command runs it.
#include "host/editor/CGuiLoop.h"
#include "host/editor/AppKitCalls.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace Zindel::Host
{

namespace
{

using Clock = std::chrono::steady_clock;

// Longer than one refresh tick of the editor's timers, so that a host write shows in what is drawn.
constexpr double kRefreshMs = 60.0;
// The editor's picture is written once it stood still this many refreshes in a row, waiting at most the
// time after: a change reaches the plug-in, its curves and the editor's batch over a few ticks of timers on
// other threads, later still on a busy machine. An editor that never rests is written at the time.
constexpr int kQuietRefreshes = 3;
constexpr auto kPictureSettleTime = std::chrono::seconds(3);
// A GUI loop that never settles is given up after this long.
constexpr int kWatchdogMs = 10000;

// The window's pixels as they are now; empty without a picture.
std::vector<uint32_t> PixelsOf(id window)
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* shown = ZindelAppKitWindowPixels(window, &width, &height);
    return shown != nullptr ? std::vector<uint32_t>(shown, shown + width * height) : std::vector<uint32_t>();
}

} // namespace

void CGuiLoop::EnterDialog()
{
    ++m_dialogDepth;
    ++m_dialogsDriven;
}

void CGuiLoop::LeaveDialog()
{
    --m_dialogDepth;
}

CFStringRef CGuiLoop::Mode() const
{
    return m_dialogDepth == 0 ? kCFRunLoopDefaultMode : ModalMode();
}

bool CGuiLoop::PumpUntilIdle()
{
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWatchdogMs);
    while (Clock::now() < deadline)
    {
        if (m_status.MustStop())
        {
            return false;
        }
        const size_t driven = m_dialogsDriven;
        const CFRunLoopRunResult result = CFRunLoopRunInMode(Mode(), 0.0, true);
        if (result != kCFRunLoopRunHandledSource && ZindelCFRunLoopIsIdle(runLoop, Mode()))
        {
            return !m_status.MustStop();
        }
        // A dialog the script drove in that turn took the script's own time, as long as its steps
        // wait: the watch for a busy loop starts after it.
        if (m_dialogsDriven != driven)
        {
            deadline = Clock::now() + std::chrono::milliseconds(kWatchdogMs);
        }
    }
    // A modal run nested in the last turn may have ended for a reason of its own (the time limit, a
    // signal): that reason stands, the loop was not found busy.
    if (m_status.MustStop())
    {
        return false;
    }
    m_status.SetFailure(Fail("the editor's GUI loop does not settle"));
    return false;
}

bool CGuiLoop::RunFor(double ms)
{
    const Clock::time_point end =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(std::llround(ms * 1000.0)));
    if (!PumpUntilIdle())
    {
        return false;
    }
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now())
    {
        if (m_status.MustStop())
        {
            return false;
        }
        CFRunLoopRunInMode(Mode(), std::chrono::duration<double>(end - now).count(), false);
    }
    const bool settled = PumpUntilIdle();
    ZindelAppKitDisplayWindows();
    return settled;
}

int CGuiLoop::Wait(double ms)
{
    return RunFor(ms) ? kExitDone : m_status.Failure();
}

int CGuiLoop::Settle()
{
    return Wait(kRefreshMs);
}

bool CGuiLoop::SettlePicture(id window)
{
    const Clock::time_point end = Clock::now() + kPictureSettleTime;
    std::vector<uint32_t> last = PixelsOf(window);
    for (int quiet = 0; quiet < kQuietRefreshes && Clock::now() < end;)
    {
        if (!RunFor(kRefreshMs))
        {
            return false;
        }
        std::vector<uint32_t> now = PixelsOf(window);
        quiet = now == last ? quiet + 1 : 0;
        last = std::move(now);
    }
    return true;
}

} // namespace Zindel::Host
