// The settings dialog's tab that edits one collection of MIDI CC settings as a scrollable table.
#pragma once

#include "core/containers/TIVector.h"
#include "datamodel/capture/IBool.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/CCaptureParamLink.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "gui/CInputTargets.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/osx/CScrollablePane.h"
#include "plugin/midi/IMIDICCMessage.h"
#include "plugin/midi/IMIDICCSetting.h"

#include <memory>
#include <vector>

namespace Zindel::Audio::Plugin
{

// One row per parameter (setting i belongs to parameter i, as far as both collections reach) with channel,
// CC, enable, a Learn button, response and the parameter values of the controller values 0 and 127; an
// "All Parameters " row above sets a column of every row at once, and a "Use global setting" box (only
// with a flag) disables the whole table while checked. The table is built when the native view is created
// and taken down when it is destroyed. Nothing is owned; the settings, parameters, message and flag must
// outlive the pane. GUI thread only.
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    using TParam = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using TParams = Containers::TIConstVector<TParam>;
    using TValue = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;

    // The response names, index for index the setting's response curve.
    static constexpr int kResponseCount = 13;
    static const char* const kResponseNames[kResponseCount];

    CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, const TParams& parameters,
                        Containers::TIVector<IMIDICCSetting>& settings, DataModel::IBool* useGlobal);
    CMIDICCSettingsPane(const CMIDICCSettingsPane&) = delete;
    CMIDICCSettingsPane& operator=(const CMIDICCSettingsPane&) = delete;
    ~CMIDICCSettingsPane() override;

    // Output channels run from 1 to 16, input channels from 0 (any) to 16. Set before the view is made.
    void SetOutput(bool output) { m_output = output; }
    bool IsOutput() const { return m_output; }

    // Create and destroy events reach the pane itself.
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // Builds the table from the settings' current values (taking down a table built before); true.
    virtual bool OnCreate();
    // Disconnects the links, then destroys them, the controls, the texts and the values.
    virtual void OnDestroy();

    // With a flag, the control's enabled state follows the link (checked flag: disabled), at once.
    void AddEnableTarget(Core::IEnable& control,
                         DataModel::Objects::CMultipleCaptureParamLink& useGlobalLink);

    // What the table is made of, for inspection: the native controls in the order they were made, the
    // background that holds them and the texts.
    const std::vector<std::unique_ptr<GUI::CWidget>>& GetControls() const { return m_controls; }
    GUI::CLightWidgetAdapter& GetBackground() { return m_background; }

private:
    DataModel::Objects::CMultipleCaptureParamLink& AddMultipleLink(bool triggerOnModify);
    template <class T>
    T& KeepValue(std::unique_ptr<T> value);
    template <class T>
    T& KeepControl(std::unique_ptr<T> control);
    void TakeDown();

    Containers::TIVector<IMIDICCSetting>& m_settings;
    const TParams& m_parameters;
    IConstMIDICCMessage& m_lastMessage;
    bool m_output = false;
    DataModel::IBool* m_useGlobal;
    GUI::CLightWidgetAdapter m_background;
    std::vector<std::unique_ptr<GUI::CWidget>> m_controls;
    std::vector<std::unique_ptr<TValue>> m_values;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_singleLinks;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_multipleLinks;
};

} // namespace Zindel::Audio::Plugin
