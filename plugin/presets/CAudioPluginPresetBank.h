// The factory preset bank: an XML data object that also tells how many elements it holds.
#pragma once

#include "core/serialization/CXmlDataObject.h"

namespace Zindel::Audio::Plugin
{

// Root "Presets", element naming. Its top level holds "PresetCount" and one plug-in state per preset,
// "Preset0", "Preset1", ...
class CAudioPluginPresetBank : public Serialization::CXmlDataObject
{
public:
    CAudioPluginPresetBank();
    ~CAudioPluginPresetBank() override = default;

    // The number of elements at the top level, which bounds the number of presets a bank can hold.
    int GetElementCount() const;
};

} // namespace Zindel::Audio::Plugin
