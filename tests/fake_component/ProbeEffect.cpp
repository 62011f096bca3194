// The probe effect: the real effect and entry over a small pass-through filter with presets, latency and
// tail, plus properties that drive the parameter adapters and report their listeners' notifications and
// the undo history.
#include "fake_component/ProbeEffect.h"
#include "au/CAUPlug.h"
#include "au/CAUPlugEntry.h"
#include "au/PluginDefinition.h"
#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "dsp/CLegacyPresets.h"
#include "dsp/CParamsValues.h"
#include "dsp/CProcessInfo.h"
#include "math/constants/CConstantFunction.h"
#include "plugin_gui/CAudioPluginModel.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

namespace
{

using namespace ProbeEffect;
using Zindel::Audio::DSP::CBaseCoreDSPFilter;
using Zindel::Audio::DSP::CParamsValues;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::ParamKind::kReal;

// Treats the generic table as a CBaseCoreDSPFilter::CParamsInfoTable through an unchecked
// static_cast, so callers must pass that concrete type. It sizes the table to the row count, then
// writes each row as a real-valued CParamInfo carrying the row's name, minimum, maximum and
// default. The constructor uses it for both the input parameters and the output values.
void FillTable(Zindel::Audio::DSP::IParamsInfo& table, const std::vector<CParameter>& rows)
{
    auto& infos = static_cast<CBaseCoreDSPFilter::CParamsInfoTable&>(table);
    infos.SetCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        infos.GetVector()[static_cast<int>(i)] =
            CParamInfo(kReal, rows[i].name.c_str(), "", "", nullptr, rows[i].minimum, rows[i].maximum,
                       rows[i].defaultValue, true);
    }
}

// Output values that tests set while the render and the message-loop threads read them.
class CAtomicValues : public virtual Zindel::Containers::TIConstValueVector<float>
{
public:
    // Read on the render thread, which must not allocate: the count is the array's, not Outputs()'.
    int GetCount() const override { return static_cast<int>(std::size(m_values)); }
    // An index outside the two slots reads as 0 rather than failing. Each slot is independent, so
    // a relaxed load is enough.
    float GetValue(int index) const override
    {
        return index >= 0 && index < GetCount() ? m_values[index].load(std::memory_order_relaxed) : 0.0f;
    }
    // An out-of-range index is ignored. For example, index 2 stores nothing.
    void SetValue(int index, float value)
    {
        if (index >= 0 && index < GetCount())
        {
            m_values[index].store(value, std::memory_order_relaxed);
        }
    }

private:
    // Two slots, zeroed by the brace initializer. GetCount reports this fixed size whatever
    // Outputs() holds.
    std::atomic<float> m_values[2]{};
};

// Two channels in and out, passed through unchanged. It logs what it is given, and its one output curve
// is constant at the value "Level" had at the end of the last block (NaN until the filter knows its sample
// rate), marked dirty when that changes.
class CProbeFilter : public CBaseCoreDSPFilter
{
public:
    // Builds the input parameter table in a local and hands it over, but fills the output table in
    // place. It declares the single "Level curve" and sizes the dirty flags to 1, so
    // UpdateOutputCurves can always index slot 0.
    CProbeFilter()
    {
        CParamsInfoTable infos;
        FillTable(infos, Parameters());
        SetParamsInfo(infos);
        FillTable(GetOutputParamsInfo(), Outputs());
        CCurvesInfoTable curves;
        curves.SetCount(1);
        curves.GetVector()[0] = Zindel::DataModel::Objects::CCurveInfo("Level curve", "");
        SetOutputCurvesInfo(curves);
        m_curvesDirty.SetCount(1);
        SetLatency(kLatencyFrames);
        SetTailLength(kTailFrames);
    }

    // Built once on the first call as a function-local static, so every instance and clone shares
    // the same presets. Each CPresetRow becomes a legacy preset from its values and name, with 0
    // as the first argument.
    const Zindel::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override
    {
        static const Zindel::Audio::DSP::CLegacyPresets presets = []
        {
            std::vector<Zindel::Audio::DSP::CLegacyPreset> rows;
            for (const CPresetRow& row : Presets())
            {
                rows.emplace_back(0, CParamsValues(static_cast<int>(row.values.size()), row.values.data()),
                                  row.name.c_str(), "");
            }
            return Zindel::Audio::DSP::CLegacyPresets(static_cast<int>(rows.size()), rows.data());
        }();
        return presets;
    }

