// An object seen as a bag of interface pointers, each filed under the id of its interface.
#pragma once

#include "core/containers/TTextKeyMap.h"
#include "core/ownership/IVoid.h"

#include <memory>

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
// usually refer to the object without owning it, so destroying a member leaves the object alive.
class CDynamicObject : public IDynamicObject
{
public:
    static constexpr const char* kTypeName = "CDynamicObject";
    static constexpr const char* kClassId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

    CDynamicObject() = default;
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    // Takes the member in every case: files it under a copy of the name, or destroys it at once and
    // answers false when the name is taken.
    bool AddMember(Core::IVoid* member, const char* name);

    const IRTTypeInfo* GetTypeInfo() const override;
    void* GetMember(const char* name) override;
    const void* GetMember(const char* name) const override;
    ~CDynamicObject() override = default;

private:
    Containers::TTextKeyMap<std::unique_ptr<Core::IVoid>> m_members;
};

} // namespace Zindel::Runtime
