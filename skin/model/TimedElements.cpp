// The model factory's elements that change with time: the parameter animator and the two recorders.
#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/animation/CCaptureParamAnimation.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/recorders/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/recorders/CCurveFromParamOverTime.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"

#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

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
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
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
    const bool refresh = ReadRefreshTimeAttribute(*animation, attributes, nullptr);
    const bool enabled = ReadEnabledAttribute(*animation, attributes, nullptr);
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
    const CParamInfo info(0, name.c_str(), nullptr, nullptr, new CEnumToText("running;paused", 0), 0.0f, 1.0f,
                          recorder.IsPaused() ? 1.0f : 0.0f, true);
    return m_model->AddParam(name.c_str(),
                             NewSettingWrapper<Recorder, bool, bool>(
                                 recorder, info, [](Recorder& owner) { return owner.IsPaused(); },
                                 [](Recorder& owner, bool paused) { owner.SetPaused(paused); }, nullptr),
                             flags, 1);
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
    const bool refresh = ReadRefreshTimeAttribute(*recorder, attributes, nullptr);
    recorder->GetCurveInfo().SetComment(attributes.GetValue("comment"));
    recorder->GetCurveInfo().SetName(attributes.GetValue("name"));
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, "paused", "true"));
    CCurveFromParamOverTime& object = *recorder;
    if (!m_model->AddReadOnlyCurve(id, static_cast<TConstCurveWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    // Without param_id the empty id is looked up: the command reports it, the recorder keeps its fallback.
    QueueLink(new TConnectCommand<CCurveFromParamOverTime, TConstParam>(
        m_dictionary, &object, &CCurveFromParamOverTime::SetParam, attributes.GetValue("param_id")));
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
    const bool refresh = ReadRefreshTimeAttribute(*recorder, attributes, nullptr);
    recorder->GetSurfaceInfo().SetComment(attributes.GetValue("comment"));
    recorder->GetSurfaceInfo().SetName(attributes.GetValue("name"));
    recorder->SetPaused(Containers::IsAttributeEqual(attributes, "paused", "true"));
    CCaptureSurfaceFromCurveOverTime& object = *recorder;
    if (!m_model->AddReadOnlySurface(id, static_cast<TConstSurfaceWrapper*>(recorder.release()), flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    QueueLink(new TConnectCommand<CCaptureSurfaceFromCurveOverTime, TConstCurve>(
        m_dictionary, &object, &CCaptureSurfaceFromCurveOverTime::SetCurve, attributes.GetValue("curve_id")));
    return refresh && PublishPaused(id, object);
}

} // namespace Zindel::SkinEngine
