// The image-driven parameter widgets: knobs, sliders, linear meters and film-strip
// meters, each built over the model's placeholder parameter and connected to its own after parsing.
#include "core/attributes/NamedAttributeReaders.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/ImageBinding.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"
#include "skin/widgets/CGUIImageParamKnob.h"
#include "skin/widgets/CGUIImageParamLinearMeter.h"
#include "skin/widgets/CGUIImageParamMeter.h"
#include "skin/widgets/CSkinLinearParamSlider.h"

#include <initializer_list>
#include <memory>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
namespace Widgets = DataModel::GUIWidgets;

namespace
{

// A state's attribute suffix (none for the normal image) and its entry in the widget's catalogs.
struct SStateImage
{
    const char* suffix;
    // The slot the bound image fills in the holder; all three tables agree on it, so the normal
    // image is always 1 and the disabled one 0.
    int index;
};

// The normal image first: the other states fall back to its file.
constexpr SStateImage kPushableStates[] = {
    {nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
// Every state of a pushable widget but the pushed one; the slider binds these four, matching its
// kImageStates4 groups.
constexpr SStateImage kWidgetStates[] = {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}};
// Only normal and disabled: both meters bind these, matching their kImageStates2 groups.
constexpr SStateImage kInactiveStates[] = {{nullptr, 1}, {"_disabled", 0}};

// Every state image of one base name and part into the holder; a missing one leaves its entry empty.
template <class THolder, size_t N>
void BindStateImages(ISkinBuildContext& context, THolder& holder, const IConstNamedAttributes& attributes,
                     const char* base, const char* part, const SStateImage (&states)[N])
{
    // One file search over the element's attributes serves every state of this base name and part.
    CSkinParser::CFileSearch search(context.GetParser(), attributes);
    // Bound in table order; the normal entry must stay first for the other states to fall back to
    // its file.
    for (const SStateImage& state : states)
    {
        // For the slider's selected hover image the parts are the image attribute name,
        // "_selected" and "_hover"; the state's index picks the entry it fills.
        BindImage(context, holder, search, AttributeText::MakeNameParts({base, part, state.suffix}),
                  state.index);
    }
}

// The track, its selected part and the thumb of a slider or linear meter, each in all the states given.
template <class TGraphics, size_t N>
void BindLinearImages(ISkinBuildContext& context, TGraphics& graphics,
                      const IConstNamedAttributes& attributes, const SStateImage (&states)[N])
{
    // First catalog of the track drawer: the plain track, named from the image attribute and each
    // state suffix alone.
    BindStateImages(context, graphics.GetTrackDrawer().GetFirstCatalog(), attributes, A::kImage, nullptr,
                    states);
    // Second catalog: the same base name with "_selected" before the state suffix.
    BindStateImages(context, graphics.GetTrackDrawer().GetSecondCatalog(), attributes, A::kImage, "_selected",
                    states);
    // The thumb catalog reads the thumb image attribute, so its files are named apart from the
    // track's.
    BindStateImages(context, graphics.GetThumbDrawer().GetCatalog(), attributes, A::kThumbImage, nullptr,
                    states);
}

// 0 lays the frames side by side; anything else but exactly "horizontal" keeps them stacked.
int ReadFramesOrientation(const IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, A::kImageOrientation, "horizontal") ? 0 : 1;
}

// Only an exact "horizontal" orientation gives true; any other value leaves the widget not
// horizontal.
bool IsHorizontal(const IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, A::kOrientation, "horizontal");
}

// The pixels at both ends of the track that the value range leaves out.
template <class TGraphics>
void ApplyTrackAttributes(TGraphics& graphics, const IConstNamedAttributes& attributes)
{
    // Both margins default to 0, so a track with none gives its full length to the value range.
    graphics.GetTrackDrawer().SetMarginBefore(GetIntAttribute(attributes, A::kMarginBefore, 0));
    graphics.GetTrackDrawer().SetMarginAfter(GetIntAttribute(attributes, A::kMarginAfter, 0));
}

