// The connections record as fifteen borrowed pointers.
#pragma once

#include "plugin/gui/IPluginGUIConnections.h"

namespace Zindel::Audio::Plugin
{

// All null when constructed. The internals fill their own record with the setters; the plug-in model
// and the GUI object keep copies taken with CopyFrom. A record owns nothing it points to.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
    // A default-built record reports null from every getter until the setters or CopyFrom fill it.
    CGUIConnections() = default;
    // The member initialisers have already set every pointer to null before CopyFrom copies the
    // other record's fifteen pointers.
    CGUIConnections(const CGUIConnections& other) { CopyFrom(&other); }
    // Self-assignment is caught inside CopyFrom and leaves the record as it was.
    CGUIConnections& operator=(const CGUIConnections& other)
    {
        CopyFrom(&other);
        return *this;
    }

    // Each getter returns exactly what the matching setter or CopyFrom stored, null when nothing
    // was set.
    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return m_productInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return m_processInfo; }
    IInputParams* GetInputParams() const override { return m_inputParams; }
    IOutputParams* GetOutputParams() const override { return m_outputParams; }
    IOutputCurves* GetOutputCurves() const override { return m_outputCurves; }
    IAudioPluginModel* GetPluginModel() const override { return m_pluginModel; }
    Serialization::ISerializable* GetPluginState() const override { return m_pluginState; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return m_historyManager; }
    IMIDIController* GetMIDIController() const override { return m_midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_defaultSettings; }
    DataModel::IBool* GetMIDIInputDefault() const override { return m_midiInputDefault; }
    DataModel::IBool* GetMIDIOutputDefault() const override { return m_midiOutputDefault; }
    DataModel::IBool* GetAutomationOutputDefault() const override { return m_automationOutputDefault; }
    const IConstPresets* GetPresets() const override { return m_presets; }
    const IAudioPluginDataPath* GetDataPath() const override { return m_dataPath; }
    ~CGUIConnections() override = default;

    // Takes the fifteen objects of the record through its getters; null clears them all.
    void CopyFrom(const IPluginGUIConnections* record);
    // Sets all fifteen pointers to null; the objects they pointed to are neither touched nor
    // released.
    void Clear() { CopyFrom(nullptr); }

    // Each setter changes one pointer without any check, and null is accepted. A copy taken
    // earlier with CopyFrom keeps the old pointer until it copies again, so the model and the GUI
    // only see a change after the record is handed to them again.
    void SetProductInfo(const DataModel::Objects::IConstProductInfo* info) { m_productInfo = info; }
    void SetProcessInfo(const DSP::IProcessInfo* info) { m_processInfo = info; }
    void SetInputParams(IInputParams* params) { m_inputParams = params; }
    void SetOutputParams(IOutputParams* params) { m_outputParams = params; }
    void SetOutputCurves(IOutputCurves* curves) { m_outputCurves = curves; }
    void SetPluginModel(IAudioPluginModel* model) { m_pluginModel = model; }
    void SetPluginState(Serialization::ISerializable* state) { m_pluginState = state; }
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_historyManager = history; }
    void SetMIDIController(IMIDIController* controller) { m_midiController = controller; }
    void SetDefaultSettings(IAudioPluginDefaultSettings* settings) { m_defaultSettings = settings; }
    void SetMIDIInputDefault(DataModel::IBool* flag) { m_midiInputDefault = flag; }
    void SetMIDIOutputDefault(DataModel::IBool* flag) { m_midiOutputDefault = flag; }
    void SetAutomationOutputDefault(DataModel::IBool* flag) { m_automationOutputDefault = flag; }
    void SetPresets(const IConstPresets* presets) { m_presets = presets; }
    void SetDataPath(const IAudioPluginDataPath* dataPath) { m_dataPath = dataPath; }

private:
    const DataModel::Objects::IConstProductInfo* m_productInfo = nullptr;
    const DSP::IProcessInfo* m_processInfo = nullptr;
    IInputParams* m_inputParams = nullptr;
    IOutputParams* m_outputParams = nullptr;
    IOutputCurves* m_outputCurves = nullptr;
    IAudioPluginModel* m_pluginModel = nullptr;
    // In the internals this is the internals object itself, whose Serialize and DeSerialize cover
    // the whole plug-in state.
    Serialization::ISerializable* m_pluginState = nullptr;
    Serialization::IHistoryManager* m_historyManager = nullptr;
    IMIDIController* m_midiController = nullptr;
    IAudioPluginDefaultSettings* m_defaultSettings = nullptr;
    // The three flags point at the internals' use-global values for MIDI input, MIDI output and
    // automation output, so a holder can switch them directly.
    DataModel::IBool* m_midiInputDefault = nullptr;
    DataModel::IBool* m_midiOutputDefault = nullptr;
    DataModel::IBool* m_automationOutputDefault = nullptr;
    // The data path stands before the presets here, the other way round from the getters.
    const IAudioPluginDataPath* m_dataPath = nullptr;
    const IConstPresets* m_presets = nullptr;
};

} // namespace Zindel::Audio::Plugin
