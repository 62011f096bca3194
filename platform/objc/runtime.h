// The Objective-C run time: classes built at run time, their methods and pointer-sized instance variables,
// instances, isa swaps, selectors, and the root class NSObject.
//
// How it works. A class is an immortal CoreFoundation object whose isa is its metaclass; class methods
// live in the metaclass, whose chain ends in the root class, so a class answers the root's instance
// methods too. Each class keeps its own methods and, for dispatch, a flat open-addressed table from
// selector to implementation covering its whole superclass chain. That table is built on the first
// message, published through an atomic pointer and replaced (the old one kept alive) whenever a method
// is added to the class or to one of its superclasses, so a message takes no lock. Messages are sent
// through the typed helpers of message.h, which look the implementation up and call it with the
// method's own function type. Instance variables are pointer-sized slots that follow the object;
// reading or writing one that the object's storage does not hold does nothing.
//
// Left out: protocols, properties, categories, forwarding (an unknown message answers 0, like a
// message to nil), weak references, autorelease (Foundation's), associated objects and the extra bytes
// of a class pair. Names in use are refused while their class is being built too, so two builders of
// one name cannot both succeed.
#pragma once

#include "platform/objc/objc.h"

#include <cstdint>

extern "C"
{

    // Registered classes only; Nil for a null or unknown name.
    ZINDEL_PLATFORM_API Class objc_getClass(const char* name);
    // Nil for a null name, a name in use (registered or being built) or a superclass that is not a
    // registered class. A Nil superclass makes a new root class.
    ZINDEL_PLATFORM_API Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
    // Makes a class built by objc_allocateClassPair visible to objc_getClass; other classes are ignored.
    ZINDEL_PLATFORM_API void objc_registerClassPair(Class cls);
    // Destroys a class and its metaclass, registered or not, and frees its name. Refused (nothing
    // happens) while instances of the class or subclasses of it exist.
    ZINDEL_PLATFORM_API void objc_disposeClassPair(Class cls);

    // "" for Nil.
    ZINDEL_PLATFORM_API const char* class_getName(Class cls);
    ZINDEL_PLATFORM_API Class class_getSuperclass(Class cls);
    ZINDEL_PLATFORM_API BOOL class_isMetaClass(Class cls);
    // Adds a method unless the class itself already has one for the selector (the method there stays).
    // NO for a Nil class or selector, a null implementation, or a class this run time does not hold.
    ZINDEL_PLATFORM_API BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
    // The method that the class or its nearest superclass holds; null when none.
    ZINDEL_PLATFORM_API Method class_getInstanceMethod(Class cls, SEL name);
    // What an instance of the class runs for the selector; null when nothing answers it.
    ZINDEL_PLATFORM_API IMP class_getMethodImplementation(Class cls, SEL name);
    ZINDEL_PLATFORM_API BOOL class_respondsToSelector(Class cls, SEL name);
    // Only pointer-sized variables (size 8, alignment given as 3) on a class that is still being built,
    // with a name not used in its chain.
    ZINDEL_PLATFORM_API BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment,
                                           const char* types);
    ZINDEL_PLATFORM_API Ivar class_getInstanceVariable(Class cls, const char* name);
    // A new object with one reference and every instance variable null; nil for a metaclass, a Nil
    // class or one this run time does not hold. Extra bytes follow the instance variables.
    ZINDEL_PLATFORM_API id class_createInstance(Class cls, size_t extraBytes);
    // An instance that lives as long as the process, as the frameworks' constants (constant strings) do:
    // retain and release leave it alone and the live-object count does not include it.
    ZINDEL_PLATFORM_API id ZindelObjCCreateConstantInstance(Class cls);

    ZINDEL_PLATFORM_API SEL method_getName(Method method);
    ZINDEL_PLATFORM_API IMP method_getImplementation(Method method);
    ZINDEL_PLATFORM_API const char* method_getTypeEncoding(Method method);

    ZINDEL_PLATFORM_API const char* ivar_getName(Ivar ivar);
    ZINDEL_PLATFORM_API const char* ivar_getTypeEncoding(Ivar ivar);
    ZINDEL_PLATFORM_API ptrdiff_t ivar_getOffset(Ivar ivar);

    // Nil for nil.
    ZINDEL_PLATFORM_API Class object_getClass(id object);
    // The isa swap: answers the previous class; nil object, Nil class or a metaclass change nothing and
    // answer Nil.
    ZINDEL_PLATFORM_API Class object_setClass(id object, Class cls);
    // "nil" for nil.
    ZINDEL_PLATFORM_API const char* object_getClassName(id object);
    // Both answer the variable found by name in the object's class chain, or null (and change nothing,
    // out set to null) when there is none or the object's storage does not hold it.
    ZINDEL_PLATFORM_API Ivar object_setInstanceVariable(id object, const char* name, void* value);
    ZINDEL_PLATFORM_API Ivar object_getInstanceVariable(id object, const char* name, void** outValue);
    ZINDEL_PLATFORM_API id object_getIvar(id object, Ivar ivar);
    ZINDEL_PLATFORM_API void object_setIvar(id object, Ivar ivar, id value);
    ZINDEL_PLATFORM_API void* object_getIndexedIvars(id object);

    // The one selector of a name; null for a null name.
    ZINDEL_PLATFORM_API SEL sel_registerName(const char* name);
    ZINDEL_PLATFORM_API SEL sel_getUid(const char* name);
    // Null for a null selector.
    ZINDEL_PLATFORM_API const char* sel_getName(SEL selector);

} // extern "C"

// The address of an implementation written as a C++ function whose first two parameters are the
// receiver and the selector.
template <class R, class... A>
inline IMP ZindelIMP(R (*function)(id, SEL, A...))
{
    return reinterpret_cast<IMP>(function);
}
