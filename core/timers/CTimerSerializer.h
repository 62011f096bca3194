// Many periodic commands run from one base timer whose period divides all of theirs.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/ICommand.h"
#include "core/events/IEnable.h"
#include "core/timers/ITimerProvider.h"

#include <cstdint>
#include <list>

namespace Zindel::System
{

// Periods are rounded up to multiples of 10 ms (at least 10); the base tick is their
// greatest common divisor. No lock: it is used on the thread of its base provider. Its
// commands may add and remove timers, their own included, from within a tick.
class CTimerSerializer : public virtual Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Core::IEnable
{
public:
    explicit CTimerSerializer(ITimerProvider* base);
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    // One tick of the base timer.
    void Execute() override;
    // Removes its base timer, so the base provider never ticks a destroyed serializer.
    ~CTimerSerializer() override;
    // A command added twice has two entries.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    // Removes the first entry of the command.
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

    // Moves the base timer to another provider; enabled afterwards whatever it was before.
    void SetTimerProvider(ITimerProvider* base);
    // Restarts every entry's countdown, so that time spent elsewhere fires nothing at once.
    void ResetElapsedTimes();
    // The base period in ms, -1 while there is no entry.
    int GetTick() const { return m_tick; }

private:
    struct SEntry
    {
        Core::ICommand* command; // null once removed during a tick
        int elapsed;
        int period;
    };

    void UpdateTick();
    void Register();
    void Unregister();

    std::list<SEntry> m_entries;
    int m_tick = -1;
    ITimerProvider* m_base;
    bool m_enabled = true;
    Core::CEventProvider m_enabledChanged;
    // Whether this serializer's own command is added to the base provider.
    bool m_registered = false;
    // Nesting depth of Execute: entries removed meanwhile are erased when it ends.
    int m_executing = 0;
};

} // namespace Zindel::System
