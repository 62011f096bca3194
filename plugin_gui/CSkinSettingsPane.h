// The settings dialog's pane that edits the skin file path and, per preset, whether the global skin is used.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/capture/CCaptureText.h"
#include "datamodel/capture/IBool.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "gui/CInputTargets.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CTextLightWidget.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CScrollablePane.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "plugin_gui/SettingValues.h"
#include "skin/widgets/CGUISysParamCheckBox.h"

#include <memory>
#include <vector>

namespace Zindel::Audio::Plugin
{

// The pane writes only the path text and the flag it is given; both must outlive it. Without a flag it
// has no "Use global skin" box and nothing is ever disabled; with one, the path box and the "Browse..."
// button are disabled while the flag is set. The content is built when the pane's view is made and taken
// down when that view goes, and at the latest by the destructor. GUI thread only.
class CSkinSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    CSkinSettingsPane(DataModel::CCaptureText& pathText, DataModel::IBool* useGlobalSkin);
    CSkinSettingsPane(const CSkinSettingsPane&) = delete;
    CSkinSettingsPane& operator=(const CSkinSettingsPane&) = delete;
    ~CSkinSettingsPane() override;

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    // Lays the content out in the background and makes the background the pane's content; true.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Lets the path box and the button leave the flag and takes the labels out of the background.
    void OnDestroy(const GUI::IEvent& event) override;
    // Lets the user pick an XML skin file; a choice replaces the path text, a cancel changes nothing.
    void Browse();

    // The parts of the content, for the dialog's tests.
    GUI::CLightWidgetAdapter& GetBackground() { return m_background; }
    GUI::Widgets::CTextEditBoxBase& GetPathBox() { return m_pathBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
    // Null without a flag.
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetFlagBox() { return m_flagBox.get(); }

private:
    // Makes the control's enabled state follow the flag, at once; nothing without a flag.
    void AddEnableTarget(Core::IEnable& control);
    void TakeDown();

    std::unique_ptr<Core::TCommand<CSkinSettingsPane>> m_browseCommand;
    GUI::CLightWidgetAdapter m_background;
    GUI::Widgets::CTextEditBoxBase m_pathBox;
    GUI::LightWidgets::CTextLightWidget m_pathLabel{true};
    GUI::Widgets::CButton m_browseButton;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_flagBox;
    GUI::LightWidgets::CTextLightWidget m_flagLabel{true};
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_enableLink;
    std::unique_ptr<CFlagValue> m_flagValue;
    std::vector<std::unique_ptr<CEnabledValue>> m_enableValues;
    DataModel::CCaptureText& m_pathText;
};

} // namespace Zindel::Audio::Plugin
