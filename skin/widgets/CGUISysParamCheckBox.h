// A native check box bound to a parameter: checked while the parameter sits in the upper half of its range.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/CParamControl.h"
#include "gui/IButtonEventsHandler.h"
#include "gui/osx/CCheckBoxBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// The parameter is not owned and must outlive the box or be replaced through GetControl().Connect first.
// GUI thread only.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(Controls::ICaptureParam& param);
    ~CGUISysParamCheckBox() override;

    // Shows checked exactly when the position is above one half, then redraws.
    void Invalidate() override;
    GUI::IButtonEventsHandler& GetEventsHandler() override { return m_eventsHandler; }

    Controls::CParamControl& GetControl() { return m_control; }
    // Never notified by the box itself; for owners that want a place to hang their own listeners.
    Core::CEventProvider& GetChangeEvent() { return m_changeEvent; }

private:
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& owner) : m_owner(owner) {}
        // One edit gesture that writes the top of the range when checked, the bottom otherwise.
        void OnClick() override;

    private:
        CGUISysParamCheckBox& m_owner;
    };

    Controls::CParamControl m_control;
    Core::CEventProvider m_changeEvent;
    Core::TCommand<GUI::IWidgetBase> m_redrawCommand;
    CGUISysParamCheckBoxEventsHandler m_eventsHandler{*this};
};

} // namespace Zindel::DataModel::GUIWidgets
