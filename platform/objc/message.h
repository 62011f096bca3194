// Typed message sends: to an object, to a class, and to a superclass's implementation.
#pragma once

#include "platform/objc/runtime.h"

// The receiver and the class whose implementation a send to super runs (the search starts there).
struct objc_super
{
    id receiver;
    Class super_class;
};

extern "C"
{

    // What the receiver runs for the selector; null for nil or when nothing answers it.
    ZINDEL_PLATFORM_API IMP ZindelObjCMethodFor(id receiver, SEL op);
    // The same, searched from super->super_class; null for a null super, nil receiver or Nil class.
    ZINDEL_PLATFORM_API IMP ZindelObjCSuperMethodFor(const objc_super* super, SEL op);

} // extern "C"

// Sends op with the arguments to the receiver and answers the result, calling the implementation with
// the function type R (id, SEL, A...), which must be the one it was written with. A nil receiver and
// an unanswered selector answer R() (0, nil, NO, a zeroed structure).
template <class R = void, class... A>
inline R ZindelSend(id receiver, SEL op, A... args)
{
    const IMP imp = ZindelObjCMethodFor(receiver, op);
    if (imp == nullptr)
    {
        return R();
    }
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(receiver, op, args...);
}

// Class methods: the class is the receiver.
template <class R = void, class... A>
inline R ZindelSend(Class receiver, SEL op, A... args)
{
    return ZindelSend<R, A...>(reinterpret_cast<id>(receiver), op, args...);
}

template <class R = void, class... A>
inline R ZindelSend(std::nullptr_t, SEL, A...)
{
    return R();
}

template <class R = void, class... A>
inline R ZindelSendSuper(const objc_super* super, SEL op, A... args)
{
    const IMP imp = ZindelObjCSuperMethodFor(super, op);
    if (imp == nullptr)
    {
        return R();
    }
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(super->receiver, op, args...);
}
