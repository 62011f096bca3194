// Classes, methods, instance variables, instances, selectors and message look-up of the run time.
#include "platform/objc/runtime.h"
#include "platform/objc/ObjCObjects.h"
#include "platform/objc/message.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <string_view>
#include <unordered_set>

namespace Zindel::Platform::ObjC
{

namespace
{

// The class table, the handles this run time made, and the caches that were replaced (a message on
// another thread may still read one).
class CRuntime
{
public:
    CRuntime();

    // Guards everything below and every class's methods, variables and subclasses. Messages take no lock.
    std::shared_mutex lock;
    // Registered and still-building classes, by the name that each class holds.
    std::unordered_map<std::string_view, Class> classesByName;
    // Holds every class and metaclass made here and not yet disposed. IsKnown checks handles
    // against this set, so a stale or foreign pointer is refused before it is dereferenced.
    std::unordered_set<const objc_class*> known;
    // Replaced caches are kept and never freed, because LookUp reads a cache without the lock and
    // may still be inside one after it was swapped out.
    std::vector<std::unique_ptr<const CMethodCache>> retiredCaches;

    // This mutex is separate from lock, so registering a selector never waits on changes to
    // classes.
    std::mutex selectorsLock;
    // The keys are views into each selector's own name. Each unique_ptr keeps its objc_selector at
    // one address, so a SEL stays valid, and comparable by pointer, while the map rehashes.
    std::unordered_map<std::string_view, std::unique_ptr<objc_selector>> selectors;

