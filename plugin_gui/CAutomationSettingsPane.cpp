// The automation settings pane: its table, the "All Parameters " box and the use-global box.
#include "plugin_gui/CAutomationSettingsPane.h"

#include "datamodel/params/CCaptureParam.h"
#include "gui/layout/CTableLayoutCell.h"
#include "plugin_gui/SettingValues.h"
#include "plugin_gui/SettingsPaneParts.h"
#include "skin/widgets/CGUISysParamCheckBox.h"

#include <algorithm>

namespace Zindel::Audio::Plugin
{

using namespace SettingsPaneParts;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::Objects::CMultipleCaptureParamLink;

// The background root holds every row; the scroll steps are 5 horizontally and 20 vertically.
CAutomationSettingsPane::CAutomationSettingsPane(const TParams& parameters, TSettings& settings,
                                                 DataModel::IBool* useGlobal)
    : CWidgetEventsTarget(&GetNativeEventsHandler()), m_parameters(parameters), m_settings(settings),
      m_useGlobal(useGlobal), m_background(NewBackgroundRoot(), 1)
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CAutomationSettingsPane::~CAutomationSettingsPane()
{
    // The content is detached before TakeDown, so the pane no longer refers to the background
    // whose children go next.
    SetContent(nullptr, false);
    TakeDown();
}

template <class TControl>
TControl& CAutomationSettingsPane::AddControl(std::unique_ptr<TControl> control)
{
    // The reference is taken before the move into m_controls, which owns the control until
    // TakeDown.
    TControl& created = *control;
    m_controls.push_back(std::move(control));
    created.CreateInWidget(m_background);
    created.Invalidate();
    return created;
}

template <class TValue>
TValue& CAutomationSettingsPane::AddValue(std::unique_ptr<TValue> value)
{
    TValue& kept = *value;
    // Held as shared pointers in creation order; TakeDown releases them from the back.
    m_values.push_back(std::shared_ptr<TValue>(std::move(value)));
    return kept;
}

void CAutomationSettingsPane::AddEnableTarget(Core::IEnable& control, CMultipleCaptureParamLink& link)
{
    // Without a use-global flag no control is made a target, so every box stays enabled.
    if (m_useGlobal == nullptr)
    {
        return;
    }
    link.AddTarget(&AddValue(NewEnabledValue(&control, BooleanInfo())));
}

bool CAutomationSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    // A second creation starts from nothing.
    TakeDown();
    m_background.CreateInWidget(*this);
    SetContent(&m_background, false);
    GUI::ILightWidget& canvas = *m_background.GetLightWidget();
    const SFonts fonts;
    const Layout::CLayoutOptions centred;
    const Layout::CLayoutOptions leftCentred = Aligned(Core::Align::kHLeft, Core::Align::kVCenter);
    const Layout::CLayoutOptions topCentred = Aligned(Core::Align::kHCenter, Core::Align::kVTop);

    Layout::CGroupLayoutCell root(0, 0, 15, 5, 15, Layout::kLayoutVertical);

    // The link is reversed, so a checked use-global box disables its targets and an unchecked one
    // enables them.
    m_links.push_back(std::make_unique<CMultipleCaptureParamLink>());
    CMultipleCaptureParamLink& useGlobalLink = *m_links.back();
    useGlobalLink.SetEnabled(true);
    useGlobalLink.SetReverse(true);

    if (m_useGlobal != nullptr)
    {
        auto& flag = AddValue(NewFlagValue(m_useGlobal, BooleanInfo()));
        useGlobalLink.AddSource(&flag);
        auto row = GroupCell(Layout::kLayoutHorizontal, 5);
        AddOwned(*row, WidgetCell(AddControl(std::make_unique<CGUISysParamCheckBox>(flag))), centred);
        AddOwned(*row, LightCell(AddText(canvas, "Use global setting", nullptr)), centred);
        AddOwned(root, std::move(row), leftCentred);
    }

