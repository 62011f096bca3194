// The GUI thread's timer provider: one CoreFoundation run-loop timer per command, in the default mode.
#pragma once

#include "core/timers/ITimerProvider.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <unordered_map>

namespace Zindel::GUI
{

// Used on the thread of its run loop only; its timers fire while that loop runs in the default mode.
class COSXTimerProvider : public System::ITimerProvider
{
public:
    // The run loop is not retained; null gives a provider that adds no timer.
    explicit COSXTimerProvider(CFRunLoopRef runLoop);
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;
    // Stops and releases every timer; the commands are left alone.
    ~COSXTimerProvider() override;

    // Adding a command again restarts it with the new period; the first firing is one period after the
    // call. False without a run loop or command, or for a negative period.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

private:
    CFRunLoopRef m_runLoop;
    std::unordered_map<Core::ICommand*, CFRunLoopTimerRef> m_timers;
};

} // namespace Zindel::GUI
