// NSAlert and NSEvent: scripted modal alerts with a record of what they showed, synthetic events and
// the mouse location.
#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/ControlLook.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>

namespace Zindel::Platform::AppKit
{

namespace
{

// Per-alert state that GetState attaches to each NSAlert. It holds one reference to each of its
// texts, buttons and window, and the destructor releases them. Copying is deleted because a copy
// would release the same objects twice.
struct CAlertState
{
    static constexpr const char* kClassName = "NSAlert";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CAlertState() = default;
    CAlertState(const CAlertState&) = delete;
    CAlertState& operator=(const CAlertState&) = delete;
    // The texts are checked for null because they are only set once init has run.
    ~CAlertState()
    {
        for (const id object : {messageText, informativeText})
        {
            if (object != nullptr)
            {
                CFRelease(object);
            }
        }
        for (const id button : buttons)
        {
            CFRelease(button);
        }
        if (window != nullptr)
        {
            CFRelease(window);
        }
    }

    id messageText = nullptr;
    id informativeText = nullptr;
    NSAlertStyle style = NSWarningAlertStyle;
    // Retained NSButtons.
    std::vector<id> buttons;
    // While runModal shows the alert: the buttons shown, and the answer of one clicked meanwhile.
    std::vector<id> shownButtons;
    // NSModalResponseContinue means no shown button has been clicked. RunModal resets it before
    // showing the alert and reads it afterwards.
    NSModalResponse clicked = NSModalResponseContinue;
    // Made when first asked for; the caller may title it.
    id window = nullptr;
};

// Holds copies of the alert's texts as std::string, so the record outlives the alert and its
// NSStrings.
struct SShownAlert
{
    std::string messageText;
    std::string informativeText;
    NSAlertStyle style;
    NSUInteger buttonCount;
    NSModalResponse answer;
};

// The script and the record; tests may feed them from another thread than the one that runs alerts.
struct SAlertScript
{
    // Guards both the queue of answers and the record, since either may be touched from another
    // thread.
    std::mutex lock;
    std::deque<NSModalResponse> answers;
    // Stable addresses: a record's texts stay valid while later alerts are added.
    std::vector<std::unique_ptr<SShownAlert>> shown;
};

// Allocated once and never deleted, so the script stays usable for the whole process, even from
// other static destructors.
SAlertScript& Script()
{
    static SAlertScript* const script = new SAlertScript();
    return *script;
}

CAlertState* AlertState(id alert)
{
    return GetState<CAlertState>(alert);
}

// Fills the texts only when they are unset, so a repeated init keeps texts already set. Until set,
// the getters answer empty strings rather than nil.
id InitAlert(id self, SEL)
{
    if (CAlertState* state = AlertState(self))
    {
        if (state->messageText == nullptr)
        {
            state->messageText = NewString("");
            state->informativeText = NewString("");
        }
    }
    return self;
}

// A copy of the string; nil or a non-string gives "".
void SetText(id& slot, id string)
{
    // The slot gets a new string holding the text rather than the caller's object. The destructor
    // releases the slot, so the slot owns a reference through Assign, and this release balances
    // NewString.
    const id copy = NewString(StringText(string).c_str());
    Assign(slot, copy);
    CFRelease(copy);
}

void SetMessageText(id self, SEL, id text)
{
    if (CAlertState* state = AlertState(self))
    {
        SetText(state->messageText, text);
    }
}

void SetInformativeText(id self, SEL, id text)
{
    if (CAlertState* state = AlertState(self))
    {
        SetText(state->informativeText, text);
    }
}

id MessageText(id self, SEL)
{
    const CAlertState* state = AlertState(self);
    return state != nullptr ? state->messageText : nullptr;
}

id InformativeText(id self, SEL)
{
    const CAlertState* state = AlertState(self);
    return state != nullptr ? state->informativeText : nullptr;
}

void SetAlertStyle(id self, SEL, NSAlertStyle style)
{
    if (CAlertState* state = AlertState(self))
    {
        state->style = style;
    }
}

NSAlertStyle AlertStyle(id self, SEL)
{
    const CAlertState* state = AlertState(self);
    // Falls back to the same style a new alert starts with.
    return state != nullptr ? state->style : NSWarningAlertStyle;
}

id AddButtonWithTitle(id self, SEL, id title)
{
    CAlertState* state = AlertState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    // The alert keeps the reference from alloc/init and releases it in its destructor. The button
    // is returned without an extra retain, so the caller does not own it.
    const id button = ZindelSend<id>(ZindelSend<id>(Classes().button, Sel("alloc")), Sel("init"));
    // The title is copied the same way SetText copies texts, so a nil title gives an empty title.
    const id copy = NewString(StringText(title).c_str());
    ZindelSend<void>(button, Sel("setTitle:"), copy);
    CFRelease(copy);
    state->buttons.push_back(button);
    return button;
}

// The action of the buttons shown: the first answers NSAlertFirstButtonReturn, the next one more, and so on.
void ButtonClicked(id self, SEL, id sender)
{
    CAlertState* state = AlertState(self);
    if (state == nullptr)
    {
        return;
    }
    // Only buttons in shownButtons count. That list is filled only while ShowAlertWindow's panel
    // is up, so a click at any other time is ignored.
    const auto found = std::find(state->shownButtons.begin(), state->shownButtons.end(), sender);
    if (found != state->shownButtons.end())
    {
        // The answer comes from the button's position: the third shown button has offset 2 and
        // answers 1002, NSAlertThirdButtonReturn.
        state->clicked = NSAlertFirstButtonReturn + (found - state->shownButtons.begin());
        // A run that waits for the user's click ends with it.
        if (ZindelSend<id>(NSApp, Sel("modalWindow")) == ZindelSend<id>(sender, Sel("window")))
        {
            ZindelSend<void>(NSApp, Sel("stopModalWithCode:"), state->clicked);
        }
    }
}

// The window of the alert: its message in bold over its informative text, both broken into lines, and its
// buttons in a row at the bottom right, the first one rightmost and the default (an alert without buttons
// shows "OK"). The window has the title the caller gave the alert's window, else the application's name,
// never the message, which a window manager would cut in its title bar.
void ShowAlertWindow(id self, CAlertState& state, bool waitForUser)
{
    using namespace Look;
    const std::string message = StringText(state.messageText);
    const std::string informative = StringText(state.informativeText);
    std::vector<std::string> titles;
    for (const id button : state.buttons)
    {
        titles.push_back(StringText(ZindelSend<id>(button, Sel("title"))));
    }
    // With no buttons added, one "OK" button is shown. Clicking it answers
    // NSAlertFirstButtonReturn (1000), even though the alert's buttons list is empty.
    if (titles.empty())
    {
        titles.emplace_back("OK");
    }
    const CFTypeRef bold = CopyFont(nullptr, true);
    const CFTypeRef regular = CopyFont(nullptr);
    const auto widest = [](const std::vector<std::string>& lines, CFTypeRef font)
    {
        CGFloat width = 0;
        for (const std::string& line : lines)
        {
            width = std::max(width, std::ceil(MeasureLine(line, font).width));
        }
        return width;
    };
    // Both texts are broken at kPanelTextWidth. An empty informative text gets no lines, so its
    // height and the gap above it are zero.
    const std::vector<std::string> messageLines = BreakLines(message, bold, kPanelTextWidth);
    const std::vector<std::string> informativeLines =
        informative.empty() ? std::vector<std::string>() : BreakLines(informative, regular, kPanelTextWidth);
    std::vector<CGFloat> buttonWidths;
    CGFloat buttonsWidth = 0;
    for (const std::string& title : titles)
    {
        // Each button is at least kPanelButtonWidth wide, or its title's width plus 24 of padding,
        // whichever is larger.
        buttonWidths.push_back(
            std::max(kPanelButtonWidth, std::ceil(MeasureLine(title, regular).width) + 24));
        // A gap is added before every button but the first, so n buttons get n-1 gaps. For widths
        // 80 and 100, the row is 180 plus one kPanelButtonGap.
        buttonsWidth += buttonWidths.back() + (buttonWidths.size() > 1 ? kPanelButtonGap : 0);
    }
    // The content width is the widest of the text lines and the button row, but never below half
    // of kPanelTextWidth, so a short alert keeps a minimum width.
    const CGFloat textWidth = std::max(
        {widest(messageLines, bold), widest(informativeLines, regular), buttonsWidth, kPanelTextWidth / 2});
    const CGFloat messageHeight = LineHeight(bold) * static_cast<CGFloat>(messageLines.size());
    const CGFloat informativeHeight = LineHeight(regular) * static_cast<CGFloat>(informativeLines.size());
    const CGFloat gap = informativeLines.empty() ? 0 : 8;
    // Heights stack from the top: margin, message, gap, informative text, 16 above the buttons,
    // the button row, then the bottom margin.
    const NSSize size{textWidth + 2 * kPanelMargin, kPanelMargin + messageHeight + gap + informativeHeight +
                                                        16 + kPanelButtonHeight + kPanelMargin};
    // A caller-given title only exists if the alert's window was asked for earlier and titled. An
    // empty title falls back to the application's name.
    const std::string title =
        state.window != nullptr ? StringText(ZindelSend<id>(state.window, Sel("title"))) : std::string();
    CModalPanel panel(NSBorderlessWindowMask, title.empty() ? ApplicationName() : title, size);
    panel.AddLabel(NSRect{{kPanelMargin, kPanelMargin}, {textWidth, messageHeight}}, message, true);
    if (!informativeLines.empty())
    {
        panel.AddLabel(
            NSRect{{kPanelMargin, kPanelMargin + messageHeight + gap}, {textWidth, informativeHeight}},
            informative, false);
    }
    // Buttons are laid from right to left: each step subtracts the button's width, places it, then
    // subtracts a gap. The first title therefore ends up rightmost.
    CGFloat right = size.width - kPanelMargin;
    // The row's y is measured the same way as the labels', which start at kPanelMargin, so the row
    // sits one margin from the far edge.
    const CGFloat top = size.height - kPanelMargin - kPanelButtonHeight;
    // Cleared first so that positions in shownButtons match the order of the titles, which
    // ButtonClicked relies on.
    state.shownButtons.clear();
    for (size_t i = 0; i < titles.size(); ++i)
    {
        right -= buttonWidths[i];
        state.shownButtons.push_back(
            panel.AddButton(NSRect{{right, top}, {buttonWidths[i], kPanelButtonHeight}}, titles[i], self,
                            Sel("zindelAlertButtonClicked:"), i == 0));
        // Only a title that is exactly "Cancel" becomes the panel's cancel button.
        if (titles[i] == "Cancel")
        {
            panel.SetCancelButton(state.shownButtons.back());
        }
        right -= kPanelButtonGap;
    }
    for (CFTypeRef font : {bold, regular})
    {
        // CopyFont may give null, so each font is checked before release. The fonts are no longer
        // needed once measuring and breaking are done.
        if (font != nullptr)
        {
            CFRelease(font);
        }
    }
    if (waitForUser)
    {
        // Blocks until the panel's run ends, for example through ButtonClicked's
        // stopModalWithCode:. Show returns at once, so clicked then normally stays
        // NSModalResponseContinue.
        panel.RunModal();
    }
    else
    {
        panel.Show();
    }
    // Cleared once the display is over, so ButtonClicked ignores later senders.
    state.shownButtons.clear();
}

// The window that titles the alert while it runs.
id AlertWindow(id self, SEL)
{
    CAlertState* state = AlertState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    if (state->window == nullptr)
    {
        state->window = ZindelSend<id>(ZindelSend<id>(Classes().window, Sel("alloc")),
                                       Sel("initWithContentRect:styleMask:backing:defer:"), NSRect{},
                                       (NSUInteger)NSBorderlessWindowMask,
                                       (NSBackingStoreType)NSBackingStoreBuffered, (BOOL)YES);
    }
    return state->window;
}

// A click made while the alert was shown wins over the script. A scripted answer is used only when
// there was no click, and NSModalResponseCancel when the queue is empty. Each call appends one
// record, whether or not it ran on the main thread.
NSModalResponse RunModal(id self, SEL)
{
    CAlertState* state = AlertState(self);
    if (state == nullptr)
    {
        return NSModalResponseCancel;
    }
    // The hook may release the alert's other owners.
    CFRetain(self);
    // Reset so that a click from an earlier run of the same alert cannot answer this one.
    state->clicked = NSModalResponseContinue;
    if (OnMainThread())
    {
        bool scripted = false;
        {
            SAlertScript& script = Script();
            const std::lock_guard<std::mutex> guard(script.lock);
            // The lock is released before showing, because a waiting run may last while tests
            // queue answers from other threads. Those calls would block on this lock.
            scripted = !script.answers.empty();
        }
        // Waits for the user only when nothing is scripted and AnswersByUserInput agrees. For a
        // script of [1001], the panel is shown without waiting, clicked stays Continue, and 1001
        // is popped below.
        ShowAlertWindow(self, *state, !scripted && AnswersByUserInput());
    }
    const NSModalResponse clicked = state->clicked;
    SAlertScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    NSModalResponse answer = NSModalResponseCancel;
    if (clicked != NSModalResponseContinue)
    {
        answer = clicked;
    }
    else if (!script.answers.empty())
    {
        answer = script.answers.front();
        script.answers.pop_front();
    }
    script.shown.push_back(std::make_unique<SShownAlert>(
        SShownAlert{StringText(state->messageText), StringText(state->informativeText), state->style,
                    state->buttons.size(), answer}));
    // Balances the retain taken before the hook could run. After this the alert may be freed, so
    // state is not used again.
    CFRelease(self);
    return answer;
}

// Per-event state that NewEvent fills and the accessor methods read. The destructor releases the
// retained objects, any of which may be nil.
struct CEventState
{
    static constexpr const char* kClassName = "NSEvent";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CEventState() = default;
    CEventState(const CEventState&) = delete;
    CEventState& operator=(const CEventState&) = delete;
    ~CEventState()
    {
        for (const id object : {characters, charactersIgnoringModifiers, window, trackingArea})
        {
            if (object != nullptr)
            {
                CFRelease(object);
            }
        }
    }

