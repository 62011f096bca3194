// The parameter link: a target parameter follows a source through a response function.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnership.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/links/TCaptureObjectLink.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

// The source's value travels through MapLinkedParamValue (response function, normalisation, reversal)
// into the target. In difference mode the target moves by the change of the mapped source value and
// keeps its own offset. A NaN source value, or a NaN result, writes nothing.
//
// The setters of the mapping apply the link at once, whether or not it is enabled or paused, unless
// trigger on modify is set. A change travelling through the link allocates nothing.
class CCaptureParamLink : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                    TICaptureObject<float, IConstParamInfo>>,
                          public virtual IReverse
{
public:
    using TSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TTarget = TICaptureObject<float, IConstParamInfo>;

    // Either may be null. Starts with the identity as response function, not normalized, not reversed,
    // in normal mode.
    CCaptureParamLink(TSource* source, TTarget* target);
    ~CCaptureParamLink() override;

    // With trigger on modify, a source value equal to the last one (or NaN) writes nothing.
    void Apply() override;

    // Notifies the reverse-changed event after a change (and after the re-application).
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // owned: the link deletes the function when it is replaced or the link goes. Null gives the
    // identity.
    void SetResponseFunction(const Math::IFunction* function, int owned);
    // The forward function of a response curve kind (a process-wide object); an unknown kind is linear.
    void SetResponseCurve(int kind);
    void SetNormalized(bool normalized);
    // Switching back to normal mode re-applies the link.
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;

protected:
    // Takes the source's current value as the last one, so difference mode starts from here.
    void OnActivate() override;

private:
    void ApplyUnlessTriggerOnModify();

    Core::TOwnership<const Math::IFunction> m_function;
    bool m_reversed = false;
    Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    bool m_diffMode = false;
    float m_lastSourceValue = 0.0f;
};

} // namespace Zindel::DataModel::Objects
