// The properties that graph, pad and 3D elements publish of what they build.
#include "skin/ui/GraphProperties.h"
#include "skin/ui/PropertyRows.h"
#include "skin/ui/PropertySets.h"

#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/CCurveGraphics.h"
#include "skin/widgets/CGUISurfaceColorMap.h"
#include "skin/widgets/CGridGraphics.h"
#include "skin/widgets/COpenGLWidget.h"
#include "skin/widgets/CParamScratchPad.h"
#include "skin/widgets/CXYCurvesGraphics.h"
#include "skin/widgets/I3DObject.h"

#include "datamodel/objects/CStringInfo.h"

#include <cmath>
#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::GUIWidgets::CParamScratchPad;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
namespace ParamKind = DataModel::Objects::ParamKind;

using PropertyRows::k3DObjectVisible;
using PropertyRows::kGraphPositionsCount;
using PropertyRows::kLargest;
using PropertyRows::kOpacity;

// An integer row from 0 to kLargest, published read-only by PublishExtraPixels together with its y
// twin, so a write from the skin never reaches the drawer.
constexpr SPropertyRow kXExtraPixels =
    PropertyRow("x_extra_pixels").Kind(ParamKind::kInteger).Range(0.0f, kLargest);
// The y counterpart of kXExtraPixels, with the same kind and range; both rows follow the same
// change event of the drawer.
constexpr SPropertyRow kYExtraPixels =
    PropertyRow("y_extra_pixels").Kind(ParamKind::kInteger).Range(0.0f, kLargest);
// The two graphs' switches differ in their maximum only: the curve graph's is published over the pixel
// rows' range, the XY graph's over 0..1.
constexpr SPropertyRow kCurveAntiAlias =
    PropertyRow("anti_alias").Kind(ParamKind::kBoolean).Range(0.0f, kLargest).Texts("Off;On");
constexpr SPropertyRow kXYAntiAlias =
    PropertyRow("anti_alias").Kind(ParamKind::kBoolean).Range(0.0f, 1.0f).Texts("Off;On");
// Published over 0..1 with the texts in the order Dots, Curve; the XY graph's writer narrows any
// other written number to one of the two styles.
constexpr SPropertyRow kGraphStyle =
    PropertyRow("graph_style").Kind(ParamKind::kInteger).Range(0.0f, 1.0f).Texts("Dots;Curve");

// Its first text stands for the wireframe style: the points style (0) has no text here.
constexpr SPropertyRow kDrawStyle = PropertyRow("draw_style")
                                        .Kind(ParamKind::kInteger)
                                        .Range(1.0f, 2.0f)
                                        .Texts("wireframe;solid")
                                        .FirstTextValue(DataModel::GUIWidgets::k3DDrawWireframe);

