// The MIDI CC settings tab: its table of data-bound controls, the links between them and their teardown.
#include "plugin_gui/CMIDICCSettingsPane.h"

#include "core/containers/TIConstValueIterator.h"
#include "core/geometry/Align.h"
#include "datamodel/objects/CParamValueToText.h"
#include "datamodel/params/CCaptureParam.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CFont.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CResourcesManager.h"
#include "gui/CTextLightWidget.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/GUIUtils.h"
#include "gui/ICursor.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "plugin_gui/SettingValues.h"
#include "skin/widgets/CGUIParamTextControl.h"
#include "skin/widgets/CGUISysParamCheckBox.h"
#include "skin/widgets/CGUISysParamDropDownList.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"

#include <algorithm>
#include <string>

namespace Zindel::Audio::Plugin
{

using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::CTableLayoutCell;
using Layout::ILayoutCell;
namespace Align = Core::Align;

// Thirteen names, one for each value 0 to 12 of responseInfo. Each list gets its items from this
// array in order, so item index equals parameter value, and the default 6 selects "Linear", the
// middle entry.
const char* const CMIDICCSettingsPane::kResponseNames[kResponseCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",   "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

namespace
{

using GUI::GUIUtils::kSystemTextBackgroundColor;
// Passed to CResourcesManager::CreateSystemCursor in step 11; the resulting cursor is set on every
// row's Min and Max text controls.
constexpr int kVerticalResizeCursor = 7;
// The kind is the first CParamInfo argument. Every boolean description here runs from 0 to 1.
constexpr int kBoolean = 0;
constexpr int kInteger = 1;

// Only kind, name, range and default vary between the pane's descriptions; the text arguments, the
// converter (none) and the final flag are the same for all of them.
CParamInfo Description(int kind, const char* name, float min, float max, float defaultValue)
{
    return CParamInfo(kind, name, "", "", nullptr, min, max, defaultValue, true);
}

// The learn link's combination: whichever switch changed, every other one is switched off.
float AlwaysOff(Containers::TIConstValueIterator<float>&)
{
    // The iterator is never read, so the combined value never depends on the sources' values.
    return 0.0f;
}

// Only the two alignments are set; every other option keeps CLayoutOptions' default.
CLayoutOptions Options(int hAlign, int vAlign)
{
    CLayoutOptions options;
    options.SetHAlign(hAlign);
    options.SetVAlign(vAlign);
    return options;
}

// The table's fonts: plain, bold titles and the italic title of the all-rows row.
struct STableFonts
{
    // Each font copies the one before it and then changes one property. Title is plain at height
    // 14 with weight 700, and italic is that bold title with italic added. The order matters:
    // plain's height is set before title copies it, and title's weight before italic copies it.
    STableFonts()
    {
        plain.SetHeight(14);
        title.SetDescription(static_cast<const Graphics::IFont&>(plain));
        title.SetWeight(700);
        italic.SetDescription(static_cast<const Graphics::IFont&>(title));
        italic.SetItalic(true);
    }
    // Members are initialised in declaration order before the body runs, so plain already holds
    // the default description when the body copies it.
    Graphics::CFont plain{Graphics::CFont::GetDefaultFontDescription()};
    Graphics::CFont title;
    Graphics::CFont italic;
};

// Builds the cells of one pane's table; the cells are the caller's, the widgets the pane's.
class CTableBuilder
{
public:
    // Every text made by Text and every widget passed to Light becomes a child of this light
    // widget, which is why TakeDown's RemoveAllChildren clears them all.
    explicit CTableBuilder(GUI::ILightWidget& texts) : m_texts(texts) {}

    // A text owned by the background's light widget, null font for the text widget's default.
    ILayoutCell* Text(const char* text, const Graphics::IFont* font) const
    {
        // The widget is allocated here and handed to m_texts below. Only the layout cell is
        // returned to the caller.
        auto* widget = new GUI::LightWidgets::CTextLightWidget(true);
        widget->GetText().SetValue(text);
        if (font != nullptr)
        {
            widget->GetGraphics().SetFont(*font);
        }
        widget->GetGraphics().SetTextColor(GUI::GUIUtils::GetSystemColorValue(0));
        // Adding the widget to the background's light widget is what puts it on screen. The
        // returned cell only positions it and goes away with the root.
        m_texts.AddChild(*widget, true);
        return new GUI::CLightWidgetLayoutCell(*widget, 0, 0, 0, Layout::kLayoutStack);
    }
    // Two texts, one over the other, both centred.
    ILayoutCell* TwoLines(const char* top, const Graphics::IFont& topFont, const char* bottom,
                          const Graphics::IFont& bottomFont) const
    {
        // Both lines get the same options and the same last argument, so they are treated alike
        // within the column.
        auto* column = new CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
        column->AddChild(Text(top, &topFont), Options(Align::kHCenter, Align::kVCenter), 1);
        column->AddChild(Text(bottom, &bottomFont), Options(Align::kHCenter, Align::kVCenter), 1);
        return column;
    }
    // Empty cells hold column positions, so that later cells in a row land under the right header.
    static ILayoutCell* Empty(int height = 0)
    {
        auto* cell = new CGroupLayoutCell(0, height, 0, 0, 0, Layout::kLayoutHorizontal);
        // Only a positive height stops the cell from fitting its content, so that cell keeps the
        // height it was given. Every call in this file uses the default 0.
        if (height > 0)
        {
            cell->SetFitHeight(false);
        }
        return cell;
    }
    // The widget stays owned by m_controls. The cell only places it, and it is dropped with the
    // root when OnCreate returns.
    static ILayoutCell* Native(GUI::IWidget& widget)
    {
        return new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::kLayoutStack);
    }
    // Used for the Min and Max text controls. As children of m_texts they are removed by TakeDown
    // with the texts, not through m_controls.
    ILayoutCell* Light(GUI::ILightWidget& widget) const
    {
        m_texts.AddChild(widget, true);
        return new GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::kLayoutStack);
    }

private:
    GUI::ILightWidget& m_texts;
};

} // namespace