    // The dealloc selector is stored here so that LastReleased needs no selector look-up on each
    // final release.
    SEL deallocSelector = nullptr;
};

// Never destroyed: components dispose of their classes during their own static destruction, which may
// come after this library's.
CRuntime& Runtime()
{
    // A function-local static is built once, thread-safely, on first use. The constructor
    // therefore must not call Runtime() itself.
    static CRuntime* const runtime = new CRuntime();
    return *runtime;
}

SEL RegisterSelector(CRuntime& runtime, const char* name)
{
    std::lock_guard<std::mutex> guard(runtime.selectorsLock);
    const auto found = runtime.selectors.find(std::string_view(name));
    if (found != runtime.selectors.end())
    {
        return found->second.get();
    }
    auto selector = std::make_unique<objc_selector>(objc_selector{name});
    const SEL result = selector.get();
    // The key is taken from the stored string, not from name, because name's memory belongs to the
    // caller.
    runtime.selectors.emplace(std::string_view(selector->name), std::move(selector));
    return result;
}

// Only handles this run time made and still holds; under the lock.
bool IsKnown(const CRuntime& runtime, Class cls)
{
    return cls != nullptr && runtime.known.count(cls) != 0;
}

const CMethodCache* FillCache(Class cls)
{
    CRuntime& runtime = Runtime();
    // The lock is exclusive, so threads that missed together build only one cache, and the methods
    // being copied cannot change during the build.
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    // The cache is checked again under the lock, because another thread may have filled it while
    // this one waited.
    const CMethodCache* cache = cls->cache.load(std::memory_order_acquire);
    if (cache == nullptr)
    {
        cache = new CMethodCache(cls);
        // The release store pairs with the acquire load in LookUp, so a reader that sees the
        // pointer also sees the filled entries.
        cls->cache.store(cache, std::memory_order_release);
    }
    return cache;
}

IMP LookUp(Class cls, SEL op)
{
    // This path takes no lock. A cache swapped out meanwhile stays readable in retiredCaches.
    const CMethodCache* cache = cls->cache.load(std::memory_order_acquire);
    if (cache == nullptr)
    {
        cache = FillCache(cls);
    }
    return cache->Find(op);
}

// The class and every class below it must rebuild their tables; under the lock.
void InvalidateCaches(CRuntime& runtime, Class cls)
{
    if (const CMethodCache* old = cls->cache.exchange(nullptr, std::memory_order_acq_rel))
    {
        runtime.retiredCaches.emplace_back(old);
    }
    // The root lists its metaclass among its subclasses. A method added to the root therefore also
    // clears the metaclass tables, and those inherit the root's instance methods.
    for (Class subclass : cls->subclasses)
    {
        if (subclass != cls)
        {
            InvalidateCaches(runtime, subclass);
        }
    }
}

const objc_ivar* FindIvar(Class cls, const char* name)
{
    for (Class c = cls; c != nullptr; c = c->superclass)
    {
        // Metaclasses hold no instance variables, so the search ends at one.
        if (c->isMeta)
        {
            break;
        }
        for (const auto& ivar : c->ivars)
        {
            if (ivar->name == name)
            {
                return ivar.get();
            }
        }
    }
    return nullptr;
}

bool HoldsSlot(id object, Ivar ivar)
{
    // An object keeps the slot count it was made with. One made before a later class_addIvar, or
    // one moved by object_setClass to a class with more variables, can have fewer slots than the
    // variable's index. This bound keeps each access inside the object's allocation.
    return object != nullptr && ivar != nullptr && ivar->slot < object->slotCount;
}

Class AllocateClassPair(CRuntime& runtime, Class superclass, const char* name)
{
    // Names are unique among classes that are still being built too.
    if (runtime.classesByName.count(std::string_view(name)) != 0)
    {
        return nullptr;
    }
    // A superclass must be a registered class, not a metaclass, and made by this run time.
    if (superclass != nullptr &&
        (!IsKnown(runtime, superclass) || superclass->isMeta || !superclass->registered))
    {
        return nullptr;
    }
    // A root's metaclass is its own isa and inherits from the root; every other metaclass inherits from
    // its superclass's metaclass and has the root metaclass as isa.
    Class rootMeta = nullptr;
    Class superMeta = nullptr;
    if (superclass != nullptr)
    {
        superMeta = superclass->isa.load(std::memory_order_relaxed);
        // superMeta is the superclass's metaclass, and its isa is the root metaclass. For a direct
        // subclass of NSObject, both are NSObject's metaclass.
        rootMeta = superMeta->isa.load(std::memory_order_relaxed);
    }
    const auto deleter = [](objc_class* c) { DeleteObject(c); };
    auto meta = std::unique_ptr<objc_class, decltype(deleter)>(
        NewObject<objc_class>(0, rootMeta, superMeta, name, true), deleter);
    auto cls = std::unique_ptr<objc_class, decltype(deleter)>(
        NewObject<objc_class>(0, meta.get(), superclass, name, false), deleter);
    // The unique_ptrs free whichever half was made when the other half failed.
    if (!meta || !cls)
    {
        return nullptr;
    }
    if (superclass == nullptr)
    {
        meta->isa.store(meta.get(), std::memory_order_relaxed);
        meta->superclass = cls.get();
        cls->subclasses.push_back(meta.get());
    }
    else
    {
        // The class starts from the superclass's slots, and class_addIvar appends after them. For
        // example, with two inherited slots, the first own variable gets slot 2.
        cls->instanceSlots = superclass->instanceSlots;
        superclass->subclasses.push_back(cls.get());
        superMeta->subclasses.push_back(meta.get());
    }
    runtime.known.insert(meta.get());
    runtime.known.insert(cls.get());
    // The key views cls->name, which lives as long as the class. Disposal erases the key before
    // deleting the class.
    runtime.classesByName.emplace(std::string_view(cls->name), cls.get());
    // Ownership passes to the tables only after every table refers to the pair.
    meta.release();
    return cls.release();
}

BOOL AddMethod(CRuntime& runtime, Class cls, SEL name, IMP imp, const char* types)
{
    // Only this class's own methods are checked. Overriding a superclass method is therefore
    // allowed, but adding one selector twice to the same class fails.
    if (!IsKnown(runtime, cls) || name == nullptr || imp == nullptr ||
        cls->methodsBySelector.count(name) != 0)
    {
        return NO;
    }
    cls->methods.push_back(
        std::make_unique<objc_method>(objc_method{name, imp, types != nullptr ? types : ""}));
    cls->methodsBySelector.emplace(name, cls->methods.back().get());
    // The flattened tables of this class and of every class below it may hold a stale method or
    // lack the new one, so each is rebuilt on its next message.
    InvalidateCaches(runtime, cls);
    return YES;
}

void RegisterClass(CRuntime& runtime, Class cls)
{
    // Metaclasses are never registered. Registering a class a second time changes nothing.
    if (IsKnown(runtime, cls) && !cls->isMeta)
    {
        cls->registered = true;
    }
}

// The root class, with the memory management and introspection that every object answers.
id Alloc(id self, SEL)
{
    // alloc is sent to a class, so self is the class object. The instance gets no extra bytes.
    return class_createInstance(reinterpret_cast<Class>(self), 0);
}

id Init(id self, SEL)
{
    return self;
}

id Retain(id self, SEL)
{
    CFRetain(self);
    return self;
}

void Release(id self, SEL)
{
    CFRelease(self);
}

unsigned long RetainCount(id self, SEL)
{
    return static_cast<unsigned long>(CFGetRetainCount(self));
}

void Dealloc(id self, SEL)
{
    // DeleteObject runs the destructor, which lowers the class's instance count, and then frees
    // the memory.
    DeleteObject(self);
}

BOOL IsKindOfClass(id self, SEL, Class cls)
{
    // Walks up from the object's class. For a class object, the chain runs through the metaclasses
    // to the root metaclass and then to NSObject, so any class under NSObject is of NSObject's
    // kind.
    for (Class c = object_getClass(self); c != nullptr; c = c->superclass)
    {
        if (c == cls)
        {
            return YES;
        }
        if (c->superclass == c)
        {
            break;
        }
    }
    return NO;
}

BOOL RespondsToSelector(id self, SEL, SEL op)
{
    return class_respondsToSelector(object_getClass(self), op);
}

CRuntime::CRuntime()
{
    // The constructor calls the internal helpers with *this and without the lock, because
    // Runtime() is still being built and no other thread can reach it yet.
    deallocSelector = RegisterSelector(*this, "dealloc");
    const Class root = AllocateClassPair(*this, nullptr, "NSObject");
    const Class rootMeta = root->isa.load(std::memory_order_relaxed);
    // alloc goes on the root metaclass, which makes it a class method. The other methods are
    // instance methods, and class objects reach them as well through the root metaclass.
    AddMethod(*this, rootMeta, RegisterSelector(*this, "alloc"), ZindelIMP(&Alloc), "@@:");
    AddMethod(*this, root, RegisterSelector(*this, "init"), ZindelIMP(&Init), "@@:");
    AddMethod(*this, root, RegisterSelector(*this, "retain"), ZindelIMP(&Retain), "@@:");
    AddMethod(*this, root, RegisterSelector(*this, "release"), ZindelIMP(&Release), "v@:");
    AddMethod(*this, root, RegisterSelector(*this, "retainCount"), ZindelIMP(&RetainCount), "Q@:");
    AddMethod(*this, root, deallocSelector, ZindelIMP(&Dealloc), "v@:");
    AddMethod(*this, root, RegisterSelector(*this, "isKindOfClass:"), ZindelIMP(&IsKindOfClass), "c@:#");
    AddMethod(*this, root, RegisterSelector(*this, "respondsToSelector:"), ZindelIMP(&RespondsToSelector),
              "c@::");
    RegisterClass(*this, root);
}

} // namespace

CMethodCache::CMethodCache(Class cls)
{
    size_t count = 0;
    // The count includes overridden methods, so it can be larger than the number stored.
    for (Class c = cls; c != nullptr; c = c->superclass == c ? nullptr : c->superclass)
    {
        count += c->methods.size();
    }
    size_t capacity = 8;
    // The capacity is a power of two, so masking works, and it is at least twice the count, so at
    // least half the entries stay empty and every probe in Find ends. For 9 methods, the capacity
    // goes 8, then 16, then 32.
    while (capacity < 2 * count)
    {
        capacity *= 2;
    }
    m_entries.resize(capacity);
    m_mask = capacity - 1;
    // Nearest class first: a method found again further up is overridden and skipped.
    for (Class c = cls; c != nullptr; c = c->superclass == c ? nullptr : c->superclass)
    {
        for (const auto& method : c->methods)
        {
            size_t index = Hash(method->name) & m_mask;
            // Linear probing steps forward until it reaches an empty entry or one with the same
            // selector.
            while (m_entries[index].op != nullptr && m_entries[index].op != method->name)
            {
                index = (index + 1) & m_mask;
            }
            // An entry that is already filled came from a nearer class, so the nearer method wins.
            if (m_entries[index].op == nullptr)
            {
                m_entries[index] = Entry{method->name, method->imp};
            }
        }
    }
}

} // namespace Zindel::Platform::ObjC

