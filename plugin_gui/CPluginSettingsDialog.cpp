// The settings dialog: its tabs and buttons, their one-time layout, the answer and the modal run.
#include "plugin_gui/CPluginSettingsDialog.h"

#include "core/geometry/Align.h"
#include "gui/CResourcesManager.h"
#include "gui/GUIUtils.h"
#include "gui/ICursor.h"
#include "gui/osx/OSXGUIUtils.h"
#include "plugin_gui/SettingsPaneParts.h"

namespace Zindel::Audio::Plugin
{

using namespace SettingsPaneParts;

namespace
{

constexpr int kWorkingCursor = 11;

// Shows the working cursor while it lives and then makes the cursor that was current before it current
// again. The system cursors live as long as the process, so the earlier one needs no reference.
class CWorkingCursor
{
public:
    CWorkingCursor()
        : m_previous(GUI::GUIUtils::GetCurrentCursor()),
          m_working(GUI::CResourcesManager::CreateSystemCursor(kWorkingCursor))
    {
        if (m_working != nullptr)
        {
            GUI::GUIUtils::SetCurrentCursor(m_working->GetNativeCursor());
        }
    }
    CWorkingCursor(const CWorkingCursor&) = delete;
    CWorkingCursor& operator=(const CWorkingCursor&) = delete;
    ~CWorkingCursor() { GUI::GUIUtils::SetCurrentCursor(m_previous); }

private:
    void* m_previous;
    const std::unique_ptr<GUI::ICursor> m_working;
};

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(
    IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath, const TParams& inputParams,
    TMIDISettings& inputSettings, const TParams& outputParams, TMIDISettings& outputSettings,
    TAutomationSettings& automationSettings, DataModel::IBool* useGlobalSkin,
    DataModel::IBool* useGlobalInput, DataModel::IBool* useGlobalOutput,
    DataModel::IBool* useGlobalAutomation)
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()), m_skinPane(skinPath, useGlobalSkin),
      m_inputPane(lastMessage, inputParams, inputSettings, useGlobalInput),
      m_outputPane(lastMessage, outputParams, outputSettings, useGlobalOutput),
      m_automationPane(outputParams, automationSettings, useGlobalAutomation), m_inputSettings(inputSettings),
      m_outputSettings(outputSettings)
{
    m_okButton.SetTitle("Ok");
    m_cancelButton.SetTitle("Cancel");
    m_outputPane.SetOutput(true);
    SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    if (HasSystemObject())
    {
        DestroySystemObject();
    }
    if (m_okCommand != nullptr)
    {
        m_okButton.GetClickEvent().Disconnect(*m_okCommand);
        m_okCommand.reset();
    }
    if (m_cancelCommand != nullptr)
    {
        m_cancelButton.GetClickEvent().Disconnect(*m_cancelCommand);
        m_cancelCommand.reset();
    }
}

bool CPluginSettingsDialog::CreateNativeWindow(id parent)
{
    return CreateWindow(parent);
}

bool CPluginSettingsDialog::RunModal()
{
    if (!HasSystemObject())
    {
        return false;
    }
    CWindow::RunModal();
    return m_accepted;
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    const CWorkingCursor cursor;
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }

    // The cells place and size the widgets once and go at the end; the window never lays out again.
    GUI::CWidgetLayoutCell root(*content, 4, 4, 4, Layout::kLayoutVertical);
    root.SetFitWidth(true);
    root.SetFitHeight(true);
    const Layout::CLayoutOptions centred;

    m_tabWidget.CreateInWidget(*content);
    AddOwned(root, WidgetCell(m_tabWidget), centred);
    AddPaneTab(m_skinPane, "Skin");
    if (m_inputSettings.GetCount() > 0)
    {
        AddPaneTab(m_inputPane, "MIDI Input");
    }
    // The automation tab goes with the MIDI output tab whatever its own collection holds.
    if (m_outputSettings.GetCount() > 0)
    {
        AddPaneTab(m_outputPane, "MIDI Output");
        AddPaneTab(m_automationPane, "Automation Output");
    }
    m_tabWidget.SetSize(Core::C2DSize(kTabWidth, kTabHeight));

    auto buttons = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 2, 2, 5, Layout::kLayoutHorizontal);
    for (GUI::Widgets::CButton* button : {&m_okButton, &m_cancelButton})
    {
        button->CreateInWidget(*content);
        // A title stored before the native button existed is not shown by it.
        button->SetTitle(button->GetTitle().GetCString());
        AddOwned(*buttons, WidgetCell(*button), centred);
    }
    AddOwned(root, std::move(buttons), Aligned(Core::Align::kHRight, Core::Align::kVCenter));
    root.UpdatePosition();

    // A second creation finds the commands connected already.
    if (m_okCommand == nullptr)
    {
        m_okCommand = std::make_unique<TDialogCommand>(*this, &CPluginSettingsDialog::OnOk);
        m_okButton.GetClickEvent().Connect(*m_okCommand);
    }
    if (m_cancelCommand == nullptr)
    {
        m_cancelCommand = std::make_unique<TDialogCommand>(*this, &CPluginSettingsDialog::OnCancel);
        m_cancelButton.GetClickEvent().Connect(*m_cancelCommand);
    }
    return true;
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    m_tabWidget.RemoveAllTabs();
}

void CPluginSettingsDialog::AddPaneTab(GUI::Widgets::CScrollablePane& pane, const char* label)
{
    pane.SetSize(Core::C2DSize(kPaneWidth, kPaneHeight));
    pane.CreateInWidget(m_tabWidget);
    m_tabWidget.AddTab(pane, label);
}

void CPluginSettingsDialog::OnOk()
{
    // A box still being typed in writes its text first: Ok keeps what the user sees, not what was there.
    GUI::OSXGUIUtils::EndWindowEditing(GetSystemHandle());
    m_accepted = true;
    DestroySystemObject();
}

void CPluginSettingsDialog::OnCancel()
{
    m_accepted = false;
    DestroySystemObject();
}

} // namespace Zindel::Audio::Plugin