    // Returns a fresh filter, so the clone starts with an empty log, level 0 and zeroed outputs.
    // It does not copy this one's state.
    IFilter* Clone() const override { return new CProbeFilter; }
    const Zindel::DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_info; }
    const Zindel::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    const Zindel::Audio::DSP::IConstParamsValues& GetOutputParamsValues() const override { return m_outputs; }
    const Zindel::Audio::DSP::IConstCurves& GetOutputCurves() const override { return m_curves; }
    Zindel::Audio::DSP::IDirtyFlags& GetOutputCurvesDirty() override { return m_curvesDirty; }

    // Logged as a call with 0 frames and one order holding the values. Only parameter 0 drives the
    // level that the curve shows.
    void SetParams(const Zindel::Audio::DSP::IConstParamsValues& values) noexcept override
    {
        Log(kSetParamsCall, 0, 1, &values, nullptr);
        m_level = values.GetValue(0);
    }

    // Logs the variations and updates the level first, then copies samples one by one using each
    // stream's own stride. Channels pair up to the smaller of the two counts, and any pair with a
    // null buffer is skipped.
    void Process(const Zindel::Audio::DSP::IConstAudioStreams& inputs,
                 Zindel::Audio::DSP::IAudioStreams& outputs, int count,
                 const Zindel::Audio::DSP::IParamsVariations* variations) noexcept override
    {
        TakeVariations(kProcessCall, count, variations);
        for (int c = 0; c < inputs.GetCount() && c < outputs.GetCount(); ++c)
        {
            const Zindel::Audio::DSP::IAudioStream& in = inputs.GetAt(c);
            Zindel::Audio::DSP::IAudioStream& out = outputs.GetAt(c);
            if (in.GetConstBuffer() == nullptr || out.GetBuffer() == nullptr)
            {
                continue;
            }
            for (int i = 0; i < count; ++i)
            {
                out.GetBuffer()[i * out.GetStride()] = in.GetConstBuffer()[i * in.GetStride()];
            }
        }
    }

    // Writes zeros to every output with a buffer, honouring its stride. It returns false for every
    // call.
    bool ProcessSilentInput(Zindel::Audio::DSP::IAudioStreams& outputs, int count,
                            const Zindel::Audio::DSP::IParamsVariations* variations) noexcept override
    {
        TakeVariations(kSilentInputCall, count, variations);
        for (int c = 0; c < outputs.GetCount(); ++c)
        {
            Zindel::Audio::DSP::IAudioStream& out = outputs.GetAt(c);
            if (out.GetBuffer() == nullptr)
            {
                continue;
            }
            for (int i = 0; i < count; ++i)
            {
                out.GetBuffer()[i * out.GetStride()] = 0.0f;
            }
        }
        return false;
    }

    // The second test is needed because NaN never compares equal to itself. Without it, a filter
    // with no sample rate would set the curve and mark it dirty on every call. Example: the shown
    // value is 0 and the level is 0.5 with a rate set, so the curve becomes 0.5 and is marked
    // dirty. The next call with 0.5 changes nothing.
    void UpdateOutputCurves() noexcept override
    {
        // A response needs the sample rate: before the filter has one its curve is NaN, which no graph draws.
        const float value = GetSampleRate() > 0.0 ? m_level : std::numeric_limits<float>::quiet_NaN();
        const float shown = m_curve.GetValue();
        if (value != shown && !(std::isnan(value) && std::isnan(shown)))
        {
            m_curve.SetValue(value);
            m_curvesDirty.GetVector()[0].SetDirty();
        }
    }

    // Lets tests set an output value while other threads read it through CAtomicValues. An
    // out-of-range index is dropped.
    void SetOutputValue(int index, float value) { m_outputs.SetValue(index, value); }

    // Copies the whole log under the mutex, so the caller gets a consistent snapshot even while
    // Process is appending.
    CFilterLog GetLog() const
    {
        const std::lock_guard<std::mutex> lock(m_logMutex);
        return m_log;
    }

    // Resets only the count. Old records stay in the array until new calls overwrite them.
    void ClearLog()
    {
        const std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.count = 0;
    }

