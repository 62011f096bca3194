// Building and removing the items of collections in a MODEL part.
#include "skin/model/CSkinModelCollectionItemFactory.h"

#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ModelTransfer.h"
#include "skin/model/TypedObjects.h"

#include <algorithm>
#include <cstring>

namespace Zindel::SkinEngine
{

bool IsPlainContent(const IParsedTemplate* content)
{
    // Names are compared exactly and with case, by strcmp. Any descendant that bears one of them
    // makes the content not plain.
    static const char* const kStateful[] = {
        "INCLUDE", "INCLUDE_ONCE",           "DEFINE", "UNDEFINE", "TEMPLATE", "VARIABLE", "LOCAL_VARIABLE",
        "REPEAT",  "TEMPLATE_INNER_CONTENT", "SCRIPT"};
    // Content that is not a CTemplateNode, null included, counts as not plain, so every item then
    // gets a fresh pair.
    const auto* root = dynamic_cast<const CTemplateNode*>(content);
    if (root == nullptr)
    {
        return false;
    }
    // An explicit stack walks the tree depth first. The root's own name is never tested, only its
    // descendants' names.
    std::vector<const CTemplateNode*> pending{root};
    while (!pending.empty())
    {
        const CTemplateNode* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->GetChildren())
        {
            for (const char* name : kStateful)
            {
                if (std::strcmp(child->GetName().GetCString(), name) == 0)
                {
                    return false;
                }
            }
            pending.push_back(child.get());
        }
    }
    return true;
}

CRetiredItemObjects::~CRetiredItemObjects()
{
    while (!m_objects.empty())
    {
        // Taken from the back, so the retired objects go the newest first, as in
        // CSkinModel::Clear.
        m_objects.pop_back();
    }
}

void CRetiredItemObjects::Take(CSkinModel& model)
{
    // The collections nested in the item keep none of their items: those are retired in turn.
    ISkinDynamicObjectsDictionary& objects = model.GetObjectsDictionary();
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.CreateIdIterator());
    // The nested collections are gathered first and emptied afterwards, so the id iterator has
    // finished before any collection changes.
    std::vector<CSkinCollectionBase*> nested;
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        auto* collection = dynamic_cast<CSkinCollectionBase*>(
            GetTypedObject<DataModel::IConstCollection>(objects, ids->GetValue(), false));
        if (collection != nullptr)
        {
            nested.push_back(collection);
        }
    }
    for (CSkinCollectionBase* collection : nested)
    {
        collection->RemoveAllItems();
    }
    for (auto& object : model.ReleaseOwned())
    {
        // The owned objects arrive the oldest first and are appended. The list therefore stays
        // oldest first across items, and the destructor's pops from the back destroy the newest
        // first.
        m_objects.push_back(std::move(object));
    }
}

// The item's model shares the owner's timer provider and thread invoker but gets no log, so its
// dictionary errors are dropped.
CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& owner)
    : m_owner(&owner), m_model(owner.GetTimerProvider(), owner.GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    // The qualified call avoids virtual dispatch during destruction. Afterwards m_model is
    // destroyed, and its destructor runs Clear.
    CSkinModelCollectionItem::Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    if (m_disconnected)
    {
        // A second call does nothing.
        return;
    }
    m_disconnected = true;
    // The names leave the owner's dictionaries before the item's model disconnects its objects.
    RemoveModelObjects(*m_owner, m_model);
    m_model.DisconnectAll();
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(
    ISkinModel& model, std::unique_ptr<IParsedTemplate> content, const CSkinParser::CPublicState& publicState,
    std::shared_ptr<CCollectionItemBudget> budget)
    : m_model(&model), m_content(std::move(content)), m_plainContent(IsPlainContent(m_content.get())),
      m_budget(budget != nullptr
                   ? std::move(budget)
                   : std::make_shared<CCollectionItemBudget>(CSkinModelFactory::kCollectionItemLimit))
{
    // Kept in memory, so each fresh parser can read the same public state back.
    publicState.Serialize(m_publicState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory() = default;

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    // Growing happens before the collection creates items, and shrinking (EndResize) after it
    // destroys them, so both find their indices in range. For example, with 3 slots,
    // BeginResize(2) gives 5 empty-ended slots.
    if (delta > 0)
    {
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    if (delta < 0)
    {
        // The shrink is clamped at the current size: EndResize(-10) on 4 slots leaves 0.
        m_items.resize(m_items.size() -
                       std::min(m_items.size(), static_cast<size_t>(-static_cast<long>(delta))));
    }
}

void CSkinModelCollectionItemFactory::CreateItem(int index,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    // An index out of range, a filled slot or a spent budget leaves the slot empty. The budget is
    // tried last, so a failed slot check costs nothing.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size() || m_items[static_cast<size_t>(index)] ||
        !m_budget->Take())
    {
        return;
    }
    // Built first, so that a fresh factory can target the item's model.
    auto item = std::make_unique<CSkinModelCollectionItem>(*m_model);
    // The items' messages are dropped: nothing is logged at all.
    std::unique_ptr<CSkinParser> ownParser;
    std::unique_ptr<CSkinModelFactory> ownFactory;
    CSkinParser* parser = m_parser.get();
    CSkinModelFactory* factory = m_factory.get();
    // There is no kept pair for the first item or for content that is not plain. The fresh parser
    // has no log and reads the saved public state.
    if (parser == nullptr)
    {
        ownParser = std::make_unique<CSkinParser>(nullptr);
        ownParser->GetPublicState().DeSerialize(m_publicState);
        ownFactory = std::make_unique<CSkinModelFactory>(nullptr, *ownParser, item->GetModel(), m_model);
        parser = ownParser.get();
        factory = ownFactory.get();
    }
    // Needed when the kept pair plays a later item: it still targets the previous one.
    factory->SetTargetModel(item->GetModel());
    factory->SetCollectionItemBudget(m_budget);
    factory->OnModelStart(Containers::CNamedAttributes());
    if (m_content != nullptr)
    {
        // Content has no inner-content mark, so the play always finishes here.
        parser->PlayContent(*m_content, attributes);
    }
    factory->OnModelEnd();
    // A pair is kept only from the first item built with plain content. Later items use it and
    // skip the branch above.
    if (m_plainContent && m_parser == nullptr)
    {
        // Plain content leaves the pair as it found it: the next items reuse it.
        m_factory = std::move(ownFactory);
        m_parser = std::move(ownParser);
    }
    // The item is stored only after its content has played. Its unit of budget stays taken until
    // DestroyItem.
    m_items[static_cast<size_t>(index)] = std::move(item);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_items.size() && m_items[static_cast<size_t>(index)])
    {
        std::unique_ptr<CSkinModelCollectionItem>& item = m_items[static_cast<size_t>(index)];
        // Disconnected first, so the owner no longer names the objects. They are then retired
        // rather than destroyed, and reset destroys a model that owns nothing.
        item->Disconnect();
        m_retired.Take(item->GetModel());
        item.reset();
        // The budget is given back only for an item that existed, matching the one Take in
        // CreateItem.
        m_budget->GiveBack();
    }
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
    {
        // An empty slot in range gives null as well.
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

} // namespace Zindel::SkinEngine
