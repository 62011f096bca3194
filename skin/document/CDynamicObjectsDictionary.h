// The dictionary of a skin model's named objects: dynamic objects filed under their ids.
#pragma once

#include "core/containers/TIConstIterator.h"
#include "core/containers/TIConstValueIterator.h"
#include "core/containers/TTextKeyMap.h"
#include "core/events/TArgEventProvider.h"
#include "core/log/IMessageLog.h"
#include "core/ownership/TOwnership.h"
#include "skin/document/CDynamicObject.h"

#include <memory>

namespace Zindel::Runtime
{

// The iterators are new objects that the caller deletes. They read the dictionary directly: they must not
// outlive it nor be used across a change of it. The three kinds walk the entries in one order.
class IDynamicObjectsDictionary
{
public:
    // Removes every entry without notifying, deleting the owned objects.
    virtual void Clear() = 0;
    // owned 1: the dictionary deletes the object with its entry.
    virtual bool AddObject(const char* id, IDynamicObject* object, int owned) = 0;
    // Hands the object and its owned flag back to the caller; null (flag untouched) when absent.
    virtual IDynamicObject* DetachObject(const char* id, int* owned) = 0;
    virtual void RemoveObject(const char* id) = 0;
    virtual IDynamicObject* GetObject(const char* id) = 0;
    virtual Containers::TIIterator<IDynamicObject>* CreateIterator() = 0;
    virtual Containers::TIConstIterator<IDynamicObject>* CreateConstIterator() const = 0;
    virtual Containers::TIConstValueIterator<const char*>* CreateIdIterator() const = 0;
    virtual ~IDynamicObjectsDictionary() = default;
};

} // namespace Zindel::Runtime

namespace Zindel::SkinEngine
{

class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    // The argument of the change events; its pointers are valid only while the listeners run.
    struct Entry
    {
        const char* id;
        Runtime::IDynamicObject* object;
    };
    using TEntryEvent = Core::TIArgEventProvider<Entry&>;

    // Returns the previous log; null logs nothing.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;
    // Notified once an entry is in the table.
    virtual TEntryEvent& GetObjectAddedEvent() = 0;
    // Notified while the entry to be removed or detached is still in the table.
    virtual TEntryEvent& GetObjectRemovedEvent() = 0;
    ~ISkinDynamicObjectsDictionary() override = default;
};

// Ids compare exactly, case-sensitively; at most one entry per id. Used on its model's thread only.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    using THolder = Core::TOwnership<Runtime::IDynamicObject>;
    using TTable = Containers::TTextKeyMap<THolder>;

    // entry -> the object the entry holds.
    struct CDicoConverter
    {
        static Runtime::IDynamicObject* Get(TTable::TMap::value_type& element)
        {
            return element.second.value.Get();
        }
    };
    struct CDicoConstConverter
    {
        static const Runtime::IDynamicObject* Get(const TTable::TMap::value_type& element)
        {
            return element.second.value.Get();
        }
    };

    // The log (null allowed) receives the duplicate-id errors.
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;

    void Clear() override;
    // A taken id logs an error and destroys the given object when owned is 1; the entry in place stays.
    // A null id or object is refused the same way, without a message.
    bool AddObject(const char* id, Runtime::IDynamicObject* object, int owned) override;
    Runtime::IDynamicObject* DetachObject(const char* id, int* owned) override;
    void RemoveObject(const char* id) override;
    Runtime::IDynamicObject* GetObject(const char* id) override;
    Containers::TIIterator<Runtime::IDynamicObject>* CreateIterator() override;
    Containers::TIConstIterator<Runtime::IDynamicObject>* CreateConstIterator() const override;
    Containers::TIConstValueIterator<const char*>* CreateIdIterator() const override;
    ~CDynamicObjectsDictionary() override;
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override;
    TEntryEvent& GetObjectAddedEvent() override;
    TEntryEvent& GetObjectRemovedEvent() override;

    // The object of the id, for read-only walks; null when absent.
    const Runtime::IDynamicObject* GetConstObject(const char* id) const;

private:
    // Notifies the removed event, then erases the entry; with destroy, an owned object goes with it.
    // Returns the object and stores its owned flag, or null when the id is null or absent.
    Runtime::IDynamicObject* TakeOut(const char* id, bool destroy, int* owned);

    // The change events, made when a listener first asks for one: most dictionaries (one set per
    // collection item) are never watched.
    struct SEvents
    {
        Core::TArgEventProvider<Entry&> added;
        Core::TArgEventProvider<Entry&> removed;
    };
    SEvents& Events();

    TTable m_entries;
    Core::IMessageLog* m_log;
    std::unique_ptr<SEvents> m_events;
};

} // namespace Zindel::SkinEngine
