// The common base of every CoreFoundation object, here and in the other frameworks: type, references and
// counting.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

#include <atomic>

namespace Zindel::Platform::CF
{

enum : CFTypeID
{
    kStringTypeID = 1,
    kDataTypeID,
    kNumberTypeID,
    kArrayTypeID,
    kDictionaryTypeID,
    kURLTypeID,
    kBooleanTypeID,
    kAttributedStringTypeID,
    // The drawing frameworks' objects.
    kColorSpaceTypeID,
    kColorTypeID,
    kContextTypeID,
    kImageTypeID,
    kLayerTypeID,
    kImageSourceTypeID,
    kFontTypeID,
    kLineTypeID,
    kShapeTypeID,
    // Objects and classes of the Objective-C run time.
    kObjCObjectTypeID,
    // Run loops and their timers.
    kRunLoopTypeID,
    kRunLoopTimerTypeID,
    // Added after the others, so that their numbers stay.
    kDataProviderTypeID,
};

// Exported, so that the other frameworks' objects derive from it and CFRelease destroys them too.
class ZINDEL_PLATFORM_API CObject
{
public:
    // An immortal object (a constant string) is never destroyed and not counted.
    CObject(CFTypeID type, bool immortal = false);
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();

    CFTypeID GetType() const { return m_type; }
    bool IsImmortal() const { return m_immortal; }

    void Retain() const;
    void Release() const;
    CFIndex GetRetainCount() const;

    // Called only with an object of the same type.
    virtual bool EqualsSameType(const CObject& other) const { return this == &other; }
    virtual CFHashCode Hash() const;

protected:
    // Runs when the last reference goes; an object that must tear down through its own protocol
    // (an Objective-C object's dealloc) overrides it and ends with its destruction.
    virtual void LastReleased() const { delete this; }

private:
    const CFTypeID m_type;
    const bool m_immortal;
    mutable std::atomic<CFIndex> m_references{1};
};

// Every reference type handed out is a class derived from CObject alone, so the object starts at the
// address of its CObject part.
inline const CObject* ToObject(CFTypeRef object)
{
    return static_cast<const CObject*>(object);
}

// Null unless the object is of the given class (checked by its type id).
template <class T>
const T* As(CFTypeRef object)
{
    const CObject* base = ToObject(object);
    return base && base->GetType() == T::kTypeID ? static_cast<const T*>(base) : nullptr;
}

template <class T>
T* AsMutable(CFTypeRef object)
{
    return const_cast<T*>(As<T>(object));
}

// The retain and release callbacks of the collections of CF objects.
inline const void* RetainValue(const void* value)
{
    return CFRetain(value);
}

inline void ReleaseValue(const void* value)
{
    CFRelease(value);
}

} // namespace Zindel::Platform::CF
