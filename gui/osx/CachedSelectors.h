// The selectors that the target classes answer, stored once when the component loads.
#pragma once

#include "platform/objc/runtime.h"

namespace Zindel::GUI::OSXGUIUtils
{

// "onAction:", sent by native controls to their action target.
SEL GetActionSelector();
// "menuItemSelected:", sent by menu items to their target.
SEL GetMenuItemSelectedSelector();
// "OnCallback", performed on the GUI thread for the thread invoker.
SEL GetInvokerCallbackSelector();

// The Cocoa selectors that the view, window, cursor, colour and alert utilities send, each registered once.
// A member is named after its selector, with a trailing _ for one that takes arguments.
struct CCocoaSelectors
{
    // alloc and init create objects. The retain and release pair is sent by CKeepAlive and around
    // each view move, where removeFromSuperview would otherwise drop the last reference.
    const SEL alloc = sel_registerName("alloc");
    const SEL init = sel_registerName("init");
    const SEL retain = sel_registerName("retain");
    const SEL release = sel_registerName("release");
    const SEL autorelease = sel_registerName("autorelease");
    // These are used to test an object's kind and whether it answers a selector before sending
    // optional messages, as SetViewEnabled does with setEnabled_.
    const SEL isKindOfClass_ = sel_registerName("isKindOfClass:");
    const SEL respondsToSelector_ = sel_registerName("respondsToSelector:");
    // count and objectAtIndex_ walk an NSArray, such as a view's subviews in KeepSubviewsFromTop.
    const SEL count = sel_registerName("count");
    const SEL objectAtIndex_ = sel_registerName("objectAtIndex:");
    // UTF8String returns a C string that can be nil, for example for a nil title, so callers fall
    // back to an empty string.
    const SEL UTF8String = sel_registerName("UTF8String");
    const SEL initWithUTF8String_ = sel_registerName("initWithUTF8String:");
    // These query the view hierarchy and focus: a view's window and superview, a window's content
    // view and first responder.
    const SEL window = sel_registerName("window");
    const SEL superview = sel_registerName("superview");
    const SEL subviews = sel_registerName("subviews");
    const SEL contentView = sel_registerName("contentView");
    const SEL firstResponder = sel_registerName("firstResponder");
    const SEL isKeyWindow = sel_registerName("isKeyWindow");
    const SEL isOpaque = sel_registerName("isOpaque");
    const SEL isHiddenOrHasHiddenAncestor = sel_registerName("isHiddenOrHasHiddenAncestor");
    const SEL isFlipped = sel_registerName("isFlipped");
    // makeFirstResponder_ with nil ends editing in the window, and with a view it moves focus
    // there.
    const SEL makeFirstResponder_ = sel_registerName("makeFirstResponder:");
    const SEL makeKeyWindow = sel_registerName("makeKeyWindow");
    const SEL removeFromSuperview = sel_registerName("removeFromSuperview");
    const SEL addSubview_ = sel_registerName("addSubview:");
    // With NSWindowAbove and a nil sibling, the view is placed above all other subviews.
    const SEL addSubviewPositionedRelativeTo_ = sel_registerName("addSubview:positioned:relativeTo:");
    const SEL setEnabled_ = sel_registerName("setEnabled:");
    const SEL setHidden_ = sel_registerName("setHidden:");
    // These are frame geometry in Cocoa coordinates. setFrameOrigin_ moves a view without resizing
    // it, while setFrameSize_ keeps the origin, which in an unflipped view is the bottom-left
    // corner.
    const SEL frame = sel_registerName("frame");
    const SEL setFrame_ = sel_registerName("setFrame:");
    const SEL setFrameOrigin_ = sel_registerName("setFrameOrigin:");
    const SEL setFrameSize_ = sel_registerName("setFrameSize:");
    const SEL setNeedsDisplay_ = sel_registerName("setNeedsDisplay:");
    const SEL setNeedsDisplayInRect_ = sel_registerName("setNeedsDisplayInRect:");
    // hitTest_ takes a point in the superview's coordinates, not the view's own.
    const SEL hitTest_ = sel_registerName("hitTest:");
    const SEL convertPointToView_ = sel_registerName("convertPoint:toView:");
    const SEL convertPointFromView_ = sel_registerName("convertPoint:fromView:");
    // This is sent only after respondsToSelector_ confirms the view answers it; SetViewSize reads
    // its BOOL.
    const SEL tvnExtShouldNotMoveWhileResize = sel_registerName("tvnExtShouldNotMoveWhileResize");
    // These are window state and ordering; orderFront_ and orderOut_ show and hide the window
    // without making it key.
    const SEL parentWindow = sel_registerName("parentWindow");
    const SEL alphaValue = sel_registerName("alphaValue");
    const SEL setAlphaValue_ = sel_registerName("setAlphaValue:");
    const SEL isVisible = sel_registerName("isVisible");
    const SEL title = sel_registerName("title");
    const SEL setTitle_ = sel_registerName("setTitle:");
    const SEL makeKeyAndOrderFront_ = sel_registerName("makeKeyAndOrderFront:");
    const SEL orderFront_ = sel_registerName("orderFront:");
    const SEL orderOut_ = sel_registerName("orderOut:");
    // A child window is detached from its parent with this before close is sent.
    const SEL removeChildWindow_ = sel_registerName("removeChildWindow:");
    const SEL close = sel_registerName("close");
    const SEL setLevel_ = sel_registerName("setLevel:");
    // setFrame:display: redraws the window at once, because display is always YES in
    // SetWindowFrame.
    const SEL setFrameDisplay_ = sel_registerName("setFrame:display:");
    const SEL contentRectForFrameRect_ = sel_registerName("contentRectForFrameRect:");
    // These convert between the window's base coordinates and screen coordinates, both with y
    // pointing up.
    const SEL convertBaseToScreen_ = sel_registerName("convertBaseToScreen:");
    const SEL convertScreenToBase_ = sel_registerName("convertScreenToBase:");
    // These are class methods of NSCursor, plus set to make a cursor current.
    const SEL arrowCursor = sel_registerName("arrowCursor");
    const SEL pointingHandCursor = sel_registerName("pointingHandCursor");
    const SEL crosshairCursor = sel_registerName("crosshairCursor");
    const SEL resizeUpCursor = sel_registerName("resizeUpCursor");
    const SEL resizeLeftRightCursor = sel_registerName("resizeLeftRightCursor");
    const SEL resizeUpDownCursor = sel_registerName("resizeUpDownCursor");
    const SEL operationNotAllowedCursor = sel_registerName("operationNotAllowedCursor");
    const SEL IBeamCursor = sel_registerName("IBeamCursor");
    const SEL openHandCursor = sel_registerName("openHandCursor");
    const SEL currentCursor = sel_registerName("currentCursor");
    const SEL set = sel_registerName("set");
    const SEL mouseLocation = sel_registerName("mouseLocation");
    // These are colour lookups; the component getters are read after converting to a colour space
    // with colorUsingColorSpaceName_.
    const SEL textColor = sel_registerName("textColor");
    const SEL textBackgroundColor = sel_registerName("textBackgroundColor");
    const SEL colorUsingColorSpaceName_ = sel_registerName("colorUsingColorSpaceName:");
    const SEL redComponent = sel_registerName("redComponent");
    const SEL greenComponent = sel_registerName("greenComponent");
    const SEL blueComponent = sel_registerName("blueComponent");
    const SEL colorWithCalibratedRedGreenBlueAlpha_ =
        sel_registerName("colorWithCalibratedRed:green:blue:alpha:");
    // screens lists the displays.
    const SEL screens = sel_registerName("screens");
    // These set up an alert and run it modally.
    const SEL setMessageText_ = sel_registerName("setMessageText:");
    const SEL setInformativeText_ = sel_registerName("setInformativeText:");
    const SEL setAlertStyle_ = sel_registerName("setAlertStyle:");
    const SEL runModal = sel_registerName("runModal");
};

// Made on first use.
const CCocoaSelectors& GetCocoaSelectors();

// Keeps an object alive while a message to it runs: the code the message calls may release it.
class CKeepAlive
{
public:
    // The object is retained at construction; messaging nil is a no-op, so a nil object is
    // allowed.
    explicit CKeepAlive(id object);
    // Copying is disabled because a copy would release the object a second time.
    CKeepAlive(const CKeepAlive&) = delete;
    CKeepAlive& operator=(const CKeepAlive&) = delete;
    // Releases the object retained by the constructor, which may deallocate it here.
    ~CKeepAlive();

private:
    const id m_object;
};

} // namespace Zindel::GUI::OSXGUIUtils
