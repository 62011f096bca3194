// An object seen as a bag of interface pointers, each filed under the id of its interface.
#pragma once

#include "core/ownership/IVoid.h"

#include <memory>
#include <vector>

namespace Zindel::Runtime
{

// The name and class id of a class, known at run time.
class IRTTypeInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetClassId() const = 0;
    virtual ~IRTTypeInfo() = default;
};

// One process-wide instance per class, made on first use; C carries kTypeName and kClassId.
template <class C>
class TTypeInfo : public IRTTypeInfo
{
public:
    static const TTypeInfo& GetInstance()
    {
        static const TTypeInfo instance;
        return instance;
    }
    const char* GetName() const override { return C::kTypeName; }
    const char* GetClassId() const override { return C::kClassId; }
};

class IDynamicObject
{
public:
    virtual const IRTTypeInfo* GetTypeInfo() const = 0;
    // The pointer that the member of that name holds; null when there is no such member.
    virtual void* GetMember(const char* name) = 0;
    virtual const void* GetMember(const char* name) const = 0;
    virtual ~IDynamicObject() = default;
};

// Filled once right after construction, then only read. Members are never removed or replaced; they
// usually refer to the object without owning it, so destroying a member leaves the object alive. An
// object has a handful of members, so they are kept in a short list searched in order, which costs far
// less than a table for each of the many objects a model files.
class CDynamicObject : public IDynamicObject
{
public:
    static constexpr const char* kTypeName = "CDynamicObject";
    static constexpr const char* kClassId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

    CDynamicObject() = default;
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    // Takes the member in every case: files it under the name, or destroys it at once and answers false
    // when the name is taken or null. The name is an interface or class id, a constant text that outlives
    // the object: it is kept, not copied.
    bool AddMember(Core::IVoid* member, const char* name);
    // Files a member that refers to the object as interface I without owning it, as AddMember does with
    // a TOwnership<I> that does not own, but with no holder of its own to allocate; refused the same way.
    template <class I>
    bool AddReference(I* object, const char* name)
    {
        return AddPointer(const_cast<void*>(static_cast<const void*>(object)), name);
    }
    // Room for that many members, for a caller that knows how many it adds.
    void ReserveMembers(std::size_t count) { m_members.reserve(count); }

    const IRTTypeInfo* GetTypeInfo() const override;
    void* GetMember(const char* name) override;
    const void* GetMember(const char* name) const override;
    ~CDynamicObject() override = default;

private:
    // A member holds either a holder (AddMember) or a plain pointer (AddReference).
    struct SMember
    {
        const char* name;
        std::unique_ptr<Core::IVoid> value;
        void* pointer;
    };
    const SMember* Find(const char* name) const;
    bool AddPointer(void* pointer, const char* name);

    std::vector<SMember> m_members;
};

} // namespace Zindel::Runtime