    NSEventType type = 0;
    NSPoint location{};
    NSUInteger modifierFlags = 0;
    id characters = nullptr;
    id charactersIgnoringModifiers = nullptr;
    unsigned short keyCode = 0;
    NSInteger clickCount = 0;
    id window = nullptr;
    CGFloat deltaX = 0;
    CGFloat deltaY = 0;
    // Retained; set on the entered and exited events of a tracking area.
    id trackingArea = nullptr;
};

CEventState* EventState(id event)
{
    return GetState<CEventState>(event);
}

// One instantiation per accessor, each reading one field through a pointer to member. An event
// without state answers T(): zero, nil or a zero point.
template <class T, T CEventState::*Field>
T EventField(id self, SEL)
{
    const CEventState* state = EventState(self);
    return state != nullptr ? state->*Field : T();
}

// Shared between ZindelAppKitSetMouseLocation and +mouseLocation, which may run on different
// threads, so both take this mutex.
std::mutex g_mouseLock;
NSPoint g_mouseLocation{};

NSPoint MouseLocation(id, SEL)
{
    const std::lock_guard<std::mutex> guard(g_mouseLock);
    return g_mouseLocation;
}

} // namespace

void CAlertState::AddMethods(Class alert)
{
    AddMethod(alert, "init", ZindelIMP(&InitAlert));
    AddMethod(alert, "setMessageText:", ZindelIMP(&SetMessageText));
    AddMethod(alert, "setInformativeText:", ZindelIMP(&SetInformativeText));
    AddMethod(alert, "messageText", ZindelIMP(&MessageText));
    AddMethod(alert, "informativeText", ZindelIMP(&InformativeText));
    AddMethod(alert, "setAlertStyle:", ZindelIMP(&SetAlertStyle));
    AddMethod(alert, "alertStyle", ZindelIMP(&AlertStyle));
    AddMethod(alert, "addButtonWithTitle:", ZindelIMP(&AddButtonWithTitle));
    AddMethod(alert, "runModal", ZindelIMP(&RunModal));
    AddMethod(alert, "window", ZindelIMP(&AlertWindow));
    // The action that ShowAlertWindow gives the shown buttons, which routes their clicks to
    // ButtonClicked.
    AddMethod(alert, "zindelAlertButtonClicked:", ZindelIMP(&ButtonClicked));
}

void CEventState::AddMethods(Class event)
{
    AddMethod(event, "type", ZindelIMP(&EventField<NSEventType, &CEventState::type>));
    AddMethod(event, "locationInWindow", ZindelIMP(&EventField<NSPoint, &CEventState::location>));
    AddMethod(event, "modifierFlags", ZindelIMP(&EventField<NSUInteger, &CEventState::modifierFlags>));
    AddMethod(event, "characters", ZindelIMP(&EventField<id, &CEventState::characters>));
    AddMethod(event, "charactersIgnoringModifiers",
              ZindelIMP(&EventField<id, &CEventState::charactersIgnoringModifiers>));
    AddMethod(event, "keyCode", ZindelIMP(&EventField<unsigned short, &CEventState::keyCode>));
    AddMethod(event, "clickCount", ZindelIMP(&EventField<NSInteger, &CEventState::clickCount>));
    AddMethod(event, "window", ZindelIMP(&EventField<id, &CEventState::window>));
    AddMethod(event, "deltaX", ZindelIMP(&EventField<CGFloat, &CEventState::deltaX>));
    AddMethod(event, "deltaY", ZindelIMP(&EventField<CGFloat, &CEventState::deltaY>));
    AddMethod(event, "trackingArea", ZindelIMP(&EventField<id, &CEventState::trackingArea>));
    // Registered on the class, so it is sent to NSEvent itself rather than to an event.
    AddClassMethod(event, "mouseLocation", ZindelIMP(&MouseLocation));
}

id NewEvent(const ZindelAppKitEventFields& fields, id trackingArea)
{
    const id event = ZindelSend<id>(ZindelSend<id>(Classes().event, Sel("alloc")), Sel("init"));
    CEventState* state = EventState(event);
    // Without state, the event is returned with every field at its default.
    if (state == nullptr)
    {
        return event;
    }
    state->type = fields.type;
    state->location = fields.locationInWindow;
    state->modifierFlags = fields.modifierFlags;
    const bool isKey = fields.type == NSKeyDown || fields.type == NSKeyUp;
    // Characters are only stored for key down and key up. Other event types keep nil even if the
    // fields carry strings.
    if (isKey)
    {
        state->characters = NewString(fields.characters);
        state->charactersIgnoringModifiers = NewString(fields.charactersIgnoringModifiers);
    }
    state->keyCode = fields.keyCode;
    state->clickCount = fields.clickCount;
    // The window and the tracking area are kept through Assign, and the destructor releases them.
    Assign(state->window, fields.window);
    state->deltaX = fields.deltaX;
    state->deltaY = fields.deltaY;
    Assign(state->trackingArea, trackingArea);
    return event;
}

void BuildAlertClasses(SClasses& classes)
{
    // Fills the table slots that Classes() answers, such as the one AddButtonWithTitle and
    // NewEvent use.
    classes.alert = GetStateClass<CAlertState>();
    classes.event = GetStateClass<CEventState>();
}

} // namespace Zindel::Platform::AppKit

