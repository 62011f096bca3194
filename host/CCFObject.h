// An owned reference to a CoreFoundation object, released when the holder goes.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

#include <utility>

namespace Zindel::Host
{

class CCFObject
{
public:
    CCFObject() = default;
    // Takes over a reference the caller owns (a created or copied object).
    explicit CCFObject(CFTypeRef owned) : m_object(owned) {}
    CCFObject(const CCFObject&) = delete;
    CCFObject& operator=(const CCFObject&) = delete;
    CCFObject(CCFObject&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    CCFObject& operator=(CCFObject&& other) noexcept
    {
        Reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    ~CCFObject() { Reset(); }

    CFTypeRef Get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Releases the held object and takes over `owned`.
    void Reset(CFTypeRef owned = nullptr)
    {
        if (CFTypeRef previous = std::exchange(m_object, owned))
        {
            CFRelease(previous);
        }
    }

private:
    CFTypeRef m_object = nullptr;
};

} // namespace Zindel::Host
