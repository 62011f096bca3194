// The live-object baseline of the tests: what outlives every test is made first.
#include "support/LiveObjects.h"

#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"

#include <initializer_list>

namespace ZindelTesting
{

namespace
{

void SendToClass(const char* className, const char* selector)
{
    // A class whose framework is not loaded is Nil, and the message answers nil.
    ZindelSend<id>(objc_getClass(className), sel_registerName(selector));
}

} // namespace

long LiveObjectsBaseline()
{
    CFRunLoopGetCurrent();
    SendToClass("NSThread", "currentThread");
    SendToClass("NSNotificationCenter", "defaultCenter");
    SendToClass("NSScreen", "screens");
    for (const char* cursor : {"arrowCursor", "pointingHandCursor", "crosshairCursor", "resizeUpCursor",
                               "resizeLeftRightCursor", "resizeUpDownCursor", "operationNotAllowedCursor",
                               "IBeamCursor", "openHandCursor", "currentCursor"})
    {
        SendToClass("NSCursor", cursor);
    }
    SendToClass("NSColor", "textColor");
    SendToClass("NSColor", "textBackgroundColor");
    return ZindelCFLiveObjectCount();
}

} // namespace ZindelTesting
