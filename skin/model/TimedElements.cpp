// The model factory's elements that change with time: the parameter animator and the two recorders.
#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/animation/CCaptureParamAnimation.h"
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/recorders/CCurveFromParamOverTime.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"

#include <iterator>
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

bool IsNonEmpty(const char* text)
{
    return text != nullptr && *text != '\0';
}

} // namespace

bool CSkinModelFactory::OnParamAnimator(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    const char* paramId = attributes.GetValue(A::kParamId);
    if (!IsNonEmpty(id) || !IsNonEmpty(paramId))
    {
        LogMessage(IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    auto* animation = new CCaptureParamAnimation(*timers, nullptr);
    if (!m_model->AddParam(id, static_cast<TParamWrapper*>(animation), flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    m_model->AddPausable(animation, false);
    QueueLink(new TConnectCommand<CCaptureParamAnimation, TParam>(m_dictionary, animation,
                                                                  &CCaptureParamAnimation::Connect, paramId));
    const bool refresh = ReadRefreshTimeAttribute(*animation, attributes);
    const bool enabled = ReadEnabledAttribute(*animation, attributes);
    if (const int duration = ReadDuration(attributes); duration != -1)
    {
        animation->SetDuration(duration);
    }
    return refresh && enabled;
}

template <class Recorder>
bool CSkinModelFactory::PublishPaused(const char* id, Recorder& recorder)
{
    const std::string name = std::string(id) + ".paused";
    const int flags = m_exposure->GetParamMask(name.c_str());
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
    return m_model->AddParam(name.c_str(), wrapper.release(), flags, 1);
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetCurveMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    auto recorder = std::make_unique<CCurveFromParamOverTime>(&m_model->GetFallbackParam(), *timers);
    const int duration = ReadDuration(attributes);
    recorder->SetDuration(static_cast<float>(duration != -1 ? duration : kRecorderDurationMs));
    const bool refresh = ReadRefreshTimeAttribute(*recorder, attributes);
    recorder->GetCurveInfo().SetComment(attributes.GetValue(A::kComment));
    recorder->GetCurveInfo().SetName(attributes.GetValue(A::kName));
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, A::kPaused, "true"));
    CCurveFromParamOverTime& object = *recorder;
    if (!m_model->AddReadOnlyCurve(id, static_cast<TConstCurveWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    // Without param_id the empty id is looked up: the command reports it, the recorder keeps its fallback.
    QueueLink(new TConnectCommand<CCurveFromParamOverTime, TConstParam>(
        m_dictionary, &object, &CCurveFromParamOverTime::SetParam, attributes.GetValue(A::kParamId)));
    return refresh && PublishPaused(id, object);
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "surface");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetSurfaceMask(id);
    if (flags == 0)
    {
        return true;
    }
    System::ITimerProvider* timers = RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    auto recorder = std::make_unique<CCaptureSurfaceFromCurveOverTime>(&m_model->GetFallbackCurve(), *timers);
    const int duration = ReadDuration(attributes);
    recorder->SetDuration(static_cast<float>(duration != -1 ? duration : kRecorderDurationMs));
    const bool refresh = ReadRefreshTimeAttribute(*recorder, attributes);
    recorder->GetSurfaceInfo().SetComment(attributes.GetValue(A::kComment));
    recorder->GetSurfaceInfo().SetName(attributes.GetValue(A::kName));
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, A::kPaused, "true"));
    CCaptureSurfaceFromCurveOverTime& object = *recorder;
    if (!m_model->AddReadOnlySurface(id, static_cast<TConstSurfaceWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    QueueLink(new TConnectCommand<CCaptureSurfaceFromCurveOverTime, TConstCurve>(
        m_dictionary, &object, &CCaptureSurfaceFromCurveOverTime::SetCurve,
        attributes.GetValue(A::kCurveId)));
    return refresh && PublishPaused(id, object);
}

CSkinModelFactory::CElementTable CSkinModelFactory::TimedElementTable()
{
    namespace G = ModelAttributeGroups;
    using F = CSkinModelFactory;
    static constexpr const char* kParamId[] = {A::kParamId};
    static constexpr const char* kCurveId[] = {A::kCurveId};
    static constexpr const char* kAnimatorAttributes[] = {A::kDurationMs, A::kEnabled, A::kId,
                                                          A::kRefreshTimeMs};
    static constexpr const char* kHistoryAttributes[] = {A::kComment, A::kDurationMs, A::kId,
                                                         A::kName,    A::kPaused,     A::kRefreshTimeMs};
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr CElementRow kRows[] = {
        {{"PARAM_ANIMATOR", G::kTimedSection, kParamId, kAnimatorAttributes, kStored},
         &F::OnParamAnimator,
         &F::PreParseParamReference},
        {{"CURVE_FROM_PARAM_OVER_TIME", G::kTimedSection, kParamId, kHistoryAttributes, kStored},
         &F::OnCurveFromParamOverTime,
         &F::PreParseParamReference},
        {{"SURFACE_FROM_CURVE_OVER_TIME", G::kTimedSection, kCurveId, kHistoryAttributes, kStored},
         &F::OnSurfaceFromCurveOverTime,
         &F::PreParseCurveReference},
    };
    return {kRows, std::size(kRows)};
}

} // namespace Zindel::SkinEngine