// The rows of the 3D view that move its camera, with the getter and setter of each.
struct SViewRow
{
    // The row published for this camera value, and the one that kScratchPad-style row lists take
    // their address from.
    SPropertyRow row;
    // Pointer to the widget's getter, called on the view given to Publish3DViewProperties.
    float (COpenGLWidget::*get)() const;
    // Pointer to the setter; it receives a number only after HoldToRow has clamped it to the row's
    // range.
    void (COpenGLWidget::*set)(float);
    // Null when the value has no change event of its own; otherwise it is resolved once, at
    // publish time, into the event the property follows.
    Core::IEventProvider& (COpenGLWidget::*changed)();
};
// The axis ratios, each from 0 to 1; they carry no change event and are published without
// following the view's captures.
const SViewRow kViewRatios[] = {
    {PropertyRow("x_ratio").Kind(ParamKind::kReal).Range(0.0f, 1.0f), &COpenGLWidget::GetXRatio,
     &COpenGLWidget::SetXRatio, nullptr},
    {PropertyRow("y_ratio").Kind(ParamKind::kReal).Range(0.0f, 1.0f), &COpenGLWidget::GetYRatio,
     &COpenGLWidget::SetYRatio, nullptr},
    {PropertyRow("z_ratio").Kind(ParamKind::kReal).Range(0.0f, 1.0f), &COpenGLWidget::GetZRatio,
     &COpenGLWidget::SetZRatio, nullptr},
};
// The camera's offsets and angles; each follows its own change event and the view's captures, and
// Reference3DViewpoint walks this same array to reference a viewpoint's rows.
const SViewRow kViewTransform[] = {
    {PropertyRow("transform.tx").Kind(ParamKind::kReal).Range(-10.0f, 10.0f), &COpenGLWidget::GetTx,
     &COpenGLWidget::SetTx, &COpenGLWidget::GetTxChangedEvent},
    {PropertyRow("transform.ty").Kind(ParamKind::kReal).Range(-10.0f, 10.0f), &COpenGLWidget::GetTy,
     &COpenGLWidget::SetTy, &COpenGLWidget::GetTyChangedEvent},
    {PropertyRow("transform.tz").Kind(ParamKind::kReal).Range(-20.0f, 0.0f), &COpenGLWidget::GetTz,
     &COpenGLWidget::SetTz, &COpenGLWidget::GetTzChangedEvent},
    {PropertyRow("transform.rx").Kind(ParamKind::kReal).Range(-180.0f, 180.0f), &COpenGLWidget::GetRx,
     &COpenGLWidget::SetRx, &COpenGLWidget::GetRxChangedEvent},
    {PropertyRow("transform.ry").Kind(ParamKind::kReal).Range(-180.0f, 180.0f), &COpenGLWidget::GetRy,
     &COpenGLWidget::SetRy, &COpenGLWidget::GetRyChangedEvent},
    {PropertyRow("transform.rz").Kind(ParamKind::kReal).Range(-180.0f, 180.0f), &COpenGLWidget::GetRz,
     &COpenGLWidget::SetRz, &COpenGLWidget::GetRzChangedEvent},
};

// The renderer's texts, read-only strings.
struct STextRow
{
    // The row under which the text is published; it has no kind or range, since the text is never
    // written.
    SPropertyRow row;
    // Getter on the renderer base class that returns the text the wrapper reads.
    const char* (GUI::OpenGL::COpenGLWidgetBase::*get)() const;
};
// These rows skip CPropertyPublisher::Publish: Publish3DViewProperties adds each one straight to
// the model as a read-only string, and only when it is referenced.
const STextRow kViewTexts[] = {
    {PropertyRow("vendor"), &GUI::OpenGL::COpenGLWidgetBase::GetGLVendor},
    {PropertyRow("renderer"), &GUI::OpenGL::COpenGLWidgetBase::GetGLRenderer},
    {PropertyRow("version"), &GUI::OpenGL::COpenGLWidgetBase::GetGLVersion},
};

// The scratch pad's drag ranges.
struct SPixelRangeRow
{
    // Published from 0 to kLargest, though every write is narrowed further by BoundPadPixelRange.
    SPropertyRow row;
    // Pointer to the pad's getter for this axis.
    int (CParamScratchPad::*get)() const;
    // Pointer to the pad's setter for this axis, called only with a bounded count.
    void (CParamScratchPad::*set)(int);
};
// The three drag ranges of the scratch pad, published in x, y, z order by
// PublishScratchPadProperties.
const SPixelRangeRow kPixelRanges[] = {
    {PropertyRow("x_pixel_range").Kind(ParamKind::kInteger).Range(0.0f, kLargest),
     &CParamScratchPad::GetXPixelRange, &CParamScratchPad::SetXPixelRange},
    {PropertyRow("y_pixel_range").Kind(ParamKind::kInteger).Range(0.0f, kLargest),
     &CParamScratchPad::GetYPixelRange, &CParamScratchPad::SetYPixelRange},
    {PropertyRow("z_pixel_range").Kind(ParamKind::kInteger).Range(0.0f, kLargest),
     &CParamScratchPad::GetZPixelRange, &CParamScratchPad::SetZPixelRange},
};

// Each list gives the rows of one property set below, in the order its publish function publishes
// them.
constexpr const SPropertyRow* kCurveGraphRows[] = {&kCurveAntiAlias, &kXExtraPixels, &kYExtraPixels};
constexpr const SPropertyRow* kXYGraphRows[] = {&kGraphPositionsCount, &kGraphStyle, &kXYAntiAlias,
                                                &kXExtraPixels, &kYExtraPixels};
