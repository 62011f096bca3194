// The Cocoa services shared by the native layer: casts, strings, colours, cursors, the message box,
// coordinate conversions, the flipped view class and the run-loop timer callback.
#include "gui/osx/OSXGUIUtils.h"

#include "core/events/ICommand.h"
#include "core/geometry/GeometryMath.h"
#include "core/osx/CAutoreleaseScope.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/CocoaClasses.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"

#include <algorithm>

namespace Zindel::GUI::OSXGUIUtils
{

namespace
{

using Core::GeometryMath::RoundToInt;
using Core::GeometryMath::TruncateToInt;

// H' of a reference height: H - 1 when that is positive, else 0.
CGFloat LastRow(CGFloat height)
{
    // Example: a height of 600 gives 599, so toolkit row 0 maps to Cocoa y 599; a height of 0.5
    // gives 0.
    return height - 1 > 0 ? height - 1 : 0;
}

CGFloat FrameHeight(id object)
{
    return ZindelSend<CGRect>(object, GetCocoaSelectors().frame).size.height;
}

bool IsFlipped(id view)
{
    return ZindelSend<BOOL>(view, GetCocoaSelectors().isFlipped) != NO;
}

// A colour component in 0..1 as a byte; out-of-range components are clamped, NaN gives 0.
unsigned int ComponentByte(CGFloat component)
{
    // Truncation, not rounding: 0.5 gives 127 (127.5 truncated), and 1.2 gives 306, clamped to
    // 255.
    return static_cast<unsigned int>(std::clamp(TruncateToInt(component * 255), 0, 255));
}

// The colour's components in calibrated RGB, else in device RGB, packed 0x00BBGGRR; 0 when it converts to
// neither.
unsigned int PackCalibratedOrDeviceRGB(id color)
{
    const CCocoaSelectors& sel = GetCocoaSelectors();
    // Conversion is tried first in calibrated RGB and then in device RGB. Components are read only
    // from the converted colour, because a colour in another space (pattern, catalog) need not
    // answer the component messages.
    id converted = ZindelSend<id>(color, sel.colorUsingColorSpaceName_, NSCalibratedRGBColorSpace);
    if (converted == nil)
    {
        converted = ZindelSend<id>(color, sel.colorUsingColorSpaceName_, NSDeviceRGBColorSpace);
    }
    if (converted == nil)
    {
        return 0;
    }
    // Red goes in the low byte. Example: red 1, green 0.5, blue 0 packs to 0xFF | 0x7F << 8 =
    // 0x7FFF.
    return ComponentByte(ZindelSend<CGFloat>(converted, sel.redComponent)) |
           ComponentByte(ZindelSend<CGFloat>(converted, sel.greenComponent)) << 8 |
           ComponentByte(ZindelSend<CGFloat>(converted, sel.blueComponent)) << 16;
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

void BuildFlippedClass(Class cls)
{
    // Only isFlipped is overridden; every other message reaches the view class the subclass is
    // built on.
    AddCharResultMethod(cls, GetCocoaSelectors().isFlipped, ZindelIMP(&AnswerYes));
}

id Cast(void* object, const CCocoaClass& cls)
{
    return CastToClass(static_cast<id>(object), cls.Get());
}

} // namespace

const CCocoaClasses& GetCocoaClasses()
{
    // A function-local static, so the class lookups happen once, on the first call.
    static const CCocoaClasses classes;
    return classes;
}

void ShowMessageBox(void* /*owner*/, const char* text, const char* title, EMessageStyle style)
{
    const CAutoreleaseScope scope;
    const CCocoaSelectors& sel = GetCocoaSelectors();
    // alloc/init gives an alert this function owns; it is released only after runModal returns.
    const id alert = ZindelSend<id>(ZindelSend<id>(GetCocoaClasses().alert.Get(), sel.alloc), sel.init);
    const id message = MakeNSString(title);
    const id informative = MakeNSString(text);
    ZindelSend<void>(alert, sel.setMessageText_, message);
    ZindelSend<void>(alert, sel.setInformativeText_, informative);
    // The title also titles the alert's window, which would otherwise bear the application's name.
    ZindelSend<void>(ZindelSend<id>(alert, sel.window), sel.setTitle_, message);
    ZindelSend<void>(message, sel.release);
    ZindelSend<void>(informative, sel.release);
    // EMessageStyle's values are passed unchanged as the alert style, so their numbers must stay
    // 0, 1 and 2.
    ZindelSend<void>(alert, sel.setAlertStyle_, static_cast<unsigned long>(style));
    // The modal result is discarded; the alert offers only its default button.
    ZindelSend<long>(alert, sel.runModal);
    ZindelSend<void>(alert, sel.release);
}

void ShowErrorMessage(const char* text, const char* title)
{
    ShowMessageBox(nullptr, text, title, kCriticalMessage);
}

void ShowWarningMessage(const char* text, const char* title)
{
    ShowMessageBox(nullptr, text, title, kWarningMessage);
}

void ShowInfoMessage(const char* text, const char* title)
{
    ShowMessageBox(nullptr, text, title, kInformationalMessage);
}

id MakeNSString(const char* text)
{
    const CAutoreleaseScope scope;
    const CCocoaSelectors& sel = GetCocoaSelectors();
    const Class stringClass = GetCocoaClasses().string.Get();
    // Null is mapped to the empty literal, so initWithUTF8String: never receives a null pointer.
    const id made = ZindelSend<id>(ZindelSend<id>(stringClass, sel.alloc), sel.initWithUTF8String_,
                                   text != nullptr ? text : "");
    // Text that is not UTF-8 gives no string; callers always get one to set and release.
    if (made == nil && text != nullptr)
    {
        return ZindelSend<id>(ZindelSend<id>(stringClass, sel.alloc), sel.initWithUTF8String_, "");
    }
    return made;
}

id MakeNSColor(const Graphics::CColor& color)
{
    const CAutoreleaseScope scope;
    const CCocoaSelectors& sel = GetCocoaSelectors();
    // Bytes are scaled to 0..1: a component of 255 gives 1.0, and 0 gives 0.0.
    constexpr CGFloat kByte = 1.0 / 255;
    const id made = ZindelSend<id>(GetCocoaClasses().color.Get(), sel.colorWithCalibratedRedGreenBlueAlpha_,
                                   color.r * kByte, color.g * kByte, color.b * kByte, CGFloat(1.0));
    // colorWithCalibratedRed:... answers an autoreleased colour that the scope above drains on
    // return. The retain keeps it alive and hands ownership to the caller.
    return ZindelSend<id>(made, sel.retain);
}

unsigned int GetRGBColor(void* color)
{
    // The cast comes first, so a null or non-colour handle returns 0 without opening an
    // autorelease scope.
    const id nsColor = Cast(color, GetCocoaClasses().color);
    if (nsColor == nil)
    {
        return 0;
    }
    // The scope drains the converted colours that colorUsingColorSpaceName: creates during
    // packing.
    const CAutoreleaseScope scope;
    return PackCalibratedOrDeviceRGB(nsColor);
}

unsigned int GetSystemColor(int kind)
{
    const CCocoaSelectors& sel = GetCocoaSelectors();
    // Only kinds 0, 1 and 2 are accepted. Kind 0 takes the text colour; kinds 1 and 2 both take
    // the text background colour.
    if (kind < 0 || kind > 2)
    {
        return 0;
    }
    const CAutoreleaseScope scope;
    const SEL colorOfKind = kind == 0 ? sel.textColor : sel.textBackgroundColor;
    return GetRGBColor(ZindelSend<id>(GetCocoaClasses().color.Get(), colorOfKind));
}

id AsNSFont(void* object)
{
    return Cast(object, GetCocoaClasses().font);
}

id AsNSEvent(void* object)
{
    return Cast(object, GetCocoaClasses().event);
}

id AsNSCursor(void* object)
{
    return Cast(object, GetCocoaClasses().cursor);
}

id AsNSWindow(void* object)
{
    return Cast(object, GetCocoaClasses().window);
}

id AsNSView(void* object)
{
    return Cast(object, GetCocoaClasses().view);
}

id GetMainScreen()
{
    const CCocoaSelectors& sel = GetCocoaSelectors();
    const id screens = ZindelSend<id>(GetCocoaClasses().screen.Get(), sel.screens);
    // An empty screens array returns nil here rather than being indexed, since objectAtIndex: on
    // an empty NSArray raises an exception.
    if (ZindelSend<unsigned long>(screens, sel.count) == 0)
    {
        return nil;
    }
    return ZindelSend<id>(screens, sel.objectAtIndex_, static_cast<unsigned long>(0));
}

CGRect GetMainScreenFrame()
{
    // The frame is read from whatever GetMainScreen answers, including nil when no screen exists.
    return ZindelSend<CGRect>(GetMainScreen(), GetCocoaSelectors().frame);
}

id GetNativeCursor(int kind)
{
    const CCocoaSelectors& sel = GetCocoaSelectors();
    // The arrow is the starting choice, so kind 0 and every kind without a case (3, 8, 9, 11,
    // negatives and others) get the arrow.
    SEL make = sel.arrowCursor;
    switch (kind)
    {
    case 1:
        make = sel.pointingHandCursor;
        break;
    case 2:
        make = sel.crosshairCursor;
        break;
    case 4:
        make = sel.resizeUpCursor;
        break;
    case 5:
    case 6:
        make = sel.resizeLeftRightCursor;
        break;
    case 7:
        make = sel.resizeUpDownCursor;
        break;
    case 10:
        make = sel.operationNotAllowedCursor;
        break;
    case 12:
        make = sel.IBeamCursor;
        break;
    case 13:
        make = sel.openHandCursor;
        break;
    default:
        break;
    }
    return ZindelSend<id>(GetCocoaClasses().cursor.Get(), make);
}

id CreateNativeCursor(int kind)
{
    // The class methods answer shared cursors that the caller does not own. This retain lets the
    // caller release what it gets.
    return ZindelSend<id>(GetNativeCursor(kind), GetCocoaSelectors().retain);
}

id CreateNativeCursorFromFile(const char* /*fileName*/)
{
    return nil;
}

id GetCurrentNativeCursor()
{
    return ZindelSend<id>(GetCocoaClasses().cursor.Get(), GetCocoaSelectors().currentCursor);
}

void SetNativeCursor(void* cursor)
{
    const id nsCursor = AsNSCursor(cursor);
    // Comparing with the current cursor skips the set message when nothing would change.
    if (nsCursor == nil || nsCursor == GetCurrentNativeCursor())
    {
        return;
    }
    ZindelSend<void>(nsCursor, GetCocoaSelectors().set);
}

Core::C2DPoint GetMouseScreenPosition()
{
    // mouseLocation is in Cocoa screen coordinates, so the point is converted over the first
    // screen's height.
    return FromNativeScreenPoint(
        ZindelSend<CGPoint>(GetCocoaClasses().event.Get(), GetCocoaSelectors().mouseLocation));
}

CGPoint ToNativePoint(const Core::C2DPoint& point, CGFloat height)
{
    return CGPoint{CGFloat(point.x), LastRow(height) - point.y};
}

CGRect ToNativeRect(const Core::C2DRectangle& rect, CGFloat height)
{
    // The rectangle's own last row is used so that toolkit y lands on the top row. Example: height
    // 600 and rect (10, 20, 100, 50) give lastRow 49 and Cocoa origin y 599 - 20 - 49 = 530, so
    // the top row is 530 + 49 = 579 = 599 - 20.
    const CGFloat lastRow = std::max<CGFloat>(CGFloat(rect.height) - 1, 0);
    return CGRect{{CGFloat(rect.x), LastRow(height) - rect.y - lastRow},
                  {CGFloat(rect.width), CGFloat(rect.height)}};
}

Core::C2DPoint FromNativePoint(CGPoint point, CGFloat height)
{
    // Coordinates are truncated, not rounded: Cocoa y 530.7 with height 600 gives 599 - 530.7 =
    // 68.3, hence toolkit 68.
    return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(LastRow(height) - point.y));
}

Core::C2DRectangle FromNativeRect(CGRect rect, CGFloat height)
{
    // The top edge follows from the size the toolkit gets, so that a rectangle converted there and back
    // comes back whole.
    const int rectHeight = RoundToInt(rect.size.height);
    // Example: Cocoa (10, 530, 100, 49.6) at height 600 rounds the height to 50, giving lastRow 49
    // and toolkit y 599 - 530 - 49 = 20, matching the ToNativeRect example above.
    const CGFloat lastRow = std::max<CGFloat>(CGFloat(rectHeight) - 1, 0);
    return Core::C2DRectangle(TruncateToInt(rect.origin.x),
                              TruncateToInt(LastRow(height) - rect.origin.y - lastRow),
                              RoundToInt(rect.size.width), rectHeight);
}

CGPoint ToNativePoint(void* viewOrWindow, const Core::C2DPoint& point)
{
    // The handle is tried as a view first, then as a window. No isFlipped check is made here, so a
    // flipped view is converted like any other.
    id reference = AsNSView(viewOrWindow);
    if (reference == nil)
    {
        reference = AsNSWindow(viewOrWindow);
    }
    // A handle that is neither a view nor a window passes the point through with only a type
    // change.
    return reference != nil ? ToNativePoint(point, FrameHeight(reference))
                            : CGPoint{CGFloat(point.x), CGFloat(point.y)};
}

CGRect ToNativeRect(void* viewOrWindow, const Core::C2DRectangle& rect)
{
    id reference = AsNSView(viewOrWindow);
    if (reference == nil)
    {
        reference = AsNSWindow(viewOrWindow);
    }
    return reference != nil
               ? ToNativeRect(rect, FrameHeight(reference))
               : CGRect{{CGFloat(rect.x), CGFloat(rect.y)}, {CGFloat(rect.width), CGFloat(rect.height)}};
}

CGPoint ToNativeViewPoint(void* view, const Core::C2DPoint& point)
{
    const id nsView = AsNSView(view);
    // A flipped view already uses toolkit orientation, so its points pass through unchanged.
    if (nsView == nil || IsFlipped(nsView))
    {
        return CGPoint{CGFloat(point.x), CGFloat(point.y)};
    }
    return ToNativePoint(point, FrameHeight(nsView));
}

CGRect ToNativeViewRect(void* view, const Core::C2DRectangle& rect)
{
    const id nsView = AsNSView(view);
    if (nsView == nil || IsFlipped(nsView))
    {
        return CGRect{{CGFloat(rect.x), CGFloat(rect.y)}, {CGFloat(rect.width), CGFloat(rect.height)}};
    }
    return ToNativeRect(rect, FrameHeight(nsView));
}

Core::C2DPoint FromNativeScreenPoint(CGPoint point)
{
    return FromNativePoint(point, GetMainScreenFrame().size.height);
}

Core::C2DPoint FromNativeWindowPoint(void* window, CGPoint point)
{
    const id nsWindow = AsNSWindow(window);
    if (nsWindow == nil)
    {
        // Without a window, only the fractional parts are dropped and no flip is done.
        return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(point.y));
    }
    return FromNativePoint(point, FrameHeight(nsWindow));
}

