// The light widget that shows a writable string of the model, edits it in a small dialog opened by a left
// click, and resets it to its default text with a right press.
#pragma once

#include "datamodel/controls/CStringControl.h"
#include "graphics/CTextDrawer.h"
#include "gui/CInputTargets.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CGUISysStringFineEditDialog.h"

#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

// At most one edit dialog per widget: a new click replaces the open one, and the widget deletes an open
// dialog when it goes, ending the dialog's gesture while the control still lives. The string given first
// must outlive the widget or be replaced before it goes. GUI thread only.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    // Opens the dialog on a left click and resets the string on a right press; everything else (and the
    // click after the dialog opened) goes to the widget's default target.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        explicit CMouseEvents(CGUIStringEditableViewer& owner);
        CMouseEvents(const CMouseEvents&) = delete;
        CMouseEvents& operator=(const CMouseEvents&) = delete;
        ~CMouseEvents() override;

        void OnLeftClick(const GUI::IMouseEvent& event) override;
        void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
        // One gesture that writes the description's default text; not passed on.
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;

        // The open dialog, null when none was opened or it was replaced.
        CGUISysStringFineEditDialog* GetDialog() const { return m_dialog.get(); }

    private:
        void OpenEditor(const GUI::IMouseEvent& event);

        CGUIStringEditableViewer& m_owner;
        std::unique_ptr<CGUISysStringFineEditDialog> m_dialog;
    };

    // A transparent widget paints only the glyphs. The widget is mouse sensitive.
    CGUIStringEditableViewer(Controls::ICaptureString& string, bool transparent);
    CGUIStringEditableViewer(const CGUIStringEditableViewer&) = delete;
    CGUIStringEditableViewer& operator=(const CGUIStringEditableViewer&) = delete;
    ~CGUIStringEditableViewer() override;

    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    CMouseEvents& GetMouseTarget() override { return m_mouseEvents; }
    Controls::CStringControl& GetStringControl() { return m_control; }

private:
    // In this order: the drawer reads the control's text and the dialog writes through the control, so
    // both go before it.
    Controls::CStringControl m_control;
    Graphics::CTextDrawer m_drawer{m_control};
    CMouseEvents m_mouseEvents{*this};
};

} // namespace Zindel::DataModel::GUIWidgets
