// The interface of an item that refers to objects it does not own and can let go of them.
#pragma once

namespace Zindel::Core
{

class IDisconnect
{
public:
    // Drops every object the item refers to.
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() = default;
};

} // namespace Zindel::Core
