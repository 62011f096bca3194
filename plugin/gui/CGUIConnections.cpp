// The connections record as fifteen borrowed pointers.
#include "plugin/gui/CGUIConnections.h"

namespace Zindel::Audio::Plugin
{

// Every pointer is copied through the record's getters, so a record of any IPluginGUIConnections
// implementation can be copied, not only this class; the pointed objects are shared, never
// duplicated.
void CGUIConnections::CopyFrom(const IPluginGUIConnections* record)
{
    // Copying into itself does nothing, which is the case when the copy-assignment operator is
    // given the object itself.
    if (record == this)
    {
        return;
    }
    // Null assigns a default-built record; that assignment comes back into CopyFrom with the
    // temporary, which is neither null nor this, so every pointer ends up null.
    if (record == nullptr)
    {
        *this = CGUIConnections();
        return;
    }
    m_productInfo = record->GetProductInfo();
    m_processInfo = record->GetProcessInfo();
    m_inputParams = record->GetInputParams();
    m_outputParams = record->GetOutputParams();
    m_outputCurves = record->GetOutputCurves();
    m_pluginModel = record->GetPluginModel();
    m_pluginState = record->GetPluginState();
    m_historyManager = record->GetHistoryManager();
    m_midiController = record->GetMIDIController();
    m_defaultSettings = record->GetDefaultSettings();
    m_midiInputDefault = record->GetMIDIInputDefault();
    m_midiOutputDefault = record->GetMIDIOutputDefault();
    m_automationOutputDefault = record->GetAutomationOutputDefault();
    m_dataPath = record->GetDataPath();
    m_presets = record->GetPresets();
}

} // namespace Zindel::Audio::Plugin
