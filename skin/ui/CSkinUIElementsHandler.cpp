// The builder behind the widget elements of a skin: the context of the element being built (stacks that
// fall back to a base state), the queue of native creations and the build that ends a pass.
#include "skin/ui/CSkinUIElementsHandler.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/log/IMessageLog.h"
#include "graphics/CFontManager.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CResourcesManager.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/CSkinUICollectionItemFactory.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/OpenCommands.h"
#include "skin/ui/SkinBuildSteps.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace
{

// The top of the stack, or the fallback when it is empty.
template <class T>
T TopOr(const std::deque<T>& stack, const T& fallback)
{
    return stack.empty() ? fallback : stack.back();
}

template <class T>
void Pop(std::deque<T>& stack)
{
    if (!stack.empty())
    {
        stack.pop_back();
    }
}

} // namespace

// The default state: no stacks to fall back from, and a font taken from the shared font manager,
// set to weight 400 with no underline; ResetBaseState installs a fresh one.
CSkinUIElementsHandler::CHandlerState::CHandlerState() : font(GUI::CResourcesManager::GetFontManager())
{
    font.SetWeight(400);
    font.SetUnderline(false);
}

CSkinUIElementsHandler::CHandlerState::CHandlerState(const CHandlerState& other) = default;

// Every field is copied, but the font is updated through SetDescription on this state's own font
// instead of being assigned; the self check skips the copy when a state is assigned to itself.
CSkinUIElementsHandler::CHandlerState&
CSkinUIElementsHandler::CHandlerState::operator=(const CHandlerState& other)
{
    if (this != &other)
    {
        layoutParent = other.layoutParent;
        layoutInsertAfter = other.layoutInsertAfter;
        table = other.table;
        tableInsertRow = other.tableInsertRow;
        widgetParent = other.widgetParent;
        lightWidgetParent = other.lightWidgetParent;
        lastWidget = other.lastWidget;
        lastLightWidget = other.lastLightWidget;
        parent3D = other.parent3D;
        font.SetDescription(other.font);
        textColor = other.textColor;
        lightMode = other.lightMode;
    }
    return *this;
}

// The model factory fills skinUI's model and, when an outer skin UI is given, also gets the outer
// model. Queued creations go to this handler's own list until SetOpenListTarget points elsewhere.
CSkinUIElementsHandler::CSkinUIElementsHandler(IMessageLog* log, CSkinParser& parser, ISkinUI& skinUI,
                                               GUI::CResourcesManager& resources, ISkinUI* outerSkinUI)
    : m_parser(&parser), m_log(log), m_resources(&resources),
      m_modelFactory(log, parser, skinUI.GetSkinModel(),
                     outerSkinUI != nullptr ? &outerSkinUI->GetSkinModel() : nullptr),
      m_skinUI(&skinUI), m_outerSkinUI(outerSkinUI), m_openListTarget(this)
{
    Clear();
    RegisterHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Clear();
}

// With a null log, messages are dropped.
void CSkinUIElementsHandler::LogMessage(int type, const char* text) const
{
    if (m_log != nullptr)
    {
        m_log->LogMessage(type, text, 0);
    }
}

// The list takes ownership of the raw command. A key may be added more than once; entries run in
// the order they were added.
void CSkinUIElementsHandler::Add(const void* key, Core::ICommand* command)
{
    m_openList.emplace_back(key, std::unique_ptr<Core::ICommand>(command));
}

// Linear search that erases only the first entry with this key, without running its command.
void CSkinUIElementsHandler::Remove(const void* key)
{
    for (auto entry = m_openList.begin(); entry != m_openList.end(); ++entry)
    {
        if (entry->first == key)
        {
            m_openList.erase(entry);
            return;
        }
    }
}

// Drops queued commands without running them and empties every stack, so each getter falls back to
// the base state until something is pushed again.
void CSkinUIElementsHandler::Clear()
{
    m_openList.clear();
    m_layoutCells.clear();
    m_tables.clear();
    m_parents3D.clear();
    m_widgetParents.clear();
    m_fonts.clear();
    m_colors.clear();
    m_itemFactories.clear();
    m_modelFactory.Reset();
}

// Retargets the model factory as well, so one handler can build into each item's skin data in
// turn.
void CSkinUIElementsHandler::SetSkinUI(ISkinUI& skinUI)
{
    m_skinUI = &skinUI;
    m_modelFactory.SetTargetModel(skinUI.GetSkinModel());
}

