// The steps that the code of several skin elements shares, as functions over the build context: placing a
// widget and its layout cell, reading shared attributes, display settings, connections by id and the
// publication of properties. All run on the GUI thread, while the skin is parsed.
#pragma once

#include "core/events/TIConnect.h"
#include "core/geometry/C2DSize.h"
#include "graphics/IBitmap.h"
#include "graphics/IImage.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/ISkinModelContext.h"
#include "skin/ui/SkinBuildContext.h"

#include <memory>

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
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Zindel::DataModel::Controls
namespace Zindel::GUI
{
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class ICursor;
class IWidgetBase;
} // namespace Zindel::GUI
namespace Zindel::Layout
{
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Zindel::Layout

namespace Zindel::SkinEngine
{

class ISkinWindow;
using TAttributes = Containers::IConstNamedAttributes;

// How a widget's layout cell takes its size, built by name: SCellSize::Fixed(size).FitWidth(width == -1).
struct SCellSize
{
    Core::C2DSize size;
    // A fitted direction follows the widget's content; a cell fitted both ways has no size of its own.
    bool fitWidth = false;
    bool fitHeight = false;
    // Whether the size is fixed on the cell in the directions that do not fit.
    bool fixed = true;

    // The size, fixed.
    static SCellSize Fixed(const Core::C2DSize& size) { return SCellSize{size, false, false, true}; }
    // Fitted to the content both ways.
    static SCellSize Fitted() { return SCellSize{Core::C2DSize(0, 0), true, true, false}; }
    // Not fixed: the cell takes the content's size now and whenever the content changes it.
    static SCellSize FollowingContent(const Core::C2DSize& size)
    {
        return SCellSize{size, false, false, false};
    }
    SCellSize FitWidth(bool fit) const
    {
        SCellSize result = *this;
        result.fitWidth = fit;
        return result;
    }
    SCellSize FitHeight(bool fit) const
    {
        SCellSize result = *this;
        result.fitHeight = fit;
        return result;
    }
};

// Whether a widget takes the mouse when its mouse_sensitive attribute says nothing: a default on yields only
// to exactly "false", a default off only to exactly "true".
enum class EMouseDefault
{
    kSensitive,
    kInsensitive
};

// Placing a widget element's widget (ElementsHandlerCommon.cpp).
// Adds the widget (taken) to the current parent, light when the parent and the mode allow it, else inside a
// native host of its own, with its layout cell; pushes it as the parent of its content.
bool AddWidget(ISkinBuildContext& context, GUI::ILightWidget* widget, const TAttributes& attributes,
               EMouseDefault mouse, const SCellSize& cellSize);
// The layout cell of a native host in the current layout parent; when there is one, the host is queued
// for opening in the current parent. Pushes (host, its root) as the parent of the content.
bool AddHostLayoutCell(ISkinBuildContext& context, GUI::CLightWidgetAdapter& host,
                       const TAttributes& attributes, const SCellSize& cellSize);
// The attributes every widget element accepts on a native widget: cursor, visibility, automatic focus,
// offscreen mode, refresh priority, enabled state, opacity and the widget's published properties; false
// when a publication was refused.
bool ApplyWidgetAttributes(ISkinBuildContext& context, GUI::IWidget& widget, const TAttributes& attributes);
// The same on a light widget, which has caching instead of an offscreen mode and refresh priority.
bool ApplyLightWidgetAttributes(ISkinBuildContext& context, GUI::ILightWidget& widget,
                                const TAttributes& attributes);
// An opacity attribute: a number, or a percentage when a final "%" follows it, clamped to 0..1. False, and
// the value untouched, when the attribute is absent or empty.
bool ReadOpacity(const TAttributes& attributes, const char* name, float& opacity);

// Layout cells and their attributes (ElementsHandlerLayout.cpp).
// Placement in the parent: alignments, fixed positions, relative sizes and flex, then their properties;
// true for no options.
bool ApplyLayoutOptions(ISkinBuildContext& context, Layout::ILayoutOptions* options,
                        const TAttributes& attributes);
// Internal alignment and display, then the group-cell properties.
bool ApplyGroupCellAttributes(ISkinBuildContext& context, Layout::IGroupLayoutCell& cell,
                              const TAttributes& attributes);
// The same, then the layout-type and spacing properties.
bool ApplyGroupLayoutAttributes(ISkinBuildContext& context, Layout::CGroupLayoutCell& cell,
                                const TAttributes& attributes);
// The layout cell of a native widget, placed in the current layout parent and pushed; null on failure.
GUI::CWidgetLayoutCell* CreateLayoutCell(ISkinBuildContext& context, GUI::IWidget& widget,
                                         const TAttributes& attributes, const SCellSize& cellSize);
// The same for a light widget.
GUI::CLightWidgetLayoutCell* CreateLayoutCell(ISkinBuildContext& context, GUI::ILightWidget& widget,
                                              const TAttributes& attributes, const SCellSize& cellSize);

// Shared attribute readers (ElementsHandlerReaders.cpp).
// The font attributes of the element applied to the description; unreadable values change nothing.
void ApplyFontAttributes(Graphics::IFontDescription& font, const TAttributes& attributes);
// The current text style and the element's text layout on the drawer; true.
bool ApplyTextAttributes(const ISkinBuildContext& context, Graphics::CTextDrawer& drawer,
                         const TAttributes& attributes);
// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
int GetPenStyle(const TAttributes& attributes, const char* name);
// The kind of a standard cursor name, -1 for a name that is none.
int GetSystemCursorKind(const char* name);
// The element's "cursor", owned by the caller; null means the default cursor (warned about when the
// element asked for one that cannot be made).
GUI::ICursor* ReadCursor(ISkinBuildContext& context, const TAttributes& attributes);
// The image named by the parts, with its "_mask" as alpha and its "_mouse" "_mask" bitmap; the caller owns
// one reference to each (either may be null). True when a mask file exists.
bool LoadImage(ISkinBuildContext& context, const TAttributes& attributes, const CNameParts& parts,
               Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
// The same through a search of the element's files that several images share.
bool LoadImage(ISkinBuildContext& context, CSkinParser::CFileSearch& search, const CNameParts& parts,
               Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
bool LoadImageAttribute(ISkinBuildContext& context, const TAttributes& attributes, const char* name,
                        Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
// The five state images of "image" into the graphics, which then fit their largest; true.
bool LoadStateImages(ISkinBuildContext& context,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                     const TAttributes& attributes);
// Puts the image named by the parts at the index of the holder's catalog (alpha of opacity 255 when it has a
// mask file, else opaque); false, and the entry untouched, without an image. Defined in ImageBinding.h for
// every holder class that has SetImage and SetAlphaImage.
template <class THolder>
bool BindImage(ISkinBuildContext& context, THolder& holder, const TAttributes& attributes,
               const CNameParts& parts, int index);
template <class THolder>
bool BindImage(ISkinBuildContext& context, THolder& holder, CSkinParser::CFileSearch& search,
               const CNameParts& parts, int index);

// Value display settings (ElementsHandlerDisplay.cpp). Every attribute is read as the prefix (may be null)
// followed by its own name; every result is false when a publication was refused.
// Positions, response curve, reverse, zoom, offset, zoom positions and scale, and their properties.
bool ApplyParamViewerSettings(ISkinBuildContext& context, DataModel::Controls::IParamViewerConfig& config,
                              const TAttributes& attributes, const char* prefix);
// The settings, the fine ratio and the value property; the skin UI then follows the control's gestures.
bool ApplyParamControlSettings(ISkinBuildContext& context, DataModel::Controls::CParamControl& control,
                               const TAttributes& attributes, const char* prefix);
// The settings without a prefix and the viewer's read-only value.
bool PublishViewerValue(ISkinBuildContext& context, DataModel::Controls::IParamViewer& viewer,
                        const TAttributes& attributes);
// Both axes (prefix + "x_", prefix + "y_") and the orientation, read without the prefix.
bool ApplyCurveViewerSettings(ISkinBuildContext& context, DataModel::Controls::ICurveViewer& viewer,
                              const TAttributes& attributes, const char* prefix);
// The three axes: prefix + "x_", "y_" and "z_".
bool ApplySurfaceViewerSettings(ISkinBuildContext& context, DataModel::Controls::ISurfaceViewer& viewer,
                                const TAttributes& attributes, const char* prefix);

// Connections by id (ElementsHandlerConnections.cpp). Each reads the id from prefix + the kind's attribute
// ("param_id", "curve_id", "string_id", "param_info_id"; "surface_id" and the actions' "action", else
// "action_id", without a prefix), queues its connection on the model's link queue and hands the skin UI the
// command that puts the connector back on the model's placeholder at take-down. A missing attribute queues
// the empty id, which the link reports as unknown. The connector must outlive the skin UI's disconnect.
void ConnectParamById(ISkinBuildContext& context, Core::TIConnect<TParam>& connector,
                      const TAttributes& attributes, const char* prefix = "");
void ConnectConstParamById(ISkinBuildContext& context, Core::TIConnect<TConstParam>& connector,
                           const TAttributes& attributes);
void ConnectParamInfoById(ISkinBuildContext& context, DataModel::Controls::CParamViewerConfig& config,
                          const TAttributes& attributes, const char* prefix = "");
void ConnectCurveById(ISkinBuildContext& context, Core::TIConnect<TConstCurve>& connector,
                      const TAttributes& attributes, const char* prefix = "");
void ConnectSurfaceById(ISkinBuildContext& context, Core::TIConnect<TConstSurface>& connector,
                        const TAttributes& attributes);
void ConnectStringById(ISkinBuildContext& context, Core::TIConnect<TString>& connector,
                       const TAttributes& attributes, const char* prefix = "");
void ConnectConstStringById(ISkinBuildContext& context, Core::TIConnect<TConstString>& connector,
                            const TAttributes& attributes, const char* prefix = "");
void ConnectActionById(ISkinBuildContext& context,
                       Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                       const TAttributes& attributes);

// Published properties (ElementsHandlerPublish.cpp). Each is published under the element's id, a point, the
// prefix (may be null) and its own name, only when the skin refers to that name or one of its companions;
// an element without a non-empty id publishes nothing. False when the skin model refused a name.
// The window's "window.opacity" and "window.loaded"; both are tried.
bool PublishWindowProperties(ISkinBuildContext& context, ISkinWindow& window);
// mouse_over, focus and opacity, in this order, up to the first refusal.
bool PublishWidgetProperties(ISkinBuildContext& context, GUI::IWidgetBase& widget,
                             const TAttributes& attributes);
// visible: whether the cell shows its widget.
bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CWidgetLayoutCell& cell,
                             const TAttributes& attributes);
bool PublishWidgetVisibility(ISkinBuildContext& context, GUI::CLightWidgetLayoutCell& cell,
                             const TAttributes& attributes);
// h_margin, v_margin, internal_h_align, internal_v_align and display, up to the first refusal.
bool PublishGroupCellProperties(ISkinBuildContext& context, Layout::IGroupLayoutCell& cell,
                                const TAttributes& attributes);
// The same, then (when all went through) layout_type and spacing.
bool PublishGroupLayoutProperties(ISkinBuildContext& context, Layout::CGroupLayoutCell& cell,
                                  const TAttributes& attributes);
// h_align, v_align and flex of the options a parent keeps for a cell, up to the first refusal; true for no
// options.
bool PublishLayoutOptions(ISkinBuildContext& context, Layout::ILayoutOptions* options,
                          const TAttributes& attributes);
// value: the control's position, with its gesture.
bool PublishControlValue(ISkinBuildContext& context, DataModel::Controls::CParamControl& control,
                         const TAttributes& attributes, const char* prefix);
// positions_count, zoom and offset of a display setting; all are tried.
bool PublishDisplaySettings(ISkinBuildContext& context, DataModel::Controls::IParamViewerConfig& config,
                            const TAttributes& attributes, const char* prefix);
// orientation of a curve viewer.
bool PublishCurveOrientation(ISkinBuildContext& context, DataModel::Controls::ICurveViewer& viewer,
                             const TAttributes& attributes, const char* prefix);
// value of a meter: the viewed position, read-only.
bool PublishMeterValue(ISkinBuildContext& context, DataModel::Controls::IParamViewer& viewer,
                       const TAttributes& attributes);

// The ends the element kinds share (ElementTables.cpp).
// A widget element: pops its widget parent, its text style and its layout cell; true.
bool EndWidget(ISkinBuildContext& context);
// A layout element: pops its text style and its layout cell; true.
bool EndLayout(ISkinBuildContext& context);
// An element that leaves nothing open; true.
bool EndNothing(ISkinBuildContext& context);

} // namespace Zindel::SkinEngine
