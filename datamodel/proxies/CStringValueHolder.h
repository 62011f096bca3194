// How a string's multi-thread proxy keeps one text and hands it from the source's thread over.
#pragma once

#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"

namespace Zindel::DataModel::Objects
{

// A proxy has two holders, its cache and the text last taken from the source, each a copy of its own
// with a lock. The pending holder's lock guards the pending text; the cached holder's lock is held where
// the reading side replaces the cache and where the source's thread compares with it, so the reading
// side reads its own cache without a lock. Where both are taken, the pending lock comes first. Texts
// compare by content, and a null text equals the empty one.
class CStringValueHolder
{
public:
    using TValue = const char*;

    CStringValueHolder() = default;
    CStringValueHolder(const CStringValueHolder&) = delete;
    CStringValueHolder& operator=(const CStringValueHolder&) = delete;

    // Never null; valid until the holder's text is next replaced.
    const char* Get() const { return m_text.GetCString(); }

    // The connection, on the source's thread while the reading side waits: both take the source's text.
    static void Start(CStringValueHolder& cached, CStringValueHolder& pending, const char* text);
    // The source's thread: copies the text as the pending one; true when it differs from the cache, so
    // that an update is due. Copy and comparison are one step for the reading side's Deliver.
    static bool Receive(CStringValueHolder& pending, CStringValueHolder& cached, const char* text);
    // The reading side: copies the pending text into the cache; true when the cache changed.
    static bool Deliver(CStringValueHolder& cached, CStringValueHolder& pending);
    // The reading side: caches a copy of a written text; true when it differs from the cache.
    static bool Write(CStringValueHolder& cached, const char* text);

private:
    Core::CCharString m_text;
    System::CCriticalSection m_lock;
};

} // namespace Zindel::DataModel::Objects