// The background's light widget is a graphics widget that fills with the system text background
// colour behind the table. All texts become its children.
CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, const TParams& parameters,
                                         Containers::TIVector<IMIDICCSetting>& settings,
                                         DataModel::IBool* useGlobal)
    : CWidgetEventsTarget(&GetNativeEventsHandler()), m_settings(settings), m_parameters(parameters),
      m_lastMessage(lastMessage), m_useGlobal(useGlobal),
      m_background(new GUI::LightWidgets::CGraphicsLightWidget(
                       new Graphics::CColorDrawer(
                           GUI::GUIUtils::GetSystemColorValue(kSystemTextBackgroundColor), true),
                       1),
                   1)
{
    // One line step scrolls 5 points horizontally and 20 points vertically.
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    // The background is detached from the scroll pane before TakeDown empties it, so the pane no
    // longer refers to it while it is cleared and later destroyed with the members.
    SetContent(nullptr, false);
    TakeDown();
}

bool CMIDICCSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    // The && short-circuits, so the table is built only if the base class accepted the create
    // event; otherwise the result is false and nothing is built.
    return CWidgetEventsTarget::OnCreate(event) && OnCreate();
}

void CMIDICCSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    // The table is taken down first, while the native views still exist, and only then does the
    // base class handle the destroy.
    OnDestroy();
    CWidgetEventsTarget::OnDestroy(event);
}

void CMIDICCSettingsPane::OnDestroy()
{
    // The virtual version only calls TakeDown, so it is safe to call again on an already empty
    // pane.
    TakeDown();
}

template <class T>
T& CMIDICCSettingsPane::KeepValue(std::unique_ptr<T> value)
{
    // The reference is taken before the move. The object keeps its address inside the unique_ptr,
    // so the reference survives later push_backs that reallocate the vector.
    T& kept = *value;
    m_values.push_back(std::move(value));
    return kept;
}

