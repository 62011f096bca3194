// The plug-in's live objects published in a skin model under fixed names, and the loading of the
// plug-in's own model file.
#include "plugin_gui/PluginObjects.h"

#include "core/events/CCallbackHelper.h"
#include "core/ownership/TOwnership.h"
#include "core/runtime/InterfaceIds.h"
#include "core/timers/IRefreshTime.h"
#include "core/utilities/TDestroyAdapter.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamValueToText.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/IMIDIController.h"
#include "plugin_gui/SettingValues.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ModelTransfer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Zindel::Audio::Plugin
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinEngine::ISkinModel;

namespace
{

// The mask used for every name when there is no exposure.
constexpr int kAllMask = 7;
// Kind codes for the parameter infos built here. Boolean is used for pause flags and Enabled rows,
// integer for channel and CC numbers.
constexpr int kBooleanKind = 0;
constexpr int kIntegerKind = 1;
// Parameters of this kind take no edit gestures, so the edit listener does not follow them.
constexpr int kNoEditKind = 3;

// Fills one index into a printf pattern. For example, "dsp.input%d" with 3 gives "dsp.input3".
// snprintf cuts any text beyond 63 characters.
std::string Format(const char* format, int index)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, index);
    return text;
}

// Builds a fresh info from a name, a kind and a range. Callers that need value-to-text add it
// afterwards.
CParamInfo MakeInfo(const std::string& name, int kind, float min, float max, float defaultValue)
{
    CParamInfo info;
    info.SetName(name.c_str());
    info.SetKind(kind);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(defaultValue);
    return info;
}

template <class T>
void HandOver(ISkinModel& model, T* object)
{
    // Wraps the object in a destroy adapter and gives it to the model through AddOwned. This is
    // for objects the model must keep but does not file under a name.
    model.AddOwned(new CoreUtilities::TDestroyAdapter<T>(object));
}

// The five setting values of one parameter row, in publishing order.
enum class ESettingValue
{
    kChannel,
    kNumber,
    kMin,
    kMax,
    kEnabled,
};

struct CSettingName
{
    ESettingValue value;
    const char* suffix;
};

// Pairs each value with the suffix of its published name. Row 2 of "midi.input%d" gives
// "midi.input2.channel", "midi.input2.cc", "midi.input2.min", "midi.input2.max" and
// "midi.input2.enabled".
constexpr CSettingName kSettingNames[] = {
    {ESettingValue::kChannel, "channel"}, {ESettingValue::kNumber, "cc"},       {ESettingValue::kMin, "min"},
    {ESettingValue::kMax, "max"},         {ESettingValue::kEnabled, "enabled"},
};

// A setting's proxy that reports the writes made through it, and only those: a change that its ticks pick
// up (a reset, a preset load, a restore) is no edit of the skin's.
class CEditedSettingProxy : public DataModel::Objects::CCaptureParamTimerProxy
{
public:
    CEditedSettingProxy(DataModel::TICaptureObject<float, IConstParamInfo>& source,
                        System::ITimerProvider& timers, Core::ICommand* editListener)
        : CCaptureParamTimerProxy(source, timers), m_editListener(editListener)
    {
    }
    void SetValue(float value) override
    {
        // The value is written first, so the listener runs after the new value is set.
        CCaptureParamTimerProxy::SetValue(value);
        if (m_editListener != nullptr)
        {
            m_editListener->Execute();
        }
    }

private:
    Core::ICommand* m_editListener;
};

// Holds the model, the timers, the optional exposure and the two input listeners that every
// publish call shares. Each call adds objects to the model through AddParam, AddReadOnlyParam,
// AddOwned and the like.
class CPublisher
{
public:
    CPublisher(ISkinModel& model, System::ITimerProvider& timers,
               const SkinEngine::ISkinModelExposure* exposure, Core::ICommand* inputValueListener,
               Core::ICommand* inputEditListener)
        : m_model(model), m_timers(timers), m_exposure(exposure), m_inputValueListener(inputValueListener),
          m_inputEditListener(inputEditListener)
    {
    }

