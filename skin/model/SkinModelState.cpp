// Storing a skin model's persistent values into a snapshot and restoring them from one.
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TStdContainerSerializer.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace Zindel::SkinEngine
{

namespace
{

// Suffix that turns a collection's id into the name of its count entry; RestoreState strips it
// again by length to find the collection.
constexpr const char kCountSuffix[] = ".count";
// sizeof counts the terminating null, so this is 6. For example, "rows.count" (10 characters)
// gives back the id "rows" (10 - 6 = 4 characters).
constexpr int kCountSuffixLength = static_cast<int>(sizeof(kCountSuffix) - 1);

// Walks the objects of a dictionary with their ids.
template <class TVisit>
void ForEachEntry(const ISkinDynamicObjectsDictionary& dictionary, TVisit visit)
{
    std::unique_ptr<Containers::TIConstIterator<Runtime::IDynamicObject>> objects(
        dictionary.CreateConstIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(dictionary.CreateIdIterator());
    // Ids and objects come from two separate iterators that advance in step, so the nth id is
    // paired with the nth object. The walk stops as soon as either one ends.
    for (objects->First(), ids->First(); !objects->IsEnd() && !ids->IsEnd(); objects->Next(), ids->Next())
    {
        visit(ids->GetValue(), *objects->GetCurrent());
    }
}

// Asks the object for the member registered under I's type id. Callers treat a null result as
// meaning the object does not offer I.
template <class I>
const I* MemberOf(const Runtime::IDynamicObject& object)
{
    return static_cast<const I*>(object.GetMember(Runtime::TIdOf<I>::kId));
}

template <class I>
I* MemberOf(Runtime::IDynamicObject& object)
{
    return static_cast<I*>(object.GetMember(Runtime::TIdOf<I>::kId));
}

} // namespace

// Clears the snapshot and then fills it in two passes over the persistent objects: collection
// counts first, then values. The checks in the second pass are independent, so an object offering
// several members adds an entry to each matching list.
void CSkinModel::StoreState(CState& state) const
{
    state.Clear();
    ForEachEntry(m_persistentObjects,
                 [&state](const char* id, const Runtime::IDynamicObject& object)
                 {
                     if (const auto* collection = MemberOf<DataModel::ICollection>(object))
                     {
                         Core::CCharString name(id);
                         name.Append(kCountSuffix, false);
                         // A collection with id "rows" is stored as ("rows.count", its current
                         // count).
                         state.collectionCounts.emplace_back(name.GetCString(), collection->GetCount());
                     }
                 });
    ForEachEntry(m_persistentObjects,
                 [&state](const char* id, const Runtime::IDynamicObject& object)
                 {
                     if (const auto* param = MemberOf<TParam>(object))
                     {
                         state.params.emplace_back(id, param->GetValue());
                     }
                     if (const auto* curve = MemberOf<TCurve>(object))
                     {
                         // The curve is cloned, so the snapshot holds its own copy rather than the
                         // live object.
                         state.curves.emplace_back(id, curve->GetValue().Clone());
                     }
                     if (const auto* surface = MemberOf<TSurface>(object))
                     {
                         state.surfaces.emplace_back(id, surface->GetValue().Clone());
                     }
                     if (const auto* text = MemberOf<TConstString>(object))
                     {
                         state.strings.emplace_back(id, Core::CCharString(text->GetValue()));
                     }
                 });
}

// Restores in a fixed order: disable the model, pause the links, update the proxies, apply
// collection counts, reset unmentioned objects to defaults, apply the stored values, then unpause
// and re-enable.
void CSkinModel::RestoreState(const CState& state)
{
    SetEnabled(false);
    for (DataModel::IDisconnectAndPause* link : m_pauseList)
    {
        link->SetPaused(true);
    }
    for (DataModel::IProxyValueUpdate* proxy : m_proxyUpdateList)
    {
        proxy->Update();
    }

    // Counts first, so that the items they make exist before values are applied.
    for (const CState::TCountState& entry : state.collectionCounts)
    {
        const Core::CCharString& name = entry.GetName();
        Core::CCharString id;
        // Removes the ".count" suffix: "rows.count" becomes "rows".
        id.AssignLeft(name, name.GetLength() - kCountSuffixLength, false);
        auto* collection = GetTypedObject<DataModel::ICollection>(m_persistentObjects, id.GetCString(), true);
        // A count whose collection no longer exists is skipped.
        if (collection == nullptr)
        {
            continue;
        }
        // A stored count comes from a file anybody may have written: a skin's collection takes only the
        // counts its element allows.
        int count = entry.GetValue();
        // Only a CSkinCollection is clamped; any other ICollection takes the stored count
        // unchanged. With min 1 and max 8, a stored 20 becomes 8.
        if (const auto* own = dynamic_cast<const CSkinCollection*>(collection); own != nullptr)
        {
            count = std::clamp(count, own->GetMinCount(), own->GetMaxCount());
        }
        // SetCount is called only when the count actually changes.
        if (collection->GetCount() != count)
        {
            collection->SetCount(count);
        }
    }

    // Persistent objects that the snapshot does not mention go back to their defaults.
    std::unordered_set<std::string> mentioned;
    const auto mention = [&mentioned](const auto& list)
    {
        for (const auto& entry : list)
        {
            mentioned.insert(entry.GetName().GetCString());
        }
    };
    mention(state.params);
    mention(state.curves);
    mention(state.surfaces);
    mention(state.strings);
    mention(state.collectionCounts);
    // Absent objects are collected first, and the iterators are released before any value is
    // changed.
    std::vector<Runtime::IDynamicObject*> absent;
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> objects(
        m_persistentObjects.CreateIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(
        m_persistentObjects.CreateIdIterator());
    for (objects->First(), ids->First(); !objects->IsEnd() && !ids->IsEnd(); objects->Next(), ids->Next())
    {
        if (mentioned.count(ids->GetValue()) == 0)
        {
            absent.push_back(objects->GetCurrent());
        }
    }
    objects.reset();
    ids.reset();
    for (Runtime::IDynamicObject* object : absent)
    {
        // Only params, curves and strings have defaults here; an unmentioned surface keeps its
        // current value.
        if (auto* param = MemberOf<TParam>(*object))
        {
            param->SetValue(param->GetInfo().GetDefault());
        }
        if (auto* curve = MemberOf<TCurve>(*object))
        {
            curve->SetValue(curve->GetInfo().GetDefaultFunction());
        }
        if (auto* text = MemberOf<TString>(*object))
        {
            text->SetValue(text->GetInfo().GetDefault());
        }
    }

    for (const CState::TParamState& entry : state.params)
    {
        // A stored value that is not a number (a damaged store) leaves the parameter as it is.
        if (!std::isfinite(entry.GetValue()))
        {
            continue;
        }
        if (auto* param = GetTypedObject<TParam>(m_persistentObjects, entry.GetName().GetCString(), true))
        {
            param->SetValue(entry.GetValue());
        }
    }
    for (const CState::TCurveState& entry : state.curves)
    {
        auto* curve = GetTypedObject<TCurve>(m_persistentObjects, entry.GetName().GetCString(), true);
        // A curve entry with no stored object leaves the curve as it is.
        if (curve != nullptr && entry.GetObject() != nullptr)
        {
            curve->SetValue(*entry.GetObject());
        }
    }
    for (const CState::TSurfaceState& entry : state.surfaces)
    {
        auto* surface = GetTypedObject<TSurface>(m_persistentObjects, entry.GetName().GetCString(), true);
        if (surface != nullptr && entry.GetObject() != nullptr)
        {
            surface->SetValue(*entry.GetObject());
        }
    }
    for (const CState::TStringState& entry : state.strings)
    {
        if (auto* text = GetTypedObject<TString>(m_persistentObjects, entry.GetName().GetCString(), true))
        {
            text->SetValue(entry.GetValue().GetCString());
        }
    }

    // Unpauses and then re-enables, mirroring the start of the method. The proxies are not updated
    // again.
    for (DataModel::IDisconnectAndPause* link : m_pauseList)
    {
        link->SetPaused(false);
    }
    SetEnabled(true);
}

// Builds a fresh snapshot and writes it under the key "state"; the stream's result is returned.
bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CState state;
    StoreState(state);
    return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CState state;
    // The model is restored only when the read succeeds, so a failed read leaves it untouched.
    const bool read = stream.ReadObject("state", state);
    if (read)
    {
        RestoreState(state);
    }
    return read;
}

} // namespace Zindel::SkinEngine
