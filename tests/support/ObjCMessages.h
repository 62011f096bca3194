// Short forms of the Objective-C messages that tests send: selectors and sends by name, new objects,
// views and strings, and the few view messages most tests read.
#pragma once

#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <string>

namespace ZindelTesting
{

// The selector of the name, registered on first use.
inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Sends the message named by the selector's text to the receiver.
template <class R = void, class... A>
R Send(id receiver, const char* selector, A... args)
{
    return ZindelSend<R>(receiver, Sel(selector), args...);
}

// Sends the message to the class of the name.
template <class R = void, class... A>
R SendClass(const char* className, const char* selector, A... args)
{
    return ZindelSend<R>(objc_getClass(className), Sel(selector), args...);
}

// A new object of the class of the name (alloc, init); the caller releases it.
inline id New(const char* className)
{
    return Send<id>(SendClass<id>(className, "alloc"), "init");
}

// A new view of the class with the frame (alloc, initWithFrame:); the caller releases it.
inline id NewView(Class cls, CGRect frame)
{
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("initWithFrame:"), frame);
}

// A new string of the UTF-8 text (alloc, initWithUTF8String:); the caller releases it.
inline id NewString(const char* text)
{
    return Send<id>(SendClass<id>("NSString", "alloc"), "initWithUTF8String:", text);
}

// An autoreleased string of the UTF-8 text: it lives until the current pool goes.
inline id String(const char* text)
{
    return SendClass<id>("NSString", "stringWithUTF8String:", text);
}

// The string's UTF-8 text; empty for nil.
inline std::string Text(id string)
{
    const char* text = Send<const char*>(string, "UTF8String");
    return text != nullptr ? text : "";
}

// A control's text ("stringValue"); empty for nil.
inline std::string StringValue(id control)
{
    return Text(Send<id>(control, "stringValue"));
}

// The view's or window's frame.
inline CGRect Frame(id object)
{
    return Send<CGRect>(object, "frame");
}

// Adds the child at the top of the parent's subviews.
inline void AddSubview(id parent, id child)
{
    Send(parent, "addSubview:", child);
}

// Gives up one reference of the object.
inline void Release(id object)
{
    Send(object, "release");
}

} // namespace ZindelTesting