private:
    // Order 0 holds the block's starting values and order 1 the per-frame increments. The level
    // becomes start + increment × count. Example: start 0.2, increment 0.001, count 100 gives 0.3.
    // With no variations the level is left as it was.
    void TakeVariations(UInt32 kind, int count, const Zindel::Audio::DSP::IParamsVariations* variations)
    {
        const int orders = variations != nullptr ? variations->GetCount() : 0;
        Log(kind, count, orders, orders > 0 ? &variations->GetAt(0) : nullptr,
            orders > 1 ? &variations->GetAt(1) : nullptr);
        // The value at the block's end.
        if (orders > 0)
        {
            m_level = variations->GetAt(0).GetValue(0) +
                      (orders > 1 ? variations->GetAt(1).GetValue(0) * static_cast<float>(count) : 0.0f);
        }
    }

    // A record is written only while there is room, but the count always grows. A count above
    // kMaxCalls therefore shows how many calls went unrecorded. Missing values or increments are
    // stored as zeros for each of the kParameterCount parameters.
    void Log(UInt32 kind, int frames, int orders, const Zindel::Audio::DSP::IConstParamsValues* values,
             const Zindel::Audio::DSP::IConstParamsValues* increments)
    {
        const std::lock_guard<std::mutex> lock(m_logMutex);
        if (m_log.count < CFilterLog::kMaxCalls)
        {
            CFilterCall& call = m_log.calls[m_log.count];
            call = CFilterCall{kind, frames, static_cast<UInt32>(orders), {}};
            for (int i = 0; i < kParameterCount; ++i)
            {
                call.values[0][i] = values != nullptr ? values->GetValue(i) : 0.0f;
                call.values[1][i] = increments != nullptr ? increments->GetValue(i) : 0.0f;
            }
        }
        ++m_log.count;
    }

    Zindel::DataModel::Objects::CProductInfo m_info{"Probe", "1.0", "", ""};
    Zindel::Audio::DSP::CProcessInfo m_processInfo{2, 2};
    CAtomicValues m_outputs;
    // Written by SetParams and TakeVariations, and read by UpdateOutputCurves.
    float m_level = 0.0f;
    // Starts at 0, so the first UpdateOutputCurves before a sample rate is known switches it to
    // NaN and marks it dirty.
    Zindel::Math::CConstantFunction m_curve{0.0f};
    // Exposes m_curve as the filter's only output curve. It is declared after m_curve so that
    // m_curve already exists when this collection is built.
    Zindel::Containers::TPointersValueVector<Zindel::Math::IFunction> m_curves{{&m_curve}, m_curve};
    Zindel::CoreUtilities::TDynamicCollection<Zindel::Core::CDirty, Zindel::Core::IDirty> m_curvesDirty;
    mutable std::mutex m_logMutex;
    // Guarded by m_logMutex in every reader and writer.
    CFilterLog m_log{};
};

// Parses "kind:number". For example, "int:42" throws int 42 and "short:-7" throws short -7.
// Without a colon the kind is the whole string and the number is -1. "memory" throws
// std::bad_alloc, and any other kind throws std::runtime_error.
[[noreturn]] void Throw(const std::string& what)
{
    const size_t colon = what.find(':');
    const std::string kind = what.substr(0, colon);
    const long value = colon == std::string::npos ? -1 : std::strtol(what.c_str() + colon + 1, nullptr, 10);
    if (kind == "int")
    {
        throw static_cast<int>(value);
    }
    if (kind == "short")
    {
        throw static_cast<short>(value);
    }
    if (kind == "memory")
    {
        throw std::bad_alloc();
    }
    throw std::runtime_error("probe");
}

// A command that counts how many times it has run. The tests read these counts through
// GetProperty.
class CCounter : public Zindel::Core::ICommand
{
public:
    void Execute() override { m_count.fetch_add(1, std::memory_order_relaxed); }
    UInt32 Get() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<UInt32> m_count{0};
};

