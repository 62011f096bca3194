// The two-way parameter connection: each of two parameters follows the other, edit gestures included.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IEnable.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/IDisconnectAndPause.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

// While enabled with both objects set, a change of either object is written into the other through
// the mapping of the parameter link (the forward function of a response curve, normalisation and
// reversal, the sender's range in place of the source's), and an edit gesture on either is repeated
// on the other. Enabling, resuming and re-assigning an object write the first object's value into the
// second.
//
// Without the constraint, a write caused by the connection does not travel back: a value that the
// receiver clamped stays different. With the constraint (in normal mode), the receiver's clamped value
// travels back so that both agree, and the exchange goes on until a write changes nothing, but never
// nests deeper than kMaxNestingDepth transfers. In difference mode the receiver moves by the change of
// the mapped sender and keeps its own offset. A NaN value travels nowhere.
//
// The connection never owns the objects and ends the gestures it began before it lets go of them; it
// begins a gesture only on an object not already being edited. No lock: both objects live on one
// thread, where the transfers run.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    using TParam = TICaptureObject<float, IConstParamInfo>;

    static constexpr int kMaxNestingDepth = 8;

    // Mind the order: the first argument becomes the second object, the second argument the first
    // object. Either may be null; the connection starts disabled, linear, with every switch off.
    CCaptureParamConnection(TParam* second, TParam* first);
    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Ends the gestures the connection began and leaves both objects; notifies nothing.
    ~CCaptureParamConnection() override;
    // The flag may be set while an object is missing; the connection becomes active when both are set.
    // Notifies the enabled-changed event when the flag changes.
    void SetEnabled(bool enabled) override;
    // Resuming an enabled connection disables and re-enables it.
    void SetPaused(bool paused) override;
    // Drops the first object, then the second; the enabled flag keeps its value.
    void Disconnect() override;
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // Replace an object (null for none), disabling the connection meanwhile.
    void SetObject1(TParam* first);
    void SetObject2(TParam* second);
    // Switching back to normal mode while enabled writes the first object's value into the second.
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;
    void SetConstraint(bool constraint);
    void SetNormalized(bool normalized);
    // The forward function of the kind serves both directions; an unknown kind is linear.
    void SetResponseCurve(int kind);

private:
    void Activate();
    void Deactivate();
    void OnFirstCaptureBegun();
    void TransferFirstToSecond();
    void OnFirstCaptureEnded();
    void OnSecondCaptureBegun();
    void TransferSecondToFirst();
    void OnSecondCaptureEnded();
    void Transfer(TParam& from, TParam& to, float lastFromValue);
    float Map(float value, const TParam& from, const TParam& to) const;
    void ReadLastValues();
    void TransferFirstToSecondIfEnabled();

    TParam* m_first = nullptr;
    TParam* m_second = nullptr;
    using TCommand = Core::TCommand<CCaptureParamConnection>;
    TCommand m_firstValueCommand{*this, &CCaptureParamConnection::TransferFirstToSecond};
    TCommand m_firstBeginCommand{*this, &CCaptureParamConnection::OnFirstCaptureBegun};
    TCommand m_firstEndCommand{*this, &CCaptureParamConnection::OnFirstCaptureEnded};
    TCommand m_secondValueCommand{*this, &CCaptureParamConnection::TransferSecondToFirst};
    TCommand m_secondBeginCommand{*this, &CCaptureParamConnection::OnSecondCaptureBegun};
    TCommand m_secondEndCommand{*this, &CCaptureParamConnection::OnSecondCaptureEnded};
    // True while the six commands listen, which needs both objects.
    bool m_active = false;
    bool m_enabled = false;
    const Math::IFunction* m_forward = nullptr;
    const Math::IFunction* m_inverse = nullptr;
    bool m_reversed = false;
    Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    bool m_constraint = false;
    int m_depth = 0;
    bool m_diffMode = false;
    float m_lastFirstValue = 0.0f;
    float m_lastSecondValue = 0.0f;
    Core::CEventProvider m_enabledChangedEvent;
    bool m_paused = false;
    bool m_secondCaptured = false;
    bool m_firstCaptured = false;
};

} // namespace Zindel::DataModel::Objects
