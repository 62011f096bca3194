// The skin settings pane: its content, the flag that disables the path, and the file choice.
#include "plugin_gui/CSkinSettingsPane.h"

#include "core/paths/FileFunctions.h"
#include "gui/osx/CFileDialog.h"
#include "plugin_gui/SettingsPaneParts.h"

namespace Zindel::Audio::Plugin
{

using namespace SettingsPaneParts;

// The browse command is connected whether or not there is a flag. The link, the flag value and the
// check box are made only with a flag, so later code tests m_enableLink or m_flagBox for null to
// tell the two cases apart.
CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& pathText, DataModel::IBool* useGlobalSkin)
    : CWidgetEventsTarget(&GetNativeEventsHandler()), m_background(NewBackgroundRoot(), 1),
      m_pathBox(pathText), m_pathText(pathText)
{
    m_browseCommand = std::make_unique<Core::TCommand<CSkinSettingsPane>>(*this, &CSkinSettingsPane::Browse);
    m_browseButton.GetClickEvent().Connect(*m_browseCommand);
    if (useGlobalSkin == nullptr)
    {
        return;
    }
    m_enableLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
    m_enableLink->SetEnabled(true);
    // Reversed, so a set flag gives the targets a false enabled value. The path box and the button
    // are off while the global skin is used.
    m_enableLink->SetReverse(true);
    m_flagValue = NewFlagValue(useGlobalSkin, BooleanInfo());
    // The flag value is the link's only source. TakeDown adds it again after each Disconnect.
    m_enableLink->AddSource(m_flagValue.get());
    // The check box edits the same flag value that drives the link, so ticking it switches the
    // targets at once.
    m_flagBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*m_flagValue);
}

CSkinSettingsPane::~CSkinSettingsPane()
{
    // The content is cleared first, so the pane no longer refers to the background while the rest
    // is torn down.
    SetContent(nullptr, false);
    // The command is disconnected before it is freed, so the click event is never left holding a
    // command that is gone.
    m_browseButton.GetClickEvent().Disconnect(*m_browseCommand);
    m_browseCommand.reset();
    // TakeDown runs here as well as in OnDestroy, for a view that was never destroyed. It works
    // the same when nothing was built.
    TakeDown();
    // The link goes before the flag value it listens to, and the box before the value it shows.
    m_enableLink.reset();
    m_flagBox.reset();
    m_flagValue.reset();
}

bool CSkinSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    // A second creation starts from nothing.
    TakeDown();
    m_background.CreateInWidget(*this);
    SetContent(&m_background, false);
    // The labels are light widgets drawn on this canvas. The box, the button and the check box are
    // native widgets made inside the background.
    GUI::ILightWidget& canvas = *m_background.GetLightWidget();

    Layout::CGroupLayoutCell root(0, 0, 15, 5, 5, Layout::kLayoutVertical);
    const Layout::CLayoutOptions leftCentred = Aligned(Core::Align::kHLeft, Core::Align::kVCenter);
    const Layout::CLayoutOptions centred;

    if (m_flagBox != nullptr)
    {
        auto row = GroupCell(Layout::kLayoutHorizontal, 5);
        // The flag value reports no outside change of the flag: a rebuilt pane reads it afresh.
        m_flagBox->GetControl().Update();
        m_flagBox->CreateInWidget(m_background);
        m_flagBox->Invalidate();
        AddOwned(*row, WidgetCell(*m_flagBox), centred);
        m_flagLabel.GetText().SetValue("Use global skin");
        canvas.AddChild(m_flagLabel, false);
        AddOwned(*row, LightCell(m_flagLabel), centred);
        AddOwned(root, std::move(row), leftCentred);
    }

    // An empty group that takes a place in the column, and so adds the root's spacing between the
    // flag row and the path label.
    AddOwned(root, GroupCell(Layout::kLayoutVertical, 0), centred);

    m_pathLabel.GetText().SetValue("Skin file path:");
    canvas.AddChild(m_pathLabel, false);
    AddOwned(root, LightCell(m_pathLabel), leftCentred);

    auto pathRow = GroupCell(Layout::kLayoutHorizontal, 10);
    m_pathBox.SetSize(Core::C2DSize(450, 20));
    m_pathBox.CreateInWidget(m_background);
    m_pathBox.Invalidate();
    AddOwned(*pathRow, WidgetCell(m_pathBox), centred);
    // Registered once the box exists, so its enabled state follows the flag from the start.
    // Without a flag this does nothing and the box stays enabled.
    AddEnableTarget(m_pathBox);
    m_browseButton.CreateInWidget(m_background);
    m_browseButton.SetTitle("Browse...");
    m_browseButton.Invalidate();
    AddOwned(*pathRow, WidgetCell(m_browseButton), centred);
    AddEnableTarget(m_browseButton);
    AddOwned(root, std::move(pathRow), leftCentred);

    root.UpdatePosition();
    // The background takes the laid-out size of the root, so the pane's content is exactly as
    // large as its rows.
    m_background.SetSize(root.GetSize());
    return true;
}

void CSkinSettingsPane::OnDestroy(const GUI::IEvent&)
{
    TakeDown();
}

void CSkinSettingsPane::AddEnableTarget(Core::IEnable& control)
{
    if (m_enableLink == nullptr)
    {
        return;
    }
    // Each target gets its own value wrapper, kept in m_enableValues for as long as the link
    // points at it.
    m_enableValues.push_back(NewEnabledValue(&control, BooleanInfo()));
    m_enableLink->AddTarget(m_enableValues.back().get());
}

void CSkinSettingsPane::TakeDown()
{
    if (m_enableLink != nullptr)
    {
        // Dropping every target also drops the source, which the link needs again on the next creation.
        m_enableLink->Disconnect();
        m_enableLink->AddSource(m_flagValue.get());
    }
    // Cleared only after the link has let go of the values.
    m_enableValues.clear();
    if (GUI::ILightWidget* canvas = m_background.GetLightWidget())
    {
        // Removes both labels. The next OnCreate adds them again.
        canvas->RemoveAllChildren();
    }
}

void CSkinSettingsPane::Browse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFilter("Skin Files (*.xml)", "xml");
    const char* current = m_pathText.GetValue();
    // An empty path, or one that no longer exists, leaves the dialog at its own starting place.
    if (current[0] != '\0' && System::FileExists(current))
    {
        dialog.SetInitialPath(current);
    }
    char* chosen = nullptr;
    if (dialog.Show(this, &chosen))
    {
        // The chosen path is freed with delete[] once it is stored. On cancel nothing is stored
        // and nothing is freed.
        const std::unique_ptr<char[]> owned(chosen);
        m_pathText.SetValue(owned.get());
    }
}

} // namespace Zindel::Audio::Plugin
