// The state of a read-only widget: inactive while the widget is disabled, normal otherwise.
#pragma once

#include "core/capture/TValue.h"
#include "core/events/CEventProvider.h"
#include "core/events/IUpdate.h"
#include "core/events/TCommand.h"

namespace Zindel::GUI
{
class ILightWidget;
}

namespace Zindel::DataModel::GUIWidgets
{

namespace InactiveWidget
{
// Also the image index of the read-only widgets' catalogs.
enum EStateValue : int
{
    Inactive = 0,
    Normal = 1,
};
inline constexpr int kStateCount = 2;
} // namespace InactiveWidget

// A member of the widget it follows: focus and the pointer change nothing. GUI thread only.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);
    CInactiveWidgetState(const CInactiveWidgetState&) = delete;
    CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;
    ~CInactiveWidgetState() override;

    void Update() override;

private:
    GUI::ILightWidget& m_widget;
    Core::TCommand<CInactiveWidgetState> m_updateCommand{*this, &CInactiveWidgetState::Update};
};

} // namespace Zindel::DataModel::GUIWidgets
