// The host-independent core of one plug-in instance and the plug-in state it writes and reads.
#include "plugin/internals/CAudioPluginInternalsBase.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/StreamItems.h"
#include "core/serialization/TVectorSerializer.h"
#include "datamodel/objects/CEnumToText.h"
#include "dsp/IProcessInfo.h"
#include "plugin/model/CAudioPluginModelBase.h"
#include "plugin/presets/CAudioPluginLegacyPresets.h"
#include "plugin/presets/CAudioPluginXMLPresets.h"

#include <cmath>

namespace Zindel::Audio::Plugin
{

namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// The item prefix given to the vector serialisers in WriteSettings and ReadSettings; a state only
// reads back when both use the same one.
constexpr const char* kSettingPrefix = "setting";
// Used only when "progName" is missing from a state; a newly built instance is named "User"
// instead.
constexpr const char* kDefaultProgramName = "Default";

using CParamsInfoTable = CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo>;

// Called once, by the factory handed to the one-element bypass collection in the constructor.
CParamInfo MakeBypassInfo()
{
    // The description owns the converter.
    return CParamInfo(DataModel::Objects::ParamKind::kBoolean, "Bypass", "", "",
                      new DataModel::Objects::CEnumToText("Off;On", 0), 0.0f, 1.0f, 0.0f, true);
}

// The model given, else one without skin models.
std::unique_ptr<IAudioPluginModel> OwnModel(IAudioPluginModel* model)
{
    if (model != nullptr)
    {
        return std::unique_ptr<IAudioPluginModel>(model);
    }
    return std::make_unique<CAudioPluginModelBase>();
}

// The output descriptions of an instance without a filter.
DSP::IParamsInfo& EmptyParamsInfo()
{
    // One empty table shared by every instance built without a filter, so such an instance gives
    // the MIDI controller no outputs.
    static CParamsInfoTable empty;
    return empty;
}

// Reads a finite float; anything else leaves the value and fails.
bool ReadFiniteFloat(const Serialization::IReadDataStream& stream, const char* name, float& value)
{
    // Reading into a local keeps the caller's value, e.g. a parameter's default, when the key is
    // missing or holds an infinity or NaN.
    float read = 0.0f;
    if (!stream.ReadFloat(name, read) || !std::isfinite(read))
    {
        return false;
    }
    value = read;
    return true;
}

template <class TSettings>
bool WriteSettings(Serialization::IWriteDataStream& stream, const char* flagName, const char* settingsName,
                   const DataModel::CBool& useGlobal, const TSettings& settings)
{
    // The flag is written whatever its value; the list follows only when it is false, as
    // ReadSettings expects.
    bool written = stream.WriteBool(flagName, useGlobal.GetValue());
    if (!useGlobal.GetValue())
    {
        using TVector = std::remove_reference_t<decltype(settings.GetVector())>;
        const Serialization::TVectorSerializer<TVector> serializer(settings.GetVector(), kSettingPrefix);
        // The write runs first and is then joined with the earlier result, so a failed flag write
        // never skips the list.
        written = stream.WriteObject(settingsName, serializer) && written;
    }
    return written;
}

// Reads the flag (true when absent) and, when it is false, the instance's own settings over the global
// ones already copied in. True when everything the flag called for was read.
template <class TSettings>
bool ReadSettings(const Serialization::IReadDataStream& stream, const char* flagName,
                  const char* settingsName, DataModel::CBool& useGlobal, TSettings& settings)
{
    // Starting at true means a state without the flag selects the global settings, while the
    // missing flag still makes the result false.
    bool value = true;
    bool read = stream.ReadBool(flagName, value);
    useGlobal.SetValue(value);
    if (!value)
    {
        using TVector = std::remove_reference_t<decltype(settings.GetVector())>;
        // The deserialiser writes into the controller's own vector, which DeSerialize filled with
        // the global settings just before, so items it cannot read keep those.
        Serialization::TVectorDeSerializer<TVector> deserializer(settings.GetVector(), kSettingPrefix);
        read = stream.ReadObject(settingsName, deserializer) && read;
    }
    return read;
}

// Reads the nested object; when that fails, the reader takes its defaults from an empty object.
bool ReadObjectOrDefaults(const Serialization::IReadDataStream& stream, const char* name,
                          Serialization::IDeSerialize& reader)
{
    if (stream.ReadObject(name, reader))
    {
        return true;
    }
    // The empty object lets the reader fall back to all its defaults; the result is still false,
    // so the caller counts its state as incomplete.
    const Serialization::CMemDataObject empty;
    reader.DeSerialize(empty);
    return false;
}

} // namespace

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(
    Serialization::IWriteDataStream& stream) const
{
    // Index 0 is Bypass, written separately as "bypass", so only the filter's parameters count: 4
    // host parameters give paramCount 3 and param0 to param2 from indices 1 to 3. Null parameters,
    // or Bypass alone, give 0.
    const int count = m_params != nullptr ? m_params->GetCount() - 1 : 0;
    if (count <= 0)
    {
        // Not even "paramCount" is written here, and that still counts as success.
        return true;
    }
    bool written = stream.WriteInt("paramCount", count);
    for (int i = 0; i < count; ++i)
    {
        const float value = m_params->GetAt(i + 1).GetValue();
        // Same chaining as above: a failed write never skips the remaining parameters.
        written = stream.WriteFloat(Serialization::MakeItemName("param", i).GetCString(), value) && written;
    }
    return written;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(
    const Serialization::IReadDataStream& stream)
{
    // Reset on each call so IsComplete reflects only the latest read.
    m_complete = true;
    const int count = m_params != nullptr ? m_params->GetCount() - 1 : 0;
    if (count <= 0)
    {
        return true;
    }
    // The stored count is not used: a state of fewer or more parameters still reads.
    int storedCount = 0;
    const bool hasCount = stream.ReadInt("paramCount", storedCount);
    // A missing or invalid count marks the read incomplete, but the loop still reads each value by
    // its name.
    m_complete = hasCount && Serialization::IsValidStoredCount(storedCount);
    for (int i = 0; i < count; ++i)
    {
        auto& param = m_params->GetAt(i + 1);
        // The default is the fallback; ReadFiniteFloat overwrites it only with a good finite
        // value, and SetValue runs either way, so no parameter keeps a value from before the read.
        float value = param.GetInfo().GetDefault();
        if (!ReadFiniteFloat(stream, Serialization::MakeItemName("param", i).GetCString(), value))
        {
            m_complete = false;
        }
        param.SetValue(value);
    }
    // Only "paramCount" decides the result; failed values reach the caller through IsComplete.
    return hasCount;
}

// Members are built in declaration order, which puts m_bypassParamsInfo before the mux that reads
// it and both parameter tables before m_midiController, which takes their counts: a filter with 4
// parameters gives it 5 inputs, Bypass included.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter,
                                                     const Containers::TIConstValueVector<float>* initValues,
                                                     IPluginGUI* gui, IAudioPluginModel* model,
                                                     const DataModel::Objects::IConstProductInfo* productInfo,
                                                     double outputRefreshRate,
                                                     IStaticSettings& staticSettings)
    : m_filter(filter), m_gui(gui),
      m_bypassParamsInfo(1, [] { return std::make_unique<CParamInfo>(MakeBypassInfo()); }),
      m_inputParamsInfo(&m_bypassParamsInfo, filter != nullptr ? &filter->GetParamsInfo() : nullptr),
      m_outputParamsInfo(filter != nullptr ? &filter->GetOutputParamsInfo() : &EmptyParamsInfo()),
      m_pluginModel(OwnModel(model)),
      m_midiController(m_inputParamsInfo.GetCount(), m_outputParamsInfo->GetCount()), m_history(this),
      m_staticSettings(&staticSettings), m_initValues(initValues),
      m_inputCCSettingsListener(*this, &CAudioPluginInternalsBase::OnGlobalInputCCSettingsChanged),
      m_outputCCSettingsListener(*this, &CAudioPluginInternalsBase::OnGlobalOutputCCSettingsChanged),
      m_automationSettingsListener(*this, &CAudioPluginInternalsBase::OnGlobalAutomationSettingsChanged)
{
    // The listeners are connected before the global settings are copied in below, so no change
    // made after that copy is missed.
    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    defaults.GetInputCCSettingsChangedEvent().Connect(m_inputCCSettingsListener);
    defaults.GetOutputCCSettingsChangedEvent().Connect(m_outputCCSettingsListener);
    defaults.GetAutomationSettingsChangedEvent().Connect(m_automationSettingsListener);

    if (productInfo != nullptr)
    {
        // A private copy, so the caller's product information need not outlive the instance.
        m_productInfo = std::make_unique<DataModel::Objects::CProductInfo>(*productInfo);
    }
    m_history.SetMaxDepth(kHistoryDepth);
    defaults.SetDefaultOutputRefreshRate(outputRefreshRate);
    // The inputs given here are the mux with Bypass in front; this runs before the global settings
    // are copied into the MIDI controller below.
    m_staticSettings->Initialise(m_inputParamsInfo, *m_outputParamsInfo);

    // The controller starts with the global settings, which matches the three use-global flags
    // starting true.
    defaults.GetInputCCSettings(m_midiController.GetInputCCSettings());
    defaults.GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    defaults.GetAutomationSettings(m_midiController.GetAutomationSettings());

    m_outputDataSync.SetRefreshRate(defaults.GetOutputRefreshRate());
    // The filter's own sync gets the same rate, because GetOutputDataSync hands that one out in
    // place of m_outputDataSync.
    if (DSP::IOutputDataSync* filterSync = m_filter != nullptr ? m_filter->GetOutputDataSync() : nullptr)
    {
        filterSync->SetRefreshRate(defaults.GetOutputRefreshRate());
    }

    // A factory presets file that fails to load selects CAudioPluginLegacyPresets; the choice
    // holds for the instance's whole life.
    if (m_factoryBank.LoadFromFile(m_staticSettings->GetDataPaths().GetFactoryPresetsPath()))
    {
        m_presets = std::make_unique<CAudioPluginXMLPresets>(*this);
    }
    else
    {
        m_presets = std::make_unique<CAudioPluginLegacyPresets>(*this);
    }
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // The GUI goes first: an open editor holds proxies of the model's objects.
    if (m_gui != nullptr)
    {
        m_gui->SetConnections(nullptr);
    }
    // The model lets go of the record next, before any object the record points to is released.
    m_pluginModel->SetConnections(nullptr);
    // These owned objects are released explicitly in this order rather than in reverse declaration
    // order; m_pluginModel stays until the members themselves are destroyed.
    m_gui.reset();
    m_filter.reset();
    m_productInfo.reset();
    m_initValues.reset();
    m_presets.reset();

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    // The process-wide settings outlive this instance, so the listeners must be disconnected
    // before their members are destroyed or later changes would call into a destroyed object.
    defaults.GetInputCCSettingsChangedEvent().Disconnect(m_inputCCSettingsListener);
    defaults.GetOutputCCSettingsChangedEvent().Disconnect(m_outputCCSettingsListener);
    defaults.GetAutomationSettingsChangedEvent().Disconnect(m_automationSettingsListener);
}

bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The version goes first; DeSerialize uses it to decide whether the automation settings are
    // there.
    bool written = stream.WriteInt("version", kStateVersion);
    written = stream.WriteString("progName", m_programName.GetCString()) && written;
    // Only while host objects are attached: after DisconnectHostObjects the state has neither
    // "bypass" nor "inputParams".
    if (IInputParams* params = GetHostInputParams())
    {
        if (params->GetCount() > 0)
        {
            written = stream.WriteFloat("bypass", params->GetAt(0).GetValue()) && written;
        }
        const CInputParamsSerializer serializer(params);
        written = stream.WriteObject("inputParams", serializer) && written;
    }
    // Every write below is chained the same way, write first and then join, so one failure never
    // skips the rest.
    written = WriteSettings(stream, "MIDIInputDefault", "MIDIInputSettings", m_useGlobalMIDIInput,
                            m_midiController.GetInputCCSettings()) &&
              written;
    written = WriteSettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", m_useGlobalMIDIOutput,
                            m_midiController.GetOutputCCSettings()) &&
              written;
    if (m_gui != nullptr)
    {
        written = stream.WriteObject("GUI", *m_gui) && written;
    }
    // Always written: OwnModel makes sure m_pluginModel is never null.
    written = stream.WriteObject("model", *m_pluginModel) && written;
    written = WriteSettings(stream, "AutomationOutputDefault", "AutomationOutputSettings",
                            m_useGlobalAutomationOutput, m_midiController.GetAutomationSettings()) &&
              written;
    return written;
}

bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    // A missing version reads as 0, which marks the state incomplete and also skips the automation
    // settings below.
    bool complete = stream.ReadInt("version", version);

    char* name = nullptr;
    if (stream.ReadString("progName", name))
    {
        m_programName.Attach(name);
    }
    else
    {
        m_programName = kDefaultProgramName;
        complete = false;
    }

    if (IInputParams* params = GetHostInputParams())
    {
        if (params->GetCount() > 0)
        {
            // Starts at 0, bypass off, and ReadFiniteFloat leaves it there on failure, so SetValue
            // always runs and a bad state never keeps the previous bypass value.
            float bypass = 0.0f;
            complete = ReadFiniteFloat(stream, "bypass", bypass) && complete;
            params->GetAt(0).SetValue(bypass);
        }
        CInputParamsSerializer serializer(params);
        // Complete needs both the object and every value in it; a missing "inputParams" still
        // resets each filter parameter to its default, since the empty object has no values.
        complete =
            ReadObjectOrDefaults(stream, "inputParams", serializer) && serializer.IsComplete() && complete;
    }

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    // Each list is reset to the global values before ReadSettings, so items the state lacks take
    // the global values rather than the previous state's.
    defaults.GetInputCCSettings(m_midiController.GetInputCCSettings());
    complete = ReadSettings(stream, "MIDIInputDefault", "MIDIInputSettings", m_useGlobalMIDIInput,
                            m_midiController.GetInputCCSettings()) &&
               complete;
    defaults.GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    complete = ReadSettings(stream, "MIDIOutputDefault", "MIDIOutputSettings", m_useGlobalMIDIOutput,
                            m_midiController.GetOutputCCSettings()) &&
               complete;

    // Without a GUI object the "GUI" key of a state is not read at all.
    if (m_gui != nullptr)
    {
        complete = ReadObjectOrDefaults(stream, "GUI", *m_gui) && complete;
    }
    complete = ReadObjectOrDefaults(stream, "model", *m_pluginModel) && complete;

    defaults.GetAutomationSettings(m_midiController.GetAutomationSettings());
    // Set before the version check, so a state older than version 2 ends with the flag on and the
    // global automation settings already copied in.
    m_useGlobalAutomationOutput.SetValue(true);
    // Automation output settings came with version 2; older states keep the global ones.
    if (version >= kStateVersion)
    {
        complete = ReadSettings(stream, "AutomationOutputDefault", "AutomationOutputSettings",
                                m_useGlobalAutomationOutput, m_midiController.GetAutomationSettings()) &&
                   complete;
    }
    return complete;
}

