// The collections of COLLECTION and FOREACH elements: counts, item names and the update of their items.
#include "skin/model/CSkinCollection.h"

#include <algorithm>
#include <climits>

namespace Zindel::SkinEngine
{

// A null id becomes the empty id.
CSkinCollectionBase::CSkinCollectionBase(const char* id) : m_id(id != nullptr ? id : "") {}

CSkinCollectionBase::~CSkinCollectionBase()
{
    // Items are only torn down when some exist. This runs through UpdateItems while the collection
    // is still whole, before the factory itself is deleted.
    if (m_count != 0)
    {
        m_count = 0;
        UpdateItems();
    }
    m_factory.reset();
}

void CSkinCollectionBase::Disconnect()
{
    if (m_factory == nullptr)
    {
        return;
    }
    // The factory's slot count is read again on each pass, and empty slots are skipped.
    for (int index = 0; index < m_factory->GetCount(); ++index)
    {
        if (ISkinCollectionItem* item = m_factory->GetItem(index); item != nullptr)
        {
            item->Disconnect();
        }
    }
}

void CSkinCollectionBase::PrepareItemAttributes(Containers::CNamedAttributes&, int) {}

void CSkinCollectionBase::SetItemName(const char* name)
{
    // A null name keeps the current item name.
    if (name != nullptr)
    {
        m_itemName = name;
    }
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    // Replaces and deletes any previous factory, then builds the new factory's slots up to the
    // stored count.
    m_factory.reset(factory);
    UpdateItems();
}

void CSkinCollectionBase::ChangeCount(int count)
{
    // For example, -3 becomes 0 and 100000 becomes 65536. An unchanged count sends no events.
    count = std::clamp(count, 0, kMaxCount);
    if (count == m_count)
    {
        return;
    }
    m_count = count;
    UpdateItems();
}

void CSkinCollectionBase::UpdateItems()
{
    // A count set while items are built or destroyed (by an item's own links) is taken up by the loop
    // below once the running update is complete, never in the middle of it.
    if (m_updating || m_factory == nullptr)
    {
        return;
    }
    m_updating = true;
    // Listeners or items may change m_count during a pass, so each pass aims at the latest target.
    // A count that goes from 3 to 5 and is then set to 4 by a new item takes a second pass that
    // removes one item.
    while (m_factory != nullptr && m_factory->GetCount() != m_count)
    {
        const int target = m_count;
        const int current = m_factory->GetCount();
        const int delta = target - current;
        // Sent before any slot changes, so that followers such as a FOREACH over this collection
        // can let go of items that are about to go.
        m_countChangingEvent.Notify(target);
        m_factory->BeginResize(delta);
        if (delta > 0)
        {
            for (int index = current; index < target; ++index)
            {
                Containers::CNamedAttributes attributes;
                // For example, id "list" at index 2 gives the value "list[2]" under the item name.
                attributes.SetValue(m_itemName.c_str(), (m_id + "[" + std::to_string(index) + "]").c_str());
                PrepareItemAttributes(attributes, index);
                m_factory->CreateItem(index, attributes);
            }
        }
        else
        {
            // Every outgoing item is disconnected before any is destroyed, so no outgoing item
            // stays linked to one already destroyed.
            for (int index = target; index < current; ++index)
            {
                if (ISkinCollectionItem* item = m_factory->GetItem(index); item != nullptr)
                {
                    item->Disconnect();
                }
            }
            for (int index = target; index < current; ++index)
            {
                m_factory->DestroyItem(index);
            }
        }
        m_factory->EndResize(delta);
        m_changedEvent.Notify();
    }
    m_updating = false;
}

void CSkinCollection::SetBounds(int low, int high)
{
    // High is clamped first and low is kept at or below it: SetBounds(10, 5) gives 5..5, and
    // SetBounds(-1, 70000) gives 0..65536.
    m_maxCount = std::clamp(high, 0, kMaxCount);
    m_minCount = std::clamp(low, 0, m_maxCount);
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    // Named explicitly so this class's Disconnect runs during destruction, unhooking the sources
    // before the base destructor removes the items.
    CForEachSkinCollection::Disconnect();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    for (const CSource& source : m_sources)
    {
        // Forgetting the sources does not change the count.
        source.collection->GetCountChangingEvent().Disconnect(m_countChangingCommand);
        source.collection->GetChangedEvent().Disconnect(m_changedCommand);
    }
    m_sources.clear();
}

void CForEachSkinCollection::PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    // For example, source "a", item name "item_id" and index 1 give the attribute "a_item_id" with
    // the value "a[1]".
    const std::string suffix = std::string("_") + GetItemName();
    const std::string position = "[" + std::to_string(index) + "]";
    for (const CSource& source : m_sources)
    {
        attributes.SetValue((source.id + suffix).c_str(), (source.id + position).c_str());
    }
}

void CForEachSkinCollection::AddSource(const char* id, DataModel::IConstCollection& source)
{
    // A null id is stored as the empty id. The count is taken again at once, so a new source that
    // is shorter than the others shrinks the items.
    m_sources.push_back({id != nullptr ? id : "", &source});
    source.GetChangedEvent().Connect(m_changedCommand);
    source.GetCountChangingEvent().Connect(m_countChangingCommand);
    OnSourceChanged();
}

int CForEachSkinCollection::ComputeCount() const
{
    int count = INT_MAX;
    for (const CSource& source : m_sources)
    {
        count = std::min(count, source.collection->GetCount());
    }
    // With no sources, or with any source that is empty or negative, the count is 0.
    return m_sources.empty() || count < 1 ? 0 : count;
}

void CForEachSkinCollection::OnSourceCountChanging(int count)
{
    // The items that mirror the source's disappearing items let go of them before those go.
    ISkinCollectionItemFactory* factory = GetItemFactory();
    // Only a shrink below the current count matters here. Items are disconnected now and destroyed
    // later, when the changed event leads to a recount.
    if (factory == nullptr || GetCount() <= count)
    {
        return;
    }
    // A negative count is treated as 0.
    for (int index = std::max(count, 0); index < factory->GetCount(); ++index)
    {
        if (ISkinCollectionItem* item = factory->GetItem(index); item != nullptr)
        {
            item->Disconnect();
        }
    }
}

void CForEachSkinCollection::OnSourceChanged()
{
    // Any change in any source leads to a full recount.
    ChangeCount(ComputeCount());
}

} // namespace Zindel::SkinEngine