void CSkinUIElementsHandler::ResetBaseState()
{
    SetBaseState(CHandlerState());
}

// The last widget is reset too, so the next widget queued under this base goes after the state's
// last widget.
void CSkinUIElementsHandler::SetBaseState(const CHandlerState& state)
{
    m_baseState = state;
    m_lastWidget = CWidgetPair{state.lastWidget, state.lastLightWidget};
}

void CSkinUIElementsHandler::RegisterHandlers()
{
    m_modelFactory.RegisterBuildHandlers();
    CParserElementRegistry registry(*m_parser);
    RegisterSkinElements(*this, registry);
}

CWidgetPair CSkinUIElementsHandler::GetWidgetParent() const
{
    return TopOr(m_widgetParents, CWidgetPair{m_baseState.widgetParent, m_baseState.lightWidgetParent});
}

void CSkinUIElementsHandler::PushWidgetParent(const CWidgetPair& pair)
{
    m_widgetParents.push_back(pair);
}

// The parent is read before the pop: the closed parent becomes the last widget, and its next
// sibling is queued after it.
void CSkinUIElementsHandler::PopWidgetParent()
{
    m_lastWidget = GetWidgetParent();
    Pop(m_widgetParents);
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetLayoutParent() const
{
    return TopOr(m_layoutCells, m_baseState.layoutParent);
}

void CSkinUIElementsHandler::PushLayoutCell(Layout::IGroupLayoutCell* cell)
{
    m_layoutCells.push_back(cell);
}

void CSkinUIElementsHandler::PopLayoutCell()
{
    Pop(m_layoutCells);
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetTable() const
{
    return TopOr(m_tables, m_baseState.table);
}

void CSkinUIElementsHandler::PushTable(Layout::CTableLayoutCell* table)
{
    m_tables.push_back(table);
}

void CSkinUIElementsHandler::PopTable()
{
    Pop(m_tables);
}

I3DObjectsContainer* CSkinUIElementsHandler::Get3DParent() const
{
    return TopOr(m_parents3D, m_baseState.parent3D);
}

void CSkinUIElementsHandler::Push3DParent(I3DObjectsContainer* parent)
{
    m_parents3D.push_back(parent);
}

void CSkinUIElementsHandler::Pop3DParent()
{
    Pop(m_parents3D);
}

// Returns a reference rather than going through TopOr, so the font is not copied.
const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
    return m_fonts.empty() ? m_baseState.font : m_fonts.back();
}

Graphics::CColor CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return TopOr(m_colors, m_baseState.textColor);
}

void CSkinUIElementsHandler::PopTextStyle()
{
    Pop(m_fonts);
    Pop(m_colors);
}

// A light widget parent wins over a plain one. With neither, nothing is queued and the child never
// gets a native counterpart.
void CSkinUIElementsHandler::QueueOpenWindow(GUI::IChildCreate& child)
{
    const CWidgetPair parent = GetWidgetParent();
    if (parent.lightWidget != nullptr)
    {
        m_openListTarget->Add(&child, new TOpenWindowCommand<GUI::ILightWidget>(child, *parent.lightWidget));
    }
    else if (parent.widget != nullptr)
    {
        m_openListTarget->Add(&child, new TOpenWindowCommand<GUI::IWidget>(child, *parent.widget));
    }
}

// The previous widget is passed as the creation's position; this method does not update
// m_lastWidget.
void CSkinUIElementsHandler::QueueOpenWidget(GUI::ICreatableWidget& child)
{
    const CWidgetPair parent = GetWidgetParent();
    GUI::IWidget* previous = m_lastWidget.widget;
    // The key is the object the command creates, as QueueOpenWindow keys it.
    GUI::IChildCreate& key = child;
    if (parent.lightWidget != nullptr)
    {
        m_openListTarget->Add(
            &key, new TOpenWidgetCommand<GUI::ILightWidget>(child, *parent.lightWidget, previous));
    }
    else if (parent.widget != nullptr)
    {
        m_openListTarget->Add(&key, new TOpenWidgetCommand<GUI::IWidget>(child, *parent.widget, previous));
    }
}

