// The plug-in's settings, flags, last MIDI message and proxy pause states shown as float parameters.
#include "plugin_gui/SettingValues.h"

namespace Zindel::Audio::Plugin
{

using DataModel::Objects::IConstParamInfo;

namespace
{

// Builds the wrapper from its owner and bound operations, then copies the creator's description in.
template <class W, class Owner, class... TArgs>
std::unique_ptr<W> Make(const IConstParamInfo& info, Owner* owner, TArgs&&... args)
{
    // The owner and the bound operations are passed in the order the wrapper's constructor takes
    // them; only afterwards is the caller's description copied into the wrapper's own info.
    auto wrapper = std::make_unique<W>(owner, std::forward<TArgs>(args)...);
    wrapper->GetOwnInfo().CopyFrom(info);
    return wrapper;
}

template <class Owner>
Core::IEventProvider* ChangedEventOf(Owner* owner)
{
    // A null owner gives a null event instead of a dereference, so every creator can pass a null
    // owner through and get a wrapper that follows no event.
    return owner != nullptr ? &owner->GetChangedEvent() : nullptr;
}

// The writable kinds without owner events or capture operations: pane cells and pause companions.
template <class W, class Owner, class Getter, class Setter>
std::unique_ptr<W> MakePlain(const IConstParamInfo& info, Owner* owner, Getter getter, Setter setter)
{
    // The five nulls fill the slots that NewAllRowsValue fills: begin and end capture operations,
    // then the value-set, begin-capture and end-capture events.
    return Make<W>(info, owner, getter, setter, nullptr, nullptr, nullptr, nullptr, nullptr);
}

template <class W>
std::unique_ptr<W> MakeInt(const IConstParamInfo& info, IMIDICCSetting* setting, EMIDISettingInt field,
                           Core::IEventProvider* event)
{
    // Only kChannel picks the channel pair; any other field, here kNumber, picks GetNumber and
    // SetNumber.
    const bool channel = field == EMIDISettingInt::kChannel;
    // The given event goes into the value-set slot. Capture operations and capture events stay
    // null.
    return Make<W>(info, setting, channel ? &IMIDICCSetting::GetChannel : &IMIDICCSetting::GetNumber,
                   channel ? &IMIDICCSetting::SetChannel : &IMIDICCSetting::SetNumber, nullptr, nullptr,
                   event, nullptr, nullptr);
}

} // namespace

std::unique_ptr<CSettingIntValue> NewSettingIntValue(IMIDICCSetting* setting, EMIDISettingInt field,
                                                     const IConstParamInfo& info)
{
    // With a null event, each write through the wrapper is what notifies.
    return MakeInt<CSettingIntValue>(info, setting, field, nullptr);
}

std::unique_ptr<CPublishedSettingIntValue>
NewPublishedSettingIntValue(IMIDICCSetting* setting, EMIDISettingInt field, const IConstParamInfo& info)
{
    // The setting's own change event fills the value-set slot, so a null setting leaves it empty.
    return MakeInt<CPublishedSettingIntValue>(info, setting, field, ChangedEventOf(setting));
}

std::unique_ptr<CSettingCurveValue> NewSettingCurveValue(IMIDICCSetting* setting, const IConstParamInfo& info)
{
    return MakePlain<CSettingCurveValue>(info, setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve);
}

std::unique_ptr<CEnabledValue> NewEnabledValue(Core::IEnable* object, const IConstParamInfo& info)
{
    return MakePlain<CEnabledValue>(info, object, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled);
}

std::unique_ptr<CFlagValue> NewFlagValue(DataModel::IBool* flag, const IConstParamInfo& info)
{
    return MakePlain<CFlagValue>(info, flag, &DataModel::IBool::GetValue, &DataModel::IBool::SetValue);
}

std::unique_ptr<CSettingBoundValue> NewSettingBoundValue(IMIDICCSetting* setting, bool max,
                                                         bool followChanges, const IConstParamInfo& info)
{
    // max false binds GetMin and SetMin. followChanges only decides whether the setting's change
    // event fills the value-set slot.
    return Make<CSettingBoundValue>(info, setting, max ? &IMIDICCSetting::GetMax : &IMIDICCSetting::GetMin,
                                    max ? &IMIDICCSetting::SetMax : &IMIDICCSetting::SetMin, nullptr, nullptr,
                                    followChanges ? ChangedEventOf(setting) : nullptr, nullptr, nullptr);
}

std::unique_ptr<CPublishedEnabledValue> NewPublishedEnabledValue(Core::IEnable* object,
                                                                 const IConstParamInfo& info)
{
    // The enabled-changed event takes the value-set slot. A null object gets none, and its
    // operations are still bound as member pointers.
    return Make<CPublishedEnabledValue>(
        info, object, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
        object != nullptr ? &object->GetEnabledChangedEvent() : nullptr, nullptr, nullptr);
}

std::unique_ptr<CAllRowsValue> NewAllRowsValue(DataModel::Objects::CCaptureParam* param,
                                               const IConstParamInfo& info)
{
    using DataModel::Objects::CCaptureParam;
    // Each event reference needs the object, so the same check guards all three. The
    // member-function pointers need no object and are formed even for a null param.
    const bool has = param != nullptr;
    // This is the only creator that binds capture operations, so a gesture begun in the skin
    // reaches BeginCapture and EndCapture of the parameter.
    return Make<CAllRowsValue>(
        info, param, &CCaptureParam::GetValue, &CCaptureParam::SetValue, &CCaptureParam::BeginCapture,
        &CCaptureParam::EndCapture, has ? &param->GetValueSetEvent() : nullptr,
        has ? &param->GetBeginCaptureEvent() : nullptr, has ? &param->GetEndCaptureEvent() : nullptr);
}

std::unique_ptr<CLastMessageValue> NewLastMessageValue(IConstMIDICCMessage* message, bool controller,
                                                       const IConstParamInfo& info)
{
    // The read-only wrapper takes one getter, then the change event and two trailing null slots.
    // controller true reads GetController; false reads GetChannel.
    return Make<CLastMessageValue>(
        info, message, controller ? &IConstMIDICCMessage::GetController : &IConstMIDICCMessage::GetChannel,
        ChangedEventOf(message), nullptr, nullptr);
}

std::unique_ptr<CInputPauseValue> NewPauseValue(DataModel::Objects::CCaptureParamTimerProxy* proxy,
                                                const IConstParamInfo& info)
{
    using TProxy = DataModel::Objects::CCaptureParamTimerProxy;
    // The three overloads differ only in the proxy type, chosen by the pointer's static type. Each
    // binds IsPaused and SetPaused with no events.
    return MakePlain<CInputPauseValue>(info, proxy, &TProxy::IsPaused, &TProxy::SetPaused);
}

std::unique_ptr<COutputPauseValue> NewPauseValue(DataModel::Objects::CConstCaptureParamTimerProxy* proxy,
                                                 const IConstParamInfo& info)
{
    using TProxy = DataModel::Objects::CConstCaptureParamTimerProxy;
    return MakePlain<COutputPauseValue>(info, proxy, &TProxy::IsPaused, &TProxy::SetPaused);
}

std::unique_ptr<COutputCurvePauseValue> NewPauseValue(DataModel::Objects::CConstCaptureCurveTimerProxy* proxy,
                                                      const IConstParamInfo& info)
{
    using TProxy = DataModel::Objects::CConstCaptureCurveTimerProxy;
    // The curve proxy has its own wrapper type, so its pause state needs this separate overload.
    return MakePlain<COutputCurvePauseValue>(info, proxy, &TProxy::IsPaused, &TProxy::SetPaused);
}

} // namespace Zindel::Audio::Plugin
