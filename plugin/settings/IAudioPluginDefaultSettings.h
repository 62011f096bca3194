// The process-wide global settings and the defaults computed from the plug-in's parameters.
#pragma once

#include "core/containers/TIVector.h"
#include "core/events/IEventProvider.h"
#include "plugin/automation/IAutomationSetting.h"
#include "plugin/midi/IMIDICCSetting.h"

namespace Zindel::Audio::Plugin
{

// Texts handed out through char** are new[] copies that the caller frees with delete[]. Copies
// between lists go index by index up to the smaller count.
class IAudioPluginDefaultSettings
{
public:
    // Resets the global settings to their defaults and reads the global settings file over them; true
    // when a file was read. Notifies nothing.
    virtual bool Load() = 0;
    // Writes the global settings file; false when there is no settings path or it was not written.
    virtual bool Save() = 0;
    virtual void SetSkinFile(const char* path) = 0;
    // The setters copy the given settings in and notify their kind's event, under that kind's lock.
    virtual void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& settings) = 0;
    virtual void GetSkinFile(char** path) const = 0;
    // The getters copy the global settings into the given ones through their setters.
    virtual void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const = 0;
    virtual void GetDefaultSkinFile(char** path) const = 0;
    // Give the settings the defaults of the parameters they stand for: disabled, the parameter's
    // range, and channels and controller numbers dealt out in sequence.
    virtual void ResetInputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
    virtual void ResetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& settings) const = 0;
    virtual void ResetAutomationSettings(Containers::TIVector<IAutomationSetting>& settings) const = 0;
    virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetAutomationSettingsChangedEvent() = 0;
    // Nothing notifies it.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Zindel::Audio::Plugin
