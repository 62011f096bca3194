// The state of a widget that can be pushed: it follows the widget's own state and a pushed flag, and its
// value selects the picture or text colour the widget shows.
#pragma once

#include "core/capture/TValue.h"
#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"
#include "graphics/PushableWidgetState.h"

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

// A member of the widget it describes; every operation runs on the GUI thread.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    CPushableWidgetState(const CPushableWidgetState&) = delete;
    CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;

    // Recomputes the value only when the flag changes.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_pushed; }
    // Disabled wins over pushed, pushed over hover, hover over focus.
    void Update() override;
    ~CPushableWidgetState() override;

private:
    Core::TCommand<CPushableWidgetState> m_updateCommand;
    GUI::ILightWidget& m_widget;
    bool m_pushed = false;
};

} // namespace Zindel::DataModel::GUIWidgets
