// The item factory of collections in a MODEL part: each item is a model of its own, built by replaying the
// recorded content, whose objects also join the collection's model.
#pragma once

#include "core/serialization/CMemDataObject.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/CTemplateParser.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModel.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

class CSkinModelFactory;

// Whether recorded content holds only elements that leave no state in the parser that plays them (no
// preprocessor element: no inclusion, definition, template, variable, repetition or script), so that one
// parser can play it for every item. Walks the content without recursion.
bool IsPlainContent(const IParsedTemplate* content);

// The objects of a collection's removed items, disconnected, kept until the collection goes with its skin's
// model: a link or a widget outside an item may read its objects until the whole skin is disconnected.
// Destroyed the newest first, as a model destroys what it owns.
class CRetiredItemObjects
{
public:
    CRetiredItemObjects() = default;
    CRetiredItemObjects(const CRetiredItemObjects&) = delete;
    CRetiredItemObjects& operator=(const CRetiredItemObjects&) = delete;
    ~CRetiredItemObjects();
    // Takes over what the item's model owns.
    void Take(CSkinModel& model);

private:
    std::vector<std::unique_ptr<Core::IDestroy>> m_objects;
};

// One item: its own model, whose objects are filed in the owner model too until the item is disconnected.
class CSkinModelCollectionItem : public ISkinCollectionItem
{
public:
    explicit CSkinModelCollectionItem(ISkinModel& owner);
    // Disconnects, then destroys the item's model.
    ~CSkinModelCollectionItem() override;
    CSkinModelCollectionItem(const CSkinModelCollectionItem&) = delete;
    CSkinModelCollectionItem& operator=(const CSkinModelCollectionItem&) = delete;
    // Takes the item's objects out of the owner model, then disconnects them. Once: a later call finds
    // the names gone, or taken by the item that replaced this one at its index, and leaves them.
    void Disconnect() override;
    CSkinModel& GetModel() { return m_model; }

private:
    ISkinModel* m_owner;
    CSkinModel m_model;
    bool m_disconnected = false;
};

// Items are built on the thread of the model; their messages are dropped.
class CSkinModelCollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    // Takes the content; keeps a copy of the parser's public state for the items' parsers. Each item
    // takes one from the budget, which the collections nested in the items share: a slot the budget
    // cannot pay for stays empty.
    CSkinModelCollectionItemFactory(ISkinModel& model, std::unique_ptr<IParsedTemplate> content,
                                    const CSkinParser::CPublicState& publicState,
                                    std::shared_ptr<CCollectionItemBudget> budget);
    // Destroys the content and the public state, never an item: the collection destroys them first.
    ~CSkinModelCollectionItemFactory() override;
    CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
    CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginResize(int delta) override;
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // Destroys the item; its objects are retired (above).
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

private:
    ISkinModel* m_model;
    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_publicState;
    std::vector<std::unique_ptr<CSkinModelCollectionItem>> m_items;
    // Plain content is played for every item by one parser and one factory, made at the first item;
    // other content by a fresh pair per item.
    bool m_plainContent;
    std::unique_ptr<CSkinParser> m_parser;
    std::unique_ptr<CSkinModelFactory> m_factory;
    std::shared_ptr<CCollectionItemBudget> m_budget;
    CRetiredItemObjects m_retired;
};

} // namespace Zindel::SkinEngine
