// Making the framework's classes, the state behind their objects, and Foundation strings and arrays.
#include "platform/AppKit/AppKitPrivate.h"

#include <unordered_map>

namespace Zindel::Platform::AppKit
{

namespace
{

constexpr const char* kStateIvar = "zindel_appKitState";

// Filled while the library loads, read only afterwards.
struct SStateClasses
{
    std::unordered_map<Class, Ivar> ivars;
    std::unordered_map<Class, TStateMaker> makers;
};

SStateClasses& StateClasses()
{
    static SStateClasses* const classes = new SStateClasses();
    return *classes;
}

// The state of a new object comes from the nearest class that has a maker.
id AllocWithState(id self, SEL)
{
    const Class cls = reinterpret_cast<Class>(self);
    const id object = class_createInstance(cls, 0);
    if (object == nullptr)
    {
        return nullptr;
    }
    const SStateClasses& table = StateClasses();
    for (Class c = cls; c != nullptr; c = class_getSuperclass(c))
    {
        const auto maker = table.makers.find(c);
        if (maker != table.makers.end())
        {
            const auto ivar = table.ivars.find(c);
            if (ivar != table.ivars.end())
            {
                object_setIvar(object, ivar->second, reinterpret_cast<id>(maker->second()));
            }
            break;
        }
    }
    return object;
}

void DeallocState(id self, SEL)
{
    const SStateClasses& table = StateClasses();
    for (Class c = object_getClass(self); c != nullptr; c = class_getSuperclass(c))
    {
        const auto ivar = table.ivars.find(c);
        if (ivar != table.ivars.end())
        {
            delete reinterpret_cast<CState*>(object_getIvar(self, ivar->second));
            object_setIvar(self, ivar->second, nullptr);
            objc_super super{self, class_getSuperclass(c)};
            ZindelSendSuper<void>(&super, Sel("dealloc"));
            return;
        }
    }
}

} // namespace

const SClasses& Classes()
{
    static const SClasses* const classes = []
    {
        auto* built = new SClasses();
        BuildViewClasses(*built);
        BuildWindowClasses(*built);
        BuildScreenClasses(*built);
        BuildAlertClasses(*built);
        return built;
    }();
    return *classes;
}

bool IsKindOf(id object, Class cls)
{
    if (cls == nullptr)
    {
        return false;
    }
    for (Class c = object_getClass(object); c != nullptr; c = class_getSuperclass(c))
    {
        if (c == cls)
        {
            return true;
        }
    }
    return false;
}

CState* GetStateOf(id object, Class cls)
{
    if (!IsKindOf(object, cls))
    {
        return nullptr;
    }
    const SStateClasses& table = StateClasses();
    for (Class c = cls; c != nullptr; c = class_getSuperclass(c))
    {
        const auto ivar = table.ivars.find(c);
        if (ivar != table.ivars.end())
        {
            return reinterpret_cast<CState*>(object_getIvar(object, ivar->second));
        }
    }
    return nullptr;
}

Class MakeClass(const char* name, Class superclass, TStateMaker make)
{
    const Class cls = objc_allocateClassPair(superclass, name, 0);
    if (cls == nullptr)
    {
        return nullptr;
    }
    SStateClasses& table = StateClasses();
    bool hasStateIvar = false;
    for (Class c = superclass; c != nullptr && !hasStateIvar; c = class_getSuperclass(c))
    {
        hasStateIvar = table.ivars.count(c) != 0;
    }
    if (make != nullptr && !hasStateIvar)
    {
        class_addIvar(cls, kStateIvar, sizeof(void*), 3, "^v");
        AddClassMethod(cls, "alloc", ZindelIMP(&AllocWithState));
        AddMethod(cls, "dealloc", ZindelIMP(&DeallocState));
    }
    objc_registerClassPair(cls);
    if (make != nullptr)
    {
        if (!hasStateIvar)
        {
            table.ivars.emplace(cls, class_getInstanceVariable(cls, kStateIvar));
        }
        table.makers.emplace(cls, make);
    }
    return cls;
}

void AddMethod(Class cls, const char* selector, IMP imp)
{
    class_addMethod(cls, Sel(selector), imp, "");
}

void AddClassMethod(Class cls, const char* selector, IMP imp)
{
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel(selector), imp, "");
}

void DeallocSuper(id self, Class cls)
{
    objc_super super{self, class_getSuperclass(cls)};
    ZindelSendSuper<void>(&super, Sel("dealloc"));
}

id NewString(const char* text)
{
    const id string = ZindelSend<id>(objc_getClass("NSString"), Sel("alloc"));
    const id made = ZindelSend<id>(string, Sel("initWithUTF8String:"), text != nullptr ? text : "");
    return made != nullptr ? made
                           : ZindelSend<id>(ZindelSend<id>(objc_getClass("NSString"), Sel("alloc")),
                                            Sel("initWithUTF8String:"), "");
}

std::string StringText(id string)
{
    if (!IsKindOf(string, objc_getClass("NSString")))
    {
        return std::string();
    }
    const char* text = ZindelSend<const char*>(string, Sel("UTF8String"));
    return text != nullptr ? std::string(text) : std::string();
}

id NewArray(const std::vector<id>& objects)
{
    const id array =
        ZindelSend<id>(ZindelSend<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("init"));
    for (const id object : objects)
    {
        ZindelSend<void>(array, Sel("addObject:"), object);
    }
    return array;
}

void Assign(id& slot, id object)
{
    if (object != nullptr)
    {
        CFRetain(object);
    }
    const id old = slot;
    slot = object;
    if (old != nullptr)
    {
        CFRelease(old);
    }
}

namespace
{

// The classes exist before anyone can look them up by name.
[[maybe_unused]] const bool g_classesBuilt = (Classes(), true);

} // namespace

} // namespace Zindel::Platform::AppKit

BOOL NSPointInRect(NSPoint point, NSRect rect)
{
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width &&
                   point.y >= rect.origin.y && point.y < rect.origin.y + rect.size.height
               ? YES
               : NO;
}

BOOL NSMouseInRect(NSPoint point, NSRect rect, BOOL flipped)
{
    if (flipped)
    {
        return NSPointInRect(point, rect);
    }
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y > rect.origin.y &&
                   point.y <= rect.origin.y + rect.size.height
               ? YES
               : NO;
}
