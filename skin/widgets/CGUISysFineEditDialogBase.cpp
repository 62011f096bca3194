// The fine edit dialogs' common part: the panel, its layout, the gesture and the ways it closes.
#include "skin/widgets/CGUISysFineEditDialogBase.h"

#include "core/threads/IThreadInvoker.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/IGroupLayoutCell.h"

namespace Zindel::DataModel::GUIWidgets
{

// The window's invoker drops its pending calls when the panel or the window object goes, and the watch
// covers whatever else may have deleted the dialog before the next turn of the loop. A panel that got
// the focus back by then stays open: showing a new panel can take its key status away for a moment.
class CGUISysFineEditDialogBase::CPostedClose : public Core::ICommand
{
public:
    explicit CPostedClose(CGUISysFineEditDialogBase& dialog) : m_dialog(dialog), m_watch(dialog) {}

    void Execute() override
    {
        if (!m_watch.IsDestroyed() && !m_dialog.HasFocus())
        {
            m_dialog.DestroySystemObject();
        }
    }

private:
    CGUISysFineEditDialogBase& m_dialog;
    const CDestroyWatch m_watch;
};

CGUISysFineEditDialogBase::CGUISysFineEditDialogBase()
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()),
      m_lostFocusCommand(*this, &CGUISysFineEditDialogBase::OnLostFocus),
      m_closeCommand(*this, &CGUISysFineEditDialogBase::OnClose)
{
}

CGUISysFineEditDialogBase::~CGUISysFineEditDialogBase() = default;

void CGUISysFineEditDialogBase::CloseForDestruction()
{
    DestroySystemObject();
    ConnectCloseCommands(false);
    m_contentCell.reset();
}

bool CGUISysFineEditDialogBase::CreateNativeWindow(id parent)
{
    // Stored first as well: the window's creation gives the new panel the title stored before it began.
    SetTitle(GetEditedName());
    return CreatePanel(parent);
}

GUI::IWidgetEventsTarget& CGUISysFineEditDialogBase::GetEventsTarget()
{
    return *this;
}

GUI::IWidget* CGUISysFineEditDialogBase::CreateBesideValueBox(GUI::IWidget&)
{
    return nullptr;
}

bool CGUISysFineEditDialogBase::OnCreate(const GUI::IWindowCreateEvent& event)
{
    BeginEdit();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // A second creation must not connect them twice.
    ConnectCloseCommands(false);
    SetTitle(GetEditedName());
    PrepareContent();

    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }
    m_contentCell = std::make_unique<GUI::CWidgetLayoutCell>(*content, 0, 0, 2, Layout::kLayoutHorizontal);
    m_contentCell->SetFitWidth(true);
    m_contentCell->SetFitHeight(true);

    GUI::Widgets::CTextEditBoxBase& box = GetValueBox();
    box.CreateInWidget(*content);
    OnValueBoxCreated();
    box.SelectAll();
    GUI::IWidget* beside = CreateBesideValueBox(*content);

    AddWidgetCell(box);
    if (beside != nullptr)
    {
        AddWidgetCell(*beside);
    }
    m_contentCell->UpdatePosition();

    box.SetFocus(true);
    ConnectCloseCommands(true);
    return true;
}

void CGUISysFineEditDialogBase::OnDestroy(const GUI::IEvent&)
{
    EndEdit();
}

void CGUISysFineEditDialogBase::AddWidgetCell(GUI::IWidget& widget)
{
    auto cell = std::make_unique<GUI::CWidgetLayoutCell>(widget, 0, 0, 0, Layout::kLayoutVertical);
    cell->UpdateSize();
    const Layout::CLayoutOptions centred;
    if (m_contentCell->AddChild(cell.get(), centred, 1) != nullptr)
    {
        cell.release();
    }
}

void CGUISysFineEditDialogBase::ConnectCloseCommands(bool connect)
{
    GUI::Widgets::CTextEditBoxBase& box = GetValueBox();
    if (connect)
    {
        box.GetFocusChangedEvent().Connect(m_closeCommand);
        box.GetReturnEvent().Connect(m_closeCommand);
        GetFocusChangedEvent().Connect(m_lostFocusCommand);
        return;
    }
    box.GetFocusChangedEvent().Disconnect(m_closeCommand);
    box.GetReturnEvent().Disconnect(m_closeCommand);
    GetFocusChangedEvent().Disconnect(m_lostFocusCommand);
}

void CGUISysFineEditDialogBase::OnLostFocus()
{
    if (HasFocus())
    {
        return;
    }
    GetThreadInvoker().InvokeAsync(new CPostedClose(*this), true);
}

void CGUISysFineEditDialogBase::OnClose()
{
    DestroySystemObject();
}

} // namespace Zindel::DataModel::GUIWidgets
