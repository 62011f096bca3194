// The factory preset bank.
#include "plugin/presets/CAudioPluginPresetBank.h"

namespace Zindel::Audio::Plugin
{

CAudioPluginPresetBank::CAudioPluginPresetBank()
    : CXmlDataObject("Presets", Serialization::CXmlDataObject::kElementNames)
{
}

} // namespace Zindel::Audio::Plugin
