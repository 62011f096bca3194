// Built-in preset rows and their table.
#include "dsp/CLegacyPresets.h"

#include "core/string/StringFunctions.h"

namespace Zindel::Audio::DSP
{

namespace
{

// Every out-of-range GetAt returns a reference to this one static row, built on first use, so
// callers get no null.
const ILegacyPreset& NoPreset()
{
    static const CLegacyPreset none(0, CParamsValues(0), nullptr, nullptr);
    return none;
}

} // namespace

CLegacyPreset::CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name,
                             const char* text)
    : m_kind(kind), m_name(Core::CopyText(name)), m_text(Core::CopyText(text)), m_values(values)
{
}

CLegacyPreset::CLegacyPreset(const CLegacyPreset& other)
    : CLegacyPreset(other.GetKind(), other.GetValues(), other.GetName(), other.GetText())
{
}

// Kind 0 marks a fixed row: m_fixedCount starts at count and drops by one for each row of another
// kind, e.g. kinds 0, 2, 0 give 2.
CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* rows)
{
    if (rows == nullptr || count <= 0)
    {
        return;
    }
    // Reserving first means the loop's push_back calls never reallocate; each row is copied
    // through the copy constructor, which copies its own texts and values.
    m_items.reserve(static_cast<size_t>(count));
    m_fixedCount = count;
    for (int index = 0; index < count; ++index)
    {
        m_items.push_back(std::make_unique<CLegacyPreset>(rows[index]));
        if (m_items.back()->GetKind() != 0)
        {
            --m_fixedCount;
        }
    }
}

const ILegacyPreset& CLegacyPresets::GetAt(int index) const
{
    // Checks against the stored count, so a null or empty source table makes every index fall back
    // to the empty row.
    if (index < 0 || index >= GetCount())
    {
        return NoPreset();
    }
    return *m_items[static_cast<size_t>(index)];
}

} // namespace Zindel::Audio::DSP
