// Building the state classes and finding an instance's state slot.
#include "platform/Foundation/NSStateClass.h"

#include <mutex>
#include <string>

namespace Zindel::Platform::Foundation
{

namespace
{

// Builders may build other classes (a superclass) while one is being built.
std::recursive_mutex& BuildLock()
{
    static auto* const lock = new std::recursive_mutex();
    return *lock;
}

std::string StateIvarName(const char* className)
{
    return std::string("zindelState_") + className;
}

// The class's own state variable; null when it has none.
Ivar OwnStateIvar(Class cls)
{
    return class_getInstanceVariable(cls, StateIvarName(class_getName(cls)).c_str());
}

} // namespace

Class GetOrBuildStateClass(const char* name, const char* superclassName, void (*addMethods)(Class cls))
{
    if (name == nullptr)
    {
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(BuildLock());
    if (const Class existing = objc_getClass(name))
    {
        return OwnStateIvar(existing) != nullptr ? existing : nullptr;
    }
    const Class superclass = objc_getClass(superclassName != nullptr ? superclassName : "NSObject");
    if (superclass == nullptr)
    {
        return nullptr;
    }
    const Class cls = objc_allocateClassPair(superclass, name, 0);
    if (cls == nullptr)
    {
        return nullptr;
    }
    class_addIvar(cls, StateIvarName(name).c_str(), sizeof(void*), 3, "^v");
    if (addMethods != nullptr)
    {
        addMethods(cls);
    }
    objc_registerClassPair(cls);
    return cls;
}

void** GetStateSlot(id object, Class stateClass)
{
    if (object == nullptr || stateClass == nullptr ||
        ZindelSend<BOOL>(object, sel_registerName("isKindOfClass:"), stateClass) != YES)
    {
        return nullptr;
    }
    // Asked of the object, so that one whose storage lacks the variable (an isa swapped to a bigger
    // class) answers null.
    void* unused = nullptr;
    const Ivar ivar =
        object_getInstanceVariable(object, StateIvarName(class_getName(stateClass)).c_str(), &unused);
    if (ivar == nullptr)
    {
        return nullptr;
    }
    return reinterpret_cast<void**>(reinterpret_cast<char*>(object) + ivar_getOffset(ivar));
}

} // namespace Zindel::Platform::Foundation
