// The event provider for objects that several threads touch: every operation holds its lock.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/system/CCriticalSection.h"

namespace Zindel::System
{

// `Notify` holds the recursive lock for the whole walk: listeners run on the notifying
// thread and may connect, disconnect or notify on the same provider; another thread that
// connects or notifies meanwhile waits for the walk to end. So a listener must not wait for
// another thread that needs this provider.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() = default;

    void Connect(Core::ICommand& command) override;
    void Connect(Core::ICommand* command) override;
    void DisconnectAndDestroy(Core::ICommand*& command, bool destroy) override;
    void Disconnect(Core::ICommand& command) override;
    ~CMTEventProvider() override;
    void Notify() const override;

private:
    mutable CCriticalSection m_lock;
};

} // namespace Zindel::System
