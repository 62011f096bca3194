// The modal run of the settings dialog over the GUI object's working copies.
#include "plugin_gui/SettingsCopies.h"

namespace Zindel::Audio::Plugin
{

// Until the dialog exists, every run ends as cancelled: nothing is written back.
bool CAudioPluginSkinGUI::RunSettingsDialog(CSettingsCopies& /*copies*/, const char* /*title*/,
                                            bool /*inParentWindow*/)
{
    return false;
}

} // namespace Zindel::Audio::Plugin
