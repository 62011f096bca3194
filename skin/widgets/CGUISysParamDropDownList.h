// A native drop-down list bound to a parameter, whose items divide the parameter's range evenly.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/controls/CParamControl.h"
#include "gui/osx/CDropDownListWidgetBase.h"

#include <memory>

namespace Zindel::DataModel::GUIWidgets
{

// Item i of n stands for the position i / (n - 1). A list without items ignores the parameter and writes
// nothing. The parameter is not owned and must outlive the list or be replaced through GetControl().Connect
// first. GUI thread only.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CGUISysParamDropDownList(Controls::ICaptureParam& param);
    ~CGUISysParamDropDownList() override;

    // Selects the item nearest to the position, then redraws.
    void Invalidate() override;
    IDropDownListEventsHandler& GetEventsHandler() override { return m_eventsHandler; }

    Controls::CParamControl& GetControl() { return m_control; }

private:
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& owner) : m_owner(owner) {}
        void OnSelectionBegin() override;
        void OnItemSelected(int index) override;
        void OnSelectionEnd() override;

    private:
        CGUISysParamDropDownList& m_owner;
    };

    Controls::CParamControl m_control;
    std::unique_ptr<Core::TCommand<CGUISysParamDropDownList>> m_redrawCommand;
    CGUISysParamDropDownListEventsHandler m_eventsHandler{*this};
};

} // namespace Zindel::DataModel::GUIWidgets
