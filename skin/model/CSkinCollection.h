// The collections of a skin's COLLECTION and FOREACH elements, and the contract of the factories that build
// their items.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/events/CEventProvider.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "datamodel/collections/ICollection.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::SkinEngine
{

// One item: a group of model objects, or of widgets, built from the recorded content.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
    ~ISkinCollectionItem() override = default;
};

// Builds and destroys the items of one collection; its count is the number of item slots. An empty slot
// holds no item. The factory never destroys an item on its own: the collection asks it to.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    ~ISkinCollectionItemFactory() override = default;
    // Before items are added (delta above 0) or removed (below 0).
    virtual void BeginResize(int delta) = 0;
    virtual void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
    virtual void DestroyItem(int index) = 0;
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void EndResize(int delta) = 0;
};

// The items that the collections of one outermost collection may hold together, at every level of
// collections nested in its items: nesting shares one budget instead of multiplying the counts. Shared by
// the item factories of the nesting (which hold it), on the model's thread only.
class CCollectionItemBudget
{
public:
    explicit CCollectionItemBudget(int limit) : m_left(limit > 0 ? limit : 0) {}
    // Takes one item from the budget; false when none is left.
    bool Take()
    {
        if (m_left == 0)
        {
            return false;
        }
        --m_left;
        return true;
    }
    // Gives back the item of a destroyed slot.
    void GiveBack() { ++m_left; }
    int GetLeft() const { return m_left; }

private:
    int m_left;
};

// The items follow the count: item i is built with the attribute item name = id + "[i]". Counts are kept
// to 0..kMaxCount, so that a negative or huge count never indexes below 0 or builds without end. Used on
// the thread that owns the model; no lock.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    static constexpr int kMaxCount = 65536;

    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;

    int GetCount() const override { return m_count; }
    // Sets the count to 0 (which disconnects and destroys every item), then destroys the factory.
    ~CSkinCollectionBase() override;
    Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_countChangingEvent; }
    Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }
    // Disconnects every item in slot order.
    void Disconnect() override;
    // Brings the count to 0: every item is disconnected and destroyed. For a collection that is kept on,
    // disconnected, after its own item went (see CRetiredItemObjects), so that its items give back what
    // they took from the item budget.
    void RemoveAllItems() { ChangeCount(0); }
    // Adds the attributes that item index gets besides its own name; nothing here.
    virtual void PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index);

    // Null keeps "item_id".
    void SetItemName(const char* name);
    const char* GetItemName() const { return m_itemName.c_str(); }
    const char* GetId() const { return m_id.c_str(); }
    // Takes the factory (null: none) and builds the items up to the count.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_factory.get(); }

protected:
    // A null id is the empty id.
    explicit CSkinCollectionBase(const char* id);
    // Stores the count kept to 0..kMaxCount and brings the items to it.
    void ChangeCount(int count);

private:
    void UpdateItems();

    std::string m_id;
    std::string m_itemName = "item_id";
    int m_count = 0;
    bool m_updating = false;
    std::unique_ptr<ISkinCollectionItemFactory> m_factory;
    Core::TArgEventProvider<int> m_countChangingEvent;
    Core::CEventProvider m_changedEvent;
};

// The collection of a COLLECTION element: its count is set from the skin.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    explicit CSkinCollection(const char* id) : CSkinCollectionBase(id) {}
    ~CSkinCollection() override = default;
    // Kept to 0..kMaxCount; the same count changes and notifies nothing.
    void SetCount(int count) override { ChangeCount(count); }
    // The counts the element allows, kept within 0..kMaxCount; a count restored from a saved state is
    // kept to them. 0..kMaxCount until set.
    void SetBounds(int low, int high);
    int GetMinCount() const { return m_minCount; }
    int GetMaxCount() const { return m_maxCount; }

private:
    int m_minCount = 0;
    int m_maxCount = kMaxCount;
};

// The collection of a FOREACH element: as many items as the smallest of its sources. Item i also gets,
// for each source s, the attribute s + "_" + item name = s + "[i]".
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(const char* id) : CSkinCollectionBase(id) {}
    ~CForEachSkinCollection() override;
    // Also stops following the sources and forgets them.
    void Disconnect() override;
    void PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index) override;
    // Follows the source from now on, filed under its id (copied), and recounts.
    void AddSource(const char* id, DataModel::IConstCollection& source);
    int GetSourceCount() const { return static_cast<int>(m_sources.size()); }

private:
    struct CSource
    {
        std::string id;
        DataModel::IConstCollection* collection;
    };
    int ComputeCount() const;
    void OnSourceCountChanging(int count);
    void OnSourceChanged();

    std::vector<CSource> m_sources;
    Core::TArgCommand<CForEachSkinCollection, int> m_countChangingCommand{
        *this, &CForEachSkinCollection::OnSourceCountChanging};
    Core::TCommand<CForEachSkinCollection> m_changedCommand{*this, &CForEachSkinCollection::OnSourceChanged};
};

} // namespace Zindel::SkinEngine
