// The plug-in's settings, flags, last MIDI message and proxy pause states shown as float parameters.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/CMTEventProvider.h"
#include "core/events/IEnable.h"
#include "datamodel/capture/IBool.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/curves/CConstCaptureCurveTimerProxy.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/proxies/CCaptureParamTimerProxy.h"
#include "plugin/midi/IMIDICCMessage.h"
#include "plugin/midi/IMIDICCSetting.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

namespace SettingValues
{

template <class Owner, class T, class T2, class EventProvider>
using TWritable = DataModel::TCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo,
                                                  DataModel::Objects::CParamInfo, T, T2, EventProvider>;

} // namespace SettingValues

// The instance kinds. "Published" kinds are refreshed by the setting's thread-safe change events.
using CSettingIntValue = SettingValues::TWritable<IMIDICCSetting, int, int, Core::CEventProvider>;
using CPublishedSettingIntValue =
    SettingValues::TWritable<IMIDICCSetting, int, int, System::CMTEventProvider>;
using CSettingCurveValue =
    SettingValues::TWritable<IMIDICCSetting, DataModel::Objects::EParamValueCurve, int, Core::CEventProvider>;
using CSettingBoundValue = SettingValues::TWritable<IMIDICCSetting, float, float, Core::CEventProvider>;
using CPublishedEnabledValue = SettingValues::TWritable<Core::IEnable, bool, bool, System::CMTEventProvider>;
using CEnabledValue = SettingValues::TWritable<Core::IEnable, bool, bool, Core::CEventProvider>;
using CFlagValue = SettingValues::TWritable<DataModel::IBool, bool, bool, Core::CEventProvider>;
using CAllRowsValue =
    SettingValues::TWritable<DataModel::Objects::CCaptureParam, float, float, Core::CEventProvider>;
using CLastMessageValue =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, DataModel::Objects::IConstParamInfo,
                                         DataModel::Objects::CParamInfo, int, Core::CEventProvider>;
using CInputPauseValue =
    SettingValues::TWritable<DataModel::Objects::CCaptureParamTimerProxy, bool, bool, Core::CEventProvider>;
using COutputPauseValue = SettingValues::TWritable<DataModel::Objects::CConstCaptureParamTimerProxy, bool,
                                                   bool, Core::CEventProvider>;
using COutputCurvePauseValue = SettingValues::TWritable<DataModel::Objects::CConstCaptureCurveTimerProxy,
                                                        bool, bool, Core::CEventProvider>;

// The integer fields of a MIDI CC setting.
enum class EMIDISettingInt
{
    kChannel,
    kNumber,
};

// Each creator binds the owner's operations and, where the use needs them, its events, then copies the
// description in. A null owner gives a detached wrapper: it reads the description's default, and its
// writes only notify its own value-changed event. The caller keeps the wrapper and must disconnect or
// destroy it before an owner whose events it follows.

// A pane cell: no owner events, so the wrapper reports each write through it.
std::unique_ptr<CSettingIntValue> NewSettingIntValue(IMIDICCSetting* setting, EMIDISettingInt field,
                                                     const DataModel::Objects::IConstParamInfo& info);
std::unique_ptr<CSettingCurveValue> NewSettingCurveValue(IMIDICCSetting* setting,
                                                         const DataModel::Objects::IConstParamInfo& info);
// Without owner events, so destroying it after its owner (a control of a pane) is harmless.
std::unique_ptr<CEnabledValue> NewEnabledValue(Core::IEnable* object,
                                               const DataModel::Objects::IConstParamInfo& info);
std::unique_ptr<CFlagValue> NewFlagValue(DataModel::IBool* flag,
                                         const DataModel::Objects::IConstParamInfo& info);

// Follows the setting's change event: only a real change of the setting is reported.
std::unique_ptr<CPublishedSettingIntValue>
NewPublishedSettingIntValue(IMIDICCSetting* setting, EMIDISettingInt field,
                            const DataModel::Objects::IConstParamInfo& info);
// With followChanges the setting's change event reports changes (the skin model's use); without, each
// write through the wrapper does (a pane cell).
std::unique_ptr<CSettingBoundValue> NewSettingBoundValue(IMIDICCSetting* setting, bool max,
                                                         bool followChanges,
                                                         const DataModel::Objects::IConstParamInfo& info);
// Follows the enabled-changed event.
std::unique_ptr<CPublishedEnabledValue>
NewPublishedEnabledValue(Core::IEnable* object, const DataModel::Objects::IConstParamInfo& info);

// Relays the parameter's value-set and capture events and hands it the capture gestures.
std::unique_ptr<CAllRowsValue> NewAllRowsValue(DataModel::Objects::CCaptureParam* param,
                                               const DataModel::Objects::IConstParamInfo& info);

// The channel (controller: false) or the controller number of the message, following its change event.
std::unique_ptr<CLastMessageValue> NewLastMessageValue(IConstMIDICCMessage* message, bool controller,
                                                       const DataModel::Objects::IConstParamInfo& info);

// IsPaused / SetPaused of a timer proxy; every write notifies.
std::unique_ptr<CInputPauseValue> NewPauseValue(DataModel::Objects::CCaptureParamTimerProxy* proxy,
                                                const DataModel::Objects::IConstParamInfo& info);
std::unique_ptr<COutputPauseValue> NewPauseValue(DataModel::Objects::CConstCaptureParamTimerProxy* proxy,
                                                 const DataModel::Objects::IConstParamInfo& info);
std::unique_ptr<COutputCurvePauseValue> NewPauseValue(DataModel::Objects::CConstCaptureCurveTimerProxy* proxy,
                                                      const DataModel::Objects::IConstParamInfo& info);

} // namespace Zindel::Audio::Plugin
