// The run time's own records behind its opaque handles: objects, classes, selectors, methods, variables.
#pragma once

#include "platform/CoreFoundation/CFRuntime.h"
#include "platform/objc/objc.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct objc_selector
{
    std::string name;
};

struct objc_method
{
    SEL name;
    IMP imp;
    std::string types;
};

struct objc_ivar
{
    std::string name;
    std::string types;
    // Index of the pointer-sized slot among the object's slots.
    size_t slot;
};

// An object: a CoreFoundation object with its class and its pointer-sized instance variable slots,
// followed in the same allocation by the slots and the extra bytes.
struct objc_object : public Zindel::Platform::CF::CObject
{
    // Classes are immortal objects: CFRetain and CFRelease leave them alone.
    objc_object(Class cls, size_t slots, bool immortal);
    ~objc_object() override;

    static constexpr size_t SlotsOffset() { return (sizeof(objc_object) + 15) / 16 * 16; }
    void** Slots() { return reinterpret_cast<void**>(reinterpret_cast<char*>(this) + SlotsOffset()); }

    std::atomic<Class> isa;
    const size_t slotCount;

protected:
    // The last release sends dealloc, whose root implementation destroys the object.
    void LastReleased() const override;
};

namespace Zindel::Platform::ObjC
{

// Objects live in one block with what trails them (slots, extra bytes); a failed allocation gives null.
// They are made and destroyed only through these two, never with new and delete.
template <class T, class... A>
T* NewObject(size_t trailing, A&&... args)
{
    void* block =
        trailing > SIZE_MAX - sizeof(T) ? nullptr : ::operator new(sizeof(T) + trailing, std::nothrow);
    return block != nullptr ? new (block) T(std::forward<A>(args)...) : nullptr;
}

inline void DeleteObject(const objc_object* object)
{
    object->~objc_object();
    ::operator delete(const_cast<objc_object*>(object));
}

// Selector to implementation over a class's whole chain, immutable once published.
class CMethodCache
{
public:
    explicit CMethodCache(Class cls);
    IMP Find(SEL op) const
    {
        size_t index = Hash(op) & m_mask;
        for (;;)
        {
            const Entry& entry = m_entries[index];
            if (entry.op == op)
            {
                return entry.imp;
            }
            if (entry.op == nullptr)
            {
                return nullptr;
            }
            index = (index + 1) & m_mask;
        }
    }

private:
    struct Entry
    {
        SEL op = nullptr;
        IMP imp = nullptr;
    };

    static size_t Hash(SEL op) { return (reinterpret_cast<uintptr_t>(op) * 0x9E3779B97F4A7C15ull) >> 32; }

    size_t m_mask = 0;
    std::vector<Entry> m_entries;
};

} // namespace Zindel::Platform::ObjC

struct objc_class : public objc_object
{
    objc_class(Class meta, Class superclass_, const char* name_, bool isMeta_);

    const std::string name;
    // Fixed once the pair is made (a root's metaclass gets the root).
    Class superclass;
    const bool isMeta;
    // Set once objc_registerClassPair made the class visible; instance variables can no longer be added.
    bool registered = false;
    std::vector<std::unique_ptr<objc_method>> methods;
    std::unordered_map<SEL, const objc_method*> methodsBySelector;
    std::vector<std::unique_ptr<objc_ivar>> ivars;
    // Slots of an instance, the superclasses' included.
    size_t instanceSlots = 0;
    std::vector<Class> subclasses;
    // Objects whose class this is now; the class is not disposed of while any exist.
    std::atomic<long> instances{0};
    std::atomic<const Zindel::Platform::ObjC::CMethodCache*> cache{nullptr};
};
