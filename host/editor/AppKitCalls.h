// The few messages to the window system's objects that every part of the editor host sends.
#pragma once

#include "host/editor/NumberText.h"
#include "platform/AppKit/AppKit.h"
#include "platform/Foundation/Foundation.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <string>

namespace Zindel::Host
{

inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// The run-loop mode of the modal runs of dialogs, menus and panels.
inline CFStringRef ModalMode()
{
    return ZindelNSStringGetCFString(NSModalPanelRunLoopMode);
}

inline std::string Utf8(id string)
{
    const char* text = string != nullptr ? ZindelSend<const char*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

inline bool IsKind(id object, const char* className)
{
    return ZindelSend<BOOL>(object, Sel("isKindOfClass:"), objc_getClass(className)) != NO;
}

inline bool IsOpen(id window)
{
    return ZindelSend<BOOL>(window, Sel("isVisible")) != NO;
}

inline NSSize ContentSize(id window)
{
    return ZindelSend<NSRect>(ZindelSend<id>(window, Sel("contentView")), Sel("frame")).size;
}

inline std::string SizeText(NSSize size)
{
    return FormatNumber(size.width) + " x " + FormatNumber(size.height);
}

// An autorelease pool for the scope: what the window system hands out autoreleased there goes with it.
// The main thread has no pool of its own, and what is autoreleased without one lives as long as the process.
class CAutoreleasePool
{
public:
    CAutoreleasePool()
        : m_pool(
              ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init")))
    {
    }
    CAutoreleasePool(const CAutoreleasePool&) = delete;
    CAutoreleasePool& operator=(const CAutoreleasePool&) = delete;
    ~CAutoreleasePool() { ZindelSend<void>(m_pool, Sel("drain")); }

private:
    const id m_pool;
};

inline void AbortModal()
{
    ZindelSend<void>(NSApp, Sel("abortModal"));
}

} // namespace Zindel::Host
