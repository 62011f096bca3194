// Run-loop timers that run commands.
#include "gui/osx/COSXTimerProvider.h"

namespace Zindel::GUI
{

namespace
{

// The run loop calls this on every tick with the info pointer from the timer's context, which
// AddTimer sets to the command, so each tick runs that command's Execute; a null info does
// nothing.
void TimerCallout(CFRunLoopTimerRef, void* info)
{
    if (auto* command = static_cast<Core::ICommand*>(info))
    {
        command->Execute();
    }
}

} // namespace

COSXTimerProvider::COSXTimerProvider(CFRunLoopRef runLoop) : m_runLoop(runLoop)
{
    m_timers.reserve(100);
}

COSXTimerProvider::~COSXTimerProvider()
{
    for (const auto& [command, timer] : m_timers)
    {
        CFRunLoopRemoveTimer(m_runLoop, timer, kCFRunLoopDefaultMode);
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
    }
}

bool COSXTimerProvider::AddTimer(int periodMs, Core::ICommand* command)
{
    if (!m_runLoop || !command || periodMs < 0)
    {
        return false;
    }
    // Any earlier timer for the same command is stopped first, so a command never has two timers;
    // destroy is false, so the command itself stays alive.
    RemoveTimer(command, false);
    // The period becomes seconds and serves as both the first delay and the repeat interval; for
    // example 250 ms gives 0.25 s.
    const CFTimeInterval interval = periodMs * 0.001;
    // The retain and release slots are null, so the timer does not own the command; the caller
    // must keep it alive while its timer exists.
    CFRunLoopTimerContext context{0, command, nullptr, nullptr, nullptr};
    const CFRunLoopTimerRef timer = CFRunLoopTimerCreate(
        kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + interval, interval, 0, 0, &TimerCallout, &context);
    if (!timer)
    {
        return false;
    }
    CFRunLoopAddTimer(m_runLoop, timer, kCFRunLoopDefaultMode);
    m_timers[command] = timer;
    return true;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    const auto found = m_timers.find(command);
    if (m_runLoop && found != m_timers.end())
    {
        const CFRunLoopTimerRef timer = found->second;
        // The map entry goes before the run-loop calls, so the map never holds a timer that has
        // already been released.
        m_timers.erase(found);
        CFRunLoopRemoveTimer(m_runLoop, timer, kCFRunLoopDefaultMode);
        // A timer removed inside its own tick must not fire again, even if someone else holds it.
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
    }
    if (destroy && command)
    {
        delete command;
        command = nullptr;
    }
}

} // namespace Zindel::GUI
