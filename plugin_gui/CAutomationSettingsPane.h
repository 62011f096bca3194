// The settings dialog's pane that chooses which output parameters are sent out as automation.
#pragma once

#include "core/containers/TIVector.h"
#include "datamodel/capture/IBool.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "gui/CInputTargets.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/osx/CScrollablePane.h"
#include "gui/osx/CWidget.h"
#include "plugin/automation/IAutomationSetting.h"

#include <memory>
#include <vector>

namespace Zindel::Audio::Plugin
{

// One row per output parameter that has a setting (setting i belongs to parameter i; the smaller count
// wins) with an "Enable" box, under an "All Parameters " box that sets every row when it is clicked. With
// a use-global flag, a "Use global setting" box above the table disables the whole table while checked.
// Only the settings and the flag handed in are written; parameters, settings and flag must outlive the
// pane. The table is built when the pane's view is made and taken down when that view goes, and at the
// latest by the destructor. GUI thread only.
class CAutomationSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    using TParams = Containers::TIConstVector<
        DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
    using TSettings = Containers::TIVector<IAutomationSetting>;

    // Line scroll 5 points across and 20 down.
    CAutomationSettingsPane(const TParams& parameters, TSettings& settings, DataModel::IBool* useGlobal);
    CAutomationSettingsPane(const CAutomationSettingsPane&) = delete;
    CAutomationSettingsPane& operator=(const CAutomationSettingsPane&) = delete;
    ~CAutomationSettingsPane() override;

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    // Builds the table from the settings' current values, changing none of them; true.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Links first, then controls, texts and values.
    void OnDestroy(const GUI::IEvent& event) override;
    // With a flag, the control's enabled state follows the use-global link from now on (at once).
    void AddEnableTarget(Core::IEnable& control, DataModel::Objects::CMultipleCaptureParamLink& link);

    // The pane's content, whose view holds the check boxes and whose light widget the texts.
    GUI::CLightWidgetAdapter& GetBackground() { return m_background; }

private:
    void TakeDown();
    // Created in the background, redrawn and kept.
    template <class TControl>
    TControl& AddControl(std::unique_ptr<TControl> control);
    // Kept until the table is taken down.
    template <class TValue>
    TValue& AddValue(std::unique_ptr<TValue> value);

    const TParams& m_parameters;
    TSettings& m_settings;
    DataModel::IBool* m_useGlobal;
    GUI::CLightWidgetAdapter m_background;
    std::vector<std::unique_ptr<GUI::CWidget>> m_controls;
    // Wrappers and parameters of different types; destroyed newest first.
    std::vector<std::shared_ptr<void>> m_values;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_links;
};

} // namespace Zindel::Audio::Plugin
