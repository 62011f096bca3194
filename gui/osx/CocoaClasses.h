// The Cocoa classes that the native layer's utilities test handles against, each looked up once.
#pragma once

#include "platform/objc/runtime.h"

#include <atomic>

namespace Zindel::GUI::OSXGUIUtils
{

// A Cocoa class found by name on first use and kept (the frameworks' classes live as long as the process).
// Until the class exists, Get answers Nil and asks again next time.
class CCocoaClass
{
public:
    explicit constexpr CCocoaClass(const char* name) : m_name(name) {}
    CCocoaClass(const CCocoaClass&) = delete;
    CCocoaClass& operator=(const CCocoaClass&) = delete;

    Class Get() const
    {
        Class cls = m_class.load(std::memory_order_acquire);
        if (cls == nullptr)
        {
            cls = objc_getClass(m_name);
            m_class.store(cls, std::memory_order_release);
        }
        return cls;
    }

private:
    const char* const m_name;
    mutable std::atomic<Class> m_class{nullptr};
};

struct CCocoaClasses
{
    CCocoaClass view{"NSView"};
    CCocoaClass window{"NSWindow"};
    CCocoaClass font{"NSFont"};
    CCocoaClass event{"NSEvent"};
    CCocoaClass cursor{"NSCursor"};
    CCocoaClass color{"NSColor"};
    CCocoaClass screen{"NSScreen"};
    CCocoaClass string{"NSString"};
    CCocoaClass alert{"NSAlert"};
};

const CCocoaClasses& GetCocoaClasses();

} // namespace Zindel::GUI::OSXGUIUtils