class CProbeEffect : public ZindelExt::AUPlugin::CAUPlug
{
public:
    // Creates one set of counters per parameter id, inputs first and then outputs, in the same
    // order Adapter uses. Each set lives on the heap, so the objects connected here keep one
    // address as the vector grows. These are the same objects the destructor disconnects.
    explicit CProbeEffect(ComponentInstance instance) : CAUPlug(instance)
    {
        for (int id = 0; id < ParameterCount(); ++id)
        {
            ZindelExt::AUPlugin::CAUParamAdapter& adapter = Adapter(static_cast<AudioUnitParameterID>(id));
            auto counters = std::make_unique<CCounters>();
            adapter.GetValueChangedEvent().Connect(counters->valueChanged);
            adapter.GetBeginCaptureEvent().Connect(counters->beginCapture);
            adapter.GetEndCaptureEvent().Connect(counters->endCapture);
            m_counters.push_back(std::move(counters));
        }
        GetInternals().GetMIDIController().GetLastMessage().GetChangedEvent().Connect(m_messageCounter);
        CurveFactory().GetChangedEvent().Connect(m_curveCounter);
    }

    // Mirrors the constructor, disconnecting exactly the counters it connected.
    ~CProbeEffect() override
    {
        for (size_t id = 0; id < m_counters.size(); ++id)
        {
            ZindelExt::AUPlugin::CAUParamAdapter& adapter = Adapter(static_cast<AudioUnitParameterID>(id));
            adapter.GetValueChangedEvent().Disconnect(m_counters[id]->valueChanged);
            adapter.GetBeginCaptureEvent().Disconnect(m_counters[id]->beginCapture);
            adapter.GetEndCaptureEvent().Disconnect(m_counters[id]->endCapture);
        }
        GetInternals().GetMIDIController().GetLastMessage().GetChangedEvent().Disconnect(m_messageCounter);
        CurveFactory().GetChangedEvent().Disconnect(m_curveCounter);
    }

