// A built-in preset row and the immutable table of them.
#pragma once

#include "dsp/CParamsValues.h"
#include "dsp/ILegacyPresets.h"

#include <memory>
#include <vector>

namespace Zindel::Audio::DSP
{

// Owns copies of its values and texts; a text given as null stays absent.
class CLegacyPreset : public virtual ILegacyPreset
{
public:
    CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name,
                  const char* text);
    CLegacyPreset(const CLegacyPreset& other);
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;

    int GetKind() const override { return m_kind; }
    const char* GetName() const override { return m_name.get(); }
    const char* GetText() const override { return m_text.get(); }
    const Containers::TIConstValueVector<float>& GetValues() const override { return m_values; }
    ~CLegacyPreset() override = default;

private:
    int m_kind;
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_text;
    CParamsValues m_values;
};

// Copies of the rows it was built from. An index outside the table gives a shared empty row (kind 0,
// no texts, no values).
class CLegacyPresets : public virtual ILegacyPresets
{
public:
    // count rows copied from rows; a null array or a count of 0 or less gives an empty table.
    CLegacyPresets(int count, const CLegacyPreset* rows);
    CLegacyPresets(const CLegacyPresets&) = delete;
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    int GetFixedCount() const override { return m_fixedCount; }
    const ILegacyPreset& GetAt(int index) const override;
    ~CLegacyPresets() override = default;

private:
    std::vector<std::unique_ptr<CLegacyPreset>> m_items;
    int m_fixedCount = 0;
};

} // namespace Zindel::Audio::DSP