// Both drawers fitted to their images, then the natural size, or the given width and height with a
// missing one taken from the natural size.
template <class TGraphics>
void ApplyLinearSize(TGraphics& graphics, const IConstNamedAttributes& attributes)
{
    // Runs first, and must come after the images are bound, since the natural size read below
    // comes from it.
    graphics.UpdateSize();
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    // -1 stands for an absent attribute; with width 120, no height and a natural size of 40 by 200
    // the result is 120 by 200, and with neither given the fitted size stays.
    if (width != -1 || height != -1)
    {
        const Core::C2DSize natural = graphics.GetSize();
        graphics.SetSize(
            Core::C2DSize(width != -1 ? width : natural.width, height != -1 ? height : natural.height));
    }
}

// The knob, slider and meter elements: each creates its widget over the model's placeholder parameter,
// queues its connection, applies its attributes, images and size and adds it; the common widget end
// closes them.
class CKnobElements
{
public:
    // Only a reference is kept, so the context must outlive this handler, which is handed to the
    // registry as a shared object.
    explicit CKnobElements(ISkinBuildContext& context) : m_context(context) {}
    bool OnImageParamKnob(const IConstNamedAttributes& attributes);
    bool OnImageParamSlider(const IConstNamedAttributes& attributes);
    bool OnImageParamLinearMeter(const IConstNamedAttributes& attributes);
    bool OnImageParamMeter(const IConstNamedAttributes& attributes);

private:
    // Every widget starts on this parameter, so it has one to work with before its own is
    // connected.
    TParam& FallbackParam() { return m_context.GetSkinUI().GetSkinModel().GetFallbackParam(); }

    ISkinBuildContext& m_context;
};

} // namespace

// Four rows share one handler object; each gives its element name, section, id attribute, own
// attributes, attribute groups and property sets, and ends with EndWidget.
void AddKnobElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CKnobElements>;
    using E = CKnobElements;
    static constexpr const char* kSection = "Knobs, sliders and meters";
    static constexpr const char* kIds[] = {A::kParamId};
    static constexpr const char* kImageParamLinearMeterAttributes[] = {A::kMarginAfter, A::kMarginBefore,
                                                                       A::kOrientation};
    // The state groups follow the images each handler binds: two states for the meters, four for
    // the slider and five for the knob.
    static constexpr const SAttributeGroup* kImageParamLinearMeterGroups[] = {
        &G::kIdentity, &G::kTextStyle,    &G::kLayoutCell,           &G::kWidget,           &G::kLightWidget,
        &G::kDisplay,  &G::kImageStates2, &G::kImageSelectedStates2, &G::kThumbImageStates2};
    static constexpr const char* kImageParamKnobAttributes[] = {
        A::kFineRatio, A::kImageOrientation, A::kImagesCount, A::kOrientation, A::kPixelRange};
    static constexpr const SAttributeGroup* kImageParamKnobGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell,  &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kImageStates5};
    static constexpr const char* kImageParamSliderAttributes[] = {
        A::kFineRatio,  A::kHCenter,      A::kMarginAfter,  A::kMarginBefore, A::kOrientation,
        A::kPixelRange, A::kThumbHCenter, A::kThumbVCenter, A::kVCenter};
    static constexpr const SAttributeGroup* kImageParamSliderGroups[] = {
        &G::kIdentity, &G::kTextStyle,    &G::kLayoutCell,           &G::kWidget,           &G::kLightWidget,
        &G::kDisplay,  &G::kImageStates4, &G::kImageSelectedStates4, &G::kThumbImageStates4};
    // The strip meter's own attributes are the frame count and frame orientation, both read in
    // OnImageParamMeter.
    static constexpr const char* kImageParamMeterAttributes[] = {A::kImageOrientation, A::kImagesCount};
    static constexpr const SAttributeGroup* kImageParamMeterGroups[] = {
        &G::kIdentity,    &G::kTextStyle, &G::kLayoutCell,  &G::kWidget,
        &G::kLightWidget, &G::kDisplay,   &G::kImageStates2};
    // Meters publish a viewed value and knob and slider a controlled one, matching
    // PublishViewerValue and ApplyParamControlSettings in their handlers.
    static constexpr const SPropertySet* kImageParamLinearMeterProperties[] = {&PropertySets::kMeterValue};
    static constexpr const SPropertySet* kImageParamMeterProperties[] = {&PropertySets::kMeterValue};
    static constexpr const SPropertySet* kImageParamKnobProperties[] = {&PropertySets::kControlValue};
    static constexpr const SPropertySet* kImageParamSliderProperties[] = {&PropertySets::kControlValue};
    static constexpr TRow kRows[] = {
        {{"IMAGE_PARAM_KNOB", kSection, kIds, kImageParamKnobAttributes, kImageParamKnobGroups, nullptr,
          kImageParamKnobProperties},
         &E::OnImageParamKnob,
         &EndWidget},
        {{"IMAGE_PARAM_SLIDER", kSection, kIds, kImageParamSliderAttributes, kImageParamSliderGroups, nullptr,
          kImageParamSliderProperties},
         &E::OnImageParamSlider,
         &EndWidget},
        {{"IMAGE_PARAM_LINEAR_METER", kSection, kIds, kImageParamLinearMeterAttributes,
          kImageParamLinearMeterGroups, nullptr, kImageParamLinearMeterProperties},
         &E::OnImageParamLinearMeter,
         &EndWidget},
        {{"IMAGE_PARAM_METER", kSection, kIds, kImageParamMeterAttributes, kImageParamMeterGroups, nullptr,
          kImageParamMeterProperties},
         &E::OnImageParamMeter,
         &EndWidget},
    };
    AddElementRows(registry, context, std::make_shared<CKnobElements>(context), kRows);
}

