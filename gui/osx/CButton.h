// The native push button: a click event, a title, the window's default-button role and a programmatic
// click.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "gui/IButton.h"
#include "gui/osx/CWidget.h"

namespace Zindel::GUI::Widgets
{

// 80 x 25 and focusable at construction. GUI thread only.
class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;
    // The native button stops sending actions before the target goes.
    ~CButton() override;

    // True makes this button's cell its window's default button cell; false clears the window's default
    // button cell only when it is this button's.
    void SetDefault(bool isDefault) override;
    // A native click: the click event follows, once.
    void PerformClick() override;
    // The widget's own destroyed event.
    Core::IEventProvider& GetDestroyedEvent() override { return CWidget::GetDestroyedEvent(); }

    // An NSButton ("CButton") in the parent's view: a momentary light button, rounded bezel, two states.
    // A title stored before is not applied.
    bool CreateNativeView(IWidget& parent) override;

    // Stores the UTF-8 text (null: "") and shows it on the native button, if there is one.
    void SetTitle(const char* title);
    const Core::CCharString& GetTitle() const { return m_title; }
    Core::CEventProvider& GetClickEvent() { return m_clickEvent; }

protected:
    // The native button's action: notifies the click event.
    virtual void OnAction();

private:
    // The view as an NSButton; nil without one.
    id GetNativeButton() const;

    Core::CEventProvider m_clickEvent;
    // Owned; runs m_command.
    id m_actionTarget = nullptr;
    Core::TCommand<CButton> m_command;
    Core::CCharString m_title;
};

} // namespace Zindel::GUI::Widgets
