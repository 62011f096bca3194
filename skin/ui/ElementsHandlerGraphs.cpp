// The plot and scale elements: curve graphs, XY graphs, grids, surface colour maps, rulers, curve scales and
// colour scales. They show model objects connected by id after parsing and edit nothing.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharString.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/GraphProperties.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"
#include "skin/widgets/CColorScaleGraphics.h"
#include "skin/widgets/CGUICurveViewer.h"
#include "skin/widgets/CGUIGrid.h"
#include "skin/widgets/CGUIRuler.h"
#include "skin/widgets/CGUISurfaceColorMap.h"
#include "skin/widgets/CXYCurvesGraphics.h"

#include <memory>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetColorAttribute;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
namespace Widgets = DataModel::GUIWidgets;

namespace
{

// The requested size: (width, height) with a missing one (-1) counted 0, and which of them were missing.
struct SRequestedSize
{
    // A value of -1, whether absent or written out, counts as missing. For width="120" with no
    // height: Size() is (120, 0), FitWidth() is false and FitHeight() is true.
    explicit SRequestedSize(const IConstNamedAttributes& attributes)
        : width(GetIntAttribute(attributes, A::kWidth, -1)),
          height(GetIntAttribute(attributes, A::kHeight, -1))
    {
    }
    Core::C2DSize Size() const { return Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height); }
    bool FitWidth() const { return width == -1; }
    bool FitHeight() const { return height == -1; }

    int width;
    int height;
};

// The graph and scale elements over one context; each start handler is one of its members.
class CGraphElements
{
public:
    // Only a reference to the context is kept, so the context must outlive this object.
    // `AddGraphElements` shares one instance among all the rows.
    explicit CGraphElements(ISkinBuildContext& context) : m_context(context) {}

    bool OnCurveGraph(const IConstNamedAttributes& attributes);
    bool OnXYCurvesGraph(const IConstNamedAttributes& attributes);
    bool OnCurveGrid(const IConstNamedAttributes& attributes);
    bool OnGrid(const IConstNamedAttributes& attributes);
    bool OnSurfaceColorMap(const IConstNamedAttributes& attributes);
    bool OnRuler(const IConstNamedAttributes& attributes);
    // Both scales share one handler. The flag picks the ruler class and whether the vertical or
    // horizontal margin and alignment attributes are read.
    bool OnCurveXScale(const IConstNamedAttributes& attributes) { return OnCurveScale(attributes, false); }
    bool OnCurveYScale(const IConstNamedAttributes& attributes) { return OnCurveScale(attributes, true); }
    bool OnColorScale(const IConstNamedAttributes& attributes);

private:
    bool OnCurveScale(const IConstNamedAttributes& attributes, bool yAxis);
    // The target model supplies the fallback curves, surfaces and params that each widget is built
    // on. The widget shows these until its queued link connects the real object.
    ISkinModel& Model() { return m_context.GetModelContext().GetTargetModel(); }
    CPropertyPublisher Publisher(const IConstNamedAttributes& attributes)
    {
        // Properties are published with no prefix, under the element's own attribute names.
        return CPropertyPublisher(Model(), m_context.GetModelContext().GetExposure(), attributes, nullptr);
    }
    // The grid drawing attributes shared by CURVE_GRID and GRID.
    void ApplyGridAttributes(Widgets::CGridGraphics& drawer, const IConstNamedAttributes& attributes) const;
    // The label settings shared by the rulers: value text, colour, font.
    void ApplyLabelAttributes(Widgets::CGUIRulerGraphics& drawer, const IConstNamedAttributes& attributes);
    // Sizes the graphics and places the widget, not mouse-sensitive unless the skin says so.
    bool Place(GUI::ILightWidget* widget, Graphics::I2DGraphics& graphics,
               const IConstNamedAttributes& attributes)
    {
        // The graphics are sized before placing. A missing dimension becomes 0 there, and the cell
        // is told to fit that dimension instead.
        const SRequestedSize requested(attributes);
        graphics.SetSize(requested.Size());
        // `AddWidget` either adds the widget to the light container or wraps it in a native host.
        // With `kInsensitive` it reacts to the mouse only when mouse_sensitive is exactly "true".
        return AddWidget(m_context, widget, attributes, EMouseDefault::kInsensitive,
                         SCellSize::Fixed(requested.Size())
                             .FitWidth(requested.FitWidth())
                             .FitHeight(requested.FitHeight()));
    }

