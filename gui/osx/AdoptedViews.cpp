// The native views adopted by widget adapters, each with its adapter.
#include "gui/osx/AdoptedViews.h"

#include "core/system/CAutoLock.h"

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

// The single table that GetInstance returns; as a static object it exists from load until exit.
CAdoptedViews s_adoptedViews;

} // namespace

// Starts with at least 100 buckets, so early adoptions rarely rehash.
CAdoptedViews::CAdoptedViews() : m_adapters(100) {}

CAdoptedViews::~CAdoptedViews() = default;

CAdoptedViews& CAdoptedViews::GetInstance()
{
    return s_adoptedViews;
}

void CAdoptedViews::Add(id view, CWidgetRoot* adapter)
{
    if (view == nullptr)
    {
        return;
    }
    // Every member takes the lock, because any thread may ask the table.
    Core::CAutoLock guard(m_lock);
    // Assignment rather than insert, so a second adapter for the same view replaces the first.
    m_adapters[view] = adapter;
}

void CAdoptedViews::Remove(id view)
{
    Core::CAutoLock guard(m_lock);
    m_adapters.erase(view);
}

CWidgetRoot* CAdoptedViews::Find(id view)
{
    Core::CAutoLock guard(m_lock);
    const auto found = m_adapters.find(view);
    return found != m_adapters.end() ? found->second : nullptr;
}

int CAdoptedViews::GetCount()
{
    Core::CAutoLock guard(m_lock);
    return static_cast<int>(m_adapters.size());
}

} // namespace Zindel::GUI::OSXGUIUtils
