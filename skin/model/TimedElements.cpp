// The model elements that change with time: the parameter animator and the two recorders, an element set
// over the model context.
#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/animation/CCaptureParamAnimation.h"
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/recorders/CCurveFromParamOverTime.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"
#include "skin/model/ModelElementSets.h"

#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using namespace DataModel::Objects;

namespace
{

// What a recorder records when the element gives no duration.
constexpr int kRecorderDurationMs = 5000;

// Both null and "" count as empty.
bool IsNonEmpty(const char* text)
{
    return text != nullptr && *text != '\0';
}

// Handles the parsing of the three timed elements. It keeps only a reference to the context, which
// must outlive it; AddTimedElements shares one instance among all rows.
class CTimedElements
{
public:
    explicit CTimedElements(ISkinModelContext& context) : m_context(context) {}

    bool OnParamAnimator(const IConstNamedAttributes& attributes);
    bool OnCurveFromParamOverTime(const IConstNamedAttributes& attributes);
    bool OnSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes);

    // During pre-parse, records the referenced param_id and then pre-parses the element's own id,
    // returning that result.
    bool PreParseParamReference(const IConstNamedAttributes& attributes)
    {
        m_context.RegisterReferencedId(attributes, A::kParamId);
        return m_context.PreParseOwnId(attributes);
    }
    bool PreParseCurveReference(const IConstNamedAttributes& attributes)
    {
        m_context.RegisterReferencedId(attributes, A::kCurveId);
        return m_context.PreParseOwnId(attributes);
    }

private:
    template <class Recorder>
    bool PublishPaused(const char* id, Recorder& recorder);

    ISkinModelContext& m_context;
};

