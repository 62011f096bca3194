// The event provider: listener commands run in connection order on the notifying thread.
#pragma once

#include "core/events/IEventProvider.h"
#include "core/events/TListenerList.h"

namespace Zindel::Core
{

// Takes no lock: every operation runs on the thread that owns the provider. Listeners are
// not owned; destroying the provider leaves them alive.
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    CEventProvider() = default;
    CEventProvider(const CEventProvider&) = delete;
    CEventProvider& operator=(const CEventProvider&) = delete;

    void Connect(ICommand& command) override;
    // Goes through the reference overload, so overriding that one covers both.
    void Connect(ICommand* command) override;
    void DisconnectAndDestroy(ICommand*& command, bool destroy) override;
    void Disconnect(ICommand& command) override;
    ~CEventProvider() override = default;
    void Notify() const override;

private:
    // Notifying is const to callers but marks entries running while it walks them.
    mutable TListenerList<ICommand> m_listeners;
};

} // namespace Zindel::Core