    ISkinBuildContext& m_context;
};

bool CGraphElements::OnCurveGraph(const IConstNamedAttributes& attributes)
{
    // The text style is pushed first, so `GetCurrentTextColor` below already reflects this
    // element's own text attributes.
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUICurveViewer>(Model().GetFallbackCurve());
    // Only a deferred link is queued here. Until the model is linked, the viewer keeps the
    // fallback curve.
    ConnectCurveById(m_context, widget->GetCurveViewer(), attributes);
    // A null prefix means the x and y axis settings are read under the bare axis prefixes.
    const bool settings = ApplyCurveViewerSettings(m_context, widget->GetCurveViewer(), attributes, nullptr);
    Widgets::CCurveGraphics& drawer = widget->GetGraphics();
    drawer.SetColor(GetColorAttribute(attributes, A::kColor, m_context.GetCurrentTextColor()));
    drawer.SetPenStyle(GetPenStyle(attributes, A::kPenStyle));
    // Only "bargraph" selects bars; any other value, or none, draws a curve.
    drawer.SetGraphStyle(IsAttributeEqual(attributes, A::kGraphStyle, "bargraph")
                             ? Widgets::CCurveGraphics::kBarGraph
                             : Widgets::CCurveGraphics::kCurve);
    // Anti-aliasing stays on unless the attribute is exactly "false".
    drawer.SetAntiAlias(!IsAttributeEqual(attributes, A::kAntiAlias, "false"));
    drawer.SetSampleRate(GetFloatAttribute(attributes, A::kSampleRate, 1.0f));
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = PublishCurveGraphProperties(publisher, drawer);
    // `drawer` refers into the widget, and `release` does not destroy the widget, so the reference
    // stays usable. Placing comes last, after every drawer setting.
    const bool placed = Place(widget.release(), drawer, attributes);
    // Every step runs even when one fails; the element succeeds only if all of them do.
    return settings && published && placed;
}

bool CGraphElements::OnXYCurvesGraph(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget =
        std::make_unique<Widgets::CXYCurvesViewer>(&Model().GetFallbackCurve(), &Model().GetFallbackCurve());
    // The ids are read under the x and y prefixes. The display settings below use different
    // prefixes: each curve viewer reads its two axes under its curve prefix joined with the axis
    // prefix.
    ConnectCurveById(m_context, widget->GetXViewer(), attributes, A::kXPrefix);
    ConnectCurveById(m_context, widget->GetYViewer(), attributes, A::kYPrefix);
    const bool xSettings =
        ApplyCurveViewerSettings(m_context, widget->GetXViewer(), attributes, A::kXCurvePrefix);
    const bool ySettings =
        ApplyCurveViewerSettings(m_context, widget->GetYViewer(), attributes, A::kYCurvePrefix);
    Widgets::CXYCurvesGraphics& drawer = widget->GetGraphics();
    drawer.SetColor(GetColorAttribute(attributes, A::kColor, m_context.GetCurrentTextColor()));
    drawer.SetPenStyle(GetPenStyle(attributes, A::kPenStyle));
    // Here the default is the opposite of CURVE_GRAPH: only the exact value "curve" draws lines,
    // and anything else draws dots.
    drawer.SetGraphStyle(IsAttributeEqual(attributes, A::kGraphStyle, "curve")
                             ? Widgets::CXYCurvesGraphics::kCurve
                             : Widgets::CXYCurvesGraphics::kDots);
    drawer.SetAntiAlias(!IsAttributeEqual(attributes, A::kAntiAlias, "false"));
    // Without positions_count the graph takes 1024 positions.
    drawer.SetPositionsCount(GetIntAttribute(attributes, A::kPositionsCount, 1024));
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = PublishXYGraphProperties(publisher, drawer);
    const bool placed = Place(widget.release(), drawer, attributes);
    return xSettings && ySettings && published && placed;
}