bool CKnobElements::OnImageParamKnob(const IConstNamedAttributes& attributes)
{
    // Pushed before anything is built, as each of the four handlers does first.
    m_context.PushTextStyle(attributes);
    // Held by a unique pointer until AddWidget takes it, so an exception before then frees it.
    auto knob = std::make_unique<Widgets::CGUIImageParamKnob>(FallbackParam());
    // Connection to the parameter named by the id is queued; until then the knob works on the
    // fallback.
    ConnectParamById(m_context, knob->GetParamControl(), attributes);
    Widgets::CParamKnobGraphics& graphics = knob->GetGraphics();
    // The strip's frame count is also the number of positions, before the display settings may change it.
    graphics.SetImagesCount(GetIntAttribute(attributes, A::kImagesCount, 2));
    // -1 means the attribute is absent, so only a given range, such as 200, replaces the knob's
    // own.
    const int pixelRange = GetIntAttribute(attributes, A::kPixelRange, -1);
    if (pixelRange != -1)
    {
        knob->SetPixelRange(pixelRange);
    }
    // The widget's orientation and the strip's frame layout come from different attributes.
    knob->SetHorizontal(IsHorizontal(attributes));
    graphics.SetFramesOrientation(ReadFramesOrientation(attributes));
    // The result is kept but does not stop the build: images and placement still happen and a
    // failure is reported only on return.
    const bool settings = ApplyParamControlSettings(m_context, knob->GetParamControl(), attributes, nullptr);
    // The knob's graphics are the holder itself, filled with all five states, pushed included.
    BindStateImages(m_context, graphics, attributes, A::kImage, nullptr, kPushableStates);
    // Measured after the images are bound; this size becomes the fixed cell size.
    graphics.UpdateSize();
    const Core::C2DSize size = graphics.GetSize();
    // release hands the widget to AddWidget whatever it returns; knobs are added sensitive to the
    // mouse.
    const bool placed =
        AddWidget(m_context, knob.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    // Either step failing fails the element, though the widget has been handed over by then.
    return settings && placed;
}

bool CKnobElements::OnImageParamSlider(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto slider = std::make_unique<Widgets::CSkinLinearParamSlider>(FallbackParam());
    // One control reference serves the connection, the step count and the settings.
    DataModel::Controls::CParamControl& control = slider->GetParamControl();
    ConnectParamById(m_context, control, attributes);
    // -1 is passed through when the positions count is absent.
    control.SetStepsCount(GetIntAttribute(attributes, A::kPositionsCount, -1));
    slider->SetHorizontal(IsHorizontal(attributes));
    Widgets::CSkinParamLinearSliderGraphics& graphics = slider->GetGraphics();
    ApplyTrackAttributes(graphics, attributes);
    // Each centre coordinate is -1 where not given, for the track and the thumb alike.
    graphics.SetTrackCenter(Core::C2DPoint(GetIntAttribute(attributes, A::kHCenter, -1),
                                           GetIntAttribute(attributes, A::kVCenter, -1)));
    graphics.SetThumbCenter(Core::C2DPoint(GetIntAttribute(attributes, A::kThumbHCenter, -1),
                                           GetIntAttribute(attributes, A::kThumbVCenter, -1)));
    // As with the knob, settings run before the images and a failure is reported only at the end.
    const bool settings = ApplyParamControlSettings(m_context, control, attributes, nullptr);
    // Four states: the slider binds no pushed image.
    BindLinearImages(m_context, graphics, attributes, kWidgetStates);
    ApplyLinearSize(graphics, attributes);
    // After the size, which measured the track anew.
    const int pixelRange = GetIntAttribute(attributes, A::kPixelRange, -1);
    if (pixelRange != -1)
    {
        slider->SetPixelRange(pixelRange);
    }
    // Read last, after any pixel range is applied.
    const Core::C2DSize size = graphics.GetSize();
    const bool placed =
        AddWidget(m_context, slider.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    return settings && placed;
}

bool CKnobElements::OnImageParamLinearMeter(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto meter = std::make_unique<Widgets::CGUIImageParamLinearMeter>(FallbackParam());
    // A meter only views its parameter, so it takes the constant connection through its viewer.
    ConnectConstParamById(m_context, meter->GetParamViewer(), attributes);
    Widgets::CGUIImageParamLinearMeterGraphics& graphics = meter->GetGraphics();
    // Orientation is set on the track drawer rather than on the meter widget.
    graphics.GetTrackDrawer().SetHorizontal(IsHorizontal(attributes));
    ApplyTrackAttributes(graphics, attributes);
    // The viewer value is published in place of control settings; its result is held until the end
    // like the other handlers'.
    const bool settings = PublishViewerValue(m_context, meter->GetParamViewer(), attributes);
    // Normal and disabled only, for track, selected track and thumb.
    BindLinearImages(m_context, graphics, attributes, kInactiveStates);
    ApplyLinearSize(graphics, attributes);
    const Core::C2DSize size = graphics.GetSize();
    // Both meters are added insensitive to the mouse, unlike the knob and slider.
    const bool placed = AddWidget(m_context, meter.release(), attributes, EMouseDefault::kInsensitive,
                                  SCellSize::Fixed(size));
    return settings && placed;
}

bool CKnobElements::OnImageParamMeter(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto meter = std::make_unique<Widgets::CGUIImageParamMeter>(FallbackParam());
    ConnectConstParamById(m_context, meter->GetParamViewer(), attributes);
    Widgets::CGUIImageParamMeterGraphics& graphics = meter->GetGraphics();
    // Two frames when the count is absent, as for the knob.
    graphics.SetImagesCount(GetIntAttribute(attributes, A::kImagesCount, 2));
    graphics.SetFramesOrientation(ReadFramesOrientation(attributes));
    const bool settings = PublishViewerValue(m_context, meter->GetParamViewer(), attributes);
    // Two states bound straight into the meter's graphics.
    BindStateImages(m_context, graphics, attributes, A::kImage, nullptr, kInactiveStates);
    // Measured after binding, then used as the fixed cell size.
    graphics.UpdateSize();
    const Core::C2DSize size = graphics.GetSize();
    const bool placed = AddWidget(m_context, meter.release(), attributes, EMouseDefault::kInsensitive,
                                  SCellSize::Fixed(size));
    return settings && placed;
}

} // namespace Zindel::SkinEngine
