// The global settings of the process, their defaults and their file "global.pref".
#pragma once

#include "core/events/CMTEventProvider.h"
#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"
#include "core/utilities/TDynamicCollection.h"
#include "datamodel/objects/CParamInfo.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/settings/IAudioPluginDefaultSettings.h"

namespace Zindel::Audio::Plugin
{

// Four recursive locks guard the four kinds of settings: MIDI input (with the input descriptions),
// MIDI output (with the output descriptions), automation, skin. An operation holds at most one of them
// at a time; a setter notifies its kind's event while holding its lock, so listeners may call the
// getter of the same kind. The stored form, root "GlobalSettings": "version" (2), "skinFile" (relative
// to the data folder when inside it), "inputCCSettings", "outputCCSettings" and
// "outputAutomationSettings" (lists with the prefix "item"); "outputRefreshRate" is read, never written.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    static constexpr const char* kClassId = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";
    static constexpr int kVersion = 2;
    static constexpr double kDefaultRefreshRate = 20.0;

    using CParamInfos = CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo,
                                                          DataModel::Objects::IConstParamInfo>;

    // Empty setting lists, the data paths' default skin; the data paths must outlive the object.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPaths);
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CAudioPluginDefaultSettings() override;
    // Reads over the present settings; lists fill the present items only. True when "version",
    // "skinFile" and both MIDI lists were read, and from version 2 the automation list; before version
    // 2 the automation settings get their defaults. Notifies nothing.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const char* GetClassId() const;
    bool Load() override;
    bool Save() override;
    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) override;
    void SetAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& settings) override;
    void GetSkinFile(char** path) const override;
    void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
    void GetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const override;
    // The rate every new instance gives its output data synchronisation, in Hz.
    double GetOutputRefreshRate() const;
    void GetDefaultSkinFile(char** path) const override;
    // Take no lock: the callers inside this object hold the lock of the kind, and the descriptions
    // change only in InitDefaults.
    void ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
    void ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const override;
    void ResetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const override;
    // The rate that Load falls back to when the file holds none.
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const;
    Core::IEventProvider& GetInputCCSettingsChangedEvent() override;
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() override;
    Core::IEventProvider& GetAutomationSettingsChangedEvent() override;
    Core::IEventProvider& GetChangedEvent() override;

    // Keeps copies of the plug-in's parameter descriptions, sizes the lists to them (kept settings keep
    // their values, new ones are default records) and resets them to the defaults.
    void InitDefaults(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                      const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& outputs);

private:
    // The skin file as stored: normalised, and relative to the data folder when inside it.
    Core::CCharString GetStoredSkinFile() const;

    CMIDICCSettings m_inputCCSettings;
    CMIDICCSettings m_outputCCSettings;
    CAutomationSettings m_automationSettings;
    Core::CCharString m_skinFile;
    const IAudioPluginDataPath& m_dataPaths;
    System::CMTEventProvider m_inputCCSettingsChangedEvent;
    System::CMTEventProvider m_outputCCSettingsChangedEvent;
    System::CMTEventProvider m_automationSettingsChangedEvent;
    System::CMTEventProvider m_changedEvent;
    CParamInfos m_inputInfos;
    CParamInfos m_outputInfos;
    mutable System::CCriticalSection m_inputLock;
    mutable System::CCriticalSection m_outputLock;
    mutable System::CCriticalSection m_automationLock;
    mutable System::CCriticalSection m_skinLock;
    Core::CCharString m_dataFolder;
    double m_outputRefreshRate = kDefaultRefreshRate;
    double m_defaultOutputRefreshRate = kDefaultRefreshRate;
};

} // namespace Zindel::Audio::Plugin
