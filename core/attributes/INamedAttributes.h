// The interfaces of a set of named text attributes.
#pragma once

#include "core/containers/TIConstValueIterator.h"

#include <memory>

namespace Zindel::Containers
{

using TConstTextIterator = TIConstValueIterator<const char*>;

// Names are unique and compared exactly. The names and values iterators of an unchanged set walk
// the attributes in the same order, so walking both in step pairs each name with its value.
class IConstNamedAttributes
{
public:
    // The value's text ("" for an empty value), or null when the name is absent.
    virtual const char* GetValue(const char* name) const = 0;
    virtual std::unique_ptr<TConstTextIterator> CreateNamesIterator() const = 0;
    virtual std::unique_ptr<TConstTextIterator> CreateValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() = default;
};

class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    // Replaces the value of an existing name or adds the attribute; a null value stores "".
    virtual void SetValue(const char* name, const char* value) = 0;
    // Nothing when the name is absent.
    virtual void Remove(const char* name) = 0;
    virtual void Clear() = 0;
};

} // namespace Zindel::Containers
