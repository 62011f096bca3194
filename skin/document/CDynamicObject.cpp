// The bag of interface pointers of a named model object.
#include "skin/document/CDynamicObject.h"

#include <cstring>

namespace Zindel::Runtime
{

// A linear search in filing order; a null name finds nothing, and no stored name is null because
// both ways of adding refuse null.
const CDynamicObject::SMember* CDynamicObject::Find(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const SMember& member : m_members)
    {
        // Ids are usually the same constant, so the pointers match before any text is compared.
        if (member.name == name || std::strcmp(member.name, name) == 0)
        {
            return &member;
        }
    }
    return nullptr;
}

// The holder is made before any check, so a refused member is destroyed when owned goes out of
// scope; the name pointer itself is what gets stored.
bool CDynamicObject::AddMember(Core::IVoid* member, const char* name)
{
    std::unique_ptr<Core::IVoid> owned(member);
    if (name == nullptr || Find(name) != nullptr)
    {
        return false;
    }
    m_members.push_back(SMember{name, std::move(owned), nullptr});
    return true;
}

// Stores the plain pointer with no holder, refused on the same terms as AddMember.
bool CDynamicObject::AddPointer(void* pointer, const char* name)
{
    if (name == nullptr || Find(name) != nullptr)
    {
        return false;
    }
    m_members.push_back(SMember{name, nullptr, pointer});
    return true;
}

const IRTTypeInfo* CDynamicObject::GetTypeInfo() const
{
    return &TTypeInfo<CDynamicObject>::GetInstance();
}

void* CDynamicObject::GetMember(const char* name)
{
    const SMember* member = Find(name);
    if (member == nullptr)
    {
        return nullptr;
    }
    // A member with a holder answers the holder's pointer; a reference answers the pointer it was
    // filed with.
    return member->value ? member->value->GetPointer() : member->pointer;
}

const void* CDynamicObject::GetMember(const char* name) const
{
    const SMember* member = Find(name);
    if (member == nullptr)
    {
        return nullptr;
    }
    return member->value ? member->value->GetConstPointer() : member->pointer;
}

} // namespace Zindel::Runtime
