// The builder behind the widget elements of a skin: the context of the element being built (stacks that
// fall back to a base state), the queue of native creations and the build that ends a pass.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/events/TIConnect.h"
#include "core/geometry/C2DSize.h"
#include "core/graphics/CColor.h"
#include "graphics/CSharedFont.h"
#include "graphics/IBitmap.h"
#include "graphics/IImage.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/ui/ISkinWidgetOpenList.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Zindel::Core
{
class IMessageLog;
}
namespace Zindel::Graphics
{
class CTextDrawer;
class IFontDescription;
} // namespace Zindel::Graphics
namespace Zindel::DataModel::GUIWidgets
{
class CPushableImageWidgetGraphics;
}
namespace Zindel::DataModel::Controls
{
class CParamViewerConfig;
}
namespace Zindel::GUI
{
class CResourcesManager;
class ICursor;
class IChildCreate;
class ICreatableWidget;
class ILightWidget;
class IWidget;
class IWidgetBase;
class CWidgetLayoutCell;
class CLightWidgetLayoutCell;
} // namespace Zindel::GUI
namespace Zindel::Layout
{
class CGroupLayoutCell;
class IGroupLayoutCell;
class ILayoutOptions;
class ILayoutCell;
class CTableLayoutCell;
class ITableLayoutRow;
} // namespace Zindel::Layout

namespace Zindel::DataModel::Controls
{
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
} // namespace Zindel::DataModel::Controls
namespace Zindel::DataModel::Controls
{
class ISurfaceViewer;
}
namespace Zindel::GUI
{
class CLightWidgetAdapter;
}

namespace Zindel::SkinEngine
{

class CSkinUICollectionItemFactory;
class ISkinUI;
class ISkinWindow;
// A container of 3D objects; the 3D elements define it.
class I3DObjectsContainer;

// Either half may be absent.
struct CWidgetPair
{
    GUI::IWidget* widget = nullptr;
    GUI::ILightWidget* lightWidget = nullptr;
};

// Used on the GUI thread only. Everything it builds goes to its skin UI; it keeps only pointers to the
// tree under construction.
class CSkinUIElementsHandler : public ISkinWidgetOpenList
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

    // Destroys the queued open commands unrun, empties every stack and the model factory's queues.
    void Clear();
    // A fresh base state; the last widget comes from it.
    void ResetBaseState();
    // The model's widget-pass handlers, then those of the element tables.
    void RegisterHandlers();

    // Queues the native creation of a tooltip-like child in the current parent, light first; nothing
    // without a parent.
    void QueueOpenWindow(GUI::IChildCreate& child);
    // The same for a native widget, which is then stacked above the last closed widget.
    void QueueOpenWidget(GUI::ICreatableWidget& child);
    // Links the model, enables the root layout, creates everything natively; the model's result.
    bool Build();

