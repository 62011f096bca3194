// The window that alerts and file panels show while they run modally: a panel with labels, fields and
// buttons, drawn by the display cycle and handed to the modal hook.
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSButton.h"
#include "platform/AppKit/NSWindow.h"

#include <algorithm>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

// The content view's background, with a frame when the panel has no title bar to set it off.
void DrawPanelContent(id self, SEL, NSRect)
{
    const CGContextRef port = Look::CurrentPort();
    if (port == nullptr)
    {
        return;
    }
    const Look::CUpright upright(port, self);
    const NSRect bounds{{0, 0}, upright.Size()};
    Look::FillRect(port, bounds, Look::kPanelBackground);
    const id window = ZindelSend<id>(self, Sel("window"));
    // A titled panel is set off by its title bar. An untitled one, such as a menu shown as a
    // panel, gets a frame on its edge instead.
    if ((ZindelSend<NSUInteger>(window, Sel("styleMask")) & NSTitledWindowMask) == 0)
    {
        Look::FrameRect(port, bounds, Look::kEdge);
    }
}

// Answering NO from isOpaque means a display pass still paints the window's background behind this
// view before drawRect: runs.
BOOL AnswerNo(id, SEL)
{
    return NO;
}

void AddContentMethods(Class cls)
{
    AddMethod(cls, "drawRect:", ZindelIMP(&DrawPanelContent));
    AddMethod(cls, "isOpaque", ZindelIMP(&AnswerNo));
}

Class ContentClass()
{
    // The class is made once, on first call, and reused by every panel after that.
    static const Class cls =
        MakePlainClass("ZindelModalPanelContentView", Classes().view, &AddContentMethods);
    return cls;
}

id NewView(Class cls, NSRect frame)
{
    return ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("initWithFrame:"), frame);
}

void SetText(id control, SEL setter, const std::string& text)
{
    const id string = NewString(text.c_str());
    ZindelSend<void>(control, setter, string);
    CFRelease(string);
}

// The panels running modally, innermost last; only the main thread runs them.
std::vector<CModalPanel*>& Running()
{
    // The list is allocated and never freed, so it is still valid while other code runs during
    // program exit.
    static auto* const running = new std::vector<CModalPanel*>();
    return *running;
}

} // namespace

bool OnMainThread()
{
    return ZindelSend<BOOL>(objc_getClass("NSThread"), Sel("isMainThread")) != NO;
}

