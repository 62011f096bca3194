// The item factory of collections in the widget part of a skin: each item is a group of widgets and layout
// cells, with a model of its own, built by a fresh elements handler that replays the recorded content at
// the collection's place in the tree.
#pragma once

#include "core/log/CMemMessageLog.h"
#include "core/serialization/CMemDataObject.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/CTemplateParser.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModelCollectionItemFactory.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"

#include <memory>
#include <vector>

namespace Zindel::GUI
{
class CResourcesManager;
}

namespace Zindel::SkinEngine
{

class ISkinWidgetOpenList;
class CSkinUICollectionItemFactory;

// One item: its own skin data, whose gestures the top-level skin UI follows and whose model objects are
// filed in the top-level model too, until the item is disconnected.
class CSkinUICollectionItem : public ISkinCollectionItem
{
public:
    // The factory outlives its items; its build context holds their pending native creations.
    CSkinUICollectionItem(ISkinUI& topSkinUI, const CSkinUICollectionItemFactory& factory);
    // Disconnects, then destroys the skin data with its widgets, cells and model.
    ~CSkinUICollectionItem() override;
    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;
    // Stops following the item's gestures, takes its objects out of the top-level model, drops the pending
    // native creations of its widgets and disconnects the item's skin data, whose objects and widgets
    // live until the item is destroyed. Once: a later call finds the names gone, or taken by the item
    // that replaced this one at its index, and leaves them.
    void Disconnect() override;
    CGUISkinData& GetSkinData() { return m_skinData; }

private:
    ISkinUI* m_topSkinUI;
    const CSkinUICollectionItemFactory* m_factory;
    CGUISkinData m_skinData;
    bool m_disconnected = false;
};

// Items are built and destroyed on the GUI thread, inside the count change that asks for them. Item i
// starts from saved state i: the first is the handler's state at the collection's end tag, every later one
// is where the item before it ended, so that items follow each other at the collection's place even when
// other elements were built after it. The layout of that place is suspended during a count change and laid
// out once at its end.
class CSkinUICollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    // Takes the content; keeps the state and a copy of the parser's public state for the items' parsers.
    // Each item takes one from the budget, which the collections nested in the items share: a slot the
    // budget cannot pay for stays empty.
    CSkinUICollectionItemFactory(ISkinUI& topSkinUI, std::unique_ptr<IParsedTemplate> content,
                                 GUI::CResourcesManager& resources,
                                 const CSkinUIElementsHandler::CHandlerState& state,
                                 const CSkinParser::CPublicState& publicState,
                                 std::shared_ptr<CCollectionItemBudget> budget);
    // Destroys the content, the saved states and the public state, never an item: the collection
    // destroys them first.
    ~CSkinUICollectionItemFactory() override = default;
    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;

    // Where items queue the native creation of their widgets while the skin's own build is pending; null
    // once it ran: items then create their widgets at the end of their own build.
    void SetBuildContext(ISkinWidgetOpenList* context) { m_buildContext = context; }
    ISkinWidgetOpenList* GetBuildContext() const { return m_buildContext; }

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginResize(int delta) override;
    // An item whose content fails still takes its slot; its errors are shown in a report of its own.
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // Destroys the item; its model objects are retired until the factory goes with its collection.
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

private:
    Layout::IGroupLayoutCell* GetPlace() const;

    ISkinUI* m_topSkinUI;
    std::unique_ptr<IParsedTemplate> m_content;
    GUI::CResourcesManager* m_resources;
    Serialization::CMemDataObject m_publicState;
    bool m_layoutEnabled = false;
    ISkinWidgetOpenList* m_buildContext = nullptr;
    // Always one more than the slots.
    std::vector<CSkinUIElementsHandler::CHandlerState> m_states;
    std::vector<std::unique_ptr<CSkinUICollectionItem>> m_items;
    // Plain content is played for every item by one parser and one handler, made at the first item;
    // other content by a fresh pair per item.
    bool m_plainContent;
    CoreUtilities::CMemMessageLog m_log;
    std::unique_ptr<CSkinParser> m_parser;
    std::unique_ptr<CSkinUIElementsHandler> m_handler;
    std::shared_ptr<CCollectionItemBudget> m_budget;
    // The model objects of destroyed items: a link or a widget outside an item may still read them.
    CRetiredItemObjects m_retired;
};

} // namespace Zindel::SkinEngine
