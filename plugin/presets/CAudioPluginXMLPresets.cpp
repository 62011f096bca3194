// The factory presets of the XML bank: each one a plug-in state in the internals' bank.
#include "plugin/presets/CAudioPluginXMLPresets.h"

#include "core/serialization/StreamItems.h"
#include "plugin/internals/CAudioPluginInternalsBase.h"
#include "plugin/presets/CProgramNameDeSerializer.h"

#include <algorithm>

namespace Zindel::Audio::Plugin
{

namespace
{

// Index 2 gives the key "Preset2", the bank's top-level object for that preset.
Core::CCharString PresetKey(int index)
{
    return Serialization::MakeItemName("Preset", index);
}

} // namespace

const char* CAudioPluginXMLPreset::GetName() const
{
    if (m_internals == nullptr)
    {
        return "";
    }
    // Reads only the program name out of the preset's stored state; on a failed read the name from
    // the last successful read is returned.
    CProgramNameDeSerializer reader;
    if (m_internals->GetFactoryBank().ReadObject(PresetKey(m_index).GetCString(), reader))
    {
        m_name = reader.GetName();
    }
    return m_name.GetCString();
}

void CAudioPluginXMLPreset::Apply() const
{
    if (m_internals != nullptr)
    {
        // The internals deserialize themselves from the preset's stored state; whether the read
        // succeeded is not reported.
        m_internals->GetFactoryBank().ReadObject(PresetKey(m_index).GetCString(), *m_internals);
    }
}

void CAudioPluginXMLPreset::Set(CAudioPluginInternalsBase* internals, int index)
{
    m_internals = internals;
    m_index = index;
}

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase& internals)
{
    const CAudioPluginPresetBank& bank = internals.GetFactoryBank();
    int count = 0;
    bank.ReadInt("PresetCount", count);
    // A negative count gives no presets and one above the bank's value count is cut down:
    // PresetCount 10 in a bank of 6 values gives 6 presets.
    count = std::clamp(count, 0, bank.CountValues());
    SetCount(count);
    for (int i = 0; i < count; ++i)
    {
        GetVector()[i].Set(&internals, i);
    }
}

} // namespace Zindel::Audio::Plugin