CModalPanel::CModalPanel(NSUInteger styleMask, const std::string& title, NSSize contentSize)
    : m_size(contentSize)
{
    // The window is placed at the origin at first; Place positions it later, before it is shown.
    m_window = ZindelSend<id>(
        ZindelSend<id>(Classes().panel, Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        NSRect{{0, 0}, contentSize}, styleMask, (NSBackingStoreType)NSBackingStoreBuffered, YES);
    const id content = NewView(ContentClass(), NSRect{{0, 0}, contentSize});
    // The window keeps the content view, so the creation reference is released right after.
    ZindelSend<void>(m_window, Sel("setContentView:"), content);
    CFRelease(content);
    SetText(m_window, Sel("setTitle:"), title);
    // Above the windows of the application, as Cocoa shows modal panels.
    ZindelSend<void>(m_window, Sel("setLevel:"), (NSInteger)NSModalPanelWindowLevel);
    SetWindowRole(m_window, EWindowRole::Dialog);
}

CModalPanel::~CModalPanel()
{
    // The window is closed before the panel's reference is dropped, so a window that other owners
    // keep alive is no longer on screen.
    ZindelSend<void>(m_window, Sel("close"));
    CFRelease(m_window);
}

id CModalPanel::AddLabel(NSRect rect, const std::string& text, bool bold)
{
    // Callers give rects measured from the panel's top, and they are flipped to the content view's
    // y-up space. With content 200 high, a rect at y 20 that is 24 high lands at origin y 156.
    const NSRect frame{{rect.origin.x, m_size.height - rect.origin.y - rect.size.height}, rect.size};
    const id label = NewView(Classes().textField, frame);
    ZindelSend<void>(label, Sel("setEditable:"), NO);
    ZindelSend<void>(label, Sel("setSelectable:"), NO);
    ZindelSend<void>(label, Sel("setBezeled:"), NO);
    ZindelSend<void>(label, Sel("setBordered:"), NO);
    ZindelSend<void>(label, Sel("setDrawsBackground:"), NO);
    if (bold)
    {
        const CFTypeRef font = Look::CopyFont(nullptr, true);
        ZindelSend<void>(label, Sel("setFont:"), (id)font);
        if (font != nullptr)
        {
            CFRelease(font);
        }
    }
    SetText(label, Sel("setStringValue:"), text);
    ZindelSend<void>(ZindelSend<id>(m_window, Sel("contentView")), Sel("addSubview:"), label);
    // The content view now owns the label. The returned pointer stays valid only while the label
    // remains a subview.
    CFRelease(label);
    return label;
}

id CModalPanel::AddField(NSRect rect, const std::string& text)
{
    const NSRect frame{{rect.origin.x, m_size.height - rect.origin.y - rect.size.height}, rect.size};
    const id field = NewView(Classes().textField, frame);
    ZindelSend<void>(field, Sel("setBordered:"), YES);
    SetText(field, Sel("setStringValue:"), text);
    ZindelSend<void>(ZindelSend<id>(m_window, Sel("contentView")), Sel("addSubview:"), field);
    CFRelease(field);
    return field;
}

id CModalPanel::AddButton(NSRect rect, const std::string& title, id target, SEL action, bool isDefault)
{
    const NSRect frame{{rect.origin.x, m_size.height - rect.origin.y - rect.size.height}, rect.size};
    const id button = NewView(Classes().button, frame);
    SetText(button, Sel("setTitle:"), title);
    ZindelSend<void>(button, Sel("setBezelStyle:"), (NSBezelStyle)NSRoundedBezelStyle);
    ZindelSend<void>(button, Sel("setTarget:"), target);
    ZindelSend<void>(button, Sel("setAction:"), action);
    ZindelSend<void>(ZindelSend<id>(m_window, Sel("contentView")), Sel("addSubview:"), button);
    if (isDefault)
    {
        // The cell, not the button, becomes the window's default button cell.
        ZindelSend<void>(m_window, Sel("setDefaultButtonCell:"), ZindelSend<id>(button, Sel("cell")));
    }
    CFRelease(button);
    return button;
}

// The caller's view is only framed and added, with no retain or release here; the content view
// keeps it as a subview.
void CModalPanel::AddView(id view, NSRect rect)
{
    const NSRect frame{{rect.origin.x, m_size.height - rect.origin.y - rect.size.height}, rect.size};
    ZindelSend<void>(view, Sel("setFrame:"), frame);
    ZindelSend<void>(ZindelSend<id>(m_window, Sel("contentView")), Sel("addSubview:"), view);
}

void CModalPanel::Place(const NSPoint* topLeft)
{
    if (topLeft != nullptr)
    {
        // Shifted onto the screen where it would leave it (a menu opened near an edge).
        NSRect frame = ZindelSend<NSRect>(m_window, Sel("frame"));
        // The top-left point becomes a bottom-left origin. With topLeft (100, 50) and a frame 120
        // high, the origin is (100, -70) before KeptInside moves it onto the screen.
        frame.origin = NSPoint{topLeft->x, topLeft->y - frame.size.height};
        ZindelSend<void>(m_window, Sel("setFrameOrigin:"), KeptInside(frame, ScreenFrame()).origin);
    }
    else
    {
        ZindelSend<void>(m_window, Sel("center"));
    }
}

void CModalPanel::Show(const NSPoint* topLeft)
{
    Place(topLeft);
    // In front without taking the key status: the window that had it keeps its first responder.
    ZindelSend<void>(m_window, Sel("orderFront:"), (id) nullptr);
    ZindelSend<void>(m_window, Sel("displayIfNeeded"));
    // The panel is shown without a modal run, and the hook is called straight away.
    CallModalHook(m_window, 0);
}

NSModalResponse CModalPanel::RunModal(const NSPoint* topLeft)
{
    Place(topLeft);
    // The panel is listed only while runModalForWindow: runs, so CancelModalPanel can find it by
    // its window. It is removed after the call returns, whatever the response was.
    Running().push_back(this);
    const NSModalResponse response = ZindelSend<NSModalResponse>(NSApp, Sel("runModalForWindow:"), m_window);
    Running().erase(std::remove(Running().begin(), Running().end(), this), Running().end());
    return response;
}

// The answer is false when the window is not one of the panels running now; in that case nothing
// is aborted or clicked.
bool CancelModalPanel(id window)
{
    const auto found = std::find_if(Running().begin(), Running().end(),
                                    [window](const CModalPanel* panel) { return panel->Window() == window; });
    if (found == Running().end())
    {
        return false;
    }
    // A question still open over the panel ends first; the cancel then ends the panel's own run.
    AbortModalRunsInside(window);
    // A cancel button is clicked, so its own action ends the run with the panel's usual response.
    // Without one, the run is aborted, but only when this panel is the modal window.
    if (const id button = (*found)->CancelButton())
    {
        ZindelSend<void>(button, Sel("performClick:"), (id) nullptr);
    }
    else if (ZindelSend<id>(NSApp, Sel("modalWindow")) == window)
    {
        ZindelSend<void>(NSApp, Sel("abortModal"));
    }
    return true;
}

} // namespace Zindel::Platform::AppKit