using Zindel::Platform::ObjC::CRuntime;
using Zindel::Platform::ObjC::Runtime;

objc_object::objc_object(Class cls, size_t slots, bool immortal)
    : CObject(Zindel::Platform::CF::kObjCObjectTypeID, immortal), isa(cls), slotCount(slots)
{
    std::fill_n(Slots(), slots, nullptr);
}

objc_object::~objc_object()
{
    // Classes and constants were never counted. A mortal object lowers the count of the class it
    // has at death, which object_setClass keeps in step.
    if (!IsImmortal())
    {
        isa.load(std::memory_order_relaxed)->instances.fetch_sub(1, std::memory_order_acq_rel);
    }
}

void objc_object::LastReleased() const
{
    const id self = const_cast<objc_object*>(this);
    // dealloc is looked up through the object's class, so an override runs. An object whose chain
    // lacks dealloc, such as one under a separate root made without it, is deleted directly.
    if (const IMP dealloc = ZindelObjCMethodFor(self, Runtime().deallocSelector))
    {
        reinterpret_cast<void (*)(id, SEL)>(dealloc)(self, Runtime().deallocSelector);
    }
    else
    {
        Zindel::Platform::ObjC::DeleteObject(this);
    }
}

// Classes are immortal and have no variable slots.
objc_class::objc_class(Class meta, Class superclass_, const char* name_, bool isMeta_)
    : objc_object(meta, 0, true), name(name_), superclass(superclass_), isMeta(isMeta_)
{
}