constexpr const SPropertyRow* kExtraPixelsRows[] = {&kXExtraPixels, &kYExtraPixels};
constexpr const SPropertyRow* k3DObjectRows[] = {&kOpacity, &k3DObjectVisible};
constexpr const SPropertyRow* k3DColorSurfaceRows[] = {&kOpacity, &k3DObjectVisible, &kDrawStyle};
constexpr const SPropertyRow* k3DCurvesRows[] = {&kOpacity, &k3DObjectVisible, &kGraphPositionsCount};
// Built from element addresses, so adding or removing a row in kViewRatios or kViewTransform means
// updating these indices by hand.
const SPropertyRow* const k3DViewRows[] = {
    &kViewRatios[0].row,    &kViewRatios[1].row,    &kViewRatios[2].row,
    &kViewTransform[0].row, &kViewTransform[1].row, &kViewTransform[2].row,
    &kViewTransform[3].row, &kViewTransform[4].row, &kViewTransform[5].row};
// Lists the same three rows that Publish3DViewProperties adds as read-only strings.
const SPropertyRow* const kRendererRows[] = {&kViewTexts[0].row, &kViewTexts[1].row, &kViewTexts[2].row};
const SPropertyRow* const kScratchPadRows[] = {&kPixelRanges[0].row, &kPixelRanges[1].row,
                                               &kPixelRanges[2].row};

// A written number held to the row's range; NaN is refused.
bool HoldToRow(const SPropertyRow& row, float& value)
{
    // Every comparison with NaN is false, so without this check the clamp below would let NaN
    // through untouched.
    if (std::isnan(value))
    {
        return false;
    }
    // Example with transform.tz (-20..0): 5 becomes 0, -25 becomes -20 and -7 is kept; infinities
    // are clamped to an end as well.
    value = value < row.min ? row.min : (value > row.max ? row.max : value);
    return true;
}

// x_extra_pixels and y_extra_pixels of any drawer that has them, read-only, following its event.
template <class TDrawer>
bool PublishExtraPixels(CPropertyPublisher& publisher, TDrawer& drawer)
{
    using TProperty = TConstProperty<TDrawer, float>;
    // Builds, for one getter, the factory that Publish takes; the factory captures the drawer by
    // reference, so the drawer must outlive what it makes.
    const auto make = [&drawer](float (TDrawer::*getter)() const)
    {
        return [&drawer, getter]
        {
            return WrapperOver<TProperty>(drawer)
                .Reads(getter)
                .FollowsChanges(&drawer.GetExtraPixelsChangedEvent())
                .Make();
        };
    };
    // The && stops at the first failure, so if the x row cannot be published the y row is never
    // tried and false is returned.
    return publisher.Publish(kXExtraPixels, make(&TDrawer::GetXExtraPixels)) &&
           publisher.Publish(kYExtraPixels, make(&TDrawer::GetYExtraPixels));
}

} // namespace

namespace PropertySets
{
// Each set pairs a title and a description with its row list; only k3DRenderer passes a fifth,
// true argument.
const SPropertySet kCurveGraph = {"Curve graph", "Its drawing's anti-aliasing and the pixels a zoom adds.",
                                  nullptr, kCurveGraphRows};
const SPropertySet kXYGraph = {
    "XY graph", "Its count of points, its style, its anti-aliasing and the pixels a zoom adds.", nullptr,
    kXYGraphRows};
const SPropertySet kExtraPixels = {"Extra pixels", "The pixels a zoom adds to its drawing, read-only.",
                                   nullptr, kExtraPixelsRows};
const SPropertySet k3DObject = {"3D object", "The object's opacity and visibility.", nullptr, k3DObjectRows};
const SPropertySet k3DColorSurface = {
    "3D colour surface", "The surface's opacity, visibility and draw style.", nullptr, k3DColorSurfaceRows};
const SPropertySet k3DCurves = {"3D curves", "The curve's opacity, visibility and count of points.", nullptr,
                                k3DCurvesRows};
const SPropertySet k3DView = {
    "3D view",
    "The axis ratios and the view transform (angles in degrees); a written number is "
    "held to the range.",
    nullptr, k3DViewRows};
// Its rows are the three renderer texts, which Publish3DViewProperties adds as read-only strings
// rather than through Publish.
const SPropertySet k3DRenderer = {"3D renderer", "The renderer's vendor, renderer and version, read-only.",
                                  nullptr, kRendererRows, true};
const SPropertySet kScratchPad = {"Scratch pad", "The x, y and z drag ranges in pixels.", nullptr,
                                  kScratchPadRows};
} // namespace PropertySets

