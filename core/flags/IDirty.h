// A dirty flag as seen by its reader: test it, and clear it once handled.
#pragma once

namespace Zindel::Core
{

class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual ~IDirty() = default;
};

} // namespace Zindel::Core
