// The event provider for objects that several threads touch: every operation holds its lock.
#include "core/events/CMTEventProvider.h"

#include "core/system/CAutoLock.h"

namespace Zindel::System
{

void CMTEventProvider::Connect(Core::ICommand& command)
{
    Core::CAutoLock lock(m_lock);
    CEventProvider::Connect(command);
}

void CMTEventProvider::Connect(Core::ICommand* command)
{
    Core::CAutoLock lock(m_lock);
    CEventProvider::Connect(command);
}

void CMTEventProvider::DisconnectAndDestroy(Core::ICommand*& command, bool destroy)
{
    Core::CAutoLock lock(m_lock);
    CEventProvider::DisconnectAndDestroy(command, destroy);
}

void CMTEventProvider::Disconnect(Core::ICommand& command)
{
    Core::CAutoLock lock(m_lock);
    CEventProvider::Disconnect(command);
}

CMTEventProvider::~CMTEventProvider()
{
    // Waits for a walk that another thread may still be finishing.
    Core::CAutoLock lock(m_lock);
}

void CMTEventProvider::Notify() const
{
    Core::CAutoLock lock(m_lock);
    CEventProvider::Notify();
}

} // namespace Zindel::System
