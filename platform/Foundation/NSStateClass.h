// Framework classes written in C++ whose instances each own a C++ state object, and the typed getter of
// that state.
//
// A state class is a run-time class with one pointer-sized instance variable that holds its instance's
// state. The state is made by the class's +alloc, or on first request for an instance made some other way
// (class_createInstance), and deleted by the class's dealloc before the dealloc goes on to the
// superclass. A state type TState names its class and adds its methods:
//
//   struct CViewState
//   {
//       static constexpr const char* kClassName = "NSView";
//       static constexpr const char* kSuperclassName = "NSResponder"; // nullptr: NSObject
//       static void AddMethods(Class cls); // class_addMethod on cls, or on object_getClass(cls) for
//                                          // class methods; dealloc and +alloc are taken
//       ... the instance's data, default-constructible ...
//   };
//
// and any library reaches it with GetState<CViewState>(object). A subclass that is a state class too
// keeps its own state beside its superclass's.
#pragma once

#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <atomic>
#include <cstdint>

namespace Zindel::Platform::Foundation
{

// The registered state class of the name, built on the first call under one process-wide (recursive)
// lock: a subclass of the class named superclassName (NSObject for null), which must be registered
// already, with the state variable, the methods that addMethods adds, then registered. Nil for a null
// name, an unknown superclass, or a name taken by a class that is not a state class.
ZINDEL_PLATFORM_API Class GetOrBuildStateClass(const char* name, const char* superclassName,
                                               void (*addMethods)(Class cls));

// The address of the object's slot for the state of stateClass; null for nil, an object that is not of
// that class (isKindOfClass:) or whose storage does not hold the slot, and a class that is not a state
// class.
ZINDEL_PLATFORM_API void** GetStateSlot(id object, Class stateClass);

// What a slot holds once dealloc deleted the state: the state is gone for good, even if a superclass's
// dealloc still asks for it.
inline void* DeletedState()
{
    return reinterpret_cast<void*>(uintptr_t{1});
}

template <class TState>
Class GetStateClass();

namespace Detail
{

template <class TState>
TState* StateIn(void** slot)
{
    void* state = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (state == nullptr)
    {
        auto* created = new TState();
        void* expected = nullptr;
        if (__atomic_compare_exchange_n(slot, &expected, static_cast<void*>(created), false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE))
        {
            return created;
        }
        delete created;
        state = expected;
    }
    return state == DeletedState() ? nullptr : static_cast<TState*>(state);
}

template <class TState>
id StateAlloc(id self, SEL op)
{
    const Class cls = GetStateClass<TState>();
    const objc_super super{self, class_getSuperclass(object_getClass(reinterpret_cast<id>(cls)))};
    const id object = ZindelSendSuper<id>(&super, op);
    if (void** slot = GetStateSlot(object, cls))
    {
        StateIn<TState>(slot);
    }
    return object;
}

template <class TState>
void StateDealloc(id self, SEL op)
{
    const Class cls = GetStateClass<TState>();
    if (void** slot = GetStateSlot(self, cls))
    {
        void* state = __atomic_exchange_n(slot, DeletedState(), __ATOMIC_ACQ_REL);
        if (state != DeletedState())
        {
            delete static_cast<TState*>(state);
        }
    }
    const objc_super super{self, class_getSuperclass(cls)};
    ZindelSendSuper<void>(&super, op);
}

template <class TState>
void AddStateMethods(Class cls)
{
    class_addMethod(cls, sel_registerName("dealloc"), ZindelIMP(&StateDealloc<TState>), "v@:");
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("alloc"),
                    ZindelIMP(&StateAlloc<TState>), "@@:");
    TState::AddMethods(cls);
}

} // namespace Detail

// The class of the state type, built when first asked for. A failed build (superclass not built yet) is
// tried again on the next call.
template <class TState>
Class GetStateClass()
{
    static std::atomic<Class> built{nullptr};
    Class cls = built.load(std::memory_order_acquire);
    if (cls == nullptr)
    {
        cls = GetOrBuildStateClass(TState::kClassName, TState::kSuperclassName,
                                   &Detail::AddStateMethods<TState>);
        built.store(cls, std::memory_order_release);
    }
    return cls;
}

// The object's state; null for nil, an object of another class, or one whose dealloc has run.
template <class TState>
TState* GetState(id object)
{
    void** slot = GetStateSlot(object, GetStateClass<TState>());
    return slot != nullptr ? Detail::StateIn<TState>(slot) : nullptr;
}

} // namespace Zindel::Platform::Foundation
