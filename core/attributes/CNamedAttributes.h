// A set of named text attributes kept in a hash map.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/string/CCharString.h"

#include <string>
#include <unordered_map>

namespace Zindel::Containers
{

// Names are case-sensitive; a null name counts as "". The order of iteration is the map's, not the
// order of insertion. A value's text stays valid until that attribute changes or goes.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes() = default;
    CNamedAttributes(const CNamedAttributes& other) = default;
    explicit CNamedAttributes(const IConstNamedAttributes& source);
    CNamedAttributes& operator=(const CNamedAttributes& other) = default;

    const char* GetValue(const char* name) const override;
    std::unique_ptr<TConstTextIterator> CreateNamesIterator() const override;
    std::unique_ptr<TConstTextIterator> CreateValuesIterator() const override;
    ~CNamedAttributes() override = default;
    void SetValue(const char* name, const char* value) override;
    void Remove(const char* name) override;
    void Clear() override;

    // Sets every attribute of the source here: names already present take the source's value, the
    // others stay.
    void CopyAttributes(const IConstNamedAttributes& source);

private:
    using CMap = std::unordered_map<std::string, Core::CCharString>;

    CMap m_attributes;
};

} // namespace Zindel::Containers
