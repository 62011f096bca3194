// The step that publishes one property of a built object into the skin model when the skin refers to it.
#include "skin/ui/PublishedProperties.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamValueToText.h"
#include "skin/document/SkinAttributeNames.h"

#include <cstring>
#include <initializer_list>

namespace Zindel::SkinEngine
{

// Adds up the non-null parts' lengths first, so the name is copied once. It goes into the stack
// buffer when it fits and into m_long otherwise, and m_text points at whichever holds it.
void CPropertyName::Assign(const char* first, const char* second, const char* third, const char* fourth)
{
    const std::initializer_list<const char*> parts = {first, second, third, fourth};
    std::size_t total = 0;
    for (const char* part : parts)
    {
        total += part != nullptr ? std::strlen(part) : 0;
    }
    // The strict comparison leaves room for the terminator: 127 characters fit the 128-byte
    // buffer, 128 go to the string.
    if (total < kBufferSize)
    {
        char* end = m_buffer;
        for (const char* part : parts)
        {
            if (part != nullptr)
            {
                const std::size_t length = std::strlen(part);
                std::memcpy(end, part, length);
                end += length;
            }
        }
        *end = '\0';
        m_text = m_buffer;
        return;
    }
    // Clearing drops any earlier long name, since m_long may still hold one from a previous
    // Assign.
    m_long.clear();
    for (const char* part : parts)
    {
        if (part != nullptr)
        {
            m_long.append(part);
        }
    }
    m_text = m_long.c_str();
}

CPropertyPublisher::CPropertyPublisher(ISkinModel& model, const ISkinModelExposure& exposure,
                                       const TAttributes& attributes, const char* prefix)
    : m_model(&model), m_exposure(&exposure), m_attributes(&attributes),
      m_id(attributes.GetValue(AttributeNames::kId)), m_prefix(prefix)
{
    // An empty id counts as none, so Lookup returns 0 and the element publishes nothing.
    if (m_id != nullptr && *m_id == '\0')
    {
        m_id = nullptr;
    }
}

CPropertyPublisher::CPropertyPublisher(ISkinModel& model, const ISkinModelExposure& exposure)
    : m_model(&model), m_exposure(&exposure), m_attributes(nullptr), m_id(nullptr), m_prefix(nullptr)
{
}

int CPropertyPublisher::Lookup(const SPropertyRow& row)
{
    // Only the fixed-name constructor leaves m_attributes null, so its names are the suffix alone.
    if (m_attributes == nullptr)
    {
        m_name.Assign(row.suffix, nullptr, nullptr, nullptr);
    }
    else if (m_id != nullptr)
    {
        // For example, id "view", prefix "x_" and suffix "angle" give "view.x_angle"; a null
        // prefix adds nothing.
        m_name.Assign(m_id, ".", m_prefix, row.suffix);
    }
    else
    {
        return 0;
    }
    return m_exposure->GetParamMask(m_name.Get());
}

// Uses a local name, so m_name, which Describe may take as the title, stays the current property's
// name.
float CPropertyPublisher::ReadLimit(const SPropertyRow& row, const char* attribute, float fallback) const
{
    if (attribute == nullptr || m_attributes == nullptr)
    {
        return fallback;
    }
    CPropertyName name;
    name.Assign(m_prefix, attribute, nullptr, nullptr);
    if (row.kind == DataModel::Objects::ParamKind::kInteger)
    {
        // Integer rows read the attribute as an int, so a fractional fallback such as 2.5 is
        // truncated to 2 first.
        return static_cast<float>(
            Containers::GetIntAttribute(*m_attributes, name.Get(), static_cast<int>(fallback)));
    }
    return Containers::GetFloatAttribute(*m_attributes, name.Get(), fallback);
}

void CPropertyPublisher::Describe(DataModel::Objects::CParamInfo& target, const SPropertyRow& row,
                                  float defaultValue) const
{
    using namespace DataModel::Objects;
    CParamInfo info;
    info.SetName(row.title != nullptr ? row.title : m_name.Get());
    info.SetMin(ReadLimit(row, row.minAttribute, row.min));
    info.SetMax(ReadLimit(row, row.maxAttribute, row.max));
    if (row.unit != nullptr)
    {
        info.SetUnit(row.unit);
    }
    // When a row has both texts and a format, only the texts are used.
    if (row.texts != nullptr)
    {
        info.SetValueToText(new CEnumToText(row.texts, row.firstTextValue), true);
    }
    else if (row.format != nullptr)
    {
        info.SetValueToText(new CParamValueToText(row.format, false, "{value}"), true);
    }
    info.SetDefault(defaultValue);
    info.SetKind(row.kind);
    target.CopyFrom(info);
}

} // namespace Zindel::SkinEngine