void CGraphElements::ApplyGridAttributes(Widgets::CGridGraphics& drawer,
                                         const IConstNamedAttributes& attributes) const
{
    // Colours fall back in a chain. The main and origin colours default to the current text
    // colour, and the subdivision colour defaults to the main colour. With color="red" alone, the
    // subdivisions are red and the origin takes the text colour.
    const Graphics::CColor text = m_context.GetCurrentTextColor();
    const Graphics::CColor color = GetColorAttribute(attributes, A::kColor, text);
    drawer.SetOriginColor(GetColorAttribute(attributes, A::kOriginColor, text));
    drawer.SetOriginPenStyle(GetPenStyle(attributes, A::kOriginPenStyle));
    drawer.SetColor(color);
    drawer.SetPenStyle(GetPenStyle(attributes, A::kPenStyle));
    drawer.SetSubdivColor(GetColorAttribute(attributes, A::kSubdivColor, color));
    drawer.SetSubdivPenStyle(GetPenStyle(attributes, A::kSubdivPenStyle));
    // With no counts given, no subdivisions are drawn between the main lines.
    drawer.SetXSubdivCount(GetIntAttribute(attributes, A::kXSubdivCount, 0));
    drawer.SetYSubdivCount(GetIntAttribute(attributes, A::kYSubdivCount, 0));
}

bool CGraphElements::OnCurveGrid(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUICurveGridViewer>(Model().GetFallbackCurve());
    ConnectCurveById(m_context, widget->GetCurveViewer(), attributes);
    const bool settings = ApplyCurveViewerSettings(m_context, widget->GetCurveViewer(), attributes, nullptr);
    ApplyGridAttributes(widget->GetGraphics(), attributes);
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = PublishGridProperties(publisher, widget->GetGraphics());
    // The drawer reference is taken before `release`, while `widget` can still be dereferenced.
    Widgets::CGridGraphics& drawer = widget->GetGraphics();
    const bool placed = Place(widget.release(), drawer, attributes);
    return settings && published && placed;
}

bool CGraphElements::OnGrid(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    const DataModel::Objects::IConstParamInfo& fallback = Model().GetFallbackParam().GetInfo();
    // Both axes start on the fallback param info, so an axis left without an id still has an
    // object to read.
    auto widget = std::make_unique<Widgets::CGUIGrid>(fallback, fallback);
    // Presence alone decides: an id attribute that is present but empty still enables its axis.
    const bool hasX = attributes.GetValue(A::kXParamInfoId) != nullptr;
    const bool hasY = attributes.GetValue(A::kYParamInfoId) != nullptr;
    // The value display settings of an axis without an id do not count: nothing can be shown along it.
    if (hasX)
    {
        ConnectParamInfoById(m_context, widget->GetXConfig(), attributes, A::kXPrefix);
        ApplyParamViewerSettings(m_context, widget->GetXConfig(), attributes, A::kXPrefix);
    }
    if (hasY)
    {
        ConnectParamInfoById(m_context, widget->GetYConfig(), attributes, A::kYPrefix);
        ApplyParamViewerSettings(m_context, widget->GetYConfig(), attributes, A::kYPrefix);
    }
    Widgets::CGridGraphics& drawer = widget->GetGraphics();
    // Lines along an axis are drawn only when that axis has an id.
    drawer.SetXLinesEnabled(hasX);
    drawer.SetYLinesEnabled(hasY);
    // Even with neither id, the grid is still styled and placed; the build only logs a warning
    // naming the current file.
    if (!hasX && !hasY)
    {
        Core::CCharString message(m_context.GetParser().GetCurrentFile());
        message.Append(", not connected to any parameter information (x or y)", false);
        m_context.LogMessage(Core::IMessageLog::kWarning, message.GetCString());
    }
    ApplyGridAttributes(drawer, attributes);
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = PublishGridProperties(publisher, drawer);
    const bool placed = Place(widget.release(), drawer, attributes);
    // The result ignores the axis settings, unlike the other handlers.
    return published && placed;
}

bool CGraphElements::OnSurfaceColorMap(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUISurfaceColorMap>(&Model().GetFallbackSurface());
    ConnectSurfaceById(m_context, widget->GetViewer(), attributes);
    // All three axes are read, under the x, y and z prefixes.
    const bool settings = ApplySurfaceViewerSettings(m_context, widget->GetViewer(), attributes, nullptr);
    Widgets::CGUISurfaceColorMapDrawer& drawer = widget->GetGraphics();
    // Without colours, the map runs from black at the low end to white at the high end.
    drawer.SetLowColor(GetColorAttribute(attributes, A::kLowColor, Graphics::CColor(0, 0, 0)));
    drawer.SetHighColor(GetColorAttribute(attributes, A::kHighColor, Graphics::CColor(255, 255, 255)));
    drawer.SetAntiAlias(!IsAttributeEqual(attributes, A::kAntiAlias, "false"));
    drawer.SetSampleRate(GetFloatAttribute(attributes, A::kSampleRate, 1.0f));
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = PublishColorMapProperties(publisher, drawer);
    const bool placed = Place(widget.release(), drawer, attributes);
    return settings && published && placed;
}

