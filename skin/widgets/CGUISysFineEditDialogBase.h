// What both fine edit dialogs share: a small panel around one text box that begins the edit gesture when
// it opens, ends it when it goes, and closes itself as soon as the edit is over.
#pragma once

#include "core/events/TCommand.h"
#include "gui/CInputTargets.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "gui/osx/CWindow.h"

#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

// The opener makes a new dialog for every edit, creates it in its window, places it, brings it to the
// front and deletes it later. Return released in the box, a focus change of the box and Escape close the
// panel at once; the panel losing the key status closes it on the next turn of the GUI loop, never
// inside the focus event. A derived dialog calls CloseForDestruction first in its destructor, so that
// deleting an open dialog still ends its gesture while every part of it lives. GUI thread only.
class CGUISysFineEditDialogBase : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    CGUISysFineEditDialogBase(const CGUISysFineEditDialogBase&) = delete;
    CGUISysFineEditDialogBase& operator=(const CGUISysFineEditDialogBase&) = delete;
    ~CGUISysFineEditDialogBase() override;

    // Begins the gesture, then lays the box (and what the dialog puts beside it) out in the panel's
    // content widget, selects the text and gives the box the focus. False without a content widget; the
    // gesture has begun all the same and ends when the panel goes.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Ends the gesture; the event is not forwarded.
    void OnDestroy(const GUI::IEvent& event) override;

    virtual GUI::Widgets::CTextEditBoxBase& GetValueBox() = 0;

protected:
    CGUISysFineEditDialogBase();

    // A titled utility panel.
    bool CreateNativeWindow(id parent) override;
    // The dialog's own target, which hands the events on to the window's native handler.
    GUI::IWidgetEventsTarget& GetEventsTarget() override;

    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    // The panel's title.
    virtual const char* GetEditedName() const = 0;
    // Before the content is looked for.
    virtual void PrepareContent() {}
    // Once the box's view exists, before its text is selected.
    virtual void OnValueBoxCreated() {}
    // Creates what goes right of the box in the content widget; null when nothing does.
    virtual GUI::IWidget* CreateBesideValueBox(GUI::IWidget& content);

    // Closes the panel (ending the gesture) and lets go of the box's and the panel's events.
    void CloseForDestruction();

private:
    // A posted close that runs only while its dialog lives.
    class CPostedClose;

    void ConnectCloseCommands(bool connect);
    // Adds a cell over the widget to the content cell, centred both ways.
    void AddWidgetCell(GUI::IWidget& widget);
    void OnLostFocus();
    void OnClose();

    Core::TCommand<CGUISysFineEditDialogBase> m_lostFocusCommand;
    Core::TCommand<CGUISysFineEditDialogBase> m_closeCommand;
    // Laid out over the content widget of the panel; it and its cells go with the panel.
    std::unique_ptr<GUI::CWidgetLayoutCell> m_contentCell;
};

} // namespace Zindel::DataModel::GUIWidgets
