// The dictionary of a skin model's named objects.
#include "skin/document/CDynamicObjectsDictionary.h"

#include "core/containers/TStdConstValueIterator.h"
#include "core/containers/TStdIterator.h"
#include "core/string/CCharString.h"

namespace Zindel::SkinEngine
{

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log) : m_log(log) {}

// Owned objects are deleted with their entries, and no removed event is sent.
CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    m_entries.Clear();
}

// The holder is made first, so on every refusal below it goes out of scope still holding the
// object and deletes it when owned is 1; an unowned object stays with the caller.
bool CDynamicObjectsDictionary::AddObject(const char* id, Runtime::IDynamicObject* object, int owned)
{
    THolder holder(object, owned);
    if (id == nullptr || object == nullptr)
    {
        return false;
    }
    if (m_entries.GetMap().bucket_count() == 1)
    {
        // Left alone, a table makes a dozen buckets at its first entry; most dictionaries (those of the
        // collection items) hold one or two entries, so they start with two buckets and grow as they fill.
        m_entries.GetMap().reserve(1);
    }
    // Insert answers null when the id is taken and leaves the existing entry as it was.
    TTable::SEntry* entry = m_entries.Insert(id, holder);
    if (entry == nullptr)
    {
        if (m_log != nullptr)
        {
            Core::CCharString message("'");
            message.Append(id, false);
            message.Append("' : this object identifier already exists, use another identifier.", false);
            m_log->LogMessage(Core::IMessageLog::kError, message.GetCString(), 0);
        }
        // The holder still has the object: it deletes it here when it was handed over.
        return false;
    }
    if (m_events != nullptr)
    {
        // The event's id is the table's key, not the caller's text.
        Entry added{entry->key.get(), object};
        m_events->added.Notify(added);
    }
    return true;
}

// The owned flag is read and listeners are told before anything is erased, so a listener can still
// find the entry with GetObject.
Runtime::IDynamicObject* CDynamicObjectsDictionary::TakeOut(const char* id, bool destroy, int* owned)
{
    if (id == nullptr)
    {
        return nullptr;
    }
    TTable::SEntry* entry = m_entries.Find(id);
    if (entry == nullptr)
    {
        return nullptr;
    }
    Runtime::IDynamicObject* object = entry->value.Get();
    if (owned != nullptr)
    {
        *owned = entry->value.IsOwned() ? 1 : 0;
    }
    if (m_events != nullptr)
    {
        Entry removed{id, object};
        m_events->removed.Notify(removed);
    }
    // A listener may have changed the table: look the entry up again.
    entry = m_entries.Find(id);
    // The entry is erased only if it still holds the same object; if a listener removed or
    // replaced it, that change stands and the object found first is still returned.
    if (entry != nullptr && entry->value.Get() == object)
    {
        if (!destroy)
        {
            // Ownership is dropped before erasing, so the object outlives its entry and passes to
            // the caller.
            entry->value.Reset(object, 0);
        }
        m_entries.Erase(id);
    }
    return object;
}

// A local flag is used so that owned is written only when an object was found and left untouched
// otherwise.
Runtime::IDynamicObject* CDynamicObjectsDictionary::DetachObject(const char* id, int* owned)
{
    int flag = 0;
    Runtime::IDynamicObject* object = TakeOut(id, false, &flag);
    if (object != nullptr && owned != nullptr)
    {
        *owned = flag;
    }
    return object;
}

// An owned object is deleted with its entry; an unowned one stays alive.
void CDynamicObjectsDictionary::RemoveObject(const char* id)
{
    TakeOut(id, true, nullptr);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::GetObject(const char* id)
{
    if (id == nullptr)
    {
        return nullptr;
    }
    TTable::SEntry* entry = m_entries.Find(id);
    return entry != nullptr ? entry->value.Get() : nullptr;
}

const Runtime::IDynamicObject* CDynamicObjectsDictionary::GetConstObject(const char* id) const
{
    if (id == nullptr)
    {
        return nullptr;
    }
    const TTable::SEntry* entry = m_entries.Find(id);
    return entry != nullptr ? entry->value.Get() : nullptr;
}

// The iterator walks the table itself and turns each entry into the object it holds.
Containers::TIIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::CreateIterator()
{
    return new Containers::TStdIterator<Runtime::IDynamicObject, TTable::TMap, CDicoConverter>(
        m_entries.GetMap());
}

Containers::TIConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::CreateConstIterator() const
{
    return new Containers::TStdConstIterator<Runtime::IDynamicObject, TTable::TMap, CDicoConstConverter>(
        m_entries.GetMap());
}

Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::CreateIdIterator() const
{
    return new Containers::TStdConstValueIterator<TTable::TMap, Containers::TStdPairFirstValueAccess>(
        m_entries.GetMap());
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    m_log = log;
    return previous;
}

Core::IMessageLog* CDynamicObjectsDictionary::GetMessageLog() const
{
    return m_log;
}

// The events are allocated on the first request; until then adding and removing skip notifying.
CDynamicObjectsDictionary::SEvents& CDynamicObjectsDictionary::Events()
{
    if (m_events == nullptr)
    {
        m_events = std::make_unique<SEvents>();
    }
    return *m_events;
}

CDynamicObjectsDictionary::TEntryEvent& CDynamicObjectsDictionary::GetObjectAddedEvent()
{
    return Events().added;
}

CDynamicObjectsDictionary::TEntryEvent& CDynamicObjectsDictionary::GetObjectRemovedEvent()
{
    return Events().removed;
}

} // namespace Zindel::SkinEngine
