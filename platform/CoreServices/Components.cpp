// The table of open component instances and the calls into their entries.
#include "platform/CoreServices/Components.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace
{

// Find hands out a copy of this record, so the entry and storage can still be used after the lock
// is released.
struct CInstanceRecord
{
    ComponentRoutine entry = nullptr;
    void* storage = nullptr;
};

// Entries are called without the table's lock held: they call back into the table (storage, nested
// instances) and may run for long.
class CInstanceTable
{
public:
    // A function-local static, so it is built on first use and its construction is thread-safe.
    static CInstanceTable& Get()
    {
        static CInstanceTable table;
        return table;
    }

    ComponentInstance Add(ComponentRoutine entry)
    {
        std::unique_lock lock(m_mutex);
        // Ids start at 1 and only grow, so a handle is never null and is not reused after Remove.
        const uintptr_t id = ++m_lastId;
        m_records.emplace(id, CInstanceRecord{entry, nullptr});
        return ToHandle(id);
    }

    bool Remove(ComponentInstance instance)
    {
        std::unique_lock lock(m_mutex);
        return m_records.erase(ToId(instance)) != 0;
    }

    // A shared lock lets lookups from many threads run together. The record is copied out before
    // the lock is released.
    bool Find(ComponentInstance instance, CInstanceRecord& record) const
    {
        std::shared_lock lock(m_mutex);
        const auto it = m_records.find(ToId(instance));
        if (it == m_records.end())
        {
            return false;
        }
        record = it->second;
        return true;
    }

    // Unknown handles are ignored silently.
    void SetStorage(ComponentInstance instance, void* storage)
    {
        std::unique_lock lock(m_mutex);
        const auto it = m_records.find(ToId(instance));
        if (it != m_records.end())
        {
            it->second.storage = storage;
        }
    }

    long Count() const
    {
        std::shared_lock lock(m_mutex);
        return static_cast<long>(m_records.size());
    }

private:
    // The handle is the id itself cast to a pointer, not an address.
    static ComponentInstance ToHandle(uintptr_t id) { return reinterpret_cast<ComponentInstance>(id); }
    static uintptr_t ToId(ComponentInstance instance) { return reinterpret_cast<uintptr_t>(instance); }

    mutable std::shared_mutex m_mutex;
    uintptr_t m_lastId = 0;
    std::unordered_map<uintptr_t, CInstanceRecord> m_records;
};

} // namespace

ComponentResult OpenComponentInstance(ComponentRoutine entry, ComponentInstance* instance)
{
    // Checked first so that every later failure has somewhere to write the null result.
    if (!instance)
    {
        return badComponentInstance;
    }
    *instance = nullptr;
    if (!entry)
    {
        return badComponentSelector;
    }
    CInstanceTable& table = CInstanceTable::Get();
    // Registered before the open call, so the entry can already store its object on the new handle
    // through SetComponentInstanceStorage while opening. Storage is passed as null.
    ComponentInstance opened = table.Add(entry);
    ComponentOpenParameters open{opened};
    ComponentParameters params{kComponentOpenSelect, &open};
    const ComponentResult result = entry(&params, nullptr);
    if (result != noErr)
    {
        // A failed open leaves no record behind, and *instance stays null.
        table.Remove(opened);
        return result;
    }
    *instance = opened;
    return noErr;
}

ComponentResult CloseComponentInstance(ComponentInstance instance)
{
    CInstanceTable& table = CInstanceTable::Get();
    CInstanceRecord record;
    if (!table.Find(instance, record))
    {
        return badComponentInstance;
    }
    ComponentParameters params{kComponentCloseSelect, nullptr};
    // The entry runs without the lock held, with the storage read at lookup. The handle is dropped
    // afterwards, whatever the entry returns.
    const ComponentResult result = record.entry(&params, record.storage);
    table.Remove(instance);
    return result;
}

ComponentResult CallComponentDispatch(ComponentInstance instance, ComponentParameters* params)
{
    CInstanceRecord record;
    if (!CInstanceTable::Get().Find(instance, record))
    {
        return badComponentInstance;
    }
    // An unknown handle is reported before a null params, so a bad handle with null params gives
    // badComponentInstance.
    if (!params)
    {
        return badComponentSelector;
    }
    return record.entry(params, record.storage);
}

ComponentResult GetComponentInstanceVersion(ComponentInstance instance)
{
    ComponentParameters params{kComponentVersionSelect, nullptr};
    // Goes through the same lookup as any other call, so an unknown handle gives
    // badComponentInstance rather than a version.
    return CallComponentDispatch(instance, &params);
}

void SetComponentInstanceStorage(ComponentInstance instance, void* storage)
{
    CInstanceTable::Get().SetStorage(instance, storage);
}

void* GetComponentInstanceStorage(ComponentInstance instance)
{
    CInstanceRecord record;
    // Null both for an unknown handle and for an instance that has stored nothing.
    return CInstanceTable::Get().Find(instance, record) ? record.storage : nullptr;
}

long ZindelComponentLiveInstanceCount()
{
    // Counts registered handles, including one whose open call is still running.
    return CInstanceTable::Get().Count();
}
