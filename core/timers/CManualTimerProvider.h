// A timer provider whose timers fire only when a test says so.
#pragma once

#include "core/events/ICommand.h"
#include "core/timers/ITimerProvider.h"

#include <cstdint>
#include <vector>

namespace Zindel::System
{

// Follows the message loop's rules for adding (adding a command again changes its period)
// and removing. Not locked: the test drives it from one thread. Commands may add and remove
// timers, their own included, while they fire.
class CManualTimerProvider : public virtual ITimerProvider
{
public:
    CManualTimerProvider() = default;
    CManualTimerProvider(const CManualTimerProvider&) = delete;
    CManualTimerProvider& operator=(const CManualTimerProvider&) = delete;

    bool AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;
    ~CManualTimerProvider() override = default;

    // Runs every registered command once, in the order they were added; timers added
    // meanwhile wait for the next call. Returns how many ran.
    int Fire();
    int GetTimerCount() const;
    // The period the command was added with, or -1 when it has no timer.
    int GetPeriod(const Core::ICommand* command) const;

private:
    struct STimer
    {
        Core::ICommand* command;
        int periodMs;
        uint64_t serial;
    };

    std::vector<STimer> m_timers;
    uint64_t m_nextSerial = 0;
};

} // namespace Zindel::System