    void PublishInputs(IInputParams& params)
    {
        // The count is read again before each index.
        for (int i = 0; i < params.GetCount(); ++i)
        {
            using TProxy = DataModel::Objects::CCaptureParamTimerProxy;
            const std::string name = Format("dsp.input%d", i);
            PublishTimerProxy<TProxy>(
                name, ParamMask(name), params.GetAt(i),
                [this](const char* id, TProxy* proxy, int mask)
                { m_model.AddParam(id, static_cast<SkinEngine::TParamTimerProxy*>(proxy), mask, 1); },
                [this](TProxy& proxy)
                {
                    // Every input proxy reports changes to the value listener. Only parameters
                    // whose kind takes edits also report to the edit listener.
                    Listen(proxy.GetValueChangedEvent(), m_inputValueListener);
                    if (proxy.GetInfo().GetKind() != kNoEditKind)
                    {
                        Listen(proxy.GetValueChangedEvent(), m_inputEditListener);
                    }
                });
        }
    }

    void PublishOutputs(IOutputParams* params)
    {
        // A null collection publishes nothing, because the loop tests it before reading the count.
        // Outputs are read-only and get no listeners.
        for (int j = 0; params != nullptr && j < params->GetCount(); ++j)
        {
            using TProxy = DataModel::Objects::CConstCaptureParamTimerProxy;
            const std::string name = Format("dsp.output%d", j);
            PublishTimerProxy<TProxy>(
                name, ParamMask(name), params->GetAt(j),
                [this](const char* id, TProxy* proxy, int mask) {
                    m_model.AddReadOnlyParam(id, static_cast<SkinEngine::TConstParamTimerProxy*>(proxy), mask,
                                             1);
                },
                [](TProxy&) {});
        }
    }

    void PublishOutputCurves(IOutputCurves* curves)
    {
        for (int k = 0; curves != nullptr && k < curves->GetCount(); ++k)
        {
            using TProxy = DataModel::Objects::CConstCaptureCurveTimerProxy;
            const std::string name = Format("dsp.output_curve%d", k);
            // Curves take their mask from the curve table, not the parameter one. The mask of the
            // ".paused" name still comes from ParamMask.
            const int mask = m_exposure != nullptr ? m_exposure->GetCurveMask(name.c_str()) : kAllMask;
            PublishTimerProxy<TProxy>(
                name, mask, curves->GetAt(k),
                [this](const char* id, TProxy* proxy, int mask) {
                    m_model.AddReadOnlyCurve(id, static_cast<SkinEngine::TConstCurveTimerProxy*>(proxy), mask,
                                             1);
                },
                [](TProxy&) {});
        }
    }

    void PublishLastMessage(IMIDIController& controller)
    {
        auto* proxy = new CConstMIDICCMessageTimerProxy(controller.GetLastMessage(), m_timers);
        // The proxy goes to the model before the dynamic object is made, so it lives on even when
        // the name below is taken.
        HandOver(m_model, proxy);
        auto dynamic = std::make_unique<Runtime::CDynamicObject>();
        dynamic->AddMember(new Core::TOwnership<Core::IRefreshTime>(proxy, 0),
                           Runtime::InterfaceIds::kRefreshTime);
        // A taken name deletes the new object; the proxy stays with the model.
        m_model.GetObjectsDictionary().AddObject("midi.last_message", dynamic.release(), 1);

        const struct
        {
            const char* name;
            bool controller;
            float min;
            float max;
            float defaultValue;
        } fields[] = {{"midi.last_message.channel", false, 1.0f, 16.0f, 1.0f},
                      {"midi.last_message.cc", true, 0.0f, 127.0f, 0.0f}};
        for (const auto& field : fields)
        {
            // Each field is published only when its name has a mask. The channel runs from 1 to 16
            // and the controller number from 0 to 127, both read-only.
            const int mask = ParamMask(field.name);
            if (mask == 0)
            {
                continue;
            }
            const CParamInfo info = MakeInfo(field.controller ? "CC" : "Channel", kIntegerKind, field.min,
                                             field.max, field.defaultValue);
            m_model.AddReadOnlyParam(field.name,
                                     static_cast<SkinEngine::TConstParamWrapper*>(
                                         NewLastMessageValue(proxy, field.controller, info).release()),
                                     mask, 1);
        }
    }

