// How a string's multi-thread proxy keeps one text and hands it from the source's thread over.
#include "datamodel/proxies/CStringValueHolder.h"

#include "core/system/CAutoLock.h"

namespace Zindel::DataModel::Objects
{

void CStringValueHolder::Start(CStringValueHolder& cached, CStringValueHolder& pending, const char* text)
{
    Core::CAutoLock pendingLock(pending.m_lock);
    Core::CAutoLock cachedLock(cached.m_lock);
    cached.m_text.Assign(text, false);
    pending.m_text.Assign(cached.m_text, false);
}

bool CStringValueHolder::Receive(CStringValueHolder& pending, CStringValueHolder& cached, const char* text)
{
    Core::CAutoLock pendingLock(pending.m_lock);
    pending.m_text.Assign(text, false);
    Core::CAutoLock cachedLock(cached.m_lock);
    return pending.m_text != cached.m_text;
}

bool CStringValueHolder::Deliver(CStringValueHolder& cached, CStringValueHolder& pending)
{
    // Compared and replaced under the pending lock: a text that the source's thread receives meanwhile
    // is compared with the cache as it is after this step, so a change is never lost in between.
    Core::CAutoLock pendingLock(pending.m_lock);
    if (pending.m_text == cached.m_text)
    {
        return false;
    }
    Core::CAutoLock cachedLock(cached.m_lock);
    cached.m_text.Assign(pending.m_text, false);
    return true;
}

bool CStringValueHolder::Write(CStringValueHolder& cached, const char* text)
{
    if (cached.m_text == text)
    {
        return false;
    }
    Core::CAutoLock cachedLock(cached.m_lock);
    cached.m_text.Assign(text, false);
    return true;
}

} // namespace Zindel::DataModel::Objects