template <class T>
T& CMIDICCSettingsPane::KeepControl(std::unique_ptr<T> control)
{
    T& kept = *control;
    // The control becomes a native child of the background, which must already be created in the
    // pane. That is why step 3 comes before any KeepControl.
    kept.CreateInWidget(m_background);
    kept.Invalidate();
    m_controls.push_back(std::move(control));
    return kept;
}

CMultipleCaptureParamLink& CMIDICCSettingsPane::AddMultipleLink(bool triggerOnModify)
{
    // Links are held through unique_ptr, so the reference returned here stays valid as more links
    // are added.
    m_multipleLinks.push_back(std::make_unique<CMultipleCaptureParamLink>());
    CMultipleCaptureParamLink& link = *m_multipleLinks.back();
    link.SetTriggerOnModify(triggerOnModify);
    return link;
}

void CMIDICCSettingsPane::AddEnableTarget(Core::IEnable& control, CMultipleCaptureParamLink& useGlobalLink)
{
    // Without a flag there is nothing to follow: no wrapper is made or kept, and the control keeps
    // its current enabled state.
    if (m_useGlobal == nullptr)
    {
        return;
    }
    // The wrapper, kept in m_values, writes the link's output into the control's enabled state.
    // Because the use-global link is reversed, a checked flag yields disabled.
    useGlobalLink.AddTarget(&KeepValue(NewEnabledValue(&control, Description(kBoolean, "Enabled", 0, 1, 0))));
}

