// The factory presets of the filter's built-in table: each one a row of parameter values.
#include "plugin/presets/CAudioPluginLegacyPresets.h"

#include "dsp/IFilter.h"
#include "dsp/ILegacyPresets.h"
#include "plugin/internals/CAudioPluginInternalsBase.h"
#include "plugin/presets/CRandomGenerator.h"

namespace Zindel::Audio::Plugin
{

namespace
{

// A fixed row sets each parameter to its stored value; a random row randomizes each parameter
// whose stored value is not 0.
constexpr int kFixedRow = 0;
constexpr int kRandomRow = 1;

// The row of the internals' filter's table, or null when there is none.
const DSP::ILegacyPreset* FindRow(const CAudioPluginInternalsBase* internals, int index)
{
    if (internals == nullptr || internals->GetFilter() == nullptr)
    {
        return nullptr;
    }
    const DSP::ILegacyPresets& table = internals->GetFilter()->GetLegacyPresets();
    // Indices outside 0 to count-1 give null, so with a 3-row table index 3 or -1 finds no row.
    return index >= 0 && index < table.GetCount() ? &table.GetAt(index) : nullptr;
}

// Value i of the row, 0 where the row has fewer values.
float RowValue(const DSP::ILegacyPreset& row, int index)
{
    const Containers::TIConstValueVector<float>& values = row.GetValues();
    // A row shorter than the parameter list reads as 0 past its end, which in a random row means
    // those parameters are not touched.
    return index < values.GetCount() ? values.GetValue(index) : 0.0f;
}

void SetValues(const DSP::ILegacyPreset& row, IInputParams& params)
{
    if (row.GetKind() == kFixedRow)
    {
        // Parameter 0 is skipped and parameter i takes row value i-1: with 4 parameters and row
        // {0.5, 0.2}, parameters 1 to 3 become 0.5, 0.2 and 0.
        for (int i = 1; i < params.GetCount(); ++i)
        {
            params.GetAt(i).SetValue(RowValue(row, i - 1));
        }
    }
    else if (row.GetKind() == kRandomRow)
    {
        const CRandomGenerator generator;
        for (int i = 1; i < params.GetCount(); ++i)
        {
            // The row value only marks the parameter; the new value comes from the generator
            // within the parameter's min and max.
            if (RowValue(row, i - 1) != 0.0f)
            {
                const DataModel::Objects::IConstParamInfo& info = params.GetAt(i).GetInfo();
                params.GetAt(i).SetValue(generator.GetRandomValue(info.GetMin(), info.GetMax()));
            }
        }
    }
}

} // namespace

const char* CAudioPluginLegacyPreset::GetName() const
{
    const DSP::ILegacyPreset* row = FindRow(m_internals, m_index);
    return row != nullptr && row->GetName() != nullptr ? row->GetName() : "";
}

void CAudioPluginLegacyPreset::Apply() const
{
    const DSP::ILegacyPreset* row = FindRow(m_internals, m_index);
    if (row == nullptr)
    {
        return;
    }
    if (IInputParams* params = m_internals->GetHostInputParams(); params != nullptr && params->GetCount() > 0)
    {
        // Parameter 0, the bypass that no row covers, is turned off before the row's values are
        // set.
        params->GetAt(0).SetValue(0.0f);
        SetValues(*row, *params);
    }
    m_internals->SetProgramName(row->GetName());
}

void CAudioPluginLegacyPreset::Set(CAudioPluginInternalsBase* internals, int index)
{
    m_internals = internals;
    m_index = index;
}

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase& internals)
{
    const int count =
        internals.GetFilter() != nullptr ? internals.GetFilter()->GetLegacyPresets().GetCount() : 0;
    SetCount(count);
    // Each preset keeps only its index and looks its row up again on each call.
    for (int i = 0; i < count; ++i)
    {
        GetVector()[i].Set(&internals, i);
    }
}

} // namespace Zindel::Audio::Plugin