using namespace Zindel::Platform::AppKit;

// A null array is ignored, and a count of 0 adds nothing. Answers are appended after any still
// queued, and RunModal consumes them front first, one per run.
void ZindelAppKitScriptAlertAnswers(const NSModalResponse* answers, NSUInteger count)
{
    if (answers == nullptr)
    {
        return;
    }
    SAlertScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.answers.insert(script.answers.end(), answers, answers + count);
}

void ZindelAppKitResetAlerts()
{
    SAlertScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    // Clearing the record frees its strings, so text pointers handed out by
    // ZindelAppKitGetShownAlert become invalid.
    script.answers.clear();
    script.shown.clear();
}

NSUInteger ZindelAppKitShownAlertCount()
{
    SAlertScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    return script.shown.size();
}

// The texts written to out point into the record. They stay valid while more alerts are added,
// until ZindelAppKitResetAlerts clears it.
bool ZindelAppKitGetShownAlert(NSUInteger index, ZindelAppKitShownAlert* out)
{
    SAlertScript& script = Script();
    const std::lock_guard<std::mutex> guard(script.lock);
    if (out == nullptr || index >= script.shown.size())
    {
        return false;
    }
    const SShownAlert& shown = *script.shown[index];
    *out = ZindelAppKitShownAlert{shown.messageText.c_str(), shown.informativeText.c_str(), shown.style,
                                  shown.buttonCount, shown.answer};
    return true;
}

id ZindelAppKitCreateEvent(const ZindelAppKitEventFields* fields)
{
    // A null fields pointer gives nil. Events made here never carry a tracking area.
    return fields != nullptr ? NewEvent(*fields, nullptr) : nullptr;
}

void ZindelAppKitSetMouseLocation(NSPoint location)
{
    const std::lock_guard<std::mutex> guard(g_mouseLock);
    g_mouseLocation = location;
}
