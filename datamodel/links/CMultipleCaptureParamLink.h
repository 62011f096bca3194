// The multiple parameter link: targets follow one value reduced from many source parameters.
#pragma once

#include "core/events/CEventProvider.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/links/MuxFunctions.h"
#include "datamodel/links/TMultipleCaptureObjectLink.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

// The sources' values (or, normalized, their positions in their ranges) go through the mux function;
// the result, clamped to [0, 1] when normalized and then reversed (1 - y) when asked, is written into
// every target but the source that changed, spread over each target's range when normalized.
//
// Trigger bounds, each enabled on its own, limit writing: a source change whose value (position when
// normalized) lies outside the bounds writes nothing, and an application for all sources writes only
// the targets outside the bounds. A NaN value fails every enabled bound, and a NaN result is never
// written. The setters of the combination apply at once when the link is enabled, even while paused,
// unless trigger on modify is set.
class CMultipleCaptureParamLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                        TICaptureObject<float, IConstParamInfo>>,
      public virtual IReverse
{
public:
    using TSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TTarget = TICaptureObject<float, IConstParamInfo>;

    // Mux "max", not normalized, not reversed, both trigger bounds 0 and disabled.
    CMultipleCaptureParamLink();
    ~CMultipleCaptureParamLink() override;

    void Apply(TSource* changedSource) override;

    // Notifies the reverse-changed event after a change (and after the re-application).
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // Null makes the link write nothing.
    void SetMuxFunction(TMuxFunction mux);
    TMuxFunction GetMuxFunction() const { return m_mux; }
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }
    // Stored only; nothing is applied.
    void SetTriggerMin(float min) { m_triggerMin = min; }
    void SetTriggerMax(float max) { m_triggerMax = max; }
    void EnableTriggerMin(bool enabled) { m_triggerMinEnabled = enabled; }
    void EnableTriggerMax(bool enabled) { m_triggerMaxEnabled = enabled; }

private:
    class CSourceValues;

    // True for null; else whether the object's value (position when normalized) lies within the
    // enabled bounds.
    bool PassesTrigger(const TSource* object) const;
    float ComputeValue() const;

    // The forward function of the linear response curve: the identity.
    const Math::IFunction* m_responseFunction = nullptr;
    bool m_reversed = false;
    TMuxFunction m_mux = &MuxMax;
    Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    float m_triggerMin = 0.0f;
    float m_triggerMax = 0.0f;
    bool m_triggerMinEnabled = false;
    bool m_triggerMaxEnabled = false;
};

} // namespace Zindel::DataModel::Objects