    // The settings of one direction, index for index with the parameters that give their descriptions.
    template <class TParams>
    void PublishSettings(const char* prefix, Containers::TIVector<IMIDICCSetting>& settings, TParams* params,
                         float minChannel, Core::ICommand* settingsListener)
    {
        // Rows are limited by the shorter collection: 8 settings and 6 parameters give 6 rows.
        // Without parameters there are no rows.
        const int count = params != nullptr ? std::min(settings.GetCount(), params->GetCount()) : 0;
        for (int index = 0; index < count; ++index)
        {
            IMIDICCSetting& setting = settings.GetAt(index);
            const IConstParamInfo& paramInfo = params->GetAt(index).GetInfo();
            // A parameter with no name gives rows named " Channel", " CC", " min" and so on, with
            // a leading space.
            const std::string paramName = paramInfo.GetName() != nullptr ? paramInfo.GetName() : "";
            const std::string base = Format(prefix, index) + ".";
            for (const CSettingName& entry : kSettingNames)
            {
                const std::string name = base + entry.suffix;
                const int mask = ParamMask(name);
                if (mask == 0)
                {
                    continue;
                }
                // Each wrapper is handed to the model before the proxy that reads it is filed, the
                // same order that PublishTimerProxy keeps.
                auto* wrapper = NewSettingWrapper(setting, entry.value, paramInfo, paramName, minChannel);
                HandOver(m_model, wrapper);
                auto* proxy = new CEditedSettingProxy(*wrapper, m_timers, settingsListener);
                m_model.AddParam(name.c_str(), static_cast<SkinEngine::TParamTimerProxy*>(proxy), mask, 1);
                // Setting rows report to both input listeners with no kind check. This is besides
                // the settings listener that the proxy calls on its own writes.
                Listen(proxy->GetValueChangedEvent(), m_inputValueListener);
                Listen(proxy->GetValueChangedEvent(), m_inputEditListener);
            }
        }
    }

private:
    // Without an exposure, every name gets kAllMask. With one, a zero mask makes callers skip the
    // name.
    int ParamMask(const std::string& name) const
    {
        return m_exposure != nullptr ? m_exposure->GetParamMask(name.c_str()) : kAllMask;
    }

    void Listen(Core::IEventProvider& event, Core::ICommand* listener)
    {
        // A null listener adds nothing. Otherwise the model owns a callback helper that joins the
        // event to the listener.
        if (listener != nullptr)
        {
            HandOver(m_model, new CoreUtilities::CCallbackHelper(event, *listener));
        }
    }

    // The proxy under the name (or kept alive for its companion alone), its listeners, then its pause
    // companion: registered in this order so that the model destroys them the other way round.
    template <class TProxy, class TSource, class TFile, class TListen>
    void PublishTimerProxy(const std::string& name, int mask, TSource& source, TFile file, TListen listen)
    {
        const std::string pausedName = name + ".paused";
        const int pausedMask = ParamMask(pausedName);
        // For example, "dsp.input3" also checks "dsp.input3.paused". If neither name has a mask,
        // no proxy is created at all.
        if (mask == 0 && pausedMask == 0)
        {
            return;
        }
        auto* proxy = new TProxy(source, m_timers);
        if (mask != 0)
        {
            file(name.c_str(), proxy, mask);
        }
        else
        {
            // When only the pause name is exposed, the proxy is kept unnamed so that the pause
            // value has a proxy to act on.
            HandOver(m_model, proxy);
        }
        listen(*proxy);
        if (pausedMask != 0)
        {
            // The pause flag is a boolean from 0 to 1, default 0, whose name is the full ".paused"
            // name.
            const CParamInfo info = MakeInfo(pausedName, kBooleanKind, 0.0f, 1.0f, 0.0f);
            m_model.AddParam(pausedName.c_str(),
                             static_cast<SkinEngine::TParamWrapper*>(NewPauseValue(proxy, info).release()),
                             pausedMask, 1);
        }
    }