Class objc_getClass(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    CRuntime& runtime = Runtime();
    std::shared_lock<std::shared_mutex> guard(runtime.lock);
    const auto found = runtime.classesByName.find(std::string_view(name));
    // Classes that are still being built are in the table but stay hidden until they are
    // registered.
    return found != runtime.classesByName.end() && found->second->registered ? found->second : nullptr;
}

// The extra-bytes argument is ignored. Instance sizes come from class_addIvar.
Class objc_allocateClassPair(Class superclass, const char* name, size_t)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    CRuntime& runtime = Runtime();
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    return Zindel::Platform::ObjC::AllocateClassPair(runtime, superclass, name);
}

void objc_registerClassPair(Class cls)
{
    CRuntime& runtime = Runtime();
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    Zindel::Platform::ObjC::RegisterClass(runtime, cls);
}

void objc_disposeClassPair(Class cls)
{
    CRuntime& runtime = Runtime();
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    // Only a class can be disposed, and it takes its metaclass with it. Passing a metaclass does
    // nothing.
    if (!Zindel::Platform::ObjC::IsKnown(runtime, cls) || cls->isMeta)
    {
        return;
    }
    const Class meta = cls->isa.load(std::memory_order_relaxed);
    // A root lists its own metaclass among its subclasses.
    const bool hasSubclasses =
        std::any_of(cls->subclasses.begin(), cls->subclasses.end(), [meta](Class c) { return c != meta; }) ||
        !meta->subclasses.empty();
    // Disposal is refused, and nothing changes, while any subclass or counted instance exists.
    if (hasSubclasses || cls->instances.load(std::memory_order_acquire) != 0)
    {
        return;
    }
    for (Class c : {cls, meta})
    {
        // Unlinks each half from its parent's list. The root metaclass's parent is the root class
        // itself, which is being disposed too.
        if (c->superclass != nullptr && c->superclass != c)
        {
            auto& siblings = c->superclass->subclasses;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), c), siblings.end());
        }
        // The cache is retired rather than freed, because a message may still be reading it.
        if (const Zindel::Platform::ObjC::CMethodCache* cache = c->cache.exchange(nullptr))
        {
            runtime.retiredCaches.emplace_back(cache);
        }
        runtime.known.erase(c);
    }
    // The name key views cls->name, so it is erased before the class is deleted.
    runtime.classesByName.erase(std::string_view(cls->name));
    Zindel::Platform::ObjC::DeleteObject(meta);
    Zindel::Platform::ObjC::DeleteObject(cls);
}

const char* class_getName(Class cls)
{
    return cls != nullptr ? cls->name.c_str() : "";
}

Class class_getSuperclass(Class cls)
{
    // The root metaclass reports NSObject as its superclass, and a root class reports null.
    return cls != nullptr && cls->superclass != cls ? cls->superclass : nullptr;
}