bool CMIDICCSettingsPane::OnCreate()
{
    // A second creation without a destruction between them starts from scratch, so nothing is doubled.
    TakeDown();

    // For example, an output pane gets channels 1 to 16 with default 1, and an input pane gets 0
    // to 16 with default 0. Changing m_output after the build has no effect until the next
    // OnCreate.
    const float lowChannel = m_output ? 1.0f : 0.0f;
    const CParamInfo channelInfo = Description(kInteger, "Channel", lowChannel, 16, lowChannel);
    const CParamInfo ccInfo = Description(kInteger, "CC", 0, 127, 65);
    const CParamInfo enableInfo = Description(kBoolean, "Enable", 0, 1, 0);
    const CParamInfo responseInfo = Description(kInteger, "Response", 0, 12, 6);
    const CParamInfo learnInfo = Description(kBoolean, "Learn", 0, 1, 0);
    const CParamInfo linkEnabledInfo = Description(kBoolean, "Enabled", 0, 1, 0);
    const STableFonts fonts;

    // 1. The last control change, refreshed by its own change event.
    TValue& lastChannel = KeepValue(NewLastMessageValue(&m_lastMessage, false, channelInfo));
    // The controller value uses its own description with default 0 rather than ccInfo's default.
    TValue& lastController =
        KeepValue(NewLastMessageValue(&m_lastMessage, true, Description(kInteger, "CC", 0, 127, 0)));

    // 2. Switching one row's Learn on switches every other row's off.
    CMultipleCaptureParamLink& learnLink = AddMultipleLink(true);
    // The link is created with trigger-on-modify, and each row's learn parameter is added to it as
    // both a source and a target in step 11.
    learnLink.SetMuxFunction(&AlwaysOff);
    learnLink.SetEnabled(true);

    // 3. The background becomes the scrolled content.
    m_background.CreateInWidget(*this);
    // The content must be set before GetLightWidget is read and before any control is made,
    // because every control and text goes into this background.
    SetContent(&m_background, false);
    GUI::ILightWidget& texts = *m_background.GetLightWidget();
    const CTableBuilder build(texts);

    // 4. The root and the use-global link, which disables every control while the flag is set.
    auto root = std::make_unique<CGroupLayoutCell>(0, 0, 15, 5, 15, Layout::kLayoutVertical);
    // Created without trigger-on-modify. Its only source is the flag wrapper, and with no flag it
    // keeps no source at all.
    CMultipleCaptureParamLink& useGlobalLink = AddMultipleLink(false);
    useGlobalLink.SetEnabled(true);
    useGlobalLink.SetReverse(true);

    // 5. The flag's box.
    if (m_useGlobal != nullptr)
    {
        // The same wrapper backs the check box and feeds the link. Clicking the box therefore
        // writes m_useGlobal and also switches the enabled state of every target.
        auto& flag =
            KeepValue(NewFlagValue(m_useGlobal, Description(kBoolean, "Use global setting", 0, 1, 0)));
        useGlobalLink.AddSource(&flag);
        auto* row = new CGroupLayoutCell(0, 0, 0, 0, 5, Layout::kLayoutHorizontal);
        root->AddChild(row, Options(Align::kHLeft, Align::kVCenter), 1);
        auto& box = KeepControl(std::make_unique<CGUISysParamCheckBox>(flag));
        row->AddChild(CTableBuilder::Native(box), CLayoutOptions(), 1);
        row->AddChild(build.Text("Use global setting", nullptr), CLayoutOptions(), 1);
    }

    // 6. The table.
    auto* table = new CTableLayoutCell(0, 0, 0, 0, 10, 5);
    root->AddChild(table, Options(Align::kHCenter, Align::kVCenter), 1);
    // Every row except the separator in step 10 is added with -1; the separator is added with 5.
    const auto addRow = [table](int fixedHeight)
    {
        CTableLayoutCell::SRowSettings settings;
        settings.fixedHeight = fixedHeight;
        table->AddRow(settings);
    };

    // 7. The header.
    addRow(-1);
    {
        const CLayoutOptions top = Options(Align::kHCenter, Align::kVTop);
        table->AddChild(build.Text("Parameter Name", &fonts.title), top, 1);
        table->AddChild(CTableBuilder::Empty(), top, 1);
        // The range shown under "Channel" is the same one channelInfo uses, chosen by m_output.
        table->AddChild(build.TwoLines("Channel", fonts.title, m_output ? "(1-16)" : "(0-16)", fonts.plain),
                        top, 1);
        table->AddChild(build.TwoLines("CC", fonts.title, "(0-127)", fonts.plain), top, 1);
        table->AddChild(build.TwoLines("Enable", fonts.title, "MIDI", fonts.title), top, 1);
        // These three empty cells sit above the Learn column and the two empty columns that follow
        // it, so Response, Min and Max line up with the parameter rows (eleven cells per row).
        for (int i = 0; i < 3; ++i)
        {
            table->AddChild(CTableBuilder::Empty(), top, 1);
        }
        table->AddChild(build.Text("Response", &fonts.title), top, 1);
        table->AddChild(build.Text("Min", &fonts.title), top, 1);
        table->AddChild(build.Text("Max", &fonts.title), top, 1);
    }

    // 8. An empty row.
    addRow(-1);

    const CLayoutOptions centred = Options(Align::kHCenter, Align::kVCenter);
    // The format shows the value alone. The 30 by 20 size is set before FitWidthToRange adjusts
    // the width.
    const auto addTextBox = [&](DataModel::Controls::ICaptureParam& value) -> GUI::CWidget&
    {
        auto box = std::make_unique<CGUISysParamTextEditBox>(value);
        box->GetControl().GetTextMaker().SetContent("{value}");
        box->SetSize(C2DSize(30, 20));
        box->FitWidthToRange();
        return KeepControl(std::move(box));
    };
    const auto addResponseList = [&](DataModel::Controls::ICaptureParam& value) -> GUI::CWidget&
    {
        auto list = std::make_unique<CGUISysParamDropDownList>(value);
        list->SetSize(C2DSize(72, 22));
        list->SetFont(&fonts.plain);
        auto& kept = KeepControl(std::move(list));
        // Items are added only after KeepControl has created the native list, and the list is then
        // invalidated again so it redraws with them.
        for (const char* name : kResponseNames)
        {
            kept.AddItem(name);
        }
        kept.Invalidate();
        return kept;
    };

    // 9. "All Parameters ": each control pushes its value into its column of every row, and only when
    // it changes, so building the pane leaves the rows alone.
    addRow(-1);
    // This row has nine cells: nothing is added under Min and Max.
    table->AddChild(build.Text("All Parameters ", &fonts.italic), Options(Align::kHLeft, Align::kVCenter), 1);
    table->AddChild(CTableBuilder::Empty(), centred, 1);

    // A standalone parameter kept in m_values that starts at the channel default. The link's
    // source is the all-rows wrapper around it, not the parameter itself.
    auto& allChannel = KeepValue(std::make_unique<CCaptureParam>());
    allChannel.GetParamInfo().CopyFrom(channelInfo);
    allChannel.SetValue(channelInfo.GetDefault());
    GUI::CWidget& allChannelBox = addTextBox(allChannel);
    table->AddChild(CTableBuilder::Native(allChannelBox), centred, 1);
    CMultipleCaptureParamLink& allChannelLink = AddMultipleLink(true);
    allChannelLink.AddSource(&KeepValue(NewAllRowsValue(&allChannel, channelInfo)));
    allChannelLink.SetEnabled(true);

    table->AddChild(CTableBuilder::Empty(), centred, 1);

    // Unlike channel and response, the parameter is the link's source directly, without an
    // all-rows wrapper, and its value is never set here.
    auto& allEnable = KeepValue(std::make_unique<CCaptureParam>());
    allEnable.GetParamInfo().CopyFrom(enableInfo);
    GUI::CWidget& allEnableBox = KeepControl(std::make_unique<CGUISysParamCheckBox>(allEnable));
    table->AddChild(CTableBuilder::Native(allEnableBox), centred, 1);
    CMultipleCaptureParamLink& allEnableLink = AddMultipleLink(true);
    allEnableLink.AddSource(&allEnable);
    allEnableLink.SetEnabled(true);

    for (int i = 0; i < 3; ++i)
    {
        table->AddChild(CTableBuilder::Empty(), centred, 1);
    }

    auto& allResponse = KeepValue(std::make_unique<CCaptureParam>());
    allResponse.GetParamInfo().CopyFrom(responseInfo);
    allResponse.SetValue(responseInfo.GetDefault());
    GUI::CWidget& allResponseList = addResponseList(allResponse);
    table->AddChild(CTableBuilder::Native(allResponseList), centred, 1);
    CMultipleCaptureParamLink& allResponseLink = AddMultipleLink(true);
    allResponseLink.AddSource(&KeepValue(NewAllRowsValue(&allResponse, responseInfo)));
    allResponseLink.SetEnabled(true);

    // The three all-rows controls follow the flag as well, so a checked flag also locks the
    // shortcuts.
    AddEnableTarget(allChannelBox, useGlobalLink);
    AddEnableTarget(allEnableBox, useGlobalLink);
    AddEnableTarget(allResponseList, useGlobalLink);

    // 10. The separator.
    addRow(5);

    // 11. One row per parameter that has a setting.
    std::unique_ptr<GUI::ICursor> resizeCursor(
        GUI::CResourcesManager::CreateSystemCursor(kVerticalResizeCursor));
    // For example, 8 settings and 5 parameters give 5 rows. If either collection is empty, only
    // the header, the empty row, the all-rows row and the separator are built.
    const int rows = std::min(m_settings.GetCount(), m_parameters.GetCount());
    for (int i = 0; i < rows; ++i)
    {
        IMIDICCSetting& setting = m_settings.GetAt(i);
        const DataModel::Objects::IConstParamInfo& paramInfo = m_parameters.GetAt(i).GetInfo();
        // A null name becomes an empty text, so neither Text nor the "Min "/"Max " names are built
        // from a null pointer.
        const char* const name = paramInfo.GetName() != nullptr ? paramInfo.GetName() : "";
        addRow(-1);

        // The learn links copy the last message into the row while the row learns.
        m_singleLinks.push_back(std::make_unique<CCaptureParamLink>(&lastChannel, nullptr));
        CCaptureParamLink& channelLearn = *m_singleLinks.back();
        m_singleLinks.push_back(std::make_unique<CCaptureParamLink>(&lastController, nullptr));
        CCaptureParamLink& controllerLearn = *m_singleLinks.back();
        auto& channelLearnEnabled = KeepValue(NewEnabledValue(&channelLearn, linkEnabledInfo));
        auto& controllerLearnEnabled = KeepValue(NewEnabledValue(&controllerLearn, linkEnabledInfo));

        table->AddChild(build.Text(name, &fonts.plain), Options(Align::kHLeft, Align::kVCenter), 1);
        table->AddChild(CTableBuilder::Empty(), centred, 1);

        // The channel value has three writers: its text box, the channel learn link and the
        // all-channel link.
        auto& channel = KeepValue(NewSettingIntValue(&setting, EMIDISettingInt::kChannel, channelInfo));
        channelLearn.ConnectTarget(&channel);
        allChannelLink.AddTarget(&channel);
        GUI::CWidget& channelBox = addTextBox(channel);
        table->AddChild(CTableBuilder::Native(channelBox), centred, 1);

        auto& cc = KeepValue(NewSettingIntValue(&setting, EMIDISettingInt::kNumber, ccInfo));
        controllerLearn.ConnectTarget(&cc);
        GUI::CWidget& ccBox = addTextBox(cc);
        table->AddChild(CTableBuilder::Native(ccBox), centred, 1);

        auto& enable = KeepValue(NewEnabledValue(&setting, enableInfo));
        allEnableLink.AddTarget(&enable);
        GUI::CWidget& enableBox = KeepControl(std::make_unique<CGUISysParamCheckBox>(enable));
        table->AddChild(CTableBuilder::Native(enableBox), centred, 1);

        // The learn parameter is a source and a target of learnLink, and it is also the source of
        // this row's own link.
        auto& learn = KeepValue(std::make_unique<CCaptureParam>());
        learn.GetParamInfo().CopyFrom(learnInfo);
        learnLink.AddSource(&learn);
        learnLink.AddTarget(&learn);
        // The row's link passes its learn state to both learn links' enabled wrappers, so the last
        // message is copied into this row only while its button is on.
        CMultipleCaptureParamLink& rowLearnLink = AddMultipleLink(false);
        rowLearnLink.AddSource(&learn);
        rowLearnLink.AddTarget(&channelLearnEnabled);
        rowLearnLink.AddTarget(&controllerLearnEnabled);
        rowLearnLink.SetEnabled(true);
        // The check box is drawn as a 60 by 25 push button.
        auto learnButton = std::make_unique<CGUISysParamCheckBox>(learn);
        learnButton->SetSize(C2DSize(60, 25));
        learnButton->SetPushButtonLook(true);
        auto& learnBox = KeepControl(std::move(learnButton));
        // A title given before the button exists is not shown.
        learnBox.SetTitle("Learn");
        table->AddChild(CTableBuilder::Native(learnBox), centred, 1);

        table->AddChild(CTableBuilder::Empty(), centred, 1);
        table->AddChild(CTableBuilder::Empty(), centred, 1);

        auto& response = KeepValue(NewSettingCurveValue(&setting, responseInfo));
        allResponseLink.AddTarget(&response);
        GUI::CWidget& responseList = addResponseList(response);
        table->AddChild(CTableBuilder::Native(responseList), centred, 1);

        CGUIParamTextControl* bounds[2] = {};
        for (const bool max : {false, true})
        {
            // The bound's description copies the parameter's own, with the default moved to the
            // matching end. For example, a parameter named "Gain" gives "Min Gain" defaulting to
            // its minimum and "Max Gain" defaulting to its maximum.
            CParamInfo boundInfo(paramInfo);
            boundInfo.SetDefault(max ? paramInfo.GetMax() : paramInfo.GetMin());
            boundInfo.SetName(((max ? "Max " : "Min ") + std::string(name)).c_str());
            // The value's own text takes the unit prefix of its magnitude (1.5 k rather than 1500).
            if (const DataModel::Objects::IParamValueToText* own = paramInfo.GetValueToText())
            {
                // The converter is cloned so that the parameter's own converter is never changed.
                // A clone of any other converter type is used as it is.
                DataModel::Objects::IParamValueToText* prefixed = own->Clone();
                if (auto* converter = dynamic_cast<DataModel::Objects::CParamValueToText*>(prefixed))
                {
                    converter->SetValueSuffix(true);
                }
                boundInfo.SetValueToText(prefixed, true);
            }
            auto& bound = KeepValue(NewSettingBoundValue(&setting, max, false, boundInfo));
            auto* control = new CGUIParamTextControl(bound, true);
            // The unit is added to the text only when it is neither null nor empty.
            const bool hasUnit = paramInfo.GetUnit() != nullptr && paramInfo.GetUnit()[0] != '\0';
            auto& maker = control->GetTextViewer().GetTextMaker();
            maker.SetContent(hasUnit ? "{text_value} {unit}" : "{text_value}");
            Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
            drawer.SetFont(fonts.plain);
            // Being static, the array outlives every control that is given it.
            static const int kRightAligned[3] = {1, 1, 2};
            drawer.SetTextFormat(kRightAligned);
            // The width is fixed at 70 and only the height is auto-sized, then recomputed by
            // UpdateAutoSize after the resize.
            drawer.SetAutoSize(false, true);
            control->SetSize(C2DSize(70, control->GetSize().height));
            drawer.UpdateAutoSize();
            control->SetPixelRange(100);
            control->SetCursor(resizeCursor.get());
            table->AddChild(build.Light(*control), centred, 1);
            // The bounds are kept here because they are light widgets, not part of the row's
            // native controls, and they are enabled separately after the loop.
            bounds[max ? 1 : 0] = control;
        }

        // learnBox has the check box type, so it is cast to make every element of the braced list
        // a CWidget pointer.
        for (GUI::CWidget* control :
             {&channelBox, &ccBox, &enableBox, static_cast<GUI::CWidget*>(&learnBox), &responseList})
        {
            AddEnableTarget(*control, useGlobalLink);
        }
        AddEnableTarget(*bounds[0], useGlobalLink);
        AddEnableTarget(*bounds[1], useGlobalLink);
    }

    // 12. One layout; the cells go with the root when this returns. Relayout stays off: nothing is left
    // to follow later changes, and switching it on would place every new cell on its own and then the
    // whole tree, before this pass or again after it.
    root->Layout(C2DPoint(0, 0));
    m_background.SetSize(root->GetSize());
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
    return true;
}

void CMIDICCSettingsPane::TakeDown()
{
    // Links are disconnected before anything is destroyed, so no link can write into a value or
    // control during teardown.
    for (auto& link : m_singleLinks)
    {
        link->ConnectSource(nullptr);
        link->ConnectTarget(nullptr);
    }
    for (auto& link : m_multipleLinks)
    {
        link->Disconnect();
    }
    // Links go first, then controls, then texts, and values last, because links and controls point
    // at the values.
    m_singleLinks.clear();
    m_multipleLinks.clear();
    m_controls.clear();
    // Only touched when the adapter actually holds a light widget.
    if (GUI::ILightWidget* texts = m_background.GetLightWidget())
    {
        texts->RemoveAllChildren();
    }
    // Newest first: a wrapper that follows an all-rows parameter goes before the parameter.
    while (!m_values.empty())
    {
        m_values.pop_back();
    }
}

} // namespace Zindel::Audio::Plugin
