// The interfaces of counted collections.
#pragma once

namespace Zindel::Containers
{

class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};

class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};

} // namespace Zindel::Containers