void CGraphElements::ApplyLabelAttributes(Widgets::CGUIRulerGraphics& drawer,
                                          const IConstNamedAttributes& attributes)
{
    // The value text settings go into the drawer's text maker. The colour falls back to the
    // current text colour, so callers push the text style before this.
    m_context.GetModelContext().ReadValueTextAttributes(drawer.GetTextMaker(), attributes);
    drawer.SetColor(GetColorAttribute(attributes, A::kColor, m_context.GetCurrentTextColor()));
}

bool CGraphElements::OnRuler(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUIRuler>(Model().GetFallbackParam().GetInfo());
    ConnectParamInfoById(m_context, widget->GetConfig(), attributes);
    const bool settings = ApplyParamViewerSettings(m_context, widget->GetConfig(), attributes, nullptr);
    Widgets::CGUIRulerGraphics& drawer = widget->GetGraphics();
    ApplyLabelAttributes(drawer, attributes);
    const bool vertical = IsAttributeEqual(attributes, A::kOrientation, "vertical");
    drawer.SetOrientation(vertical ? Widgets::CGUIRulerGraphics::kVertical
                                   : Widgets::CGUIRulerGraphics::kHorizontal);
    // A specific margin overrides the generic one. Vertical with margin="4" and vmargin="2" gives
    // 2. Horizontal with only margin="4" gives 4.
    const int margin = GetIntAttribute(attributes, A::kMargin, 0);
    drawer.SetMargin(GetIntAttribute(attributes, vertical ? A::kVMargin : A::kHMargin, margin));
    // The text is centred only when the alignment attribute matching the orientation is exactly
    // "center".
    drawer.SetTextCentered(
        IsAttributeEqual(attributes, vertical ? A::kTextVAlign : A::kTextHAlign, "center"));
    drawer.SetFont(m_context.GetCurrentFont());
    // The fit runs after the font is set. Its size then fills any dimension the element left out.
    drawer.FitHeightToText();
    // The height is always fixed: a ruler without one is one line of text high.
    const SRequestedSize requested(attributes);
    const Core::C2DSize fitted = drawer.GetSize();
    // With width="200" and no height, the size is (200, fitted height). A missing width takes the
    // fitted width, and the cell may also fit it.
    const Core::C2DSize size(requested.width == -1 ? fitted.width : requested.width,
                             requested.height == -1 ? fitted.height : requested.height);
    drawer.SetSize(size);
    // Unlike `Place`, the cell is never told to fit the height, so the ruler keeps this computed
    // height.
    const bool placed = AddWidget(m_context, widget.release(), attributes, EMouseDefault::kInsensitive,
                                  SCellSize::Fixed(size).FitWidth(requested.FitWidth()));
    // A ruler publishes no properties; its row lists no property sets.
    return settings && placed;
}

bool CGraphElements::OnCurveScale(const IConstNamedAttributes& attributes, bool yAxis)
{
    m_context.PushTextStyle(attributes);
    std::unique_ptr<Widgets::CGUICurveRuler> widget;
    if (yAxis)
    {
        // The flag alone picks the ruler class; both are built on the fallback curve.
        widget = std::make_unique<Widgets::CGUIYCurveRuler>(Model().GetFallbackCurve());
    }
    else
    {
        widget = std::make_unique<Widgets::CGUIXCurveRuler>(Model().GetFallbackCurve());
    }
    ConnectCurveById(m_context, widget->GetCurveViewer(), attributes);
    const bool settings = ApplyCurveViewerSettings(m_context, widget->GetCurveViewer(), attributes, nullptr);
    Widgets::CGUIRulerGraphics& drawer = widget->GetGraphics();
    ApplyLabelAttributes(drawer, attributes);
    // A curve scale has no generic margin fallback: only the axis-specific margin is read,
    // defaulting to 0.
    drawer.SetMargin(GetIntAttribute(attributes, yAxis ? A::kVMargin : A::kHMargin, 0));
    drawer.SetTextCentered(IsAttributeEqual(attributes, yAxis ? A::kTextVAlign : A::kTextHAlign, "center"));
    // The font is set, but unlike RULER there is no fit to text. The size comes from `Place`, and
    // a missing dimension is 0.
    drawer.SetFont(m_context.GetCurrentFont());
    const bool placed = Place(widget.release(), drawer, attributes);
    return settings && placed;
}

