// The modal window with the skin, MIDI input, MIDI output and automation tabs, and "Ok" and "Cancel".
#pragma once

#include "core/containers/TIVector.h"
#include "core/events/TCommand.h"
#include "datamodel/capture/CCaptureText.h"
#include "datamodel/capture/IBool.h"
#include "gui/CInputTargets.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CTabWidget.h"
#include "gui/osx/CWindow.h"
#include "plugin/automation/IAutomationSetting.h"
#include "plugin/midi/IMIDICCMessage.h"
#include "plugin/midi/IMIDICCSetting.h"
#include "plugin_gui/CAutomationSettingsPane.h"
#include "plugin_gui/CMIDICCSettingsPane.h"
#include "plugin_gui/CSkinSettingsPane.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// The dialog edits only what it is given, which should be working copies: the opener copies them back
// when RunModal answers true. Nothing is owned; every argument must outlive the dialog. A null flag means
// that its tab shows no use-global box (the global settings pass four nulls). The content is built when
// the native window is made and the tabs are removed when it goes. The opener hides the dialog, creates
// it in the plug-in's window, titles, centres and shows it, runs it modally and destroys it. GUI thread
// only; no lock is taken.
class CPluginSettingsDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    using TParams = CMIDICCSettingsPane::TParams;
    using TMIDISettings = Containers::TIVector<IMIDICCSetting>;
    using TAutomationSettings = Containers::TIVector<IAutomationSetting>;

    // The tab widget's size and the size of every pane in it.
    static constexpr int kTabWidth = 680;
    static constexpr int kTabHeight = 540;
    static constexpr int kPaneWidth = 665;
    static constexpr int kPaneHeight = 510;

    CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                          const TParams& inputParams, TMIDISettings& inputSettings,
                          const TParams& outputParams, TMIDISettings& outputSettings,
                          TAutomationSettings& automationSettings, DataModel::IBool* useGlobalSkin,
                          DataModel::IBool* useGlobalInput, DataModel::IBool* useGlobalOutput,
                          DataModel::IBool* useGlobalAutomation);
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;
    // Closes a native window that is still open first, so that the tabs go before the panes.
    ~CPluginSettingsDialog() override;

    // Runs the window modally until it closes; true only when "Ok" closed it. False at once without a
    // native window.
    virtual bool RunModal();
    // Builds the tabs and the button row in the content widget and lays them out once, under the working
    // cursor; false (with nothing built) without a content widget.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Removes the tabs, so that the tab view lets go of the panes' views before the panes go.
    void OnDestroy(const GUI::IEvent& event) override;

    // The parts, for inspection.
    GUI::Widgets::CTabWidget& GetTabWidget() { return m_tabWidget; }
    CSkinSettingsPane& GetSkinPane() { return m_skinPane; }
    CMIDICCSettingsPane& GetInputPane() { return m_inputPane; }
    CMIDICCSettingsPane& GetOutputPane() { return m_outputPane; }
    CAutomationSettingsPane& GetAutomationPane() { return m_automationPane; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
    bool IsAccepted() const { return m_accepted; }

protected:
    // A titled, closable window.
    bool CreateNativeWindow(id parent) override;
    // The dialog's own target, which hands every event on to the window's native handling.
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

private:
    using TDialogCommand = Core::TCommand<CPluginSettingsDialog>;

    // Sizes the pane, makes its view in the tab widget and puts it on a tab of its own.
    void AddPaneTab(GUI::Widgets::CScrollablePane& pane, const char* label);
    void OnOk();
    void OnCancel();

    std::unique_ptr<TDialogCommand> m_okCommand;
    std::unique_ptr<TDialogCommand> m_cancelCommand;
    GUI::Widgets::CTabWidget m_tabWidget;
    CSkinSettingsPane m_skinPane;
    CMIDICCSettingsPane m_inputPane;
    CMIDICCSettingsPane m_outputPane;
    CAutomationSettingsPane m_automationPane;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    TMIDISettings& m_inputSettings;
    TMIDISettings& m_outputSettings;
    bool m_accepted = false;
};

} // namespace Zindel::Audio::Plugin
