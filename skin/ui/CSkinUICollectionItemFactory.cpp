// Building and removing the items of collections in the widget part of a skin.
#include "skin/ui/CSkinUICollectionItemFactory.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/log/CMemMessageLog.h"
#include "core/log/IMessageLog.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "skin/document/ParseReport.h"
#include "skin/model/CSkinModelCollectionItemFactory.h"
#include "skin/model/ModelTransfer.h"
#include "skin/ui/ISkinWidgetOpenList.h"

#include <algorithm>

namespace Zindel::SkinEngine
{

namespace
{

// Drops the last count entries, never more than there are.
template <class T>
void DropLast(std::vector<T>& entries, int count)
{
    entries.resize(entries.size() - std::min(entries.size(), static_cast<size_t>(count)));
}

} // namespace

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& topSkinUI, const CSkinUICollectionItemFactory& factory)
    : m_topSkinUI(&topSkinUI), m_factory(&factory),
      m_skinData(topSkinUI.GetSkinModel().GetTimerProvider(), topSkinUI.GetSkinModel().GetThreadInvoker(),
                 nullptr)
{
    m_topSkinUI->AddCaptureObject(&m_skinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    CSkinUICollectionItem::Disconnect();
    m_skinData.Clear();
}

void CSkinUICollectionItem::Disconnect()
{
    if (m_disconnected)
    {
        return;
    }
    m_disconnected = true;
    m_topSkinUI->RemoveCaptureObject(&m_skinData);
    RemoveModelObjects(m_topSkinUI->GetSkinModel(), m_skinData.GetSkinModel());
    // The widgets go with the item: a creation still queued for the skin's build would reach them.
    if (ISkinWidgetOpenList* context = m_factory->GetBuildContext(); context != nullptr)
    {
        m_skinData.RemoveOpenCommands(*context);
    }
    // Only disconnected: a link or a widget outside the item may still read its objects until the skin
    // it belongs to is disconnected in turn, so they are destroyed with the item, never here.
    m_skinData.Disconnect();
}

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& topSkinUI,
                                                           std::unique_ptr<IParsedTemplate> content,
                                                           GUI::CResourcesManager& resources,
                                                           const CSkinUIElementsHandler::CHandlerState& state,
                                                           const CSkinParser::CPublicState& publicState,
                                                           std::shared_ptr<CCollectionItemBudget> budget)
    : m_topSkinUI(&topSkinUI), m_content(std::move(content)), m_resources(&resources), m_states{state},
      m_plainContent(IsPlainContent(m_content.get())), m_budget(std::move(budget))
{
    publicState.Serialize(m_publicState);
}

Layout::IGroupLayoutCell* CSkinUICollectionItemFactory::GetPlace() const
{
    return m_states.empty() ? nullptr : m_states.front().layoutParent;
}

void CSkinUICollectionItemFactory::BeginResize(int delta)
{
    if (Layout::IGroupLayoutCell* place = GetPlace(); place != nullptr)
    {
        m_layoutEnabled = place->IsLayoutEnabled();
        place->EnableLayout(false);
    }
    if (delta > 0)
    {
        m_states.resize(m_states.size() + static_cast<size_t>(delta));
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
}

void CSkinUICollectionItemFactory::EndResize(int delta)
{
    if (Layout::IGroupLayoutCell* place = GetPlace(); place != nullptr)
    {
        place->EnableLayout(m_layoutEnabled);
    }
    if (delta < 0)
    {
        const int removed = static_cast<int>(std::min<long>(-static_cast<long>(delta), GetCount()));
        DropLast(m_items, removed);
        // The first state, the collection's own place, always stays.
        DropLast(m_states, std::min(removed, static_cast<int>(m_states.size()) - 1));
    }
}

void CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    if (index < 0 || index >= GetCount() || static_cast<size_t>(index) >= m_states.size() ||
        m_items[static_cast<size_t>(index)] != nullptr)
    {
        return;
    }
    if (m_budget != nullptr && !m_budget->Take())
    {
        // An empty slot: the next item goes where this one would have.
        if (static_cast<size_t>(index) + 1 < m_states.size())
        {
            m_states[static_cast<size_t>(index) + 1] = m_states[static_cast<size_t>(index)];
        }
        return;
    }
    auto item = std::make_unique<CSkinUICollectionItem>(*m_topSkinUI, *this);
    std::unique_ptr<CSkinParser> ownParser;
    std::unique_ptr<CSkinUIElementsHandler> ownHandler;
    CSkinParser* parser = m_parser.get();
    CSkinUIElementsHandler* handler = m_handler.get();
    m_log.Clear();
    if (parser == nullptr)
    {
        ownParser = std::make_unique<CSkinParser>(&m_log);
        ownParser->GetPublicState().DeSerialize(m_publicState);
        ownHandler = std::make_unique<CSkinUIElementsHandler>(&m_log, *ownParser, item->GetSkinData(),
                                                              *m_resources, m_topSkinUI);
        parser = ownParser.get();
        handler = ownHandler.get();
    }
    handler->SetSkinUI(item->GetSkinData());
    handler->GetModelFactory().SetCollectionItemBudget(m_budget);
    handler->Clear();
    handler->SetOpenListTarget(m_buildContext);
    handler->LoadState(m_states[static_cast<size_t>(index)]);
    // The count change lays the place out once, when it ends.
    handler->SetEnableLayout(false);
    handler->ApplyItemRootAttributes(Containers::CNamedAttributes());
    if (m_content != nullptr)
    {
        // Recorded content has no inner-content mark, so the play always finishes here.
        parser->PlayContent(*m_content, attributes);
    }
    handler->Build();
    if (static_cast<size_t>(index) + 1 < m_states.size())
    {
        m_states[static_cast<size_t>(index) + 1] = handler->SaveBaseState();
    }
    if (m_plainContent && m_parser == nullptr)
    {
        // Plain content leaves the pair as it found it: the next items reuse it.
        m_handler = std::move(ownHandler);
        m_parser = std::move(ownParser);
    }
    else
    {
        ownHandler.reset();
        ownParser.reset();
    }
    if (m_log.GetMessageCount(Core::IMessageLog::kError) > 0)
    {
        ShowParseReport(m_log, nullptr, true, false);
    }
    m_items[static_cast<size_t>(index)] = std::move(item);
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    if (index < 0 || index >= GetCount())
    {
        return;
    }
    auto& slot = m_items[static_cast<size_t>(index)];
    if (slot != nullptr && m_buildContext != nullptr)
    {
        // Widgets that go before the skin's build never get a native counterpart.
        slot->GetSkinData().RemoveOpenCommands(*m_buildContext);
    }
    if (slot != nullptr && m_budget != nullptr)
    {
        m_budget->GiveBack();
    }
    if (slot != nullptr)
    {
        slot->Disconnect();
        m_retired.Take(slot->GetSkinData().GetSkinModel());
    }
    slot.reset();
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    if (index < 0 || index >= GetCount())
    {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

} // namespace Zindel::SkinEngine
