// The hash-map attribute set and its iterators.
#include "core/attributes/CNamedAttributes.h"

#include "core/containers/TStdConstValueIterator.h"

#include <utility>
#include <vector>

namespace Zindel::Containers
{

namespace
{

std::string KeyOf(const char* name)
{
    return name ? std::string(name) : std::string();
}

} // namespace

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source)
{
    CopyAttributes(source);
}

const char* CNamedAttributes::GetValue(const char* name) const
{
    const auto found = m_attributes.find(KeyOf(name));
    return found != m_attributes.end() ? found->second.GetCString() : nullptr;
}

std::unique_ptr<TConstTextIterator> CNamedAttributes::CreateNamesIterator() const
{
    return std::make_unique<TStdConstValueIterator<CMap, TStdPairFirstValueAccess>>(m_attributes);
}

std::unique_ptr<TConstTextIterator> CNamedAttributes::CreateValuesIterator() const
{
    return std::make_unique<TStdConstValueIterator<CMap, TStdPairSecondValueAccess>>(m_attributes);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    // Assign copies a value that lies inside the attribute's own text first.
    m_attributes[KeyOf(name)].Assign(value ? value : "", true);
}

void CNamedAttributes::Remove(const char* name)
{
    m_attributes.erase(KeyOf(name));
}

void CNamedAttributes::Clear()
{
    m_attributes.clear();
}

void CNamedAttributes::CopyAttributes(const IConstNamedAttributes& source)
{
    const auto names = source.CreateNamesIterator();
    const auto values = source.CreateValuesIterator();
    if (!names || !values)
    {
        return;
    }
    // Gathered first: setting values while the source's iterators walk would move under them when
    // the source is this set.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        pairs.emplace_back(KeyOf(names->GetValue()), KeyOf(values->GetValue()));
    }
    for (const auto& [name, value] : pairs)
    {
        SetValue(name.c_str(), value.c_str());
    }
}

} // namespace Zindel::Containers