    static SkinEngine::TParamWrapper* NewSettingWrapper(IMIDICCSetting& setting, ESettingValue value,
                                                        const IConstParamInfo& paramInfo,
                                                        const std::string& paramName, float minChannel)
    {
        switch (value)
        {
        case ESettingValue::kChannel:
        {
            // Input channels start at 0 and output channels at 1, as minChannel gives. The default
            // is that minimum.
            CParamInfo info = MakeInfo(paramName + " Channel", kIntegerKind, minChannel, 16.0f, minChannel);
            info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
            return NewPublishedSettingIntValue(&setting, EMIDISettingInt::kChannel, info).release();
        }
        case ESettingValue::kNumber:
        {
            // CC numbers run from 0 to 127, with a default of 65.
            CParamInfo info = MakeInfo(paramName + " CC", kIntegerKind, 0.0f, 127.0f, 65.0f);
            info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
            return NewPublishedSettingIntValue(&setting, EMIDISettingInt::kNumber, info).release();
        }
        case ESettingValue::kMin:
        case ESettingValue::kMax:
        {
            const bool max = value == ESettingValue::kMax;
            CParamInfo info;
            // Min and max start from a copy of the parameter's own info, so a bound is described
            // like the parameter it limits. Only the name is replaced, so "Gain" gives "Gain max".
            info.CopyFrom(paramInfo);
            info.SetName((paramName + (max ? " max" : " min")).c_str());
            return NewSettingBoundValue(&setting, max, true, info).release();
        }
        case ESettingValue::kEnabled:
        {
            CParamInfo info = MakeInfo(paramName + " Enabled", kBooleanKind, 0.0f, 1.0f, 0.0f);
            info.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), true);
            return NewPublishedEnabledValue(&setting, info).release();
        }
        }
        return nullptr;
    }

    ISkinModel& m_model;
    System::ITimerProvider& m_timers;
    const SkinEngine::ISkinModelExposure* m_exposure;
    Core::ICommand* m_inputValueListener;
    Core::ICommand* m_inputEditListener;
};

} // namespace

// Publishes in a fixed order: inputs, then outputs, then curves, then, with a MIDI controller, the
// last message and the two settings directions. Missing outputs or curves only skip their part. A
// missing controller stops before the MIDI objects.
void PublishPluginObjects(const IPluginGUIConnections& connections, ISkinModel& model,
                          const SkinEngine::ISkinModelExposure* exposure, Core::ICommand* inputValueListener,
                          Core::ICommand* inputEditListener, Core::ICommand* midiInputSettingsListener,
                          Core::ICommand* midiOutputSettingsListener)
{
    IInputParams* inputs = connections.GetInputParams();
    System::ITimerProvider* timers = model.GetTimerProvider();
    // The proxies tick on the model's timers; without them nothing could follow the plug-in.
    if (inputs == nullptr || timers == nullptr)
    {
        return;
    }
    CPublisher publisher(model, *timers, exposure, inputValueListener, inputEditListener);
    publisher.PublishInputs(*inputs);
    IOutputParams* outputs = connections.GetOutputParams();
    publisher.PublishOutputs(outputs);
    publisher.PublishOutputCurves(connections.GetOutputCurves());
    IMIDIController* controller = connections.GetMIDIController();
    if (controller == nullptr)
    {
        return;
    }
    publisher.PublishLastMessage(*controller);
    // Inputs run from channel 0 (any channel), outputs from channel 1.
    publisher.PublishSettings("midi.input%d", controller->GetInputCCSettings(), inputs, 0.0f,
                              midiInputSettingsListener);
    publisher.PublishSettings("midi.output%d", controller->GetOutputCCSettings(), outputs, 1.0f,
                              midiOutputSettingsListener);
}

// The pre-parse comes first to yield the exposure, so the masks come from the file before the
// objects exist for the full parse. No MIDI settings listeners are passed here.
bool LoadPluginSkinModel(const char* path, ISkinModel& model, const IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* inputValueListener,
                         Core::ICommand* inputEditListener, ISkinModel* sharedModel)
{
    SkinEngine::CSkinParser parser(log);
    SkinEngine::CSkinModelFactory factory(log, parser, model);
    if (!factory.PreParseModel(path))
    {
        // A failed pre-parse returns false with nothing published.
        return false;
    }
    SkinEngine::ISkinModelExposure& exposure = factory.GetExposure();
    PublishPluginObjects(connections, model, &exposure, inputValueListener, inputEditListener, nullptr,
                         nullptr);
    if (sharedModel != nullptr)
    {
        // The export runs after publishing, so the plug-in objects are already in the model when
        // it runs.
        SkinEngine::ExportExposedObjects(model, *sharedModel, &exposure);
    }
    // The result is that of the full parse.
    return factory.ParseModel(path, true);
}

} // namespace Zindel::Audio::Plugin
