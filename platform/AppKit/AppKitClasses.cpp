// Building the framework's classes, and Foundation strings and arrays for them.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <cerrno>
#include <mutex>
#include <string>

namespace Zindel::Platform::AppKit
{

// Builds the table of runtime classes once and provides the helpers those classes share. These
// cover registering classes and methods, kind checks, Foundation strings and arrays,
// retained-reference slots, the arrays that getters answer, and the application name. The first
// call to Classes runs every builder in a fixed order, and a static initializer at the end makes
// that first call happen at load. The stored application name is guarded by a mutex, because
// setting it from C and reading it may happen on different threads.
const SClasses& Classes()
{
    static const SClasses* const classes = []
    {
        // The table is never deleted, so it outlives static destruction; the function-local static
        // builds it only once, even if first calls race.
        auto* built = new SClasses();
        BuildViewClasses(*built);
        BuildWindowClasses(*built);
        BuildScreenClasses(*built);
        BuildAlertClasses(*built);
        BuildPanelClasses(*built);
        BuildTabViewClasses(*built);
        BuildScrollViewClasses(*built);
        BuildEventClasses(*built);
        BuildDisplayClasses(*built);
        BuildTextFieldClasses(*built);
        BuildMenuClasses(*built);
        return built;
    }();
    return *classes;
}

Class MakePlainClass(const char* name, Class superclass, void (*addMethods)(Class cls))
{
    const Class cls = objc_allocateClassPair(superclass, name, 0);
    // A nil allocation is returned as is, with no methods added and nothing registered. Otherwise
    // the methods go in before the class is registered.
    if (cls != nullptr)
    {
        addMethods(cls);
        objc_registerClassPair(cls);
    }
    return cls;
}

void AddMethod(Class cls, const char* selector, IMP imp)
{
    class_addMethod(cls, Sel(selector), imp, "");
}

void AddClassMethod(Class cls, const char* selector, IMP imp)
{
    // The method is added to the class's own class, the metaclass, so the selector answers when it
    // is sent to the class itself.
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel(selector), imp, "");
}

bool IsKindOf(id object, Class cls)
{
    if (cls == nullptr)
    {
        return false;
    }
    // Walks up from the object's class, so an instance of a subclass counts as a kind of each of
    // its ancestors.
    for (Class c = object_getClass(object); c != nullptr; c = class_getSuperclass(c))
    {
        if (c == cls)
        {
            return true;
        }
    }
    return false;
}

id NewString(const char* text)
{
    const Class string = objc_getClass("NSString");
    const id made = ZindelSend<id>(ZindelSend<id>(string, Sel("alloc")), Sel("initWithUTF8String:"),
                                   text != nullptr ? text : "");
    // When init from the text gives nil, a plain init yields an empty string instead.
    return made != nullptr ? made : ZindelSend<id>(ZindelSend<id>(string, Sel("alloc")), Sel("init"));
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

CAnsweredArray::~CAnsweredArray()
{
    Changed();
}

id CAnsweredArray::Answer(const std::vector<id>& objects)
{
    // With a pool open, each answer is a fresh autoreleased array and any kept array is left
    // alone.
    if (ZindelNSAutoreleasePoolDepth() > 0)
    {
        return ZindelSend<id>(NewArray(objects), Sel("autorelease"));
    }
    // The kept array lists the objects of the call that made it. Later calls get it unchanged
    // whatever they pass, until Changed drops it.
    if (m_current == nullptr)
    {
        m_current = NewArray(objects);
    }
    return m_current;
}

void CAnsweredArray::Changed()
{
    Clear(m_current);
}

void Assign(id& slot, id object)
{
    if (object != nullptr)
    {
        // Retaining before releasing keeps alive an object assigned to its own slot: held once,
        // its count goes to 2 and back to 1.
        CFRetain(object);
    }
    const id old = slot;
    slot = object;
    if (old != nullptr)
    {
        CFRelease(old);
    }
}

void Clear(id& slot)
{
    Assign(slot, nullptr);
}

namespace
{

struct SApplicationName
{
    std::mutex lock;
    std::string name;
};

SApplicationName& StoredApplicationName()
{
    // Never deleted, so the lock and name stay usable during static destruction.
    static SApplicationName* const stored = new SApplicationName();
    return *stored;
}

} // namespace

std::string ApplicationName()
{
    SApplicationName& stored = StoredApplicationName();
    const std::lock_guard<std::mutex> guard(stored.lock);
    // An empty stored name, including the one a null name sets, falls back to glibc's short
    // program name.
    return stored.name.empty() ? std::string(program_invocation_short_name) : stored.name;
}

namespace
{

// The classes exist before anyone can look them up by name.
[[maybe_unused]] const bool g_classesBuilt = (Classes(), true);

} // namespace

} // namespace Zindel::Platform::AppKit

BOOL NSPointInRect(NSPoint point, NSRect rect)
{
    // The test is half-open: the origin edges are inside and the far edges are not. In a 10 by 10
    // rect at (0, 0), (0, 0) is in and (10, 5) is out. A zero or negative size contains no point.
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width &&
                   point.y >= rect.origin.y && point.y < rect.origin.y + rect.size.height
               ? YES
               : NO;
}

BOOL NSMouseInRect(NSPoint point, NSRect rect, BOOL flipped)
{
    if (flipped == NO)
    {
        return NSPointInRect(point, rect);
    }
    // When flipped, the y range excludes the origin edge and includes the far one, so (5, 0) is
    // out and (5, 10) is in.
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y > rect.origin.y &&
                   point.y <= rect.origin.y + rect.size.height
               ? YES
               : NO;
}

void ZindelAppKitSetApplicationName(const char* name)
{
    Zindel::Platform::AppKit::SApplicationName& stored = Zindel::Platform::AppKit::StoredApplicationName();
    const std::lock_guard<std::mutex> guard(stored.lock);
    stored.name = name != nullptr ? name : "";
}