// Publishes the anti-alias switch, read and written straight through the drawer, then the two
// read-only extra-pixel rows; it returns false at the first row that fails.
bool PublishCurveGraphProperties(CPropertyPublisher& publisher, CCurveGraphics& drawer)
{
    using TFlag = TProperty<CCurveGraphics, bool, bool>;
    return publisher.Publish(kCurveAntiAlias,
                             [&drawer]
                             {
                                 return WrapperOver<TFlag>(drawer)
                                     .Reads(&CCurveGraphics::GetAntiAlias)
                                     .Writes(&CCurveGraphics::SetAntiAlias)
                                     .Make();
                             }) &&
           PublishExtraPixels(publisher, drawer);
}

// Publishes, in kXYGraphRows order, the count of points, the style and the anti-alias switch as
// writable rows, then the read-only extra pixels; it returns false at the first failure.
bool PublishXYGraphProperties(CPropertyPublisher& publisher, CXYCurvesGraphics& drawer)
{
    using TFlag = TProperty<CXYCurvesGraphics, bool, bool>;
    using TInteger = TProperty<CXYCurvesGraphics, int, int>;
    return publisher.Publish(kGraphPositionsCount,
                             [&drawer]
                             {
                                 // Negative counts are kept as 0: nothing is drawn either way.
                                 return WrapperOver<TInteger>(drawer)
                                     .Reads(&CXYCurvesGraphics::GetPositionsCount)
                                     .Writes([](CXYCurvesGraphics& owner, int count)
                                             { owner.SetPositionsCount(count < 0 ? 0 : count); })
                                     .Make();
                             }) &&
           publisher.Publish(kGraphStyle,
                             [&drawer]
                             {
                                 // The style is read back as the drawer's int, and a write is
                                 // narrowed before it reaches SetGraphStyle.
                                 return WrapperOver<TInteger>(drawer)
                                     .Reads(&CXYCurvesGraphics::GetGraphStyle)
                                     .Writes(
                                         [](CXYCurvesGraphics& owner, int style)
                                         {
                                             // Only an exact kCurve keeps the curve style; any
                                             // other number, such as 5 or -1, selects dots.
                                             owner.SetGraphStyle(style == CXYCurvesGraphics::kCurve
                                                                     ? CXYCurvesGraphics::kCurve
                                                                     : CXYCurvesGraphics::kDots);
                                         })
                                     .Make();
                             }) &&
           publisher.Publish(kXYAntiAlias,
                             [&drawer]
                             {
                                 // The switch passes through unchanged in both directions, like
                                 // the curve graph's.
                                 return WrapperOver<TFlag>(drawer)
                                     .Reads(&CXYCurvesGraphics::GetAntiAlias)
                                     .Writes(&CXYCurvesGraphics::SetAntiAlias)
                                     .Make();
                             }) &&
           PublishExtraPixels(publisher, drawer);
}

// A grid only has the read-only extra-pixel rows.
bool PublishGridProperties(CPropertyPublisher& publisher, CGridGraphics& drawer)
{
    return PublishExtraPixels(publisher, drawer);
}

// The colour map, too, publishes only the read-only extra-pixel rows.
bool PublishColorMapProperties(CPropertyPublisher& publisher, CGUISurfaceColorMapDrawer& drawer)
{
    return PublishExtraPixels(publisher, drawer);
}

