// The host-independent core of one plug-in instance and the plug-in state it writes and reads.
#pragma once

#include "core/containers/TIConstValueVector.h"
#include "core/containers/TVectorMux.h"
#include "core/events/TCommand.h"
#include "core/runtime/CProductInfo.h"
#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"
#include "core/undo/CIncrementalHistoryManager.h"
#include "core/utilities/TCollection.h"
#include "datamodel/capture/CBool.h"
#include "datamodel/objects/CParamInfo.h"
#include "dsp/CFilterBypassManager.h"
#include "dsp/COutputDataSync.h"
#include "dsp/IFilter.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/gui/IPluginGUI.h"
#include "plugin/midi/CMIDIController.h"
#include "plugin/model/IAudioPluginModel.h"
#include "plugin/presets/CAudioPluginPresetBank.h"
#include "plugin/presets/IPreset.h"
#include "plugin/settings/IStaticSettings.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// Owns the filter and the GUI object it is given and puts "Bypass" (host parameter 0) in front of the
// filter's parameters. The plug-in state, root "Preset" in the host's project and in preset files,
// holds in this order: "version" (2), "progName", "bypass" and "inputParams" (while the host's
// parameters are attached), "MIDIInputDefault" and, when false, "MIDIInputSettings", the same for MIDI
// output, "GUI" (when there is a GUI object), "model", "AutomationOutputDefault" and, when false,
// "AutomationOutputSettings". Settings lists are written with the item prefix "setting".
//
// Takes no lock of its own. Construction, destruction, the state and the host objects belong to the
// host's main thread; SetSampleRate to initialisation and reset; AddProcessedSamples to the render
// thread. The use-global listeners run on the thread that changes the global settings.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable
{
public:
    using IStaticSettings = Plugin::IStaticSettings;
    using CParamsInfoMux = Containers::TVectorMux<DataModel::Objects::IConstParamInfo,
                                                  Containers::TIVector<DataModel::Objects::IConstParamInfo>>;

    static constexpr int kStateVersion = 2;
    static constexpr int kHistoryDepth = 128;
    static constexpr float kBypassFadeMilliseconds = 10.0f;

    // Writes and reads "inputParams": "paramCount" (the number of filter parameters), then "param<i>",
    // the value of host parameter i + 1.
    class CInputParamsSerializer : public virtual Serialization::ISerializable
    {
    public:
        // The parameters are not owned; null counts as none.
        explicit CInputParamsSerializer(IInputParams* params) : m_params(params) {}

        // Writes nothing when there is no filter parameter.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        ~CInputParamsSerializer() override = default;
        // Sets every filter parameter: to its stored value, or to its default when the value is
        // absent, unreadable or not finite; surplus values are ignored. Returns whether "paramCount"
        // was there (true without filter parameters).
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        // After DeSerialize: whether "paramCount" was a valid count and every parameter had its value.
        bool IsComplete() const { return m_complete; }

    private:
        IInputParams* m_params;
        bool m_complete = true;
    };

    // Takes ownership of the filter, the initialisation values, the GUI object and the plug-in model
    // (each may be null; without a model it uses one without skin models); copies the product
    // information. The first instance of the process initialises the static
    // settings, which must outlive every instance. The factory bank of the data paths gives the presets
    // when it loads, else the filter's built-in table does.
    CAudioPluginInternalsBase(DSP::IFilter* filter, const Containers::TIConstValueVector<float>* initValues,
                              IPluginGUI* gui, IAudioPluginModel* model,
                              const DataModel::Objects::IConstProductInfo* productInfo,
                              double outputRefreshRate, IStaticSettings& staticSettings);
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;

    // Every write is attempted; true when all succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CAudioPluginInternalsBase() override;
    // A key that is absent or cannot be read takes its fallback: program name "Default", bypass off,
    // filter parameters at their defaults, the use-global flags on with the global settings, the GUI
    // object and the model reading an empty object. Settings items that cannot be read keep the global
    // values copied before them. Versions below 2 keep the global automation settings. True only when
    // every key the state called for was there and read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The host's parameter objects (index 0 "Bypass"), output parameter objects and output curve
    // factories, none owned; they must stay until DisconnectHostObjects. Fills the connections record
    // and hands it to the plug-in model and the GUI object.
    void SetHostObjects(IInputParams* inputs, IOutputParams* outputs, IOutputCurves* curves);
    // The GUI object and the model let go of the record, and the record forgets the host's objects.
    void DisconnectHostObjects();
    // The output period, the bypass fade of 10 ms and the filter's Init with this rate.
    void SetSampleRate(bool applyDefaults, double sampleRate);
    void AddProcessedSamples(int count);
    // The filter's own synchronisation when it has one; never null.
    DSP::IOutputDataSync* GetOutputDataSync();
    Containers::TIVector<IPreset>& GetPresets() { return *m_presets; }
    const Containers::TIConstVector<IPreset>& GetPresets() const { return *m_presets; }
    // The filter's input and output counts; one that is 0 takes the other's value, 2 each when both are.
    void GetChannelCounts(int& inputs, int& outputs) const;
    // The copy given to the constructor, else the filter's, else a record of four empty texts.
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const;

    DSP::IFilter* GetFilter() const { return m_filter.get(); }
    IPluginGUI* GetGUI() const { return m_gui.get(); }
    DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }
    // "Bypass", then the filter's parameter descriptions.
    const CParamsInfoMux& GetInputParamsInfo() const { return m_inputParamsInfo; }
    CParamsInfoMux& GetInputParamsInfo() { return m_inputParamsInfo; }
    const DSP::IParamsInfo& GetOutputParamsInfo() const { return *m_outputParamsInfo; }
    DSP::IParamsInfo& GetOutputParamsInfo() { return *m_outputParamsInfo; }
    const CGUIConnections& GetConnections() const { return m_connections; }
    IAudioPluginModel& GetPluginModel() { return *m_pluginModel; }
    CMIDIController& GetMIDIController() { return m_midiController; }
    const CMIDIController& GetMIDIController() const { return m_midiController; }
    DataModel::CBool& GetUseGlobalMIDIInput() { return m_useGlobalMIDIInput; }
    DataModel::CBool& GetUseGlobalMIDIOutput() { return m_useGlobalMIDIOutput; }
    DataModel::CBool& GetUseGlobalAutomationOutput() { return m_useGlobalAutomationOutput; }
    const CAudioPluginPresetBank& GetFactoryBank() const { return m_factoryBank; }
    const char* GetProgramName() const { return m_programName.GetCString(); }
    // Null empties it.
    void SetProgramName(const char* name) { m_programName = name; }
    Serialization::CIncrementalHistoryManager& GetHistory() { return m_history; }
    // Taken by the host adapter around its publishing of outputs, never by the internals.
    System::CCriticalSection& GetOutputLock() { return m_outputLock; }
    // Null until SetHostObjects.
    IInputParams* GetHostInputParams() const { return m_connections.GetInputParams(); }

