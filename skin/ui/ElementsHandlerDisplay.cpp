// The value display settings: how a parameter or an axis maps to display positions,
// read from an element's attributes under a name prefix, with the fine ratio and value of controls.
#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/ICurveViewer.h"
#include "datamodel/controls/IParamViewer.h"
#include "datamodel/controls/ISurfaceViewer.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/PublishedProperties.h"
#include "skin/ui/SkinBuildSteps.h"

#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using DataModel::Controls::IParamViewerConfig;

namespace
{

// The attribute names of one prefix.
class CPrefixedNames
{
public:
    // The prefix pointer is kept, not copied, so the caller's text must outlive this object. The
    // curve and surface callers pass `Join(...).c_str()`, and that temporary lasts until the full
    // call returns.
    explicit CPrefixedNames(const char* prefix) : m_prefix(prefix) {}
    // The returned pointer is the functor's one buffer, so each call overwrites the previous name.
    // Callers pass it straight into a single attribute read before asking for the next name.
    const char* operator()(const char* name)
    {
        m_name.Assign(m_prefix, name, nullptr, nullptr);
        return m_name.Get();
    }

private:
    const char* m_prefix;
    CPropertyName m_name;
};

// A null prefix counts as empty, so `Join(nullptr, A::kXPrefix)` is just the x prefix. A prefix of
// "a" would give "a" followed by the axis prefix.
std::string Join(const char* prefix, const char* axis)
{
    return std::string(prefix != nullptr ? prefix : "") + axis;
}

} // namespace

bool ApplyParamViewerSettings(ISkinBuildContext& context, IParamViewerConfig& config,
                              const IConstNamedAttributes& attributes, const char* prefix)
{
    using Containers::GetFloatAttribute;
    using Containers::GetIntAttribute;
    using Containers::IsAttributeEqual;
    CPrefixedNames name(prefix);
    // -1 stands for "absent": without the attribute the config keeps whatever steps count it
    // already had.
    const int positions = GetIntAttribute(attributes, name(A::kPositionsCount), -1);
    if (positions != -1)
    {
        config.SetStepsCount(positions);
    }
    config.SetResponseCurve(static_cast<DataModel::Objects::EParamValueCurve>(
        context.GetModelContext().ReadResponseCurve(attributes, name(A::kResponseCurve))));
    // The reverse reader takes the raw prefix rather than `name()`, because it builds its own
    // attribute name from it.
    const bool reverse = context.GetModelContext().ReadReverseAttribute(config, attributes, prefix);
    // Missing attributes give an unzoomed view: zoom 1 at position 0.
    config.SetZoom(GetFloatAttribute(attributes, name(A::kZoom), 1.0f));
    config.SetZoomPosition(GetFloatAttribute(attributes, name(A::kOffset), 0.0f));
    // The zoom multiplies the positions unless told exactly not to.
    config.SetFixedSteps(IsAttributeEqual(attributes, name(A::kZoomPositions), "false"));
    // Only the exact text "log" turns on the log scale; any other value or none leaves the scale
    // linear.
    config.SetLogScale(IsAttributeEqual(attributes, name(A::kScale), "log"));
    // Every setting is applied even when an earlier one fails. The result only reports the two
    // steps that return a status: the reverse read and the publishing.
    const bool published = PublishDisplaySettings(context, config, attributes, prefix);
    return reverse && published;
}

bool ApplyParamControlSettings(ISkinBuildContext& context, DataModel::Controls::CParamControl& control,
                               const IConstNamedAttributes& attributes, const char* prefix)
{
    const bool settings = ApplyParamViewerSettings(context, control, attributes, prefix);
    CPrefixedNames name(prefix);
    // The fine ratio defaults to 10 when absent. It is read under the same prefix as the display
    // settings.
    control.SetFineFactor(Containers::GetIntAttribute(attributes, name(A::kFineRatio), 10));
    const bool value = PublishControlValue(context, control, attributes, prefix);
    // The control is registered for capture with the skin UI even if its settings or value failed.
    context.GetSkinUI().AddCaptureObject(&control);
    return settings && value;
}

bool PublishViewerValue(ISkinBuildContext& context, DataModel::Controls::IParamViewer& viewer,
                        const IConstNamedAttributes& attributes)
{
    // A viewer reads its display settings with no prefix, straight from the element's own
    // attribute names.
    const bool settings = ApplyParamViewerSettings(context, viewer, attributes, nullptr);
    const bool value = PublishMeterValue(context, viewer, attributes);
    return settings && value;
}

bool ApplyCurveViewerSettings(ISkinBuildContext& context, DataModel::Controls::ICurveViewer& viewer,
                              const IConstNamedAttributes& attributes, const char* prefix)
{
    // Each axis is read under prefix + axis prefix. A curve viewer with prefix p reads its x axis
    // under p followed by the x prefix.
    const bool x =
        ApplyParamViewerSettings(context, viewer.GetXConfig(), attributes, Join(prefix, A::kXPrefix).c_str());
    const bool y =
        ApplyParamViewerSettings(context, viewer.GetYConfig(), attributes, Join(prefix, A::kYPrefix).c_str());
    // One orientation for every curve of the element, published apart under each curve's prefix.
    viewer.SetVertical(Containers::IsAttributeEqual(attributes, A::kOrientation, "vertical"));
    const bool orientation = PublishCurveOrientation(context, viewer, attributes, prefix);
    return x && y && orientation;
}

bool ApplySurfaceViewerSettings(ISkinBuildContext& context, DataModel::Controls::ISurfaceViewer& viewer,
                                const IConstNamedAttributes& attributes, const char* prefix)
{
    const bool x =
        ApplyParamViewerSettings(context, viewer.GetXConfig(), attributes, Join(prefix, A::kXPrefix).c_str());
    const bool y =
        ApplyParamViewerSettings(context, viewer.GetYConfig(), attributes, Join(prefix, A::kYPrefix).c_str());
    // Surfaces add a z axis the same way and publish no orientation.
    const bool z =
        ApplyParamViewerSettings(context, viewer.GetZConfig(), attributes, Join(prefix, A::kZPrefix).c_str());
    return x && y && z;
}

} // namespace Zindel::SkinEngine