// Requires both id and param_id to be non-empty, although the message names only id. A zero
// exposure mask means the element is not built, yet parsing still counts as successful.
bool CTimedElements::OnParamAnimator(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    const char* paramId = attributes.GetValue(A::kParamId);
    if (!IsNonEmpty(id) || !IsNonEmpty(paramId))
    {
        m_context.LogMessage(IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_context.GetExposure().GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = m_context.RequireTimerProvider();
    // Without a timer provider nothing can be animated, so parsing fails.
    if (timers == nullptr)
    {
        return false;
    }
    ISkinModel& model = m_context.GetTargetModel();
    auto* animation = new CCaptureParamAnimation(*timers, nullptr);
    if (!model.AddParam(id, static_cast<TParamWrapper*>(animation), flags, 1))
    {
        return false;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    model.AddPausable(animation, false);
    // The connection to paramId is queued as a command rather than made here, and it names the
    // target by id.
    m_context.QueueLink(new TConnectCommand<CCaptureParamAnimation, TParam>(
        &m_context.GetObjectsDictionary(), animation, &CCaptureParamAnimation::Connect, paramId));
    const bool refresh = m_context.ReadRefreshTimeAttribute(*animation, attributes, nullptr);
    const bool enabled = m_context.ReadEnabledAttribute(*animation, attributes, nullptr);
    // A result of -1 means no duration was given, so the animation keeps its own duration.
    if (const int duration = m_context.ReadDuration(attributes); duration != -1)
    {
        animation->SetDuration(duration);
    }
    // Both attributes are read before the results are combined, so a failure in one does not stop
    // the other from being applied.
    return refresh && enabled;
}

// Publishes the recorder's paused flag as a parameter named id + ".paused" ("hist" gives
// "hist.paused"), but only when the exposure mask for that name is non-zero. The wrapper reads and
// writes IsPaused and SetPaused, and its initial value is 1 or 0.
template <class Recorder>
bool CTimedElements::PublishPaused(const char* id, Recorder& recorder)
{
    const std::string name = std::string(id) + ".paused";
    const int flags = m_context.GetExposure().GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    auto wrapper = WrapperOver<TProperty<Recorder, bool, bool>>(recorder)
                       .Reads([](Recorder& owner) { return owner.IsPaused(); })
                       .Writes([](Recorder& owner, bool paused) { owner.SetPaused(paused); })
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kPaused, name.c_str(), recorder.IsPaused() ? 1.0f : 0.0f));
    return m_context.GetTargetModel().AddParam(name.c_str(), wrapper.release(), flags, 1);
}

// Records a curve from a parameter over time. It starts on the model's fallback parameter until
// the queued link connects it.
bool CTimedElements::OnCurveFromParamOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetCurveMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = m_context.RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    ISkinModel& model = m_context.GetTargetModel();
    auto recorder = std::make_unique<CCurveFromParamOverTime>(&model.GetFallbackParam(), *timers);
    const int duration = m_context.ReadDuration(attributes);
    // A missing duration (-1) falls back to 5000 ms.
    recorder->SetDuration(static_cast<float>(duration != -1 ? duration : kRecorderDurationMs));
    const bool refresh = m_context.ReadRefreshTimeAttribute(*recorder, attributes, nullptr);
    recorder->GetCurveInfo().SetComment(attributes.GetValue(A::kComment));
    recorder->GetCurveInfo().SetName(attributes.GetValue(A::kName));
    // Paused only when the attribute equals "true"; any other value, or no attribute at all,
    // leaves the recorder running.
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, A::kPaused, "true"));
    // The reference is taken before release() so the recorder can still be reached once the model
    // owns it.
    CCurveFromParamOverTime& object = *recorder;
    if (!model.AddReadOnlyCurve(id, static_cast<TConstCurveWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    // Without param_id the empty id is looked up: the command reports it, the recorder keeps its fallback.
    m_context.QueueLink(new TConnectCommand<CCurveFromParamOverTime, TConstParam>(
        &m_context.GetObjectsDictionary(), &object, &CCurveFromParamOverTime::SetParam,
        attributes.GetValue(A::kParamId)));
    // The && short-circuits: if reading the refresh time fails, the ".paused" parameter is not
    // published.
    return refresh && PublishPaused(id, object);
}

// The same sequence as the curve recorder, but it records a surface from a curve, starts on the
// model's fallback curve and links through curve_id.
bool CTimedElements::OnSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "surface");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetSurfaceMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = m_context.RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    ISkinModel& model = m_context.GetTargetModel();
    auto recorder = std::make_unique<CCaptureSurfaceFromCurveOverTime>(&model.GetFallbackCurve(), *timers);
    const int duration = m_context.ReadDuration(attributes);
    recorder->SetDuration(static_cast<float>(duration != -1 ? duration : kRecorderDurationMs));
    const bool refresh = m_context.ReadRefreshTimeAttribute(*recorder, attributes, nullptr);
    recorder->GetSurfaceInfo().SetComment(attributes.GetValue(A::kComment));
    recorder->GetSurfaceInfo().SetName(attributes.GetValue(A::kName));
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, A::kPaused, "true"));
    CCaptureSurfaceFromCurveOverTime& object = *recorder;
    if (!model.AddReadOnlySurface(id, static_cast<TConstSurfaceWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    m_context.QueueLink(new TConnectCommand<CCaptureSurfaceFromCurveOverTime, TConstCurve>(
        &m_context.GetObjectsDictionary(), &object, &CCaptureSurfaceFromCurveOverTime::SetCurve,
        attributes.GetValue(A::kCurveId)));
    return refresh && PublishPaused(id, object);
}

using TTimedRow = TModelRow<CTimedElements>;

// Each row gives the element name, its section, the attribute it references, the attributes it
// accepts and its storage group, followed by its parse and pre-parse handlers. The arrays are
// static so the returned list stays valid.
TConstList<TTimedRow> TimedElementRows()
{
    namespace G = ModelAttributeGroups;
    using E = CTimedElements;
    static constexpr const char* kParamId[] = {A::kParamId};
    static constexpr const char* kCurveId[] = {A::kCurveId};
    // The animator accepts neither comment, name nor paused.
    static constexpr const char* kAnimatorAttributes[] = {A::kDurationMs, A::kEnabled, A::kId,
                                                          A::kRefreshTimeMs};
    static constexpr const char* kHistoryAttributes[] = {A::kComment, A::kDurationMs, A::kId,
                                                         A::kName,    A::kPaused,     A::kRefreshTimeMs};
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr TTimedRow kRows[] = {
        ModelRow({"PARAM_ANIMATOR", G::kTimedSection, kParamId, kAnimatorAttributes, kStored},
                 &E::OnParamAnimator, &E::PreParseParamReference),
        ModelRow({"CURVE_FROM_PARAM_OVER_TIME", G::kTimedSection, kParamId, kHistoryAttributes, kStored},
                 &E::OnCurveFromParamOverTime, &E::PreParseParamReference),
        ModelRow({"SURFACE_FROM_CURVE_OVER_TIME", G::kTimedSection, kCurveId, kHistoryAttributes, kStored},
                 &E::OnSurfaceFromCurveOverTime, &E::PreParseCurveReference),
    };
    return kRows;
}

} // namespace

void AddTimedElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse)
{
    // The preParse flag is passed through unchanged, and a single handler object serves every row.
    AddModelElementRows(registry, std::make_shared<CTimedElements>(context), TimedElementRows(), preParse);
}

void AppendTimedElementInfos(std::vector<const SElementInfo*>& infos)
{
    // Lists the same rows' element infos without needing a context.
    AppendElementInfos(TimedElementRows(), infos);
}

} // namespace Zindel::SkinEngine