// Returns the model's result, not the outcome of the widget creation. The base layout parent takes
// m_enableLayout before the commands run.
bool CSkinUIElementsHandler::Build()
{
    const bool result = m_modelFactory.OnModelEnd();
    if (m_baseState.layoutParent != nullptr)
    {
        m_baseState.layoutParent->EnableLayout(m_enableLayout);
    }
    LogMessage(IMessageLog::kInformation, "Building widgets...");
    // Taken out first: a command that queues another one adds it to a fresh list.
    auto commands = std::move(m_openList);
    // A moved-from deque is in an unspecified state, so it is cleared before new commands can land
    // in it.
    m_openList.clear();
    for (auto& entry : commands)
    {
        entry.second->Execute();
        // Each command is freed right after it runs, not at the end of the loop.
        entry.second.reset();
    }
    // From here on, items of the collections closed in this pass create their own widgets instead
    // of queueing into this build.
    DetachItemFactories();
    return result;
}

bool CSkinUIElementsHandler::AddLayoutCell(Layout::IGroupLayoutCell* cell,
                                           const IConstNamedAttributes& attributes)
{
    bool result = true;
    Layout::IGroupLayoutCell* parent = GetLayoutParent();
    if (m_layoutCells.size() >= kMaxLayoutNesting)
    {
        // Laying out, drawing and destroying walk the cell tree one call per level, so a deeper cell would
        // take the editor down with it: it is kept aside, attached to nothing, and the skin is refused.
        const std::string text = "Line " + std::to_string(m_parser->GetCurrentLine()) + ", '" +
                                 m_parser->GetCurrentElementName() + "': layout cells nested deeper than " +
                                 std::to_string(kMaxLayoutNesting) + " levels";
        // Only the first cell past the limit logs, with a size of exactly kMaxLayoutNesting;
        // deeper cells add no more errors.
        if (m_layoutCells.size() == kMaxLayoutNesting)
        {
            LogMessage(Core::IMessageLog::kError, text.c_str());
        }
        // Pushed all the same, so that the matching PopLayoutCell at its end tag stays balanced.
        m_skinUI->AddLayoutCell(cell);
        PushLayoutCell(cell);
        return false;
    }
    // With no parent at all, the cell is only pushed: it is attached to nothing and the result
    // stays true.
    if (parent != nullptr)
    {
        // A table takes cells only into a row: cells that come before its first TABLE_ROW get a row of
        // their own, sized by them.
        auto* table = dynamic_cast<Layout::CTableLayoutCell*>(parent);
        if (table != nullptr && table->GetCurrentRow() == nullptr)
        {
            table->AddRow(Layout::CTableLayoutCell::SRowSettings());
        }
        Layout::ILayoutOptions* options = parent->AddChild(cell, Layout::CLayoutOptions(), 1);
        // Cells added straight to the base layout parent (for an item, the collection's place) are
        // registered with the skin UI too, so they go with that skin UI.
        if (options == nullptr || parent == m_baseState.layoutParent)
        {
            // A cell its parent refused is kept by the skin UI all the same, so that it goes with the skin.
            m_skinUI->AddLayoutCell(cell);
        }
        result = ApplyLayoutOptions(*this, options, attributes);
    }
    PushLayoutCell(cell);
    return result;
}

// Only rows of the base table, the one enclosing the collection, are registered with the skin UI;
// rows of tables built inside the content are left to those tables.
void CSkinUIElementsHandler::KeepTableRow(Layout::CTableLayoutCell& table)
{
    if (&table == m_baseState.table)
    {
        if (Layout::ITableLayoutRow* row = table.GetCurrentRow())
        {
            m_skinUI->AddTableRow(row);
        }
    }
}

// The new style starts from the current one. Font and colour are always pushed together, so
// PopTextStyle can pop both stacks.
void CSkinUIElementsHandler::PushTextStyle(const IConstNamedAttributes& attributes)
{
    Graphics::CSharedFont font(GetCurrentFont());
    ApplyFontAttributes(font, attributes);
    const Graphics::CColor color =
        AttributeText::ReadColor(attributes.GetValue(A::kTextColor), GetCurrentTextColor());
    m_fonts.emplace_back(font);
    m_colors.push_back(color);
}