Core::C2DPoint FromNativeViewPoint(void* view, CGPoint point)
{
    const id nsView = AsNSView(view);
    if (nsView == nil || IsFlipped(nsView))
    {
        return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(point.y));
    }
    return FromNativePoint(point, FrameHeight(nsView));
}

Core::C2DRectangle FromNativeViewRect(void* view, CGRect rect)
{
    const id nsView = AsNSView(view);
    if (nsView == nil || IsFlipped(nsView))
    {
        // Sizes are rounded but coordinates are truncated, consistent with FromNativeRect.
        return Core::C2DRectangle(TruncateToInt(rect.origin.x), TruncateToInt(rect.origin.y),
                                  RoundToInt(rect.size.width), RoundToInt(rect.size.height));
    }
    return FromNativeRect(rect, FrameHeight(nsView));
}

Class GetFlippedClass(Class viewClass)
{
    if (viewClass == nullptr)
    {
        return nullptr;
    }
    // One subclass is looked up or created per view class name. BuildFlippedClass runs only when a
    // new subclass is made.
    return GetOrCreateClass("OSXGUIUtils_Flipped", class_getName(viewClass), &BuildFlippedClass);
}

void RunTimerCommand(void* info)
{
    if (info != nullptr)
    {
        // The command is borrowed, not owned. Whoever created the timer keeps it alive for as long
        // as the timer can fire.
        static_cast<Core::ICommand*>(info)->Execute();
    }
}

id CurrentThread()
{
    return ZindelSend<id>(objc_getClass("NSThread"), Sel("currentThread"));
}

CFRunLoopRef CurrentRunLoop()
{
    const id runLoop = ZindelSend<id>(objc_getClass("NSRunLoop"), Sel("currentRunLoop"));
    // getCFRunLoop answers the Core Foundation run loop beneath the NSRunLoop, without
    // transferring ownership.
    return ZindelSend<CFRunLoopRef>(runLoop, Sel("getCFRunLoop"));
}

id DefaultCenter()
{
    // The default notification centre is fetched through the runtime by class name on each call.
    return ZindelSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
}

} // namespace Zindel::GUI::OSXGUIUtils