BOOL class_isMetaClass(Class cls)
{
    return cls != nullptr && cls->isMeta ? YES : NO;
}

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types)
{
    CRuntime& runtime = Runtime();
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    return Zindel::Platform::ObjC::AddMethod(runtime, cls, name, imp, types);
}

Method class_getInstanceMethod(Class cls, SEL name)
{
    if (cls == nullptr || name == nullptr)
    {
        return nullptr;
    }
    CRuntime& runtime = Runtime();
    std::shared_lock<std::shared_mutex> guard(runtime.lock);
    // Walks the chain directly under the shared lock instead of using the cache. The returned
    // Method stays valid because each method has its own allocation.
    for (Class c = cls; c != nullptr; c = c->superclass == c ? nullptr : c->superclass)
    {
        const auto found = c->methodsBySelector.find(name);
        if (found != c->methodsBySelector.end())
        {
            return found->second;
        }
    }
    return nullptr;
}

IMP class_getMethodImplementation(Class cls, SEL name)
{
    return cls != nullptr && name != nullptr ? Zindel::Platform::ObjC::LookUp(cls, name) : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL name)
{
    return class_getMethodImplementation(cls, name) != nullptr ? YES : NO;
}

BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types)
{
    // Only pointer-sized variables are accepted. The alignment is given as a power-of-two
    // exponent, so 3 means 8 bytes.
    if (name == nullptr || size != sizeof(void*) || alignment != 3)
    {
        return NO;
    }
    CRuntime& runtime = Runtime();
    std::unique_lock<std::shared_mutex> guard(runtime.lock);
    // Variables can be added only before registration, and the name must not repeat any variable
    // up the chain.
    if (!Zindel::Platform::ObjC::IsKnown(runtime, cls) || cls->isMeta || cls->registered ||
        Zindel::Platform::ObjC::FindIvar(cls, name) != nullptr)
    {
        return NO;
    }
    cls->ivars.push_back(
        std::make_unique<objc_ivar>(objc_ivar{name, types != nullptr ? types : "", cls->instanceSlots}));
    ++cls->instanceSlots;
    return YES;
}

Ivar class_getInstanceVariable(Class cls, const char* name)
{
    if (cls == nullptr || name == nullptr)
    {
        return nullptr;
    }
    CRuntime& runtime = Runtime();
    std::shared_lock<std::shared_mutex> guard(runtime.lock);
    return Zindel::Platform::ObjC::FindIvar(cls, name);
}

namespace Zindel::Platform::ObjC
{
namespace
{

id CreateInstance(Class cls, size_t extraBytes, bool immortal)
{
    CRuntime& runtime = Runtime();
    // A shared lock is enough here: instances is atomic, and instanceSlots changes only under the
    // exclusive lock.
    std::shared_lock<std::shared_mutex> guard(runtime.lock);
    if (!IsKnown(runtime, cls) || cls->isMeta)
    {
        return nullptr;
    }
    const size_t slots = cls->instanceSlots;
    // This bound keeps the trailing size computed below far from overflowing.
    if (extraBytes > SIZE_MAX / 2)
    {
        return nullptr;
    }
    // The trailing memory holds the variable slots followed by the extra bytes, which
    // object_getIndexedIvars returns.
    const id object = NewObject<objc_object>(slots * sizeof(void*) + extraBytes, cls, slots, immortal);
    // A constant never dies, so it never holds its class back from disposal either.
    if (object != nullptr && !immortal)
    {
        cls->instances.fetch_add(1, std::memory_order_acq_rel);
    }
    return object;
}

} // namespace
} // namespace Zindel::Platform::ObjC

id class_createInstance(Class cls, size_t extraBytes)
{
    return Zindel::Platform::ObjC::CreateInstance(cls, extraBytes, false);
}

id ZindelObjCCreateConstantInstance(Class cls)
{
    return Zindel::Platform::ObjC::CreateInstance(cls, 0, true);
}

SEL method_getName(Method method)
{
    return method != nullptr ? method->name : nullptr;
}

IMP method_getImplementation(Method method)
{
    return method != nullptr ? method->imp : nullptr;
}

const char* method_getTypeEncoding(Method method)
{
    return method != nullptr ? method->types.c_str() : nullptr;
}