void CAudioPluginInternalsBase::SetHostObjects(IInputParams* inputs, IOutputParams* outputs,
                                               IOutputCurves* curves)
{
    // GetProductInfo never returns null, so the record's product information is always set.
    m_connections.SetProductInfo(&GetProductInfo());
    m_connections.SetProcessInfo(m_filter != nullptr ? &m_filter->GetProcessInfo() : nullptr);
    m_connections.SetInputParams(inputs);
    m_connections.SetOutputParams(outputs);
    m_connections.SetOutputCurves(curves);
    m_connections.SetPluginModel(m_pluginModel.get());
    // The plug-in state in the record is this object, so the model and the GUI write and read the
    // whole state through it.
    m_connections.SetPluginState(this);
    m_connections.SetHistoryManager(&m_history);
    m_connections.SetMIDIController(&m_midiController);
    m_connections.SetDefaultSettings(&GetDefaultSettings());
    m_connections.SetMIDIInputDefault(&m_useGlobalMIDIInput);
    m_connections.SetMIDIOutputDefault(&m_useGlobalMIDIOutput);
    m_connections.SetAutomationOutputDefault(&m_useGlobalAutomationOutput);
    m_connections.SetPresets(m_presets.get());
    m_connections.SetDataPath(&m_staticSettings->GetDataPaths());
    // The record is filled completely before the model and then the GUI receive it.
    m_pluginModel->SetConnections(&m_connections);
    if (m_gui != nullptr)
    {
        m_gui->SetConnections(&m_connections);
    }
}

