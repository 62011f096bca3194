// The run-time Objective-C classes of this component.
#include "gui/osx/ObjCClasses.h"

#include "core/paths/CModule.h"
#include "core/system/CAutoLock.h"
#include "core/system/CExitCommandList.h"
#include "platform/objc/message.h"

#include <cstring>
#include <vector>

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

// The type string is the result's code, the receiver and selector, then the arguments' codes.
void AddMethod(Class cls, SEL op, IMP imp, const char* result, const char* arguments)
{
    // The types string puts the result code first, then "@:" for the receiver and selector, then
    // the argument codes; AddVoidMethod yields "v@:" and AddCharArgMethod yields "v@:c".
    Core::CCharString types(result);
    types.Append("@:", false);
    types.Append(arguments, false);
    class_addMethod(cls, op, imp, types.GetCString());
}

} // namespace

Core::CCharString FormatClassNamePrefix(const void* imageBase)
{
    Core::CCharString prefix;
    prefix.Reserve(50, false);
    // The prefix is the pointer's text followed by "_", so class names made by images loaded at
    // different addresses differ.
    prefix.Format("%p_", imageBase);
    return prefix;
}

Core::CCharString GetClassNamePrefix()
{
    // The lambda runs once, on first call, under the language's guarantee for function-local
    // statics; later calls return the stored prefix.
    static const Core::CCharString prefix = []
    {
        System::CModule module(nullptr);
        System::CModule::GetModuleOf(module, nullptr);
        return FormatClassNamePrefix(module.GetHandle());
    }();
    return prefix;
}

char* MakeClassName(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // Ownership of the buffer passes to the caller through Detach.
    Core::CCharString full(GetClassNamePrefix());
    full.Append(name, false);
    return full.Detach();
}

Core::CCharString MakeFullClassName(const char* name, const char* superclassName)
{
    Core::CCharString full;
    // Attach adopts the new[] buffer from MakeClassName, so no copy is made; with superclass
    // "NSButton" and name "View" the result is prefix + "View_NSButton".
    full.Attach(MakeClassName(name));
    if (superclassName != nullptr)
    {
        full.Append("_", false);
        full.Append(superclassName, false);
    }
    return full;
}

Class AllocateClass(const char* name, const char* superclassName)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The superclass is looked up by name; an unknown name gives null, and the result is then
    // null.
    const Class superclass = objc_getClass(superclassName != nullptr ? superclassName : "NSObject");
    // The class is only allocated, not registered; methods can be added before RegisterClass, and
    // the run time returns null when a class of that name already exists.
    return superclass != nullptr ? objc_allocateClassPair(superclass, name, 0) : nullptr;
}

bool RegisterClass(Class cls)
{
    return CObjCClassRegistry::GetInstance().RegisterClass(cls);
}

Class GetClassByName(const char* name)
{
    return name != nullptr ? objc_getClass(name) : nullptr;
}

const char* GetClassName(Class cls)
{
    return class_getName(cls);
}

Class SetObjectClass(id object, Class cls)
{
    return object != nullptr ? object_setClass(object, cls) : nullptr;
}

id CastToClass(id object, Class cls)
{
    // The selector is registered once and reused by every call.
    static const SEL isKindOfClass = sel_registerName("isKindOfClass:");
    if (object == nullptr || cls == nullptr)
    {
        return nullptr;
    }
    return ZindelSend<BOOL>(object, isKindOfClass, cls) ? object : nullptr;
}

// Walks up while the superclass gives the same implementation for the selector: for an object of
// B, where B inherits imp from A, cls moves from B to A, stops because A's superclass has another
// implementation, and returns A's superclass.
Class GetSuperclassAbove(id object, SEL op, IMP imp)
{
    Class cls = object_getClass(object);
    while (cls != nullptr && class_getSuperclass(cls) != nullptr &&
           class_getMethodImplementation(class_getSuperclass(cls), op) == imp)
    {
        cls = class_getSuperclass(cls);
    }
    return cls != nullptr ? class_getSuperclass(cls) : nullptr;
}

Class GetOrCreateClass(const char* name, const char* superclassName, TClassBuilder build)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The full name carries both the prefix and the superclass suffix, so one base name under two
    // superclasses gives two classes.
    return CObjCClassRegistry::GetInstance().GetOrCreateClass(
        MakeFullClassName(name, superclassName).GetCString(), superclassName, build);
}

void AddVoidMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "v", "");
}

void AddObjectArgMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "v", "@");
}

void AddToolTipMethod(Class cls, SEL op, IMP imp)
{
    // The result is an object, and the arguments after the receiver and selector are an object, a
    // 64-bit integer, a CGPoint of two doubles and a pointer.
    AddMethod(cls, op, imp, "@", "@q{CGPoint=dd}^v");
}

void AddCharArgMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "v", "c");
}

void AddBoolArgMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "v", "B");
}

void AddCharResultMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "c", "");
}

void AddPointToObjectMethod(Class cls, SEL op, IMP imp)
{
    AddMethod(cls, op, imp, "@", "{CGPoint=dd}");
}

// The map is built with room for 100 buckets.
CObjCClassRegistry::CObjCClassRegistry() : m_classes(100)
{
    // The exit list is made first, so that it outlives the registry and its commands (which hand
    // adopted views back to their own classes) still run before any class goes.
    System::CExitCommandList::GetInstance();
}

CObjCClassRegistry::~CObjCClassRegistry()
{
    // The exit commands run first so that views handed back to their own classes no longer hold
    // instances of the classes disposed next.
    System::CExitCommandList::GetInstance().RunAll();
    DisposeAllClasses();
}

CObjCClassRegistry& CObjCClassRegistry::GetInstance()
{
    // A function-local static, built on first use; because the constructor touches the exit list
    // first, that list is built earlier and destroyed later.
    static CObjCClassRegistry registry;
    return registry;
}

bool CObjCClassRegistry::RegisterClass(Class cls)
{
    if (cls == nullptr)
    {
        return false;
    }
    // The class is registered with the run time before the lock is taken, and emplace leaves an
    // existing record of the same name untouched.
    objc_registerClassPair(cls);
    Core::CAutoLock guard(m_lock);
    m_classes.emplace(Core::CCharString(class_getName(cls)), cls);
    return true;
}

Class CObjCClassRegistry::GetOrCreateClass(const char* fullName, const char* superclassName,
                                           TClassBuilder build)
{
    // The look-up, allocation, build and registration all happen under one lock, so a second
    // caller waits and then finds the registered class.
    Core::CAutoLock guard(m_lock);
    if (const Class existing = GetClassByName(fullName))
    {
        return existing;
    }
    const Class cls = AllocateClass(fullName, superclassName);
    if (cls == nullptr)
    {
        return nullptr;
    }
    if (build != nullptr)
    {
        build(cls);
    }
    RegisterClass(cls);
    return cls;
}

Class CObjCClassRegistry::GetOrCreateClass(const char* fullName, const std::function<Class()>& create)
{
    Core::CAutoLock guard(m_lock);
    if (const Class existing = GetClassByName(fullName))
    {
        return existing;
    }
    // An empty function counts as a creator that gives null, and nothing is registered then.
    const Class cls = create ? create() : nullptr;
    if (cls != nullptr)
    {
        RegisterClass(cls);
    }
    return cls;
}

void CObjCClassRegistry::DisposeAllClasses()
{
    Core::CAutoLock guard(m_lock);
    std::vector<Class> left;
    left.reserve(m_classes.size());
    for (const auto& record : m_classes)
    {
        left.push_back(record.second);
    }
    // A subclass must go before its superclass; the map knows no order, so passes repeat while any
    // class goes. One that still has instances stays with the run time.
    for (bool progress = true; progress && !left.empty();)
    {
        progress = false;
        for (auto cls = left.begin(); cls != left.end();)
        {
            const Core::CCharString name(class_getName(*cls));
            objc_disposeClassPair(*cls);
            // A class still found under its name was not removed and stays in the list for the
            // next pass.
            if (objc_getClass(name.GetCString()) != *cls)
            {
                cls = left.erase(cls);
                progress = true;
            }
            else
            {
                ++cls;
            }
        }
    }
    // Every record is dropped, including classes the run time kept.
    m_classes.clear();
}

int CObjCClassRegistry::GetClassCount()
{
    Core::CAutoLock guard(m_lock);
    return static_cast<int>(m_classes.size());
}

} // namespace Zindel::GUI::OSXGUIUtils