const char* ivar_getName(Ivar ivar)
{
    return ivar != nullptr ? ivar->name.c_str() : nullptr;
}

const char* ivar_getTypeEncoding(Ivar ivar)
{
    return ivar != nullptr ? ivar->types.c_str() : nullptr;
}

ptrdiff_t ivar_getOffset(Ivar ivar)
{
    // The offset is measured from the object's start. The slots begin at SlotsOffset(), which is
    // rounded up to 16, so with 8-byte pointers slot 2 lies 16 bytes past that point.
    return ivar != nullptr ? static_cast<ptrdiff_t>(objc_object::SlotsOffset() + ivar->slot * sizeof(void*))
                           : 0;
}

Class object_getClass(id object)
{
    return object != nullptr ? object->isa.load(std::memory_order_relaxed) : nullptr;
}

Class object_setClass(id object, Class cls)
{
    // Classes and constants keep their class, and no object can be given a metaclass.
    if (object == nullptr || cls == nullptr || cls->isMeta || object->IsImmortal())
    {
        return nullptr;
    }
    {
        CRuntime& runtime = Runtime();
        std::shared_lock<std::shared_mutex> guard(runtime.lock);
        if (!Zindel::Platform::ObjC::IsKnown(runtime, cls))
        {
            return nullptr;
        }
        // The new class is counted under the lock, before the swap, so it cannot be disposed
        // between the check and the exchange.
        cls->instances.fetch_add(1, std::memory_order_acq_rel);
    }
    const Class previous = object->isa.exchange(cls, std::memory_order_acq_rel);
    // The exchange returns the class the object actually had, even if another thread changed it
    // meanwhile, and that class loses the count.
    previous->instances.fetch_sub(1, std::memory_order_acq_rel);
    return previous;
}

const char* object_getClassName(id object)
{
    return object != nullptr ? class_getName(object_getClass(object)) : "nil";
}

Ivar object_setInstanceVariable(id object, const char* name, void* value)
{
    const Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    if (!Zindel::Platform::ObjC::HoldsSlot(object, ivar))
    {
        return nullptr;
    }
    // The value is stored as it is, with no retain or release.
    object->Slots()[ivar->slot] = value;
    return ivar;
}

Ivar object_getInstanceVariable(id object, const char* name, void** outValue)
{
    const Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    const bool held = Zindel::Platform::ObjC::HoldsSlot(object, ivar);
    if (outValue != nullptr)
    {
        *outValue = held ? object->Slots()[ivar->slot] : nullptr;
    }
    return held ? ivar : nullptr;
}

id object_getIvar(id object, Ivar ivar)
{
    return Zindel::Platform::ObjC::HoldsSlot(object, ivar) ? static_cast<id>(object->Slots()[ivar->slot])
                                                           : nullptr;
}

void object_setIvar(id object, Ivar ivar, id value)
{
    if (Zindel::Platform::ObjC::HoldsSlot(object, ivar))
    {
        object->Slots()[ivar->slot] = value;
    }
}

void* object_getIndexedIvars(id object)
{
    // The extra bytes start right after the variable slots. Constants are made without extra
    // bytes, so they give null.
    return object != nullptr && !object->IsImmortal() ? object->Slots() + object->slotCount : nullptr;
}

SEL sel_registerName(const char* name)
{
    return name != nullptr ? Zindel::Platform::ObjC::RegisterSelector(Runtime(), name) : nullptr;
}

SEL sel_getUid(const char* name)
{
    // Looking a name up registers it, as sel_registerName does.
    return sel_registerName(name);
}

const char* sel_getName(SEL selector)
{
    return selector != nullptr ? selector->name.c_str() : nullptr;
}

IMP ZindelObjCMethodFor(id receiver, SEL op)
{
    if (receiver == nullptr || op == nullptr)
    {
        return nullptr;
    }
    return Zindel::Platform::ObjC::LookUp(receiver->isa.load(std::memory_order_relaxed), op);
}

IMP ZindelObjCSuperMethodFor(const objc_super* super, SEL op)
{
    if (super == nullptr || super->receiver == nullptr || super->super_class == nullptr || op == nullptr)
    {
        return nullptr;
    }
    // The look-up starts at super_class, not at the receiver's class, so the receiver's own
    // overrides are skipped.
    return Zindel::Platform::ObjC::LookUp(super->super_class, op);
}
