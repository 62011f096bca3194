// The element definitions of one skin parser.
#include "skin/document/CDefineParser.h"

#include "core/attributes/CSerializableNamedAttributes.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/StreamItems.h"
#include "core/serialization/TSerializableNamedPointer.h"
#include "skin/document/SkinAttributeNames.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zindel::SkinEngine
{

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;

namespace
{

// Every stored definition carries this attribute; its value is the element name that the defined
// name stands for.
constexpr const char* kBaseTypeAttribute = AttributeNames::kBaseType;

} // namespace

// The texts passed here start with ": ", so each message reads as the element name followed by the
// reason.
void CDefineParser::LogMessage(int type, const char* name, const char* text) const
{
    if (m_log)
    {
        Core::CCharString message(name);
        message.Append(text, false);
        m_log->LogMessage(type, message.GetCString(), 0);
    }
}

const CNamedAttributes* CDefineParser::Find(const char* name) const
{
    const auto found = m_definitions.find(name ? name : "");
    return found == m_definitions.end() ? nullptr : found->second.get();
}

// Only a direct self-reference is caught here: A based on B and B based on A both pass, and
// CSkinParser's expansion bound stops that loop instead.
bool CDefineParser::CheckDefinition(const char* name, const IConstNamedAttributes& attributes) const
{
    const char* baseType = attributes.GetValue(kBaseTypeAttribute);
    if (!baseType)
    {
        LogMessage(Core::IMessageLog::kError, name,
                   ": invalid definition, the mandatory 'base_type' attribute is not defined");
        return false;
    }
    // A byte comparison, so case counts: "Knob" based on "knob" is accepted.
    if (std::strcmp(baseType, name ? name : "") == 0)
    {
        LogMessage(Core::IMessageLog::kError, name,
                   ": base_type cannot be the same as the defined element name.");
        return false;
    }
    return true;
}

// A new name goes through AddDefinition, which logs its own error; its result is dropped, so a
// refused first definition leaves the name undefined.
void CDefineParser::Define(const char* name, const IConstNamedAttributes& attributes)
{
    const auto found = m_definitions.find(name ? name : "");
    if (found == m_definitions.end())
    {
        AddDefinition(name, attributes);
        return;
    }
    // A redefinition without a usable base type would make the name expand into itself.
    if (!CheckDefinition(name, attributes))
    {
        return;
    }
    *found->second = CNamedAttributes(attributes);
    // The map entry stayed and only the object it points to was reassigned; the warning is logged
    // once the new definition is in place.
    LogMessage(Core::IMessageLog::kWarning, name,
               ": this element has already been defined. The new definition overrides the previous one.");
}

// operator[] files the name either way, so a direct call for a name already defined replaces it
// without the warning Define gives.
bool CDefineParser::AddDefinition(const char* name, const IConstNamedAttributes& attributes)
{
    if (!CheckDefinition(name, attributes))
    {
        return false;
    }
    m_definitions[name ? name : ""] = std::make_unique<CNamedAttributes>(attributes);
    return true;
}

void CDefineParser::Undefine(const char* name)
{
    m_definitions.erase(name ? name : "");
}

// Example: a definition BIG_KNOB with base_type=KNOB, size=40 and color=red, applied to <BIG_KNOB
// color="blue"/>, adds size=40 and base_type=KNOB, keeps color="blue", and returns "KNOB", which
// the caller then starts as the element.
const char* CDefineParser::Expand(const char* name, Containers::INamedAttributes& elementAttributes) const
{
    const CNamedAttributes* definition = Find(name);
    if (!definition)
    {
        return nullptr;
    }
    const auto names = definition->CreateNamesIterator();
    const auto values = definition->CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        // Present means GetValue answers non-null; only absent names are filled, so the element's
        // own values win over the defaults.
        if (!elementAttributes.GetValue(names->GetValue()))
        {
            elementAttributes.SetValue(names->GetValue(), values->GetValue());
        }
    }
    // The text belongs to the stored definition; CSkinParser copies it before starting the base
    // element.
    return definition->GetValue(kBaseTypeAttribute);
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    const CNamedAttributes* definition = Find(name);
    return definition ? definition->GetValue(kBaseTypeAttribute) : nullptr;
}

// Names are sorted before writing so the output does not follow the hash table's order: "b", "A",
// "a" are written as "A", "a", "b".
bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
    std::vector<const std::string*> names;
    names.reserve(m_definitions.size());
    for (const auto& entry : m_definitions)
    {
        names.push_back(&entry.first);
    }
    std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    // The count's result is kept for the end, so a failed count still lets the items be written
    // but the call answers false.
    const bool counted = stream.WriteInt("itemsCount", static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
    {
        Serialization::CSerializableNamedAttributes value(*m_definitions.at(*names[i]));
        const Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(
            names[i]->c_str(), &value);
        // Items are named by their index in the sorted order, the index DeSerialize reads them
        // back under; a failed item ends the writing at once.
        if (!stream.WriteObject(Serialization::MakeItemName("item", static_cast<int>(i)).GetCString(), item))
        {
            return false;
        }
    }
    return counted;
}

// Stored definitions are not passed through CheckDefinition; a failure part-way keeps the items
// already added and answers false.
bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!Serialization::ReadStoredCount(stream, "itemsCount", count))
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        auto attributes = std::make_unique<CNamedAttributes>();
        Serialization::CSerializableNamedAttributes value(*attributes);
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(nullptr,
                                                                                                   &value);
        if (!stream.ReadObject(Serialization::MakeItemName("item", i).GetCString(), item))
        {
            return false;
        }
        const std::string name = item.GetName().GetCString();
        // The first definition of a name wins, both over one already present and over a later
        // duplicate in the stream.
        if (m_definitions.find(name) == m_definitions.end())
        {
            m_definitions[name] = std::move(attributes);
        }
    }
    return true;
}

} // namespace Zindel::SkinEngine