private:
    CAudioPluginDefaultSettings& GetDefaultSettings() const;
    // The listeners of the global settings' change events.
    void OnGlobalInputCCSettingsChanged();
    void OnGlobalOutputCCSettingsChanged();
    void OnGlobalAutomationSettingsChanged();

    std::unique_ptr<DSP::IFilter> m_filter;
    std::unique_ptr<IPluginGUI> m_gui;
    DSP::CFilterBypassManager m_bypassManager;
    CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                               Containers::TIVector<DataModel::Objects::IConstParamInfo>>
        m_bypassParamsInfo;
    CParamsInfoMux m_inputParamsInfo;
    // The filter's table, or an empty one without a filter.
    DSP::IParamsInfo* m_outputParamsInfo;
    CGUIConnections m_connections;
    std::unique_ptr<IAudioPluginModel> m_pluginModel;
    std::unique_ptr<DataModel::Objects::CProductInfo> m_productInfo;
    CMIDIController m_midiController;
    DataModel::CBool m_useGlobalMIDIInput{true};
    DataModel::CBool m_useGlobalMIDIOutput{true};
    DataModel::CBool m_useGlobalAutomationOutput{true};
    CAudioPluginPresetBank m_factoryBank;
    Core::CCharString m_programName{"User"};
    Serialization::CIncrementalHistoryManager m_history;
    IStaticSettings* m_staticSettings;
    System::CCriticalSection m_outputLock;
    std::unique_ptr<const Containers::TIConstValueVector<float>> m_initValues;
    Core::TCommand<CAudioPluginInternalsBase> m_inputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_outputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_automationSettingsListener;
    DSP::COutputDataSync m_outputDataSync;
    std::unique_ptr<Containers::TIVector<IPreset>> m_presets;
};

} // namespace Zindel::Audio::Plugin
