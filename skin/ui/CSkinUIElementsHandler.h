// The builder behind the widget elements of a skin: the build context the elements see (stacks that fall
// back to a base state), the queue of native creations and the build that ends a pass.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/graphics/CColor.h"
#include "graphics/CSharedFont.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/ui/ISkinWidgetOpenList.h"
#include "skin/ui/SkinBuildContext.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Zindel::Core
{
class IMessageLog;
}
namespace Zindel::Layout
{
class ILayoutCell;
class ITableLayoutRow;
} // namespace Zindel::Layout

namespace Zindel::SkinEngine
{

class CSkinUICollectionItemFactory;

// Used on the GUI thread only. Everything it builds goes to its skin UI; it keeps only pointers to the
// tree under construction, the stacks behind the build context and the open list.
class CSkinUIElementsHandler : public ISkinWidgetOpenList, public ISkinBuildContext
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    // What every stack yields while it is empty; also the snapshot that places a collection item.
    class CHandlerState
    {
    public:
        CHandlerState();
        CHandlerState(const CHandlerState& other);
        CHandlerState& operator=(const CHandlerState& other);

        Layout::IGroupLayoutCell* layoutParent = nullptr;
        Layout::ILayoutCell* layoutInsertAfter = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        Layout::ITableLayoutRow* tableInsertRow = nullptr;
        GUI::IWidget* widgetParent = nullptr;
        GUI::ILightWidget* lightWidgetParent = nullptr;
        GUI::IWidget* lastWidget = nullptr;
        GUI::ILightWidget* lastLightWidget = nullptr;
        I3DObjectsContainer* parent3D = nullptr;
        Graphics::CSharedFont font;
        Graphics::CColor textColor;
        bool lightMode = true;
    };

    // The outer skin UI is the enclosing skin's, for the handlers of collection items; null at top level.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinUI,
                           GUI::CResourcesManager& resources, ISkinUI* outerSkinUI);
    ~CSkinUIElementsHandler() override;
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;

    // The open list.
    void Add(const void* key, Core::ICommand* command) override;
    void Remove(const void* key) override;
    int GetOpenListSize() const { return static_cast<int>(m_openList.size()); }

    // Destroys the queued open commands unrun, empties every stack and the model factory's queues.
    void Clear();
    // A fresh base state; the last widget comes from it.
    void ResetBaseState();
    // The model's widget-pass handlers, then those of the element tables.
    void RegisterHandlers();
    // Links the model, enables the root layout, creates everything natively; the model's result.
    bool Build();

    // Serving collection items.
    void SetOpenListTarget(ISkinWidgetOpenList* target);
    void SetEnableLayout(bool enable) { m_enableLayout = enable; }
    void LoadState(const CHandlerState& state);
    CHandlerState SaveBaseState() const;
    CHandlerState SaveCurrentState() const;
    bool ApplyItemRootAttributes(const TAttributes& attributes);
    // Copies the enclosing skin's refresh priority, when there is one.
    void CopyOuterRefreshPriority();

    CHandlerState& GetBaseState() { return m_baseState; }
    void SetBaseState(const CHandlerState& state);
    // Builds into another skin UI (and its model) from now on; used between two passes only.
    void SetSkinUI(ISkinUI& skinUI);

    // The build context.
    CWidgetPair GetWidgetParent() const override;
    void PushWidgetParent(const CWidgetPair& pair) override;
    void PopWidgetParent() override;
    CWidgetPair GetLastWidget() const override { return m_lastWidget; }
    bool IsLightMode() const override { return m_baseState.lightMode; }
    Layout::IGroupLayoutCell* GetLayoutParent() const override;
    bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const TAttributes& attributes) override;
    void PushLayoutCell(Layout::IGroupLayoutCell* cell) override;
    void PopLayoutCell() override;
    Layout::CTableLayoutCell* GetTable() const override;
    void PushTable(Layout::CTableLayoutCell* table) override;
    void PopTable() override;
    void KeepTableRow(Layout::CTableLayoutCell& table) override;
    I3DObjectsContainer* Get3DParent() const override;
    void Push3DParent(I3DObjectsContainer* parent) override;
    void Pop3DParent() override;
    void PushTextStyle(const TAttributes& attributes) override;
    void PopTextStyle() override;
    const Graphics::CSharedFont& GetCurrentFont() const override;
    Graphics::CColor GetCurrentTextColor() const override;
    void QueueOpenWindow(GUI::IChildCreate& child) override;
    void QueueOpenWidget(GUI::ICreatableWidget& child) override;
    bool EndCollection(bool forEach) override;
    ISkinUI& GetSkinUI() override { return *m_skinUI; }
    ISkinModelContext& GetModelContext() override { return m_modelFactory; }
    // The whole factory, for the owners that run the model passes.
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    CSkinParser& GetParser() override { return *m_parser; }
    GUI::CResourcesManager& GetResources() override { return *m_resources; }
    void LogMessage(int type, const char* text) const override;

private:
    // Once the build ran, items open their own widgets.
    void DetachItemFactories();

    CSkinParser* m_parser;
    std::deque<Layout::IGroupLayoutCell*> m_layoutCells;
    std::deque<Layout::CTableLayoutCell*> m_tables;
    std::deque<I3DObjectsContainer*> m_parents3D;
    // How deep layout cells may nest; a skin nesting them deeper is refused.
    static constexpr size_t kMaxLayoutNesting = 256;
    std::deque<CWidgetPair> m_widgetParents;
    std::deque<Graphics::CSharedFont> m_fonts;
    std::deque<Graphics::CColor> m_colors;
    CWidgetPair m_lastWidget;
    std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> m_openList;
    Core::IMessageLog* m_log;
    GUI::CResourcesManager* m_resources;
    CSkinModelFactory m_modelFactory;
    ISkinUI* m_skinUI;
    ISkinUI* m_outerSkinUI;
    ISkinWidgetOpenList* m_openListTarget;
    bool m_enableLayout = true;
    CHandlerState m_baseState;
    // The item factories made in this pass; their collections own them.
    std::vector<CSkinUICollectionItemFactory*> m_itemFactories;
};

} // namespace Zindel::SkinEngine