bool CGraphElements::OnColorScale(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<Widgets::CGUIColorScaleViewer>(Model().GetFallbackParam().GetInfo());
    ConnectParamInfoById(m_context, widget->GetConfig(), attributes);
    const bool settings = ApplyParamViewerSettings(m_context, widget->GetConfig(), attributes, nullptr);
    Widgets::CColorScaleGraphics& drawer = widget->GetGraphics();
    drawer.SetLowColor(GetColorAttribute(attributes, A::kLowColor, Graphics::CColor(0, 0, 0)));
    drawer.SetHighColor(GetColorAttribute(attributes, A::kHighColor, Graphics::CColor(255, 255, 255)));
    // Only "vertical" changes the orientation; otherwise the drawer keeps the orientation it
    // already has.
    if (IsAttributeEqual(attributes, A::kOrientation, "vertical"))
    {
        drawer.SetOrientation(Widgets::CColorScaleGraphics::kVertical);
    }
    const bool placed = Place(widget.release(), drawer, attributes);
    return settings && placed;
}

} // namespace

// Builds the element table for this group and registers it. Each row gives the element name,
// section, id attributes, own attributes, attribute groups, a null field and property sets. The
// start handler is a member of `CGraphElements`, and every row ends with `EndWidget`.
void AddGraphElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CGraphElements>;
    using E = CGraphElements;
    // The tables are static so the rows can point to them for the whole program.
    static constexpr const char* kSection = "Graphs, grids and scales";
    static constexpr const char* kCurveIds[] = {A::kCurveId};
    static constexpr const char* kXYCurveIds[] = {A::kXCurveId, A::kYCurveId};
    static constexpr const char* kAxisInfoIds[] = {A::kXParamInfoId, A::kYParamInfoId, A::kZParamInfoId};
    static constexpr const char* kSurfaceIds[] = {A::kSurfaceId};
    static constexpr const char* kInfoIds[] = {A::kParamInfoId};
    static constexpr const char* kSurfaceColormap2DplotAttributes[] = {A::kAntiAlias, A::kHighColor,
                                                                       A::kLowColor, A::kSampleRate};
    static constexpr const SAttributeGroup* kSurfaceColormap2DplotGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay,   &G::kZDisplay};
    // Orientation is listed because `ApplyCurveViewerSettings` reads it for every curve viewer.
    static constexpr const char* kCurveGraphAttributes[] = {A::kAntiAlias,   A::kColor,    A::kGraphStyle,
                                                            A::kOrientation, A::kPenStyle, A::kSampleRate};
    static constexpr const SAttributeGroup* kCurveGraphGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay};
    static constexpr const char* kXyCurvesGraphAttributes[] = {
        A::kAntiAlias, A::kColor, A::kGraphStyle, A::kOrientation, A::kPenStyle, A::kPositionsCount};
    static constexpr const SAttributeGroup* kXyCurvesGraphGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kCurvesDisplay};
    static constexpr const char* kCurveGridAttributes[] = {
        A::kColor,       A::kOrientation,    A::kOriginColor,  A::kOriginPenStyle, A::kPenStyle,
        A::kSubdivColor, A::kSubdivPenStyle, A::kXSubdivCount, A::kYSubdivCount};
    static constexpr const SAttributeGroup* kCurveGridGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay};
    static constexpr const char* kGridAttributes[] = {A::kColor,        A::kOriginColor, A::kOriginPenStyle,
                                                      A::kPenStyle,     A::kSubdivColor, A::kSubdivPenStyle,
                                                      A::kXSubdivCount, A::kYSubdivCount};
    static constexpr const SAttributeGroup* kGridGroups[] = {&G::kIdentity, &G::kTextStyle,   &G::kLayoutCell,
                                                             &G::kWidget,   &G::kLightWidget, &G::kXDisplay,
                                                             &G::kYDisplay};
    // RULER and COLOR_SCALE rows below stop after the groups, so they register no property sets.
    static constexpr const char* kRulerAttributes[] = {A::kColor, A::kOrientation, A::kTextHAlign};
    static constexpr const SAttributeGroup* kRulerGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kValueText};
    static constexpr const char* kCurveXscaleAttributes[] = {A::kColor, A::kOrientation, A::kTextHAlign};
    static constexpr const SAttributeGroup* kCurveXscaleGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay,   &G::kValueText};
    static constexpr const char* kCurveYscaleAttributes[] = {A::kColor, A::kOrientation, A::kTextVAlign};
    static constexpr const SAttributeGroup* kCurveYscaleGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell, &G::kWidget,
        &G::kLightWidget, &G::kXDisplay,  &G::kYDisplay,   &G::kValueText};
    static constexpr const char* kColorScaleAttributes[] = {A::kHighColor, A::kLowColor, A::kOrientation};
    static constexpr const SAttributeGroup* kColorScaleGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kDisplay};
    static constexpr const SPropertySet* kCurveGraphProperties[] = {&PropertySets::kCurveOrientation,
                                                                    &PropertySets::kCurveGraph};
    static constexpr const SPropertySet* kCurveGridProperties[] = {&PropertySets::kCurveOrientation,
                                                                   &PropertySets::kExtraPixels};
    static constexpr const SPropertySet* kCurveXscaleProperties[] = {&PropertySets::kCurveOrientation};
    static constexpr const SPropertySet* kCurveYscaleProperties[] = {&PropertySets::kCurveOrientation};
    static constexpr const SPropertySet* kGridProperties[] = {&PropertySets::kExtraPixels};
    static constexpr const SPropertySet* kSurfaceColormap2dplotProperties[] = {&PropertySets::kExtraPixels};
    static constexpr const SPropertySet* kXyCurvesGraphProperties[] = {&PropertySets::kXYGraph};
    // Each row binds a start member of `E` and `EndWidget` for the end tag, in the order the
    // elements are listed.
    static constexpr TRow kRows[] = {
        {{"CURVE_GRAPH", kSection, kCurveIds, kCurveGraphAttributes, kCurveGraphGroups, nullptr,
          kCurveGraphProperties},
         &E::OnCurveGraph,
         &EndWidget},
        {{"XY_CURVES_GRAPH", kSection, kXYCurveIds, kXyCurvesGraphAttributes, kXyCurvesGraphGroups, nullptr,
          kXyCurvesGraphProperties},
         &E::OnXYCurvesGraph,
         &EndWidget},
        {{"CURVE_GRID", kSection, kCurveIds, kCurveGridAttributes, kCurveGridGroups, nullptr,
          kCurveGridProperties},
         &E::OnCurveGrid,
         &EndWidget},
        {{"GRID", kSection, kAxisInfoIds, kGridAttributes, kGridGroups, nullptr, kGridProperties},
         &E::OnGrid,
         &EndWidget},
        {{"SURFACE_COLORMAP_2DPLOT", kSection, kSurfaceIds, kSurfaceColormap2DplotAttributes,
          kSurfaceColormap2DplotGroups, nullptr, kSurfaceColormap2dplotProperties},
         &E::OnSurfaceColorMap,
         &EndWidget},
        {{"RULER", kSection, kInfoIds, kRulerAttributes, kRulerGroups}, &E::OnRuler, &EndWidget},
        {{"CURVE_XSCALE", kSection, kCurveIds, kCurveXscaleAttributes, kCurveXscaleGroups, nullptr,
          kCurveXscaleProperties},
         &E::OnCurveXScale,
         &EndWidget},
        {{"CURVE_YSCALE", kSection, kCurveIds, kCurveYscaleAttributes, kCurveYscaleGroups, nullptr,
          kCurveYscaleProperties},
         &E::OnCurveYScale,
         &EndWidget},
        {{"COLOR_SCALE", kSection, kInfoIds, kColorScaleAttributes, kColorScaleGroups},
         &E::OnColorScale,
         &EndWidget},
    };
    // One shared `CGraphElements` serves every row, so all these handlers build against the same
    // context.
    AddElementRows(registry, context, std::make_shared<CGraphElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