// Publishes opacity and visibility for any 3D object; the surface and curve publishers call this
// first and add their own rows after it.
bool Publish3DObjectProperties(CPropertyPublisher& publisher, I3DObject& object)
{
    using TFlag = TProperty<I3DObject, bool, bool>;
    using TNumber = TProperty<I3DObject, float, float>;
    return publisher.Publish(kOpacity,
                             [&object]
                             {
                                 return WrapperOver<TNumber>(object)
                                     .Reads(&I3DObject::GetOpacity)
                                     .Writes(
                                         [](I3DObject& owner, float opacity)
                                         {
                                             // A NaN opacity is dropped and the object keeps its
                                             // current value; any other number is clamped to
                                             // kOpacity's range first.
                                             if (HoldToRow(kOpacity, opacity))
                                             {
                                                 owner.SetOpacity(opacity);
                                             }
                                         })
                                     .Make();
                             }) &&
           publisher.Publish(k3DObjectVisible,
                             [&object] {
                                 // Visibility is read and written as a plain bool with no
                                 // clamping.
                                 return WrapperOver<TFlag>(object)
                                     .Reads(&I3DObject::IsVisible)
                                     .Writes(&I3DObject::SetVisible)
                                     .Make();
                             });
}

// The object's common rows come first; if either fails, the draw style is never published.
bool Publish3DColorSurfaceProperties(CPropertyPublisher& publisher, C3DColorSurface& surface)
{
    using TInteger = TProperty<C3DColorSurface, int, int>;
    return Publish3DObjectProperties(publisher, surface) &&
           publisher.Publish(kDrawStyle,
                             [&surface]
                             {
                                 return WrapperOver<TInteger>(surface)
                                     .Reads(&C3DColorSurface::GetDrawStyle)
                                     .Writes(
                                         [](C3DColorSurface& owner, int style)
                                         {
                                             // Any number at or below k3DDrawWireframe, even one
                                             // under the row's range, selects wireframe; any
                                             // number above it selects solid.
                                             owner.SetDrawStyle(
                                                 style <= DataModel::GUIWidgets::k3DDrawWireframe
                                                     ? DataModel::GUIWidgets::k3DDrawWireframe
                                                     : DataModel::GUIWidgets::k3DDrawSolid);
                                         })
                                     .Make();
                             });
}

bool Publish3DCurvesProperties(CPropertyPublisher& publisher, C3DXYZCurves& curves)
{
    using TInteger = TProperty<C3DXYZCurves, int, int>;
    // The common rows come first, as with the colour surface.
    return Publish3DObjectProperties(publisher, curves) &&
           publisher.Publish(kGraphPositionsCount,
                             [&curves]
                             {
                                 // The object draws nothing beyond its point bound, so a huge count costs
                                 // nothing; a negative one is kept as 0.
                                 return WrapperOver<TInteger>(curves)
                                     .Reads(&C3DXYZCurves::GetPositionsCount)
                                     .Writes([](C3DXYZCurves& owner, int count)
                                             { owner.SetPositionsCount(count < 0 ? 0 : count); })
                                     .Make();
                             });
}

