// The factory presets of the filter's built-in table: each one a row of parameter values.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/utilities/TDynamicCollection.h"
#include "plugin/presets/IPreset.h"

namespace Zindel::Audio::Plugin
{

class CAudioPluginInternalsBase;

// Row index of the filter's legacy table, which is asked again on every call.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    // Belongs to no internals until Set: the empty name, and applying does nothing.
    CAudioPluginLegacyPreset() = default;
    CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset&) = delete;
    CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset&) = delete;

    // The row's name; the empty text for a row beyond the table or without a name.
    const char* GetName() const override;
    // Through the host's input parameters: bypass off, then the row's values (kind 0) or random values
    // within the parameters' ranges where the row's value is not 0 (kind 1); other kinds set no value.
    // Then the row's name becomes the program name, also when the host has not attached its
    // parameters yet. A row beyond the table changes nothing.
    void Apply() const override;
    ~CAudioPluginLegacyPreset() override = default;

    // The internals are not owned and must outlive the preset.
    void Set(CAudioPluginInternalsBase* internals, int index);

private:
    CAudioPluginInternalsBase* m_internals = nullptr;
    int m_index = 0;
};

// One preset per row of the internals' filter's table (none without a filter).
class CAudioPluginLegacyPresets
    : public CoreUtilities::TDynamicCollection<
          CAudioPluginLegacyPreset, IPreset, Containers::TIVector<IPreset>,
          Core::TNCDynamicVector<CAudioPluginLegacyPreset, Core::CStepGrowthStrategy>>
{
public:
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase& internals);
    ~CAudioPluginLegacyPresets() override = default;
};

} // namespace Zindel::Audio::Plugin
