// Holds one reference of a CoreFoundation object, or of any object of the frameworks built on it, and
// releases it when the holder goes, also when an assertion ends a test early.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

namespace ZindelTesting
{

template <class T>
class TCFHolder
{
public:
    explicit TCFHolder(T object = nullptr) : m_object(object) {}
    TCFHolder(const TCFHolder&) = delete;
    TCFHolder& operator=(const TCFHolder&) = delete;
    ~TCFHolder() { Reset(); }

    T Get() const { return m_object; }
    operator T() const { return m_object; }

    // Releases the object held and holds another.
    void Reset(T object = nullptr)
    {
        if (m_object)
        {
            CFRelease(m_object);
        }
        m_object = object;
    }

private:
    T m_object;
};

} // namespace ZindelTesting