    // The probe's own properties are answered only in global scope; everything else falls through
    // to CAUPlug. The adapter-state property rejects an element at or above ParameterCount. The
    // command and MIDI-setting properties are the only writable ones.
    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, bool& outWritable) override
    {
        if (scope == kAudioUnitScope_Global && property == kAdapterCommandProperty)
        {
            outDataSize = sizeof(CAdapterCommand);
            outWritable = true;
            return noErr;
        }
        if (scope == kAudioUnitScope_Global && property == kAdapterStateProperty)
        {
            // Element is a parameter id, laid out as inputs then outputs.
            if (element >= static_cast<UInt32>(ParameterCount()))
            {
                return kAudioUnitErr_InvalidElement;
            }
            outDataSize = sizeof(CAdapterState);
            outWritable = false;
            return noErr;
        }
        const struct
        {
            AudioUnitPropertyID property;
            UInt32 size;
            bool writable;
        } kOwnProperties[] = {{kFilterLogProperty, sizeof(CFilterLog), false},
                              {kMIDISettingProperty, sizeof(CMIDISetting), true},
                              {kLastMessageProperty, sizeof(CLastMessage), false},
                              {kCurveStateProperty, sizeof(CCurveState), false},
                              {kHistoryProperty, sizeof(CHistoryState), false}};
        for (const auto& own : kOwnProperties)
        {
            if (scope == kAudioUnitScope_Global && property == own.property)
            {
                outDataSize = own.size;
                outWritable = own.writable;
                return noErr;
            }
        }
        return CAUPlug::GetPropertyInfo(property, scope, element, outDataSize, outWritable);
    }

    // Each branch builds a snapshot struct and copies exactly its size into outData. These sizes
    // match the ones GetPropertyInfo reports.
    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override
    {
        if (scope == kAudioUnitScope_Global && property == kAdapterStateProperty)
        {
            ZindelExt::AUPlugin::CAUParamAdapter& adapter = Adapter(element);
            const CCounters& counters = *m_counters[element];
            // Holds the adapter's value, whether it is captured (1 or 0), and how many times each
            // of its three events has fired.
            const CAdapterState state{adapter.GetValue(), adapter.IsCaptured() ? 1u : 0u,
                                      counters.valueChanged.Get(), counters.beginCapture.Get(),
                                      counters.endCapture.Get()};
            std::memcpy(outData, &state, sizeof state);
            return noErr;
        }
        if (scope == kAudioUnitScope_Global && property == kHistoryProperty)
        {
            auto& history = GetInternals().GetHistory();
            // Reports the undo history's length, and whether an undo is available as 1 or 0.
            const CHistoryState state{static_cast<UInt32>(history.GetCount()), history.CanUndo() ? 1u : 0u};
            std::memcpy(outData, &state, sizeof state);
            return noErr;
        }
        if (scope == kAudioUnitScope_Global && property == kFilterLogProperty)
        {
            // Takes a copy under the filter's mutex before copying it out.
            const CFilterLog log = Filter().GetLog();
            std::memcpy(outData, &log, sizeof log);
            return noErr;
        }
        if (scope == kAudioUnitScope_Global && property == kLastMessageProperty)
        {
            Zindel::Audio::Plugin::IMIDICCMessage& message =
                GetInternals().GetMIDIController().GetLastMessage();
            const CLastMessage state{message.GetChannel(), message.GetController(), message.GetValue(),
                                     m_messageCounter.Get()};
            std::memcpy(outData, &state, sizeof state);
            return noErr;
        }
        if (scope == kAudioUnitScope_Global && property == kCurveStateProperty)
        {
            // Creates a fresh function from the first output curve's factory, owned here. It
            // reports that function's value at 0 together with how many times the factory has
            // changed.
            const std::unique_ptr<Zindel::Math::IFunction> curve(CurveFactory().CreateFunction());
            const CCurveState state{m_curveCounter.Get(), curve->GetValue(0.0f)};
            std::memcpy(outData, &state, sizeof state);
            return noErr;
        }
        return CAUPlug::GetProperty(property, scope, element, outData);
    }

    // The MIDI setting is handled first, and anything that is not the adapter command goes to
    // CAUPlug. The command must be exactly sizeof(CAdapterCommand) bytes.
    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 dataSize) override
    {
        if (scope == kAudioUnitScope_Global && property == kMIDISettingProperty)
        {
            return SetMIDISetting(data, dataSize);
        }
        if (scope != kAudioUnitScope_Global || property != kAdapterCommandProperty)
        {
            return CAUPlug::SetProperty(property, scope, element, data, dataSize);
        }
        CAdapterCommand command{};
        if (!data || dataSize != sizeof command)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        std::memcpy(&command, data, sizeof command);
        // Here the parameter field is an output-value index, not a parameter id, so it skips the
        // range check below. An out-of-range index is dropped by CAtomicValues.
        if (command.operation == kSetOutputValue)
        {
            Filter().SetOutputValue(static_cast<int>(command.parameter), command.value);
            return noErr;
        }
        if (command.operation == kClearFilterLog)
        {
            Filter().ClearLog();
            return noErr;
        }
        // Every remaining operation addresses an adapter, so the id must be below ParameterCount.
        if (command.parameter >= static_cast<UInt32>(ParameterCount()))
        {
            return kAudioUnitErr_InvalidParameter;
        }
        ZindelExt::AUPlugin::CAUParamAdapter& adapter = Adapter(command.parameter);
        switch (command.operation)
        {
        case kBeginCapture:
            adapter.BeginCapture();
            return noErr;
        case kSetValue:
            adapter.SetValue(command.value);
            return noErr;
        case kEndCapture:
            adapter.EndCapture();
            return noErr;
        case kSetAutomationNotify:
            // Any nonzero value turns automation notification on.
            adapter.SetAutomationNotify(command.value != 0.0f);
            return noErr;
        default:
            // An unknown operation code is reported as an invalid property value.
            return kAudioUnitErr_InvalidPropertyValue;
        }
    }

