// The factory preset bank: an XML data object of a fixed root and naming.
#pragma once

#include "core/serialization/CXmlDataObject.h"

namespace Zindel::Audio::Plugin
{

// Root "Presets", element naming. Its top level holds "PresetCount" and one plug-in state per preset,
// "Preset0", "Preset1", ...; its values (CountValues, the top-level elements) bound how many presets it
// can hold.
class CAudioPluginPresetBank : public Serialization::CXmlDataObject
{
public:
    CAudioPluginPresetBank();
    ~CAudioPluginPresetBank() override = default;
};

} // namespace Zindel::Audio::Plugin
