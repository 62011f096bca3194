// The queue of commands that give the built widgets their native counterparts once a skin is built.
#pragma once

namespace Zindel::Core
{
class ICommand;
}

namespace Zindel::SkinEngine
{

// Keys are the addresses of the objects that the commands create natively.
class ISkinWidgetOpenList
{
public:
    // Appends the command, which the list takes.
    virtual void Add(const void* key, Core::ICommand* command) = 0;
    // Destroys the first command queued under the key without running it; nothing when there is none.
    virtual void Remove(const void* key) = 0;
    virtual ~ISkinWidgetOpenList() = default;
};

} // namespace Zindel::SkinEngine
