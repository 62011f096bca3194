// Reference counting, type ids, equality and the live-object count of CoreFoundation objects.
#include "platform/CoreFoundation/CFBase.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace Zindel::Platform::CF
{

namespace
{

// This counts the objects that are not immortal: constructors add one, destructors take one away,
// and ZindelCFLiveObjectCount reads it.
std::atomic<long> g_liveObjects{0};

} // namespace

CObject::CObject(CFTypeID type, bool immortal) : m_type(type), m_immortal(immortal)
{
    // Immortal objects, such as the boolean constants, are left out of this count and out of
    // reference counting.
    if (!m_immortal)
    {
        g_liveObjects.fetch_add(1, std::memory_order_relaxed);
    }
}

CObject::~CObject()
{
    if (!m_immortal)
    {
        g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
    }
}

void CObject::Retain() const
{
    if (!m_immortal)
    {
        m_references.fetch_add(1, std::memory_order_relaxed);
    }
}

void CObject::Release() const
{
    if (m_immortal)
    {
        return;
    }
    // acq_rel makes every write made before other threads' releases visible to the thread whose
    // decrement takes the count from 1 to 0. Only that thread calls LastReleased.
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        LastReleased();
    }
}

CFIndex CObject::GetRetainCount() const
{
    // An immortal object reports the largest CFIndex, since its count never changes.
    return m_immortal ? std::numeric_limits<CFIndex>::max() : m_references.load(std::memory_order_relaxed);
}

CFHashCode CObject::Hash() const
{
    // The default hash is the address, which matches identity equality; types with value equality
    // override it.
    return std::hash<const void*>()(this);
}

} // namespace Zindel::Platform::CF

using Zindel::Platform::CF::ToObject;

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object)
    {
        ToObject(object)->Retain();
    }
    return object;
}

void CFRelease(CFTypeRef object)
{
    // The real framework crashes here; stopping at once with a message makes the caller's fault show in
    // its own test rather than pass unnoticed.
    if (!object)
    {
        std::fputs("CFRelease: called with NULL\n", stderr);
        std::abort();
    }
    ToObject(object)->Release();
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? ToObject(object)->GetRetainCount() : 0;
}

CFTypeID CFGetTypeID(CFTypeRef object)
{
    return object ? ToObject(object)->GetType() : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (a == b)
    {
        return true;
    }
    // Because types are checked here, each EqualsSameType can cast the other object to its own
    // type.
    if (!a || !b || ToObject(a)->GetType() != ToObject(b)->GetType())
    {
        return false;
    }
    return ToObject(a)->EqualsSameType(*ToObject(b));
}

CFHashCode CFHash(CFTypeRef object)
{
    return object ? ToObject(object)->Hash() : 0;
}

long ZindelCFLiveObjectCount()
{
    return Zindel::Platform::CF::g_liveObjects.load(std::memory_order_relaxed);
}
