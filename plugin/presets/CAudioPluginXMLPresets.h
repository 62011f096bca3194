// The factory presets of the XML bank: each one a plug-in state in the internals' bank.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/string/CCharString.h"
#include "core/utilities/TDynamicCollection.h"
#include "plugin/presets/IPreset.h"

namespace Zindel::Audio::Plugin
{

class CAudioPluginInternalsBase;

// The object "Preset" + index of the internals' bank; its name is the state's "progName".
class CAudioPluginXMLPreset : public virtual IPreset
{
public:
    // Belongs to no internals until Set: the empty name, and applying does nothing.
    CAudioPluginXMLPreset() = default;
    CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = delete;
    CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = delete;

    // Reads the bank on every call; when the object or its "progName" cannot be read, the name read
    // last (empty at first).
    const char* GetName() const override;
    // Reads the object into the internals' whole state; a missing object changes nothing.
    void Apply() const override;
    ~CAudioPluginXMLPreset() override = default;

    // The internals are not owned and must outlive the preset.
    void Set(CAudioPluginInternalsBase* internals, int index);

private:
    CAudioPluginInternalsBase* m_internals = nullptr;
    int m_index = 0;
    mutable Core::CCharString m_name;
};

// One preset per announced "PresetCount" of the bank (0 when absent). A count below 0 gives no
// preset, and a count beyond the bank's elements is cut to their number: the bank cannot hold more.
class CAudioPluginXMLPresets : public CoreUtilities::TDynamicCollection<
                                   CAudioPluginXMLPreset, IPreset, Containers::TIVector<IPreset>,
                                   Core::TNCDynamicVector<CAudioPluginXMLPreset, Core::CStepGrowthStrategy>>
{
public:
    explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase& internals);
    ~CAudioPluginXMLPresets() override = default;
};

} // namespace Zindel::Audio::Plugin
