// What tests read from and feed into the headless AppKit: dirty rectangles, the display cycle's counters
// and backing stores, the window list, the alert script and what the alerts showed, the hook inside modal
// runs, synthetic events posted to windows and the mouse location.
#pragma once

#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSGeometry.h"
#include "platform/CoreFoundation/CFRunLoop.h"

#include <cstdint>

extern "C"
{

    // The rectangles a view was marked for display in since the last setNeedsDisplay: NO, and their
    // union (a zero rectangle when there are none); 0 and zero for anything but a view.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitDirtyRectCount(id view);
    ZINDEL_PLATFORM_API NSRect ZindelAppKitDirtyRectUnion(id view);

    // One turn of the display cycle: displayIfNeeded of every window that is ordered in, front to back.
    // Nothing draws on its own; a test (or its harness) runs this after pumping the run loop.
    ZINDEL_PLATFORM_API void ZindelAppKitDisplayWindows();

    // The window's backing store: premultiplied 0xAARRGGBB words, `*width` per row, rows top first, of the
    // frame's size in whole points. Valid until the window is resized or goes. Null, and zero sizes, for a
    // window without area, one larger than ZindelAppKitMaxPixelsSide on a side, or anything but a window;
    // the sizes may be null.
    ZINDEL_PLATFORM_API const uint32_t* ZindelAppKitWindowPixels(id window, NSUInteger* width,
                                                                 NSUInteger* height);
    // The longest side a window keeps pixels for: what a bitmap context can hold.
    constexpr CGFloat ZindelAppKitMaxPixelsSide = 32767;

    // drawRect: messages that the display cycle sent to the view, and to every view of the process.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitDrawRectCount(id view);
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitTotalDrawRectCount();

    // What one display pass of a window did. The damage is in the window's base coordinates, whole pixels.
    struct ZindelAppKitDisplayPass
    {
        // drawRect: messages of the pass.
        NSUInteger drawRectCalls;
        // Rectangles repainted, after merging those inside others.
        NSUInteger rectCount;
        // Their union (a zero rectangle when nothing was repainted) and the pixels they cover.
        NSRect damageUnion;
        CGFloat damageArea;
    };
    // Passes that repainted something, since the window was made.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitDisplayPassCount(id window);
    // The last pass that repainted something; false (and *out untouched) when there was none, for a null
    // out or anything but a window.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetLastDisplayPass(id window, ZindelAppKitDisplayPass* out);

    // The visible windows, front to back (higher levels first, then the most recently ordered in).
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitOrderedWindowCount();
    // Nil past the end.
    ZINDEL_PLATFORM_API id ZindelAppKitOrderedWindowAt(NSUInteger index);
    // The key window of the application, or nil.
    ZINDEL_PLATFORM_API id ZindelAppKitKeyWindow();

    // The application's name, which titles alerts and classes the windows shown on an X server; null or
    // empty brings back the program's name.
    ZINDEL_PLATFORM_API void ZindelAppKitSetApplicationName(const char* name);

    // Appends codes that the next runModal calls of alerts answer, in order.
    ZINDEL_PLATFORM_API void ZindelAppKitScriptAlertAnswers(const NSModalResponse* answers, NSUInteger count);
    // Forgets the script and the record of shown alerts.
    ZINDEL_PLATFORM_API void ZindelAppKitResetAlerts();

    // One alert as runModal showed it. The texts stay valid until ZindelAppKitResetAlerts.
    struct ZindelAppKitShownAlert
    {
        const char* messageText;
        const char* informativeText;
        NSAlertStyle style;
        NSUInteger buttonCount;
        NSModalResponse answer;
    };
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitShownAlertCount();
    // False (and *out untouched) past the end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelAppKitGetShownAlert(NSUInteger index, ZindelAppKitShownAlert* out);

    // Called on the running thread inside every modal run of NSApp (runModalForWindow:): with pass 0 once
    // the window is key and in front, then after each pass of the run loop that ran performs, until the
    // run is stopped. The hook may post events, close the window or stop the run. Null removes it.
    //
    // Alerts (runModal of NSAlert), file panels (the runModalForDirectory: messages of NSSavePanel and
    // NSOpenPanel) and pop-up menus (performClickWithFrame:inView: of NSPopUpButtonCell, a window showing
    // the menu's items, and, when the scripted choice lies in a submenu, one more window beside the item
    // that opens each submenu on the way) are windows too while they run: each makes an NSPanel, orders
    // it in front of the other windows (at the modal panel level, without taking the key status), has it
    // drawn, and calls the hook once with that window and pass 0 (a menu's windows one after the other, the
    // top menu's first, all of them shown while the last one's call runs). During that call the window is
    // listed by ZindelAppKitOrderedWindowAt, its pixels can be read and written, and the hook may post events
    // to it (a click on a button of an alert or a file panel answers the run). When the hook returns, the run
    // takes its answer (a button clicked, else the next scripted answer; a menu's choice is taken from its
    // script before the window is shown, and its action runs after the window is gone), and the window is
    // closed and released: it is never shown again, and the hook gets no later pass for it. Run on another
    // thread than the main one, they show no window and the hook is not called.
    //
    // On the main thread while a window is shown on an X server (ZindelAppKitX11ShowWindow), one that has no
    // scripted answer waiting runs modally instead (runModalForWindow: of its window, the hook called at
    // each pass) until the user answers it on its own X window: a click on a button, Return for the default
    // button, Escape to cancel; a menu shows its top window only, a press on an item that opens a submenu
    // shows that submenu beside it, a press on another item chooses it, and Escape or a press on the window
    // below closes it without a choice. Aborting the run answers as the cancel does.
    using ZindelAppKitModalHook = void (*)(id window, NSUInteger pass, void* info);
    ZINDEL_PLATFORM_API void ZindelAppKitSetModalHook(ZindelAppKitModalHook hook, void* info);
    // How many modal runs NSApp has begun.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitModalRunCount();
    // Aborts every modal run going on, from any thread: each returns NSModalResponseAbort, the innermost
    // first, once the code running inside it returns. For a program that ends while dialogs are open.
    ZINDEL_PLATFORM_API void ZindelAppKitAbortModalRuns();

    // The fields of a synthetic event; texts are UTF-8, null for none.
    struct ZindelAppKitEventFields
    {
        NSEventType type;
        NSPoint locationInWindow;
        NSUInteger modifierFlags;
        const char* characters;
        const char* charactersIgnoringModifiers;
        unsigned short keyCode;
        NSInteger clickCount;
        id window;
        CGFloat deltaX;
        CGFloat deltaY;
    };
    // A new NSEvent that the caller releases; nil for null fields. The event retains its window.
    ZINDEL_PLATFORM_API id ZindelAppKitCreateEvent(const ZindelAppKitEventFields* fields);

    // Makes the event and has its window deliver it (sendEvent:); a mouse event also moves the mouse
    // location there. False, and nothing happens, for null fields, a nil window, one that is closing or one
    // whose modal run has another inside it (a dialog under the panel it opened, until the panel ends).
    // A button press or release posted with a click count of 0 gets the count the user's timing gives: a
    // press of the same button in the same window, within ZindelAppKitDoubleClickInterval seconds (of
    // CFAbsoluteTimeGetCurrent's clock) after the last press and within ZindelAppKitDoubleClickDistance
    // points of it, counts one more; any other press counts 1; a release has its press's count. A count
    // given by the caller is kept, and counts on from there.
    ZINDEL_PLATFORM_API bool ZindelAppKitPostEvent(const ZindelAppKitEventFields* fields);

    constexpr CFTimeInterval ZindelAppKitDoubleClickInterval = 0.5;
    constexpr CGFloat ZindelAppKitDoubleClickDistance = 4;

    // What +[NSEvent mouseLocation] answers from now on; (0, 0) at first.
    ZINDEL_PLATFORM_API void ZindelAppKitSetMouseLocation(NSPoint location);

} // extern "C"
