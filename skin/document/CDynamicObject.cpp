// The bag of interface pointers of a named model object.
#include "skin/document/CDynamicObject.h"

namespace Zindel::Runtime
{

bool CDynamicObject::AddMember(Core::IVoid* member, const char* name)
{
    std::unique_ptr<Core::IVoid> owned(member);
    return m_members.Insert(name, owned) != nullptr;
}

const IRTTypeInfo* CDynamicObject::GetTypeInfo() const
{
    return &TTypeInfo<CDynamicObject>::GetInstance();
}

void* CDynamicObject::GetMember(const char* name)
{
    auto* entry = m_members.Find(name);
    return entry != nullptr && entry->value ? entry->value->GetPointer() : nullptr;
}

const void* CDynamicObject::GetMember(const char* name) const
{
    const auto* entry = m_members.Find(name);
    return entry != nullptr && entry->value ? entry->value->GetConstPointer() : nullptr;
}

} // namespace Zindel::Runtime
