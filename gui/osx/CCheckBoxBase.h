// The native check box (or push-on/push-off button), whose clicks go to its owner's events handler and
// then to a state-changed event.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "gui/IButtonEventsHandler.h"
#include "gui/osx/CWidget.h"

namespace Zindel::GUI::Widgets
{

// 18 x 18 and focusable at construction. GUI thread only.
class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    CCheckBoxBase(const CCheckBoxBase&) = delete;
    CCheckBoxBase& operator=(const CCheckBoxBase&) = delete;
    // The native button stops sending actions before the target goes.
    ~CCheckBoxBase() override;

    // Asked afresh for every click.
    virtual IButtonEventsHandler& GetEventsHandler() = 0;

    // An NSButton ("CCheckBoxBase") in the parent's view: a switch, or a push-on/push-off button with a
    // rounded bezel under the push-button look; two states. Ends with Invalidate, through which a derived
    // check box pushes its state into the new control. A title stored before is not applied.
    bool CreateNativeView(IWidget& parent) override;

    // Stores the UTF-8 text (null: "") and shows it on the native button, if there is one.
    void SetTitle(const char* title);
    const Core::CCharString& GetTitle() const { return m_title; }
    // Applied to the native button at once.
    void SetPushButtonLook(bool pushButtonLook);
    bool HasPushButtonLook() const { return m_pushButtonLook; }
    // On or off; never the mixed state.
    void SetChecked(bool checked);
    // Only the on state is checked; a mixed state is not.
    bool IsChecked() const;
    Core::CEventProvider& GetStateChangedEvent() { return m_stateChangedEvent; }

protected:
    // The native button's action: the events handler's OnClick, then the state-changed event.
    virtual void OnAction();

private:
    id GetNativeButton() const;
    void ApplyButtonType(id button) const;

    Core::CEventProvider m_stateChangedEvent;
    // Owned; runs m_command.
    id m_actionTarget = nullptr;
    Core::TCommand<CCheckBoxBase> m_command;
    bool m_pushButtonLook = false;
    Core::CCharString m_title;
};

} // namespace Zindel::GUI::Widgets
