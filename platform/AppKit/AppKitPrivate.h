// What the framework's classes share inside the library: their C++ states (Foundation's state classes),
// the class handles, kind checks, and strings and arrays made through Foundation's messages.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/NSStateClass.h"
#include "platform/Quartz/CGContext.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zindel::Platform::AppKit
{

using Foundation::GetState;
using Foundation::GetStateClass;

inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// The classes, made when the library loads.
struct SClasses
{
    Class responder = nullptr;
    Class view = nullptr;
    Class control = nullptr;
    Class button = nullptr;
    Class window = nullptr;
    Class panel = nullptr;
    Class screen = nullptr;
    Class cursor = nullptr;
    Class color = nullptr;
    Class alert = nullptr;
    Class event = nullptr;
    Class trackingArea = nullptr;
    Class graphicsContext = nullptr;
    Class textField = nullptr;
    Class textFieldCell = nullptr;
    Class menu = nullptr;
    Class menuItem = nullptr;
    Class popUpButtonCell = nullptr;
};
const SClasses& Classes();

// A registered subclass without state of its own; the builder adds its methods.
Class MakePlainClass(const char* name, Class superclass, void (*addMethods)(Class cls));
void AddMethod(Class cls, const char* selector, IMP imp);
void AddClassMethod(Class cls, const char* selector, IMP imp);

// The object's class is the class or one below it.
bool IsKindOf(id object, Class cls);

// Strings and arrays are Foundation's.
// A new NSString (one reference, the caller's) from UTF-8 text; "" for null or invalid text.
id NewString(const char* text);
// The UTF-8 text of an NSString; "" for nil or a non-string.
std::string StringText(id string);
// A new NSArray (one reference, the caller's) holding the objects in order.
id NewArray(const std::vector<id>& objects);

// The arrays that a getter such as subviews answers. With an autorelease pool open on the thread (the
// component entry opens one around every host call), each answer is a new autoreleased array, as in
// Cocoa, which a caller may walk while the list changes. Without one, the owner keeps one array, the
// same for every answer until what it lists changes, when it is released.
class CAnsweredArray
{
public:
    CAnsweredArray() = default;
    CAnsweredArray(const CAnsweredArray&) = delete;
    CAnsweredArray& operator=(const CAnsweredArray&) = delete;
    ~CAnsweredArray();

    id Answer(const std::vector<id>& objects);
    // What the array lists changed.
    void Changed();

private:
    id m_current = nullptr;
};

// Replaces a retained reference: retains the new object, then releases the old one.
void Assign(id& slot, id object);
// Releases and clears a retained reference.
void Clear(id& slot);

struct CResponderState
{
    static constexpr const char* kClassName = "NSResponder";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Not retained, as in Cocoa.
    id nextResponder = nullptr;
};

// A tooltip rectangle of a view; the owner is not retained.
struct SToolTipRect
{
    NSInteger tag = 0;
    NSRect rect{};
    id owner = nullptr;
    void* userData = nullptr;
};

struct CViewState
{
    static constexpr const char* kClassName = "NSView";
    static constexpr const char* kSuperclassName = "NSResponder";
    static void AddMethods(Class cls);

    CViewState() = default;
    CViewState(const CViewState&) = delete;
    CViewState& operator=(const CViewState&) = delete;
    // Lets go of the subviews, which forget their superview.
    ~CViewState();

    NSRect frame{};
    // The point of its own coordinates at the bounds' origin corner; a clip view moves it to scroll.
    NSPoint boundsOrigin{};
    // Not retained: the superview owns the view.
    id superview = nullptr;
    // Retained, back to front.
    std::vector<id> subviews;
    // Not retained: the window owns its views.
    id window = nullptr;
    bool hidden = false;
    // Cocoa's default: frame changes are posted.
    bool postsFrameChanged = true;
    // The frame changed while posting was off; turning it on posts once.
    bool frameChangedUnposted = false;
    CGFloat alpha = 1;
    // The marks since the last display; a display pass takes and clears them.
    std::vector<NSRect> dirtyRects;
    CAnsweredArray subviewsArray;
    // Retained, in the order added.
    std::vector<id> trackingAreas;
    CAnsweredArray trackingAreasArray;
    // drawRect: messages received.
    NSUInteger drawCount = 0;
    // While the view draws: the rectangles being drawn, in its own coordinates.
    bool drawing = false;
    std::vector<NSRect> rectsBeingDrawn;
    std::vector<SToolTipRect> toolTips;
};

inline CViewState* ViewState(id view)
{
    return GetState<CViewState>(view);
}

void SetNextResponder(id responder, id next);

// Moves a whole view tree into the window (nil: out of any), sending the window hooks to each view;
// nothing when the tree is in that window already.
void MoveViewTreeToWindow(id view, id window);
// Puts the view, which has no superview, in front of the parent's subviews; the parent retains it and
// becomes its superview and next responder.
void AppendSubview(id parent, id view);

// A view tree is leaving the window: a first responder inside it gives way to the window, and a view
// inside it that took a mouse press receives no more of that press.
void ViewTreeLeavingWindow(id window, id view);

// What event delivery keeps per window.
// A number no other window of the process had: a window's address can be reused by a later window.
uint64_t NewWindowSerial();

struct CWindowEvents
{
    const uint64_t serial = NewWindowSerial();
    // Close began: the window takes no more events until it is ordered in again.
    bool closing = false;
    // The view that took the last mouse press and receives its drags and release; nil when none. Not
    // retained: it is forgotten when it leaves the window.
    id mouseTarget = nullptr;
};
// Nil for anything but a window.
CWindowEvents* WindowEvents(id window);

// A new NSEvent (one reference, the caller's) with the fields; it retains its window and tracking area.
id NewEvent(const ZindelAppKitEventFields& fields, id trackingArea);

// The view lets go of its tracking areas (it is going away).
void ReleaseTrackingAreas(CViewState& state);

// What the display cycle keeps per window.
struct CWindowDisplay
{
    // The frame's pixels (premultiplied 0xAARRGGBB, rows top first); empty for a window without area. Each
    // view draws through a context of its own over them, so a drawRect: that leaves the graphics state
    // unbalanced does not spoil the next view's.
    std::vector<uint32_t> pixels;
    NSUInteger width = 0;
    NSUInteger height = 0;
    // A pass is running: a display asked for meanwhile (from a drawRect:) waits for the next turn.
    bool inPass = false;
    // The frame's size changed during a pass: the size the pixels take when it ends.
    bool resizePending = false;
    NSSize pendingSize{};
    NSUInteger passCount = 0;
    ZindelAppKitDisplayPass lastPass{};
};
// Nil for anything but a window.
CWindowDisplay* WindowDisplay(id window);
// The window's frame has this size now: a blank backing store of that size when it differs from the one
// held, and the whole window marked for display.
void SizeBackingStore(id window, id rootView, NSSize size);

// The name windows give the application (an alert's title, the class of an X window): the one set with
// ZindelAppKitSetApplicationName, else the program's.
std::string ApplicationName();

// The one screen object and its frame.
id MainScreen();
// The X cursor theme's name of the cursor set last ("left_ptr" before any).
const char* CurrentCursorName();
NSRect ScreenFrame();
// The screen takes the size of the X server's while windows are shown there, so that screen points are
// the server's own; an empty size brings back the headless screen's.
void SetScreenSize(NSSize size);
// `a` placed inside `b` when it fits there (else left as it is), each coordinate on its own.
NSRect KeptInside(NSRect a, NSRect b);

// What a window is to a window manager: the document window and dialogs are framed, moved and closed by
// it; menus, tooltips and other pop-ups (an editing field) stand where the toolkit puts them.
enum class EWindowRole
{
    Document,
    Dialog,
    Menu,
    ToolTip,
    PopUp,
};
// Titled windows are dialogs, and others (a utility panel, an editing field over a control, included)
// pop-ups, until told otherwise; nothing for a non-window.
void SetWindowRole(id window, EWindowRole role);
EWindowRole WindowRole(id window);

// The controls that Tab visits in a window: the text fields that take the focus, in every window; in a
// window set to reach every control (a file panel, as a desktop's own), also the other views that take
// the focus (its file list) and the enabled buttons, and a Tab that reaches the window itself moves the
// focus too.
void SetTabReachesEveryControl(id window, bool every);
bool TabReachesEveryControl(id window);
// The window's key-view loop: the visible controls that Tab visits, top to bottom, then left to right, as
// the window shows them.
std::vector<id> KeyViewLoop(id window);
// Tab (Shift-Tab with `backwards`) from the responder `from`: the next (previous) control of the loop
// takes the focus, a text field with its whole text selected; from outside the loop, the first (last).
// A text field alone in the loop selects its own text again; nothing happens with an empty loop.
void MoveKeyFocus(id window, id from, bool backwards);
// Whether the key event is Tab or Shift-Tab (a back-tab character, or a Tab with Shift held), and which.
bool IsTabKey(id event, bool* backwards);

// Whether the calling thread is the process's main thread, the one whose windows the application lists:
// alerts, file panels and menus run elsewhere are answered without a window.
bool OnMainThread();

// Runs the application's modal hook (ZindelAppKitSetModalHook) for the window at that pass, when one is set.
void CallModalHook(id window, NSUInteger pass);

// Modal runs nest: a window opened while a dialog runs modally is that dialog's, and ends before it.
// Every run inside the window's own is aborted (each unwinds, innermost first, once the code now running
// returns); nothing when the window runs none. Called before the window closes or is cancelled.
void AbortModalRunsInside(id window);
// Ends the window's modal run with the code, from any thread: it returns once the runs inside it have;
// nothing when the window runs none.
void StopModalRunOf(id window, NSModalResponse response);
// Whether the window's modal run goes on (it may have runs inside it).
bool RunsModalSession(id window);
// The dialog a window stands for: the window of the run just outside the window's own, or, for a window
// that runs none, of the innermost run; nil when there is none (the window is the application's own).
id ModalWindowUnder(id window);

// Tells the X display link that a window has something to show: a view was marked for display (marked),
// or a window was displayed (not marked). The link paces its frames only while there is something to show.
void NoteDisplayWanted(bool marked);

// Whether alerts, file panels, pop-up menus and panels run modally on the calling thread wait for the
// user's own input: true on the main thread while a window is shown on an X server. Otherwise they take
// their answers from their scripts.
bool AnswersByUserInput();

// A press of the mouse outside the windows of a modal run (on the window it runs over): a menu being
// tracked closes without a choice; a dialog stays.
void NoteClickOutsideModal();

// Escape on a window: a panel that runs modally is cancelled (its cancelling button clicked, else its run
// aborted). False when the window is no such panel.
bool CancelModalPanel(id window);

// The window that an alert or a file panel shows while its runModal runs: a panel of the given style and
// title whose content view draws the panels' background, filled through the Add calls with rectangles in
// the content's top-down coordinates. Show centres it, orders it in, draws it and calls the modal hook with
// pass 0; the destructor closes and releases it.
class CModalPanel
{
public:
    CModalPanel(NSUInteger styleMask, const std::string& title, NSSize contentSize);
    CModalPanel(const CModalPanel&) = delete;
    CModalPanel& operator=(const CModalPanel&) = delete;
    ~CModalPanel();

    id Window() const { return m_window; }
    // A label of one or more lines (a text field that cannot be edited), in bold when asked.
    id AddLabel(NSRect rect, const std::string& text, bool bold);
    // An editable field showing the text.
    id AddField(NSRect rect, const std::string& text);
    // A push button that sends the action to the target; the default one is pressed by Return.
    id AddButton(NSRect rect, const std::string& title, id target, SEL action, bool isDefault);
    // A view of the caller's, which the panel's content view retains.
    void AddView(id view, NSRect rect);
    // Centred on the screen, or with its top-left corner at the screen point given.
    void Show(const NSPoint* topLeft = nullptr);
    // Placed as Show places it, then run modally by NSApp until a button or Escape ends the run: the
    // window is key and the modal hook is called at each pass. The run's response.
    NSModalResponse RunModal(const NSPoint* topLeft = nullptr);
    // The button that Escape clicks while the panel runs; without one Escape aborts the run.
    void SetCancelButton(id button) { m_cancelButton = button; }
    id CancelButton() const { return m_cancelButton; }

private:
    void Place(const NSPoint* topLeft);

    id m_window = nullptr;
    NSSize m_size{};
    // Held by the content view.
    id m_cancelButton = nullptr;
};

// Each builds its classes into the table, in this order, when the library loads.
void BuildViewClasses(SClasses& classes);
// NSButton and its cell (called by BuildViewClasses).
Class BuildButtonClass();
void BuildWindowClasses(SClasses& classes);
void BuildScreenClasses(SClasses& classes);
void BuildAlertClasses(SClasses& classes);
void BuildPanelClasses(SClasses& classes);
void BuildTabViewClasses(SClasses& classes);
void BuildScrollViewClasses(SClasses& classes);
void BuildEventClasses(SClasses& classes);
void BuildDisplayClasses(SClasses& classes);
void BuildTextFieldClasses(SClasses& classes);
void BuildMenuClasses(SClasses& classes);
// The event messages of responders, views and windows (called by the class builders above).
void AddResponderEventMethods(Class responder);
void AddViewEventMethods(Class view);
void AddWindowEventMethods(Class window);
// The drawing messages of views and windows (the display cycle).
void AddViewDisplayMethods(Class view);
// The tooltip rectangles of views.
void AddViewToolTipMethods(Class view);
// The tooltip window. A mouse move in a window shows the text of the rectangle under the pointer (or
// leaves the tooltip shown when it is that rectangle's still); everything else that the user does hides
// it, and so does its window going out or going away, its view leaving the window and its rectangle's
// removal. Main thread only: moves on other threads show nothing.
void TrackToolTip(id window, NSPoint location);
void HideToolTip();
void ToolTipWindowGone(id window);
void ToolTipViewLeaving(id window, id view);
void AddWindowDisplayMethods(Class window);

} // namespace Zindel::Platform::AppKit
