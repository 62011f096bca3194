// The process-wide settings built over one kind of data paths.
#pragma once

#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin/settings/IStaticSettings.h"

namespace Zindel::Audio::Plugin
{

// TDataPaths is a default-constructible IAudioPluginDataPath. Destruction takes the default settings
// first, then the data paths, and saves nothing. Instances are created and initialised on the host's
// main thread, so the initialised flag takes no lock.
template <class TDataPaths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
    TAudioPluginConfig() : m_defaultSettings(m_dataPaths) {}
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

    void Initialise(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        if (m_initialised)
        {
            return;
        }
        m_defaultSettings.InitDefaults(inputs, outputs);
        m_defaultSettings.Load();
        m_initialised = true;
    }

    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_defaultSettings; }
    IAudioPluginDataPath& GetDataPaths() override { return m_dataPaths; }
    ~TAudioPluginConfig() override = default;

private:
    bool m_initialised = false;
    TDataPaths m_dataPaths;
    CAudioPluginDefaultSettings m_defaultSettings;
};

} // namespace Zindel::Audio::Plugin
