// The run-time Objective-C classes of this component: names carrying the component's prefix, creation,
// registration and look-up, the method adders, and the registry that disposes of the classes at exit.
#pragma once

#include "core/string/CCharString.h"
#include "core/system/CCriticalSection.h"
#include "core/utilities/CCharStringHash.h"
#include "platform/objc/runtime.h"

#include <functional>
#include <unordered_map>

namespace Zindel::GUI::OSXGUIUtils
{

// "%p_" of an image's load address.
Core::CCharString FormatClassNamePrefix(const void* imageBase);
// The prefix of the image that holds this code, made once.
Core::CCharString GetClassNamePrefix();
// Null for a null name; otherwise a new[] text, prefix + name, that the caller frees with delete[].
char* MakeClassName(const char* name);
// Prefix + name, and "_" + the superclass's name for a subclass of a chosen class (null for a plain
// subclass of NSObject).
Core::CCharString MakeFullClassName(const char* name, const char* superclassName);

// Null for a null name; the superclass is found by name (NSObject when none is given).
Class AllocateClass(const char* name, const char* superclassName);
// Registers a fully built class and records it in this image's registry; false for a null class.
bool RegisterClass(Class cls);
// Null for a null name.
Class GetClassByName(const char* name);
const char* GetClassName(Class cls);
// The previous class; null for a nil object.
Class SetObjectClass(id object, Class cls);
// The object when it is not nil and is of the class or a subclass of it; else nil.
id CastToClass(id object, Class cls);
// The class above the one that brought the method (imp) in for the selector: where a method of a run-time
// class resends the message. A subclass of a run-time class inherits the method, and resending to the
// receiver's direct superclass would come back to it. Null for nil.
Class GetSuperclassAbove(id object, SEL op, IMP imp);

// Builds a class's methods and instance variables before it is registered.
using TClassBuilder = void (*)(Class cls);
// The class named MakeFullClassName (name, superclassName), built with the builder and registered the
// first time, on this image's registry. Two threads asking at once get the same class.
Class GetOrCreateClass(const char* name, const char* superclassName, TClassBuilder build);

// The six kinds of method of the run-time classes; a method the class already has stays.
void AddVoidMethod(Class cls, SEL op, IMP imp);
void AddObjectArgMethod(Class cls, SEL op, IMP imp);
void AddCharArgMethod(Class cls, SEL op, IMP imp);
void AddBoolArgMethod(Class cls, SEL op, IMP imp);
void AddCharResultMethod(Class cls, SEL op, IMP imp);
void AddPointToObjectMethod(Class cls, SEL op, IMP imp);
// A tooltip owner's view:stringForToolTip:point:userData: (id (id, SEL, id, NSInteger, CGPoint, void*)).
void AddToolTipMethod(Class cls, SEL op, IMP imp);

// Every class an image registered, by name; disposes of them when it goes (after the image's exit
// commands ran). Look-ups go through the run time, not through here.
class CObjCClassRegistry
{
public:
    CObjCClassRegistry();
    CObjCClassRegistry(const CObjCClassRegistry&) = delete;
    CObjCClassRegistry& operator=(const CObjCClassRegistry&) = delete;
    virtual ~CObjCClassRegistry();

    // This image's registry, made on first use and destroyed at the image's exit.
    static CObjCClassRegistry& GetInstance();

    // Registers the class with the run time and records it; a name already recorded keeps its first
    // record. False for a null class.
    bool RegisterClass(Class cls);
    // Finds the class by its full name or allocates, builds and registers it, all under the registry's
    // lock, so that two threads never build one class twice.
    Class GetOrCreateClass(const char* fullName, const char* superclassName, TClassBuilder build);
    // The same, for a creator that allocates and builds the class itself (an owner's virtual creation);
    // the creator's class is registered here, and null leaves nothing behind.
    Class GetOrCreateClass(const char* fullName, const std::function<Class()>& create);
    // Disposes of every recorded class that the run time lets go (none has live instances or
    // subclasses left) and forgets them all.
    void DisposeAllClasses();
    int GetClassCount();

private:
    System::CCriticalSection m_lock;
    std::unordered_map<Core::CCharString, Class, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_classes;
};

} // namespace Zindel::GUI::OSXGUIUtils