    // Adds the widget element's widget (taken) to the current parent, light when the parent allows it,
    // else inside a native host of its own, with its layout cell; pushes it as the parent of its content.
    bool AddWidget(GUI::ILightWidget* widget, const TAttributes& attributes, bool mouseSensitive,
                   const Core::C2DSize& size, bool fitWidth, bool fitHeight, bool useFixedSize);
    // The layout cell of a native widget, placed in the current layout parent and pushed; null on failure.
    GUI::CWidgetLayoutCell* CreateLayoutCell(GUI::IWidget& widget, const TAttributes& attributes,
                                             const Core::C2DSize& size, bool fitWidth, bool fitHeight,
                                             bool applySize);
    // The same for a light widget.
    GUI::CLightWidgetLayoutCell* CreateLayoutCell(GUI::ILightWidget& widget, const TAttributes& attributes,
                                                  const Core::C2DSize& size, bool fitWidth, bool fitHeight,
                                                  bool applySize);
    // Adds the cell to the current layout parent (owned by it) and pushes it as the parent of the next.
    bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const TAttributes& attributes);
    // The text style of the element and its content: the current font and colour, as the element
    // changes them.
    void PushTextStyle(const TAttributes& attributes);
    void PopTextStyle();

    // Layout elements and layout attributes (ElementsHandlerLayout.cpp).
    // Placement in the parent: alignments, fixed positions, relative sizes and flex, then their
    // properties; true for no options.
    bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const TAttributes& attributes);
    // Internal alignment and display, then the group-cell properties.
    bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const TAttributes& attributes);
    // The same, then the layout-type and spacing properties.
    bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const TAttributes& attributes);
    // COLUMN, ROW and LAYER_STACK with their layout type; CELL reads it from "layout_type".
    bool OnGroupStart(const TAttributes& attributes, int layoutType);
    bool OnCellStart(const TAttributes& attributes);
    bool OnTableStart(const TAttributes& attributes);

    // Shared attribute readers (ElementsHandlerReaders.cpp).
    // The font attributes of the element applied to the description; unreadable values change nothing.
    static void ApplyFontAttributes(Graphics::IFontDescription& font, const TAttributes& attributes);
    // The current text style and the element's text layout on the drawer; true.
    bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, const TAttributes& attributes) const;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    static int GetPenStyle(const TAttributes& attributes, const char* name);
    // The kind of a standard cursor name, -1 for a name that is none.
    static int GetSystemCursorKind(const char* name);
    // The element's "cursor", owned by the caller; null means the default cursor (warned about when the
    // element asked for one that cannot be made).
    GUI::ICursor* ReadCursor(const TAttributes& attributes);
    // The image named by the parts, with its "_mask" as alpha and its "_mouse" "_mask" bitmap; the caller
    // owns one reference to each (either may be null). True when a mask file exists.
    bool LoadImage(const TAttributes& attributes, const CNameParts& parts, Graphics::ISharedImage*& image,
                   Graphics::ISharedBitmap*& mouseMask);
    // The same through a search of the element's files that several images share.
    bool LoadImage(CSkinParser::CFileSearch& search, const CNameParts& parts, Graphics::ISharedImage*& image,
                   Graphics::ISharedBitmap*& mouseMask);
    bool LoadImageAttribute(const TAttributes& attributes, const char* name, Graphics::ISharedImage*& image,
                            Graphics::ISharedBitmap*& mouseMask);
    // The five state images of "image" into the graphics, which then fit their largest; true.
    bool LoadStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                         const TAttributes& attributes);
    // Puts the image named by the parts at the index of the holder's catalog (alpha of opacity 255 when it
    // has a mask file, else opaque); false, and the entry untouched, without an image. Defined in
    // ImageBinding.h for every holder class that has SetImage and SetAlphaImage.
    template <class THolder>
    static bool BindImage(CSkinUIElementsHandler& builder, THolder& holder, const TAttributes& attributes,
                          const CNameParts& parts, int index);
    template <class THolder>
    static bool BindImage(CSkinUIElementsHandler& builder, THolder& holder, CSkinParser::CFileSearch& search,
                          const CNameParts& parts, int index);
    // LOAD_FONT; it has no end handler.
    bool OnLoadFontStart(const TAttributes& attributes);

    // Common widget attributes (ElementsHandlerCommon.cpp). The attributes every widget element accepts on
    // a native widget: cursor, visibility, automatic focus, offscreen mode, refresh priority, enabled
    // state, opacity and the widget's published properties; false when a publication was refused.
    bool ApplyWidgetAttributes(GUI::IWidget& widget, const TAttributes& attributes);
    // The same on a light widget, which has caching instead of an offscreen mode and refresh priority.
    bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const TAttributes& attributes);
    // The layout cell of a native host in the current layout parent; when there is one, the host is
    // queued for opening in the current parent. Pushes (host, its root) as the parent of the content.
    bool AddHostLayoutCell(GUI::CLightWidgetAdapter& host, const TAttributes& attributes,
                           const Core::C2DSize& size, bool fitWidth, bool fitHeight, bool useFixedSize);
    // An opacity attribute: a number, or a percentage when a final "%" follows it, clamped to 0..1. False,
    // and the value untouched, when the attribute is absent or empty.
    static bool ReadOpacity(const TAttributes& attributes, const char* name, float& opacity);

    // Value display settings (ElementsHandlerDisplay.cpp). Every attribute is read as the prefix (may be
    // null) followed by its own name; every result is false when a publication was refused.
    // Positions, response curve, reverse, zoom, offset, zoom positions and scale, and their properties.
    bool ApplyParamViewerSettings(DataModel::Controls::IParamViewerConfig& config,
                                  const TAttributes& attributes, const char* prefix);
    // The settings, the fine ratio and the value property; the skin UI then follows the control's gestures.
    bool ApplyParamControlSettings(DataModel::Controls::CParamControl& control, const TAttributes& attributes,
                                   const char* prefix);
    // The settings without a prefix and the viewer's read-only value.
    bool PublishViewerValue(DataModel::Controls::IParamViewer& viewer, const TAttributes& attributes);
    // Both axes (prefix + "x_", prefix + "y_") and the orientation, read without the prefix.
    bool ApplyCurveViewerSettings(DataModel::Controls::ICurveViewer& viewer, const TAttributes& attributes,
                                  const char* prefix);
    // The three axes: prefix + "x_", "y_" and "z_".
    bool ApplySurfaceViewerSettings(DataModel::Controls::ISurfaceViewer& viewer,
                                    const TAttributes& attributes, const char* prefix);

    // Connections by id. Each reads the id from prefix + the kind's attribute ("param_id", "curve_id",
    // "string_id", "param_info_id"; "surface_id" and the actions' "action", else "action_id", without a
    // prefix), queues its connection on the model's link queue and hands the skin UI the command that
    // puts the connector back on the model's placeholder at take-down. A missing attribute queues the
    // empty id, which the link reports as unknown. The connector must outlive the skin UI's disconnect.
    void ConnectParamById(Core::TIConnect<TParam>& connector, const TAttributes& attributes,
                          const char* prefix = "");
    void ConnectConstParamById(Core::TIConnect<TConstParam>& connector, const TAttributes& attributes);
    void ConnectParamInfoById(DataModel::Controls::CParamViewerConfig& config, const TAttributes& attributes,
                              const char* prefix = "");
    void ConnectCurveById(Core::TIConnect<TConstCurve>& connector, const TAttributes& attributes,
                          const char* prefix = "");
    void ConnectSurfaceById(Core::TIConnect<TConstSurface>& connector, const TAttributes& attributes);
    void ConnectStringById(Core::TIConnect<TString>& connector, const TAttributes& attributes,
                           const char* prefix = "");
    void ConnectConstStringById(Core::TIConnect<TConstString>& connector, const TAttributes& attributes,
                                const char* prefix = "");
    void ConnectActionById(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                           const TAttributes& attributes);

    // Published properties. Each is published under the element's id, a point, the prefix (may be null)
    // and its own name, only when the skin refers to that name or one of its companions; an element
    // without a non-empty id publishes nothing. False when the skin model refused a name.
    // The window's "window.opacity" and "window.loaded"; both are tried.
    bool PublishWindowProperties(ISkinWindow& window);
    // mouse_over, focus and opacity, in this order, up to the first refusal.
    bool PublishWidgetProperties(GUI::IWidgetBase& widget, const TAttributes& attributes);
    // visible: whether the cell shows its widget.
    bool PublishWidgetVisibility(GUI::CWidgetLayoutCell& cell, const TAttributes& attributes);
    bool PublishWidgetVisibility(GUI::CLightWidgetLayoutCell& cell, const TAttributes& attributes);
    // h_margin, v_margin, internal_h_align, internal_v_align and display, up to the first refusal.
    bool PublishGroupCellProperties(Layout::IGroupLayoutCell& cell, const TAttributes& attributes);
    // The same, then (when all went through) layout_type and spacing.
    bool PublishGroupLayoutProperties(Layout::CGroupLayoutCell& cell, const TAttributes& attributes);
    // h_align, v_align and flex of the options a parent keeps for a cell, up to the first refusal; true
    // for no options.
    bool PublishLayoutOptions(Layout::ILayoutOptions* options, const TAttributes& attributes);
    // value: the control's position, with its gesture.
    bool PublishControlValue(DataModel::Controls::CParamControl& control, const TAttributes& attributes,
                             const char* prefix);
    // positions_count, zoom and offset of a display setting; all are tried.
    bool PublishDisplaySettings(DataModel::Controls::IParamViewerConfig& config,
                                const TAttributes& attributes, const char* prefix);
    // orientation of a curve viewer.
    bool PublishCurveOrientation(DataModel::Controls::ICurveViewer& viewer, const TAttributes& attributes,
                                 const char* prefix);
    // value of a meter: the viewed position, read-only.
    bool PublishMeterValue(DataModel::Controls::IParamViewer& viewer, const TAttributes& attributes);

    // Stack accessors; each read falls back to the base state.
    CWidgetPair GetWidgetParent() const;
    void PushWidgetParent(const CWidgetPair& pair);
    Layout::IGroupLayoutCell* GetLayoutParent() const;
    void PushLayoutCell(Layout::IGroupLayoutCell* cell);
    void PopLayoutCell();
    Layout::CTableLayoutCell* GetTable() const;
    void PushTable(Layout::CTableLayoutCell* table);
    void PopTable();
    I3DObjectsContainer* Get3DParent() const;
    void Push3DParent(I3DObjectsContainer* parent);
    void Pop3DParent();
    const Graphics::CSharedFont& GetCurrentFont() const;
    Graphics::CColor GetCurrentTextColor() const;
    CWidgetPair GetLastWidget() const { return m_lastWidget; }
    bool IsLightMode() const { return m_baseState.lightMode; }

    // End handlers shared by the element kinds.
    bool OnWidgetEnd();
    bool OnLayoutEnd();
    bool OnTableEnd();
    // Pops the widget-parent stack into the last widget (the base state's pair when it is empty).
    void PopWidgetParent();

    bool OnTableRowStart(const TAttributes& attributes);
    bool OnTableRowEnd();
    // Collections (ElementsHandlerCollections.cpp). The end tags stop the recording and hand the content,
    // with the state at the end tag, to an item factory of the open collection; true without content.
    bool OnCollectionEnd();
    bool OnForEachEnd();
    // Once the build ran, items open their own widgets.
    void DetachItemFactories();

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
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    CSkinParser& GetParser() { return *m_parser; }
    ISkinUI& GetSkinUI() { return *m_skinUI; }
    // Builds into another skin UI (and its model) from now on; used between two passes only.
    void SetSkinUI(ISkinUI& skinUI);
    GUI::CResourcesManager& GetResources() { return *m_resources; }
    Core::IMessageLog* GetLog() { return m_log; }
    int GetOpenListSize() const { return static_cast<int>(m_openList.size()); }

private:
    void LogMessage(int type, const char* text) const;
    // Queues the connection of the kind of Object and registers its way back to the placeholder.
    template <class Object, class Target>
    void QueueConnection(Target& target, const char* id);
    template <class TCell, class TWidget>
    TCell* CreateCell(TWidget& widget, const TAttributes& attributes, const Core::C2DSize& size,
                      bool fitWidth, bool fitHeight, bool applySize);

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
