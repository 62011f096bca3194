// The action of menu buttons: a pop-up menu listing every position of a parameter by its value text, the
// current one checked, that sets the parameter to the chosen position.
#pragma once

#include "core/events/CEnable.h"
#include "core/geometry/C2DPoint.h"
#include "datamodel/actions/CActionInfo.h"
#include "datamodel/actions/IConstAction.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CParamTextViewer.h"
#include "datamodel/params/CCaptureParam.h"

#include <memory>

namespace Zindel::GUI
{
class CPopupMenu;
class ILightWidget;
class IWidget;
} // namespace Zindel::GUI

namespace Zindel::DataModel::GUIWidgets
{

// The item texts are made by a text viewer over a private parameter that takes the controlled parameter's
// description and, in turn, the value of each position; the skin configures that viewer's text maker. The
// controlled parameter is not owned (it must outlive the action or be replaced through the control's
// Connect first); the widget is set by its owner and must outlive the action. GUI thread only.
class CDropDownListButtonAction : public Core::CEnable, public virtual Objects::IConstAction
{
public:
    // Menus of more positions are not shown, as for a continuous parameter: a skin can ask a real
    // parameter for any number of positions, and building millions of items would hang the GUI.
    static constexpr int kMaxItems = 4096;

    CDropDownListButtonAction(GUI::ILightWidget* widget, Controls::ICaptureParam& param);
    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;
    ~CDropDownListButtonAction() override;

    const Objects::IConstActionInfo& GetInfo() const override { return m_info; }
    // Shows the menu at the widget's top-right corner inside one gesture of the parameter, also when
    // nothing is chosen. Nothing without a widget hosted in a native one, nor without a finite number
    // of positions (at most kMaxItems). With a single position the choice writes position 0.
    void Execute() override;

    void SetWidget(GUI::ILightWidget* widget) { m_widget = widget; }
    Controls::CParamControl& GetParamControl() { return m_control; }
    // The text settings of the items, for the skin.
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }

protected:
    // Pops the menu up at the point (screen coordinates) over the host and returns the chosen index or -1.
    // The action may be destroyed meanwhile (its widget going with the window): Execute then stops.
    virtual int ShowMenu(GUI::CPopupMenu& menu, GUI::IWidget& host, const Core::C2DPoint& screenPoint);

private:
    // Fills the menu with one item per position; false when there are none or too many to list.
    bool FillMenu(GUI::CPopupMenu& menu, int count);

    Objects::CActionInfo m_info;
    Objects::CCaptureParam m_itemParam;
    GUI::ILightWidget* m_widget;
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer{m_itemParam};
    // Shared with a running Execute, which checks it after the menu closed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Zindel::DataModel::GUIWidgets