    auto table = std::make_unique<Layout::CTableLayoutCell>(0, 0, 0, 0, 10, 5);
    const Layout::CTableLayoutCell::SRowSettings fromContent;

    // The header row has three cells: the name title, an empty middle column and the two-line
    // "Enable Automation" title.
    table->AddRow(fromContent);
    AddOwned(*table, LightCell(AddText(canvas, "Parameter Name", fonts.title.get())), topCentred);
    AddOwned(*table, GroupCell(Layout::kLayoutVertical, 0), topCentred);
    auto enableTitle = GroupCell(Layout::kLayoutVertical, 0);
    AddOwned(*enableTitle, LightCell(AddText(canvas, "Enable", fonts.title.get())), centred);
    AddOwned(*enableTitle, LightCell(AddText(canvas, "Automation", fonts.title.get())), centred);
    AddOwned(*table, std::move(enableTitle), topCentred);

    // An empty row between the header and the "All Parameters " row.
    table->AddRow(fromContent);

    table->AddRow(fromContent);
    AddOwned(*table, LightCell(AddText(canvas, "All Parameters ", fonts.italicTitle.get())), leftCentred);
    AddOwned(*table, GroupCell(Layout::kLayoutVertical, 0, 15), centred);
    auto& allParam = AddValue(std::make_unique<DataModel::Objects::CCaptureParam>());
    allParam.GetParamInfo() = BooleanInfo();
    auto& allBox = AddControl(std::make_unique<CGUISysParamCheckBox>(allParam));
    AddOwned(*table, WidgetCell(allBox), centred);
    AddEnableTarget(allBox, useGlobalLink);
    m_links.push_back(std::make_unique<CMultipleCaptureParamLink>());
    CMultipleCaptureParamLink& allEnableLink = *m_links.back();
    // Pushes only when the box changes, so that building the table leaves every row as it was.
    allEnableLink.SetTriggerOnModify(true);
    allEnableLink.AddSource(&allParam);
    allEnableLink.SetEnabled(true);

    Layout::CTableLayoutCell::SRowSettings separator;
    separator.fixedHeight = 5;
    table->AddRow(separator);

    // Rows follow the shorter list: 8 settings and 10 parameters give 8 rows.
    const int rows = std::min(m_settings.GetCount(), m_parameters.GetCount());
    for (int i = 0; i < rows; ++i)
    {
        table->AddRow(fromContent);
        const char* name = m_parameters.GetAt(i).GetInfo().GetName();
        AddOwned(*table, LightCell(AddText(canvas, name, fonts.plain.get())), leftCentred);
        AddOwned(*table, GroupCell(Layout::kLayoutVertical, 0), centred);
        auto& enabled = AddValue(NewEnabledValue(&m_settings.GetAt(i), BooleanInfo()));
        // Each row's value is a target of the "All Parameters " link, so changing that box sets
        // every row at once.
        allEnableLink.AddTarget(&enabled);
        auto& box = AddControl(std::make_unique<CGUISysParamCheckBox>(enabled));
        AddOwned(*table, WidgetCell(box), centred);
        AddEnableTarget(box, useGlobalLink);
    }
    AddOwned(root, std::move(table), centred);

    // The layout is computed first, so the background takes the table's full size and the
    // scrollers cover it.
    root.UpdatePosition();
    m_background.SetSize(root.GetSize());
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
    return true;
}

void CAutomationSettingsPane::OnDestroy(const GUI::IEvent&)
{
    TakeDown();
}

void CAutomationSettingsPane::TakeDown()
{
    // Links are cut before the values they point at are freed.
    for (const auto& link : m_links)
    {
        link->Disconnect();
    }
    m_links.clear();
    m_controls.clear();
    if (GUI::ILightWidget* canvas = m_background.GetLightWidget())
    {
        canvas->RemoveAllChildren();
    }
    // Values go last, after the controls that show them, from newest to oldest.
    while (!m_values.empty())
    {
        m_values.pop_back();
    }
}

} // namespace Zindel::Audio::Plugin
