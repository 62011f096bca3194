// The interface of an object that lends a native object to the toolkit and can give it back.
#pragma once

namespace Zindel::GUI
{

class IObjectAdapter
{
public:
    // Gives the native object back to its owner as it was before; the adapter keeps no hold on it after.
    virtual void ReleaseObject() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Zindel::GUI