void CAudioPluginInternalsBase::DisconnectHostObjects()
{
    if (m_gui != nullptr)
    {
        // The GUI first, then the model, the same order as in the destructor.
        m_gui->SetConnections(nullptr);
    }
    m_pluginModel->SetConnections(nullptr);
    // The host destroys its objects next; a state written afterwards must not reach them.
    m_connections.SetInputParams(nullptr);
    m_connections.SetOutputParams(nullptr);
    m_connections.SetOutputCurves(nullptr);
}

void CAudioPluginInternalsBase::SetSampleRate(bool applyDefaults, double sampleRate)
{
    m_outputDataSync.SetSampleRate(sampleRate);
    m_bypassManager.SetSampleRate(sampleRate);
    // The fade length is applied again after the new rate.
    m_bypassManager.SetFadeDuration(kBypassFadeMilliseconds);
    if (m_filter != nullptr)
    {
        // The initialisation values stay owned here; the filter only gets a pointer, null when
        // none were given.
        m_filter->Init(m_initValues.get(), applyDefaults, sampleRate);
    }
}

void CAudioPluginInternalsBase::AddProcessedSamples(int count)
{
    // Frames are counted here only while m_outputDataSync is the sync in use; a filter with its
    // own sync gets nothing through this call.
    if (m_filter == nullptr || m_filter->GetOutputDataSync() == nullptr)
    {
        m_outputDataSync.AddFrames(count);
    }
}

DSP::IOutputDataSync* CAudioPluginInternalsBase::GetOutputDataSync()
{
    if (m_filter != nullptr)
    {
        if (DSP::IOutputDataSync* filterSync = m_filter->GetOutputDataSync())
        {
            return filterSync;
        }
    }
    return &m_outputDataSync;
}

void CAudioPluginInternalsBase::GetChannelCounts(int& inputs, int& outputs) const
{
    inputs = 0;
    outputs = 0;
    if (m_filter != nullptr)
    {
        const DSP::IProcessInfo& info = m_filter->GetProcessInfo();
        inputs = info.GetInputsInfo().GetCount();
        outputs = info.GetOutputsInfo().GetCount();
    }
    // E.g. a filter reporting 1 input and 0 outputs gives 1 and 1; no filter, or 0 and 0, gives 2
    // and 2.
    if (inputs == 0 && outputs == 0)
    {
        inputs = outputs = 2;
    }
    else if (inputs == 0)
    {
        inputs = outputs;
    }
    else if (outputs == 0)
    {
        outputs = inputs;
    }
}

const DataModel::Objects::IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_productInfo != nullptr)
    {
        return *m_productInfo;
    }
    if (m_filter != nullptr)
    {
        return m_filter->GetInfo();
    }
    // A function-local static built once and shared, so the returned reference stays valid for
    // every caller.
    static const DataModel::Objects::CProductInfo empty("", "", "", "");
    return empty;
}

CAudioPluginDefaultSettings& CAudioPluginInternalsBase::GetDefaultSettings() const
{
    // Every instance in the process reads and changes this same object.
    return m_staticSettings->GetDefaultSettings();
}

void CAudioPluginInternalsBase::OnGlobalInputCCSettingsChanged()
{
    // An instance that uses its own settings, flag off, keeps them when the global ones change.
    if (m_useGlobalMIDIInput.GetValue())
    {
        GetDefaultSettings().GetInputCCSettings(m_midiController.GetInputCCSettings());
    }
}

void CAudioPluginInternalsBase::OnGlobalOutputCCSettingsChanged()
{
    // Same rule for MIDI output: only an instance following the global settings takes the change.
    if (m_useGlobalMIDIOutput.GetValue())
    {
        GetDefaultSettings().GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    }
}

void CAudioPluginInternalsBase::OnGlobalAutomationSettingsChanged()
{
    // Same rule for automation output.
    if (m_useGlobalAutomationOutput.GetValue())
    {
        GetDefaultSettings().GetAutomationSettings(m_midiController.GetAutomationSettings());
    }
}

} // namespace Zindel::Audio::Plugin
