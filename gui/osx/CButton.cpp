// The native push button and check box over NSButton.
#include "gui/osx/CButton.h"
#include "gui/osx/ActionTarget.h"
#include "gui/osx/CCheckBoxBase.h"
#include "gui/osx/CachedSelectors.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"

#include "core/osx/CAutoreleaseScope.h"
#include "platform/AppKit/NSButton.h"
#include "platform/objc/message.h"

namespace Zindel::GUI::Widgets
{

namespace
{

using OSXGUIUtils::Sel;

// Nil when there is no view or the handle is not an NSButton, so callers test a single value.
id AsNSButton(void* view)
{
    return OSXGUIUtils::CastToClass(static_cast<id>(view), objc_getClass("NSButton"));
}

// The release drops the reference that MakeNSString hands over, and the scope drains whatever
// setTitle: autoreleases.
void ShowTitle(id button, const char* title)
{
    if (button == nil)
    {
        return;
    }
    const OSXGUIUtils::CAutoreleaseScope scope;
    const id text = OSXGUIUtils::MakeNSString(title);
    ZindelSend<void>(button, Sel("setTitle:"), text);
    ZindelSend<void>(text, Sel("release"));
}

// The selector is the one the action target class answers, so a click reaches the owner's OnAction
// through the target's command.
void ConnectAction(id button, id target)
{
    ZindelSend<void>(button, Sel("setAction:"), OSXGUIUtils::GetActionSelector());
    ZindelSend<void>(button, Sel("setTarget:"), target);
}

} // namespace

// m_command is built in the initializer list, so its address is valid when the target is made in
// the body; the target uses it without owning it.
CButton::CButton() : m_command(*this, &CButton::OnAction)
{
    m_actionTarget = OSXGUIUtils::CreateActionTarget(&m_command);
    SetSize(Core::C2DSize(80, 25));
    SetCanTakeFocus(true);
}

CButton::~CButton()
{
    // Runs while the CWidget base still has its native view, so the button can still be told to
    // drop its target.
    OSXGUIUtils::ReleaseActionTarget(m_actionTarget, GetNativeButton());
}

id CButton::GetNativeButton() const
{
    return AsNSButton(GetSystemHandle());
}

void CButton::SetDefault(bool isDefault)
{
    const id button = GetNativeButton();
    // A button with no view, or not yet in a window, gives nil here, and the call then does
    // nothing.
    const id window = OSXGUIUtils::AsNSWindow(ZindelSend<id>(button, Sel("window")));
    const id cell = ZindelSend<id>(button, Sel("cell"));
    if (window == nil || cell == nil)
    {
        return;
    }
    if (isDefault)
    {
        // True always takes the role, even from another default button of the same window.
        ZindelSend<void>(window, Sel("setDefaultButtonCell:"), cell);
    }
    else if (ZindelSend<id>(window, Sel("defaultButtonCell")) == cell)
    {
        // Only this button's own role is cleared; another button that is the default stays the
        // default.
        ZindelSend<void>(window, Sel("setDefaultButtonCell:"), (id)nil);
    }
}

void CButton::PerformClick()
{
    ZindelSend<void>(GetNativeButton(), Sel("performClick:"), (id)nil);
}

bool CButton::CreateNativeView(IWidget& parent)
{
    const bool created =
        CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSButton"), "CButton");
    const id button = GetNativeButton();
    ZindelSend<void>(button, Sel("setAllowsMixedState:"), (BOOL)NO);
    ZindelSend<void>(button, Sel("setButtonType:"), (NSButtonType)NSMomentaryLightButton);
    // Target and action together route every click into m_command.
    ConnectAction(button, m_actionTarget);
    ZindelSend<void>(button, Sel("setBezelStyle:"), (NSBezelStyle)NSRoundedBezelStyle);
    return created;
}

void CButton::SetTitle(const char* title)
{
    // Kept even without a native button, but CreateNativeView does not reapply it, so a title set
    // before creation is not shown.
    m_title = title;
    ShowTitle(GetNativeButton(), title);
}

void CButton::OnAction()
{
    // Reached through the action target's command, for a user click or for PerformClick.
    m_clickEvent.Notify();
}

CCheckBoxBase::CCheckBoxBase() : m_command(*this, &CCheckBoxBase::OnAction)
{
    // As in CButton, the target is made only after m_command exists.
    m_actionTarget = OSXGUIUtils::CreateActionTarget(&m_command);
    SetSize(Core::C2DSize(18, 18));
    SetCanTakeFocus(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    OSXGUIUtils::ReleaseActionTarget(m_actionTarget, GetNativeButton());
}

id CCheckBoxBase::GetNativeButton() const
{
    return AsNSButton(GetSystemHandle());
}

// Shared by creation and SetPushButtonLook, so both paths give the same button type for the same
// flag.
void CCheckBoxBase::ApplyButtonType(id button) const
{
    if (m_pushButtonLook)
    {
        ZindelSend<void>(button, Sel("setButtonType:"), (NSButtonType)NSPushOnPushOffButton);
        ZindelSend<void>(button, Sel("setBezelStyle:"), (NSBezelStyle)NSRoundedBezelStyle);
    }
    else
    {
        ZindelSend<void>(button, Sel("setButtonType:"), (NSButtonType)NSSwitchButton);
    }
}

bool CCheckBoxBase::CreateNativeView(IWidget& parent)
{
    const bool created =
        CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSButton"), "CCheckBoxBase");
    const id button = GetNativeButton();
    ZindelSend<void>(button, Sel("setAllowsMixedState:"), (BOOL)NO);
    // ApplyButtonType needs a button; the other calls here are made either way.
    if (button != nil)
    {
        ApplyButtonType(button);
    }
    ConnectAction(button, m_actionTarget);
    // Lets a derived check box push its stored state into the new control.
    Invalidate();
    return created;
}

void CCheckBoxBase::SetTitle(const char* title)
{
    m_title = title;
    ShowTitle(GetNativeButton(), title);
}

void CCheckBoxBase::SetPushButtonLook(bool pushButtonLook)
{
    // Stored first, so a view created later gets the look as well.
    m_pushButtonLook = pushButtonLook;
    if (const id button = GetNativeButton())
    {
        ApplyButtonType(button);
    }
}

void CCheckBoxBase::SetChecked(bool checked)
{
    // Only on or off is ever set from here.
    ZindelSend<void>(GetNativeButton(), Sel("setState:"), (NSInteger)(checked ? NSOnState : NSOffState));
}

bool CCheckBoxBase::IsChecked() const
{
    return ZindelSend<NSInteger>(GetNativeButton(), Sel("state")) == NSOnState;
}

void CCheckBoxBase::OnAction()
{
    // The events handler runs first, then the listeners of the state-changed event.
    GetEventsHandler().OnClick();
    m_stateChangedEvent.Notify();
}

} // namespace Zindel::GUI::Widgets