// Publishes the ratios, then the transform rows, then adds the renderer texts straight to the
// model; persistentIds may be null, and then no ids are recorded.
bool Publish3DViewProperties(CPropertyPublisher& publisher, CGUI3DObjectViewer& view,
                             ISkinModelContext* persistentIds)
{
    using TNumber = TProperty<COpenGLWidget, float, float>;
    // Taken once so that every transform row can follow the start and end of the same capture.
    Core::ICapture& capture = view.GetCapture();
    // The set pointer and row address are copied into the writer so that clamping uses the row the
    // value belongs to.
    const auto publishNumber = [&](const SViewRow& entry, bool followsCapture)
    {
        const auto set = entry.set;
        const SPropertyRow* row = &entry.row;
        // Calls the member-function pointer on the view to get the event provider; the ratios have
        // none and pass null.
        Core::IEventProvider* changed = entry.changed != nullptr ? &(view.*entry.changed)() : nullptr;
        Core::IEventProvider* begin = followsCapture ? &capture.GetBeginCaptureEvent() : nullptr;
        Core::IEventProvider* end = followsCapture ? &capture.GetEndCaptureEvent() : nullptr;
        return publisher.Publish(entry.row,
                                 [&view, &entry, set, row, changed, begin, end]
                                 {
                                     return WrapperOver<TNumber>(view)
                                         .Reads(entry.get)
                                         .Writes(
                                             [set, row](COpenGLWidget& owner, float value)
                                             {
                                                 if (HoldToRow(*row, value))
                                                 {
                                                     (owner.*set)(value);
                                                 }
                                             })
                                         .FollowsChanges(changed)
                                         .FollowsCaptures(begin, end)
                                         .Make();
                                 });
    };
    // The ratios follow neither a change event nor captures.
    for (const SViewRow& entry : kViewRatios)
    {
        if (!publishNumber(entry, false))
        {
            return false;
        }
    }
    for (const SViewRow& entry : kViewTransform)
    {
        // Lookup runs before Publish so that the row's referenced state is known; a nonzero result
        // means the skin refers to this row.
        const bool referenced = publisher.Lookup(entry.row) != 0;
        if (!publishNumber(entry, true))
        {
            return false;
        }
        // Only transform rows the skin refers to are recorded, under the publisher's current name.
        if (referenced && persistentIds != nullptr)
        {
            persistentIds->AddPersistentId(publisher.GetName());
        }
    }
    using TText = DataModel::TConstCaptureValueWrapper<
        GUI::OpenGL::COpenGLWidgetBase, DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo,
        const char*, Core::CEventProvider>;
    // Unlike the numbers, the texts are built only when referenced; Lookup's flags are handed on
    // to the model unchanged.
    for (const STextRow& entry : kViewTexts)
    {
        const int flags = publisher.Lookup(entry.row);
        if (flags == 0)
        {
            continue;
        }
        // The wrapper only reads the renderer's text, so it has no writer and no change event.
        auto text = WrapperOver<TText>(view).Reads(entry.get).Make();
        text->GetOwnInfo().SetName(publisher.GetName());
        // The wrapper is released from its unique pointer and passed to the model as a read-only
        // string; a refusal ends publishing with false.
        if (!publisher.GetModel().AddReadOnlyString(
                publisher.GetName(), static_cast<TConstStringWrapper*>(text.release()), flags, 1))
        {
            return false;
        }
    }
    return true;
}

// References every transform row of a viewpoint, so that the rows of a 3D view published under
// that id are in use.
void Reference3DViewpoint(ISkinModelExposure& exposure, const char* id)
{
    // A null or empty id references nothing.
    if (id == nullptr || *id == '\0')
    {
        return;
    }
    CPropertyName name;
    for (const SViewRow& entry : kViewTransform)
    {
        // The name is rebuilt on each pass from the id, a dot and the row's suffix, and the same
        // buffer is reused each time.
        name.Assign(id, ".", entry.row.suffix, nullptr);
        exposure.Reference(name.Get());
    }
}

// Holds a drag range between 1 and 2^24 pixels, so a range is never zero or negative.
int BoundPadPixelRange(int pixels)
{
    constexpr int kLargestRange = 1 << 24;
    // Example: 0 and -5 become 1, 300 is kept, and 20000000 becomes 16777216.
    return pixels < 1 ? 1 : (pixels > kLargestRange ? kLargestRange : pixels);
}

bool PublishScratchPadProperties(CPropertyPublisher& publisher, CParamScratchPad& pad)
{
    using TInteger = TProperty<CParamScratchPad, int, int>;
    // Each row gets a writer bound to its own setter; entry is taken by reference, which holds
    // because kPixelRanges is a static array.
    for (const SPixelRangeRow& entry : kPixelRanges)
    {
        const auto set = entry.set;
        const bool published =
            publisher.Publish(entry.row,
                              [&pad, &entry, set]
                              {
                                  // Reads pass straight through, while writes go through
                                  // BoundPadPixelRange, so the pad never stores a range outside
                                  // 1..2^24.
                                  return WrapperOver<TInteger>(pad)
                                      .Reads(entry.get)
                                      .Writes([set](CParamScratchPad& owner, int pixels)
                                              { (owner.*set)(BoundPadPixelRange(pixels)); })
                                      .Make();
                              });
        // Rows already published stay published when a later row fails; only the result reports
        // the failure.
        if (!published)
        {
            return false;
        }
    }
    return true;
}

} // namespace Zindel::SkinEngine