private:
    struct CCounters
    {
        CCounter valueChanged;
        CCounter beginCapture;
        CCounter endCapture;
    };

    // Ids run over the input adapters first, then the output adapters.
    int ParameterCount() { return GetInputAdapters().GetCount() + GetOutputAdapters().GetCount(); }

    // The reference dynamic_cast throws std::bad_cast if the current filter is not a CProbeFilter.
    CProbeFilter& Filter() { return dynamic_cast<CProbeFilter&>(*GetInternals().GetFilter()); }

    Zindel::DataModel::Objects::IConstCaptureCurveFactory& CurveFactory()
    {
        // Takes the factory at index 0 of the output curve connections.
        return GetInternals().GetConnections().GetOutputCurves()->GetAt(0);
    }

    // The list field selects the automation settings, the input CC settings or the output CC
    // settings. Automation entries only toggle enabled. A CC entry takes every field.
    OSStatus SetMIDISetting(const void* data, UInt32 dataSize)
    {
        CMIDISetting setting{};
        if (!data || dataSize != sizeof setting)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        std::memcpy(&setting, data, sizeof setting);
        Zindel::Audio::Plugin::CMIDIController& controller = GetInternals().GetMIDIController();
        if (setting.list == kAutomationSettings)
        {
            if (setting.index >= static_cast<UInt32>(controller.GetAutomationSettings().GetCount()))
            {
                return kAudioUnitErr_InvalidPropertyValue;
            }
            controller.GetAutomationSettings()
                .GetAt(static_cast<int>(setting.index))
                .SetEnabled(setting.enabled != 0);
            return noErr;
        }
        // Any list other than input first selects the output settings. The check below then
        // rejects lists past kOutputSettings. For example, kOutputSettings + 1 returns
        // InvalidPropertyValue.
        Zindel::Audio::Plugin::CMIDICCSettings& settings = setting.list == kInputSettings
                                                               ? controller.GetInputCCSettings()
                                                               : controller.GetOutputCCSettings();
        if (setting.list > kOutputSettings || setting.index >= static_cast<UInt32>(settings.GetCount()))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        Zindel::Audio::Plugin::IMIDICCSetting& target = settings.GetAt(static_cast<int>(setting.index));
        target.SetChannel(setting.channel);
        target.SetNumber(setting.number);
        target.SetCurve(static_cast<Zindel::DataModel::Objects::EParamValueCurve>(setting.curve));
        target.SetMin(setting.minimum);
        target.SetMax(setting.maximum);
        target.SetEnabled(setting.enabled != 0);
        return noErr;
    }

    // id below ParameterCount().
    ZindelExt::AUPlugin::CAUParamAdapter& Adapter(AudioUnitParameterID id)
    {
        // Ids below the input count map to input adapters; the rest are offset into the outputs.
        // Example: with 3 inputs, id 4 is output adapter 1.
        const auto inputs = static_cast<AudioUnitParameterID>(GetInputAdapters().GetCount());
        return id < inputs ? GetInputAdapters().GetAdapter(static_cast<int>(id))
                           : GetOutputAdapters().GetAdapter(static_cast<int>(id - inputs));
    }

    // Indexed by parameter id, in the same order as Adapter.
    std::vector<std::unique_ptr<CCounters>> m_counters;
    // Counts changes to the MIDI controller's last message.
    CCounter m_messageCounter;
    // Counts changes reported by the first output curve's factory.
    CCounter m_curveCounter;
};

// Returned by GetPluginProductInfo.
const Zindel::DataModel::Objects::CProductInfo g_productInfo("Probe Effect", "1.0", "", "");

// Passed to DispatchComponentEntry so each new instance is a CProbeEffect.
std::unique_ptr<ComponentBase> CreateEffect(ComponentInstance instance)
{
    return std::make_unique<CProbeEffect>(instance);
}

} // namespace

namespace ZindelExt::AUPlugin
{

const Zindel::DataModel::Objects::IConstProductInfo& GetPluginProductInfo()
{
    return g_productInfo;
}

std::unique_ptr<Zindel::Audio::Plugin::IPluginGUI> CreatePluginGUI()
{
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
}

std::unique_ptr<Zindel::Audio::Plugin::IAudioPluginModel> CreatePluginModel()
{
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginModel>();
}

double GetPluginOutputRefreshRate()
{
    return 20.0;
}

// When the variable named kThrowVariable is set, its value goes to Throw. Filter creation then
// fails with the exception type it names, so tests can see how the entry reports each kind.
std::unique_ptr<Zindel::Audio::DSP::IFilter> CreatePluginFilter()
{
    if (const char* what = std::getenv(kThrowVariable))
    {
        Throw(what);
    }
    return std::make_unique<CProbeFilter>();
}

// The stereo component offers its filter's configuration only; the probe offers mono besides.
bool HasPluginExtraMonoChannelConfig()
{
    return true;
}

const char* GetCocoaViewBundleName()
{
    return "ProbeEffectCocoaUI.bundle";
}

const char* GetCocoaViewFactoryClassName()
{
    return "ProbeEffectCocoaUI_ViewFactory";
}

} // namespace ZindelExt::AUPlugin

// Exported entry point. It forwards every call, along with the factory that builds CProbeEffect
// instances.
ComponentResult CAUPlugEntry(ComponentParameters* params, void* storage)
{
    return ZindelExt::AUPlugin::DispatchComponentEntry(params, storage, &CreateEffect);
}