// Returns true, doing nothing more, when nothing was recorded or no collection is pending.
bool CSkinUIElementsHandler::EndCollection(bool forEach)
{
    void* context = nullptr;
    std::unique_ptr<IParsedTemplate> content = m_parser->StopRecording(&context);
    if (content == nullptr)
    {
        return true;
    }
    // A start tag that failed opened nothing: the content is dropped with the factory.
    if (!(forEach ? m_modelFactory.HasPendingForEach() : m_modelFactory.HasPendingCollection()))
    {
        return true;
    }
    // With an outer skin UI, nested collections also hang their items on the top-level skin UI.
    // The saved state is the collection's place at its end tag, which becomes state 0 of the
    // factory.
    auto* factory = new CSkinUICollectionItemFactory(
        m_outerSkinUI != nullptr ? *m_outerSkinUI : *m_skinUI, std::move(content), *m_resources,
        SaveCurrentState(), m_parser->GetPublicState(), m_modelFactory.GetCollectionItemBudget());
    // Items created before Build queue into the same list as the rest of this pass; Build detaches
    // the factory afterwards.
    factory->SetBuildContext(m_openListTarget);
    m_itemFactories.push_back(factory);
    return forEach ? m_modelFactory.SetPendingForEachItemFactory(factory)
                   : m_modelFactory.SetPendingCollectionItemFactory(factory);
}

void CSkinUIElementsHandler::DetachItemFactories()
{
    for (CSkinUICollectionItemFactory* factory : m_itemFactories)
    {
        factory->SetBuildContext(nullptr);
    }
    m_itemFactories.clear();
}

// A null target brings back the handler's own list.
void CSkinUIElementsHandler::SetOpenListTarget(ISkinWidgetOpenList* target)
{
    m_openListTarget = target != nullptr ? target : this;
}

// Takes a snapshot of the current tops: the stacks, or the base state where they are empty. Light
// mode comes from the base. The insert-after cell and current row are read from the cells now, so
// that LoadState can later put new children at this same point.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveCurrentState() const
{
    CHandlerState state;
    state.layoutParent = GetLayoutParent();
    state.table = GetTable();
    const CWidgetPair parent = GetWidgetParent();
    state.widgetParent = parent.widget;
    state.lightWidgetParent = parent.lightWidget;
    state.parent3D = Get3DParent();
    state.font.SetDescription(GetCurrentFont());
    state.textColor = GetCurrentTextColor();
    state.lastWidget = m_lastWidget.widget;
    state.lastLightWidget = m_lastWidget.lightWidget;
    state.lightMode = m_baseState.lightMode;
    state.layoutInsertAfter = state.layoutParent != nullptr ? state.layoutParent->GetInsertAfter() : nullptr;
    state.tableInsertRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
    return state;
}

// The base state, but with the last widget and insertion points as they stand now. After an item's
// build, the factory stores this as the state of the next item, so item 2 starts where item 1
// ended.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveBaseState() const
{
    CHandlerState state(m_baseState);
    state.lastWidget = m_lastWidget.widget;
    state.lastLightWidget = m_lastWidget.lightWidget;
    state.layoutInsertAfter = state.layoutParent != nullptr ? state.layoutParent->GetInsertAfter() : nullptr;
    state.tableInsertRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
    return state;
}

// Besides becoming the base, the state restores the layout parent's insert-after point and the
// table's current row, so that new cells land after the previous item's cells rather than at the
// end.
void CSkinUIElementsHandler::LoadState(const CHandlerState& state)
{
    SetBaseState(state);
    if (state.layoutParent != nullptr)
    {
        state.layoutParent->SetInsertAfter(state.layoutInsertAfter);
    }
    if (state.table != nullptr)
    {
        state.table->SetCurrentRow(state.tableInsertRow);
    }
}

// Only an item's handler has an outer skin UI to copy from; otherwise this does nothing.
void CSkinUIElementsHandler::CopyOuterRefreshPriority()
{
    if (m_outerSkinUI != nullptr)
    {
        m_skinUI->SetRefreshPriority(m_outerSkinUI->GetRefreshPriority());
    }
}

// Starts the model before the content is played, then copies the refresh priority; the result is
// that of the model start.
bool CSkinUIElementsHandler::ApplyItemRootAttributes(const IConstNamedAttributes& attributes)
{
    const bool result = m_modelFactory.OnModelStart(attributes);
    CopyOuterRefreshPriority();
    return result;
}

} // namespace Zindel::SkinEngine
