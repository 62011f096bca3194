// What the settings dialog edits for the GUI object: copies of the settings, the skin path and the flags.
#pragma once

#include "datamodel/capture/CBool.h"
#include "datamodel/capture/CCaptureText.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// The flags are null for the global settings, which have no use-global choices.
struct CAudioPluginSkinGUI::CSettingsCopies
{
    explicit CSettingsCopies(const char* skinPath);

    CMIDICCSettings input;
    CMIDICCSettings output;
    CAutomationSettings automation;
    DataModel::CCaptureText skinPath;
    std::unique_ptr<DataModel::CBool> useGlobalSkin;
    std::unique_ptr<DataModel::CBool> useGlobalInput;
    std::unique_ptr<DataModel::CBool> useGlobalOutput;
    std::unique_ptr<DataModel::CBool> useGlobalAutomation;
};

} // namespace Zindel::Audio::Plugin
