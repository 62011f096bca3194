// Tests of the settings dialog opened as its opener does: its tabs, use-global boxes, layout, working
// cursor, the answers of its ways of closing and its teardown.
#include "plugin_gui/CPluginSettingsDialog.h"

#include "PaneTestSupport.h"
#include "core/containers/TVectorAdapter.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/capture/CBool.h"
#include "gui/CCustomWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/GUIUtils.h"
#include "gui/ICursor.h"
#include "gui/osx/OSXGUIUtils.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin/midi/CConstMIDICCMessageTimerProxy.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "support/Listener.h"
#include "support/ModalScript.h"
#include "support/ObjCMessages.h"
#include "support/PluginConnectionsFixture.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Zindel::Audio::Plugin::CAutomationSettings;
using Zindel::Audio::Plugin::CMIDICCSettings;
using Zindel::Audio::Plugin::CPluginSettingsDialog;
using Zindel::Audio::Plugin::IMIDICCSetting;
using Zindel::DataModel::CBool;
using ZindelTesting::CListener;
using ZindelTesting::CModalScript;
namespace GUIUtils = Zindel::GUI::GUIUtils;
namespace OSXGUIUtils = Zindel::GUI::OSXGUIUtils;
using TDialogParams = CPluginSettingsDialog::TParams;
using TInputView = Zindel::Containers::TVectorAdapter<
    Zindel::DataModel::TIConstCaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>,
    Zindel::DataModel::TICaptureObject<float, Zindel::DataModel::Objects::IConstParamInfo>>;

// Key code posted with the Escape character in the Escape case of the closing test.
constexpr unsigned short kEscapeKeyCode = 53;

using ZindelTesting::Sel;

// Casts the widget's system handle to id, so that AppKit selectors can be sent to its native view
// with ZindelSend.
id Native(const Zindel::GUI::IWidget& widget)
{
    return static_cast<id>(widget.GetSystemHandle());
}

// The same cast for the dialog itself; the tests send window selectors such as styleMask, title,
// close and frame to what it returns.
id Native(const CPluginSettingsDialog& dialog)
{
    return static_cast<id>(dialog.GetSystemHandle());
}

// Copies an NSString's UTF-8 text into a std::string; a null C string becomes the empty string, so
// a std::string is never built from nullptr.
std::string Utf8(id string)
{
    const char* text = ZindelSend<const char*>(string, Sel("UTF8String"));
    return text != nullptr ? text : "";
}

// MIDI input settings that note the cursor shown whenever their count is asked for, as the dialog does
// while it builds its tabs.
class CWatchedSettings : public Zindel::Containers::TIVector<IMIDICCSetting>
{
public:
    // Records the cursor current at each count query before answering from the wrapped settings;
    // the cursor test relies on the dialog asking for this count while it builds, so every
    // recorded entry shows the cursor during the build.
    int GetCount() const override
    {
        cursors.push_back(GUIUtils::GetCurrentCursor());
        return settings.GetCount();
    }
    // Element access only forwards and records nothing, so only count queries mark the build.
    const IMIDICCSetting& GetAt(int index) const override { return settings.GetAt(index); }
    IMIDICCSetting& GetAt(int index) override { return settings.GetAt(index); }

    // The real input settings; Prepare sizes them, and the dialog reaches them only through this
    // wrapper.
    CMIDICCSettings settings;
    // Mutable because GetCount is const; the cursor test clears it before each opening.
    mutable std::vector<void*> cursors;
};

// A dialog whose native window is closed as its creation begins, before the dialog looks for its content.
class CClosedAtCreationDialog : public CPluginSettingsDialog
{
public:
    using CPluginSettingsDialog::CPluginSettingsDialog;

    // Destroys the native window first and then lets the base OnCreate run on the same event, so
    // the base handles a creation whose window is already gone; the tests expect Open to fail and
    // nothing to be built.
    bool OnCreate(const Zindel::GUI::IWindowCreateEvent& event) override
    {
        DestroySystemObject();
        return CPluginSettingsDialog::OnCreate(event);
    }
};

// The working copies, parameters and flags that an opener hands in, and a plug-in window to open the
// dialog in.
class SettingsDialog : public PluginGUITests::CPaneWindow
{
protected:
    // Input parameters and settings, output parameters and settings, automation settings.
    void Prepare(int inputs, int outputs, int automation)
    {
        // Each input parameter is named In0, In1 and so on, and each output Out0, Out1, so the
        // parameter and MIDI setting counts match for inputs and for outputs.
        for (int i = 0; i < inputs; ++i)
        {
            m_inputs.Add().GetParamInfo().SetName(("In" + std::to_string(i)).c_str());
        }
        for (int i = 0; i < outputs; ++i)
        {
            m_outputs.Add().GetParamInfo().SetName(("Out" + std::to_string(i)).c_str());
        }
        // The input count goes to the settings inside CWatchedSettings, so the dialog's count
        // queries pass through the recording wrapper.
        m_inputSettings.settings.SetCount(inputs);
        m_outputSettings.SetCount(outputs);
        // Automation is sized on its own; the tab test shows that its tab follows the output
        // count, not this one.
        m_automation.SetCount(automation);
    }

    // Constructs the dialog with four flags or four nulls.
    template <class TDialog = CPluginSettingsDialog>
    void Construct(bool presetMode)
    {
        // Same order as the dialog constructor's last four arguments: skin, input, output,
        // automation.
        CBool* const flags[4] = {&m_useGlobalSkin, &m_useGlobalInput, &m_useGlobalOutput,
                                 &m_useGlobalAutomation};
        // In global mode all four arguments are nullptr, and the dialog then shows no use-global
        // boxes.
        auto flag = [&](int index) { return presetMode ? flags[index] : nullptr; };
        // Assigning destroys any dialog held before, once the new one is built.
        dialog =
            std::make_unique<TDialog>(m_proxy, m_skinPath, m_inputView, m_inputSettings, m_outputs,
                                      m_outputSettings, m_automation, flag(0), flag(1), flag(2), flag(3));
    }

    // The opener's steps up to the modal run.
    bool Open(bool presetMode = true)
    {
        // A dialog that a test constructed beforehand, such as a subclass or a global-mode one, is
        // kept; otherwise a plain dialog is built in the requested mode.
        if (dialog == nullptr)
        {
            Construct(presetMode);
        }
        // Hidden before creation, then titled and centred, and shown last, in the opener's order.
        dialog->Show(false);
        // A failed creation returns before the title and centring, so the caller sees false and
        // the dialog is never shown.
        if (!dialog->CreateInWidget(*parent))
        {
            return false;
        }
        // Both titles are checked by the tests through the native window.
        dialog->SetTitle(presetMode ? "Current Preset Settings" : "Global Settings");
        dialog->Center();
        dialog->Show(true);
        return true;
    }

    // Runs the dialog modally; the step runs once, at the start of the run.
    bool Run(const std::function<void()>& step)
    {
        // The script lives only for this call, so its hook serves just the RunModal below.
        const CModalScript script(
            [&](id window, NSUInteger pass)
            {
                // Alerts and file panels that a step opens are shown to the hook too.
                if (pass == 0 && window == Native(*dialog))
                {
                    // Runs only on pass 0 and only for the dialog's own window, so a step that
                    // opens panels or closes the dialog is not entered again.
                    step();
                }
            });
        // The answer is RunModal's own, as set by whichever way the step closed the dialog.
        return dialog->RunModal();
    }

    // The tab widget's native view, to which NSTabView selectors are sent below.
    id TabView() const { return Native(dialog->GetTabWidget()); }
    // Labels in tab order, read from the native view rather than from the dialog, so they show
    // what the window holds.
    std::vector<std::string> TabLabels() const
    {
        std::vector<std::string> labels;
        const NSInteger count = ZindelSend<NSInteger>(TabView(), Sel("numberOfTabViewItems"));
        for (NSInteger i = 0; i < count; ++i)
        {
            const id item = ZindelSend<id>(TabView(), Sel("tabViewItemAtIndex:"), i);
            labels.push_back(Utf8(ZindelSend<id>(item, Sel("label"))));
        }
        return labels;
    }
    // The frame is in the superview's coordinates; the tests compare only its size.
    NSRect Frame(const Zindel::GUI::IWidget& widget) const
    {
        return ZindelSend<NSRect>(Native(widget), Sel("frame"));
    }

    // The dialog goes before the base tear-down, while the parent window it was created in still
    // exists.
    void TearDown() override
    {
        dialog.reset();
        CPaneWindow::TearDown();
    }

    // Set by Construct and reset between cases, so each case builds a fresh dialog.
    std::unique_ptr<CPluginSettingsDialog> dialog;
    Zindel::System::CManualTimerProvider m_timers;
    Zindel::Audio::Plugin::CMIDICCMessage m_message;
    // The MIDI message passed to the dialog through a proxy on the manual timer provider; nothing
    // advances that provider here.
    Zindel::Audio::Plugin::CConstMIDICCMessageTimerProxy m_proxy{m_message, m_timers};
    // The skin path that the skin pane starts with.
    Zindel::DataModel::CCaptureText m_skinPath{"/skins/own.xml"};
    ZindelTesting::CFakeInputParams m_inputs;
    // Adapter over m_inputs, handed to the dialog as its input parameters.
    TInputView m_inputView{&m_inputs};
    ZindelTesting::CFakeOutputParams m_outputs;
    CWatchedSettings m_inputSettings;
    CMIDICCSettings m_outputSettings;
    CAutomationSettings m_automation;
    // Two flags start true and two false, so the boxes start in both states.
    CBool m_useGlobalSkin{true};
    CBool m_useGlobalInput{false};
    CBool m_useGlobalOutput{false};
    CBool m_useGlobalAutomation{true};
};

} // namespace

TEST_F(SettingsDialog, ShowsTheSkinTabFirstAndSelectedAndTheOtherTabsOnlyWithTheirSettings)
{
    // Each case gives the input, output and automation counts and the tab labels expected, in
    // order.
    const struct
    {
        int inputs;
        int outputs;
        int automation;
        std::vector<std::string> labels;
    } cases[] = {
        {6, 0, 0, {"Skin", "MIDI Input"}},
        {0, 0, 0, {"Skin"}},
        {6, 2, 2, {"Skin", "MIDI Input", "MIDI Output", "Automation Output"}},
        // The automation tab goes with the MIDI output tab, whatever its own collection holds.
        {0, 2, 0, {"Skin", "MIDI Output", "Automation Output"}},
        {3, 0, 2, {"Skin", "MIDI Input"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs, " << c.outputs << " outputs, "
                                        << c.automation << " automation settings");
        // Parameters are emptied so that Prepare's Add calls start from zero; the settings
        // collections are resized by SetCount instead.
        m_inputs = {};
        m_outputs = {};
        Prepare(c.inputs, c.outputs, c.automation);
        ASSERT_TRUE(Open());
        // For instance, {0, 2, 0} gives Skin, MIDI Output, Automation Output, while {3, 0, 2}
        // gives only Skin and MIDI Input: automation settings alone add no tab.
        EXPECT_EQ(TabLabels(), c.labels);
        // Whatever tabs exist, item 0 must be the selected one and must hold the skin pane's view.
        const id first = ZindelSend<id>(TabView(), Sel("tabViewItemAtIndex:"), (NSInteger)0);
        EXPECT_EQ(ZindelSend<id>(TabView(), Sel("selectedTabViewItem")), first);
        EXPECT_EQ(ZindelSend<id>(first, Sel("view")), Native(dialog->GetSkinPane()));
        // In every case the output pane reports output and the input pane does not.
        EXPECT_TRUE(dialog->GetOutputPane().IsOutput());
        EXPECT_FALSE(dialog->GetInputPane().IsOutput());
        // Every pane that is shown has the pane size.
        std::vector<Zindel::GUI::IWidget*> panes = {&dialog->GetSkinPane(), &dialog->GetInputPane(),
                                                    &dialog->GetOutputPane(), &dialog->GetAutomationPane()};
        // Counts panes that got a native view; this must equal the number of tabs.
        int shown = 0;
        for (Zindel::GUI::IWidget* pane : panes)
        {
            if (pane->HasSystemObject())
            {
                ++shown;
                const NSRect frame = Frame(*pane);
                EXPECT_EQ(frame.size.width, 665);
                EXPECT_EQ(frame.size.height, 510);
            }
        }
        EXPECT_EQ(shown, static_cast<int>(c.labels.size())) << "a pane without a tab has no view";
        // Reset so that the next case's Open constructs anew with the new counts.
        dialog.reset();
    }
}

TEST_F(SettingsDialog, OnlyOkAnswersTrueAndEveryWayOfClosingRemovesTheTabsBeforeThePanesViewsGo)
{
    // Each case names a way of closing, the action taken inside the modal run, and RunModal's
    // expected answer.
    const struct
    {
        const char* how;
        std::function<void(CPluginSettingsDialog&)> close;
        bool accepted;
    } cases[] = {
        {"Ok", [](CPluginSettingsDialog& d) { d.GetOkButton().PerformClick(); }, true},
        {"Cancel", [](CPluginSettingsDialog& d) { d.GetCancelButton().PerformClick(); }, false},
        {"close box", [](CPluginSettingsDialog& d) { ZindelSend<void>(Native(d), Sel("close")); }, false},
        {"Escape",
         [](CPluginSettingsDialog& d)
         {
             // Escape is posted as a key-down event to the dialog's window instead of calling a
             // dialog method, so closing goes through the event loop and IsCloseOnEscape.
             ZindelAppKitEventFields key{};
             key.type = NSKeyDown;
             key.keyCode = kEscapeKeyCode;
             key.characters = "\x1b";
             key.charactersIgnoringModifiers = "\x1b";
             key.window = Native(d);
             ZindelAppKitPostEvent(&key);
         },
         false},
    };
    // Two of each, so that all four tabs and panes exist.
    Prepare(2, 2, 2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(Open());
        // The Escape case closes the dialog only if this holds, so it is checked before the run.
        EXPECT_TRUE(dialog->IsCloseOnEscape());
        // The window's style mask is the same fixed value for every opening.
        EXPECT_EQ(ZindelSend<NSUInteger>(Native(*dialog), Sel("styleMask")), 3u);
        EXPECT_EQ(Utf8(ZindelSend<id>(Native(*dialog), Sel("title"))), "Current Preset Settings");
        // The tab view outlives the window here: only the removal of its items lets go of the panes' views.
        const id tabView = ZindelSend<id>(TabView(), Sel("retain"));
        int panesGone = 0;
        // Counts once for each pane whose native view is destroyed.
        CListener onPaneGone([&] { ++panesGone; });
        std::vector<Zindel::GUI::CWidgetBase*> panes = {&dialog->GetSkinPane(), &dialog->GetInputPane(),
                                                        &dialog->GetOutputPane(),
                                                        &dialog->GetAutomationPane()};
        for (Zindel::GUI::CWidgetBase* pane : panes)
        {
            pane->GetSystemObjectDestroyedEvent().Connect(onPaneGone);
        }
        // Baseline, so that exactly one modal run per way of closing can be checked.
        const NSUInteger runs = ZindelAppKitModalRunCount();
        bool wasModal = false;

        // The step records IsModal from inside the run, then closes the dialog in the case's way.
        EXPECT_EQ(Run(
                      [&]
                      {
                          wasModal = dialog->IsModal();
                          c.close(*dialog);
                      }),
                  c.accepted);
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(ZindelAppKitModalRunCount(), runs + 1);
        EXPECT_FALSE(dialog->HasSystemObject());
        EXPECT_FALSE(dialog->IsModal());
        // Every tab item was removed from the retained tab view.
        EXPECT_EQ(ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems")), 0);
        // Four: each pane's native view was destroyed while the pane objects, still held by the
        // dialog, remain.
        EXPECT_EQ(panesGone, 4) << "every pane's view went with the window, while the panes live";
        // The listener is local to this iteration, so it is disconnected before the panes go with
        // the dialog.
        for (Zindel::GUI::CWidgetBase* pane : panes)
        {
            pane->GetSystemObjectDestroyedEvent().Disconnect(onPaneGone);
        }
        // Balances the retain above.
        ZindelSend<void>(tabView, Sel("release"));
        dialog.reset();
    }
}

TEST_F(SettingsDialog, RunModalWithoutANativeWindowAnswersFalseWithoutARun)
{
    Prepare(1, 1, 1);
    Construct(true);
    // Baseline for the modal run count across both calls below.
    const NSUInteger runs = ZindelAppKitModalRunCount();
    // Never created, so there is no native window and RunModal answers false.
    EXPECT_FALSE(dialog->RunModal());
    // Accepted before, closed since: still no answer of a run that never was.
    ASSERT_TRUE(Open());
    // Ok closes and accepts without any modal run; the RunModal after it must not return that
    // earlier acceptance.
    dialog->GetOkButton().PerformClick();
    EXPECT_FALSE(dialog->HasSystemObject());
    EXPECT_FALSE(dialog->RunModal());
    // Neither RunModal call started a run.
    EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
}

TEST_F(SettingsDialog, EveryTabHasAUseGlobalBoxInPresetModeAndNoneInGlobalMode)
{
    // Two of each, so every tab exists in both modes.
    Prepare(2, 2, 2);
    for (const bool presetMode : {true, false})
    {
        SCOPED_TRACE(presetMode ? "preset" : "global");
        // Built explicitly in the loop's mode, so Open keeps this dialog and gives it the matching
        // title.
        Construct(presetMode);
        ASSERT_TRUE(Open(presetMode));
        EXPECT_EQ(Utf8(ZindelSend<id>(Native(*dialog), Sel("title"))),
                  presetMode ? "Current Preset Settings" : "Global Settings");
        // The skin pane exposes its box directly; the other panes are searched for the box's text
        // on their background canvas.
        EXPECT_EQ(dialog->GetSkinPane().GetFlagBox() != nullptr, presetMode);
        for (Zindel::GUI::ILightWidget* canvas :
             {dialog->GetInputPane().GetBackground().GetLightWidget(),
              dialog->GetOutputPane().GetBackground().GetLightWidget(),
              dialog->GetAutomationPane().GetBackground().GetLightWidget()})
        {
            // Each canvas exists in both modes; only the text's presence differs.
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(PluginGUITests::FindText(*canvas, "Use global setting") != nullptr, presetMode);
        }
        dialog.reset();
    }
}

// The tab widget inside margins of 4, the button row 4 below it, right-aligned, the buttons 5 apart inside
// the row's margins of 2; the content area fits around them.
TEST_F(SettingsDialog, LaysTheTabWidgetAndTheRightAlignedButtonRowOutOnceInTheContentArea)
{
    Prepare(2, 2, 2);
    ASSERT_TRUE(Open());
    const Zindel::GUI::CWidgetBase& tabs = dialog->GetTabWidget();
    // The tab widget sits at the margin of 4 from the content's top-left and measures 680 by 540.
    EXPECT_EQ(tabs.GetPosition(), Zindel::Core::C2DPoint(4, 4));
    EXPECT_EQ(tabs.GetSize(), Zindel::Core::C2DSize(680, 540));

    const Zindel::GUI::CWidgetBase& ok = dialog->GetOkButton();
    const Zindel::GUI::CWidgetBase& cancel = dialog->GetCancelButton();
    EXPECT_EQ(ok.GetSize(), Zindel::Core::C2DSize(80, 25));
    EXPECT_EQ(cancel.GetSize(), Zindel::Core::C2DSize(80, 25));
    // Worked: top margin 4 + tab height 540 + gap 4 + row margin 2 = 550.
    const double rowTop = 4 + 540 + 4 + 2;
    EXPECT_EQ(ok.GetPosition().y, rowTop);
    EXPECT_EQ(cancel.GetPosition().y, rowTop);
    // Ok lies left of Cancel: Ok's x plus its width 80 plus the gap 5 gives Cancel's x.
    EXPECT_EQ(ok.GetPosition().x + 80 + 5, cancel.GetPosition().x);
    // Worked: the content is 4 + 680 + 4 = 688 wide, so Cancel's x is 688 − 86 = 602 and Ok's x is
    // 602 − 85 = 517.
    EXPECT_EQ(cancel.GetPosition().x + 80 + 2 + 4, 4 + 680 + 4) << "the row ends at the right margin";

    Zindel::GUI::IWidget* content = dialog->GetContentWidget();
    ASSERT_NE(content, nullptr);
    // Width 688; height 550 + button 25 + row margin 2 + bottom margin 4 = 581.
    EXPECT_EQ(content->GetSize(), Zindel::Core::C2DSize(688, rowTop + 25 + 2 + 4));
    const NSRect frame = ZindelSend<NSRect>(Native(*dialog), Sel("frame"));
    // The native window's content rect must equal the content widget's size, so the window itself
    // was sized around it.
    const NSRect inner = ZindelSend<NSRect>(Native(*dialog), Sel("contentRectForFrameRect:"), frame);
    EXPECT_EQ(inner.size.width, 688);
    EXPECT_EQ(inner.size.height, rowTop + 25 + 2 + 4);
    // Ok's title is read through the dialog and Cancel's from its native button, so both ways of
    // reading are covered.
    EXPECT_EQ(dialog->GetOkButton().GetTitle(), "Ok");
    EXPECT_EQ(Utf8(ZindelSend<id>(Native(dialog->GetCancelButton()), Sel("title"))), "Cancel");
}

TEST_F(SettingsDialog, ShowsTheWorkingCursorWhileBuildingAndThenTheCursorShownBefore)
{
    // A cursor asserted to differ from the working one, so the test can tell which of the two is
    // shown.
    const std::unique_ptr<Zindel::GUI::ICursor> hand(Zindel::GUI::CResourcesManager::CreateSystemCursor(1));
    // The native cursor expected at every count query during the build.
    void* const working = OSXGUIUtils::GetNativeCursor(11);
    ASSERT_NE(hand->GetNativeCursor(), working);
    Prepare(2, 0, 0);
    for (const bool closedAtCreation : {false, true})
    {
        SCOPED_TRACE(closedAtCreation ? "closed at creation" : "created");
        // Set again before each opening; the dialog must give this cursor back afterwards.
        GUIUtils::SetCurrentCursor(hand->GetNativeCursor());
        m_inputSettings.cursors.clear();
        if (closedAtCreation)
        {
            // In this case nothing is built and no cursor is recorded, so only the restore is
            // checked.
            Construct<CClosedAtCreationDialog>(true);
        }
        // Open fails exactly when the window is closed at creation.
        EXPECT_EQ(Open(), !closedAtCreation);
        if (!closedAtCreation)
        {
            // The build must have asked for the input count at least once.
            ASSERT_FALSE(m_inputSettings.cursors.empty());
            for (void* cursor : m_inputSettings.cursors)
            {
                EXPECT_EQ(cursor, working);
            }
        }
        // The cursor shown before is back after both a successful and a failed opening.
        EXPECT_EQ(GUIUtils::GetCurrentCursor(), hand->GetNativeCursor());
        dialog.reset();
    }
}

// Without its window the dialog builds nothing, and a modal run answers false without running.
TEST_F(SettingsDialog, AWindowClosedDuringItsCreationLeavesNothingBuiltAndNothingToRun)
{
    Prepare(2, 2, 2);
    Construct<CClosedAtCreationDialog>(true);
    EXPECT_FALSE(Open());
    // The window, tab widget, skin pane and Ok button all lack native objects.
    EXPECT_FALSE(dialog->HasSystemObject());
    EXPECT_FALSE(dialog->GetTabWidget().HasSystemObject());
    EXPECT_FALSE(dialog->GetSkinPane().HasSystemObject());
    EXPECT_FALSE(dialog->GetOkButton().HasSystemObject());
    const NSUInteger runs = ZindelAppKitModalRunCount();
    // No window, so there is no run and the answer is false.
    EXPECT_FALSE(dialog->RunModal());
    EXPECT_EQ(ZindelAppKitModalRunCount(), runs);
}

// A second creation builds the tabs afresh and the buttons still answer once connected.
TEST_F(SettingsDialog, ADialogCreatedAgainShowsItsTabsOnceAndStillAnswers)
{
    Prepare(2, 2, 2);
    ASSERT_TRUE(Open());
    // Cancel closes without a modal run; the next Open creates the same dialog object again.
    dialog->GetCancelButton().PerformClick();
    ASSERT_FALSE(dialog->HasSystemObject());
    ASSERT_TRUE(Open());
    // Exactly four labels, none repeated from the first build.
    EXPECT_EQ(TabLabels(),
              (std::vector<std::string>{"Skin", "MIDI Input", "MIDI Output", "Automation Output"}));
    // After re-creation the buttons still reach the run: Ok answers true.
    EXPECT_TRUE(Run([&] { dialog->GetOkButton().PerformClick(); }));
    ASSERT_TRUE(Open());
    // A third opening: Cancel must answer false and not keep the earlier true.
    EXPECT_FALSE(Run([&] { dialog->GetCancelButton().PerformClick(); })) << "Cancel takes a new answer back";
}

// Every tab of a dialog with outputs, drawn into its window as the modal run shows it: the tab strip, each
// pane's labels and controls (the "Automation Output" pane too, which the equaliser does not have), the
// lists with the item they show. With ZINDEL_WINDOW_DUMPS set, each tab is written as a picture.
TEST_F(SettingsDialog, EveryTabIsDrawnWithItsLabelsAndControls)
{
    // Three inputs, two outputs and two automation settings, so all four tabs exist.
    Prepare(3, 2, 2);
    // Global mode, so the panes have no use-global boxes.
    ASSERT_TRUE(Open(false));
    std::vector<std::string> drawn;
    // The Cancel click at the end of the step makes the run answer false.
    EXPECT_FALSE(Run(
        [&]
        {
            const id window = Native(*dialog);
            const std::vector<std::string> labels = TabLabels();
            for (size_t index = 0; index < labels.size(); ++index)
            {
                const std::string& label = labels[index];
                SCOPED_TRACE(label);
                const id item =
                    ZindelSend<id>(TabView(), Sel("tabViewItemAtIndex:"), static_cast<NSInteger>(index));
                // Each tab is selected and the windows redrawn before the pixels are read, so the
                // pane measured is the one on screen.
                ZindelSend<void>(TabView(), Sel("selectTabViewItem:"), item);
                ZindelAppKitDisplayWindows();
                NSUInteger width = 0;
                NSUInteger height = 0;
                const uint32_t* words = ZindelAppKitWindowPixels(window, &width, &height);
                ASSERT_NE(words, nullptr);
                // Copied out as width × height words before the next tab is drawn.
                const std::vector<uint32_t> pixels(words, words + width * height);
                // Pictures are written only when the variable names a non-empty folder; spaces in
                // the label become underscores, giving for example SettingsDialog-MIDI_Input.png.
                if (const char* folder = std::getenv("ZINDEL_WINDOW_DUMPS");
                    folder != nullptr && *folder != '\0')
                {
                    std::string name = "SettingsDialog-" + label;
                    std::replace(name.begin(), name.end(), ' ', '_');
                    EXPECT_TRUE(ZindelTesting::WritePremultipliedPng(
                        std::string(folder) + "/" + name + ".png", pixels, width, height));
                }
                // Ink in a rectangle of a view, rows counted from the picture's top.
                const auto inkIn = [&](id view)
                {
                    // With nil as target the bounds are converted to window coordinates, whose
                    // origin is at the bottom, so the picture row of the top edge is height minus
                    // the rect's top. Worked: a window 600 high and a rect at y 100, 50 high give
                    // top 450 and rows 450 to 499.
                    const NSRect base = ZindelSend<NSRect>(view, Sel("convertRect:toView:"),
                                                           ZindelSend<NSRect>(view, Sel("bounds")), (id)nil);
                    int ink = 0;
                    const auto top =
                        static_cast<long>(height) - static_cast<long>(base.origin.y + base.size.height);
                    // Rows and columns are clipped to the picture, so a view reaching past the
                    // window edge reads no pixel outside the buffer.
                    for (long y = std::max(0L, top); y < std::min<long>(height, top + long(base.size.height));
                         ++y)
                    {
                        for (long x = std::max(0L, long(base.origin.x));
                             x < std::min<long>(width, long(base.origin.x + base.size.width)); ++x)
                        {
                            const uint32_t p =
                                pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
                            // A pixel counts as ink when each of its three low bytes is below 110,
                            // that is, when it is dark in every one of those channels.
                            ink += ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110;
                        }
                    }
                    return ink;
                };
                const id pane = ZindelSend<id>(item, Sel("view"));
                // More than 300 dark pixels inside the pane's view.
                EXPECT_GT(inkIn(pane), 300) << "the pane's labels and controls";
                int lists = 0;
                // The recursive walk counts pop-up buttons at any depth, and each must show ink
                // for its selected item.
                const std::function<void(id)> walk = [&](id view)
                {
                    const id subviews = ZindelSend<id>(view, Sel("subviews"));
                    for (NSUInteger i = 0; i < ZindelSend<NSUInteger>(subviews, Sel("count")); ++i)
                    {
                        const id child = ZindelSend<id>(subviews, Sel("objectAtIndex:"), i);
                        if (ZindelSend<BOOL>(child, Sel("isKindOfClass:"), objc_getClass("NSPopUpButton")) !=
                            NO)
                        {
                            ++lists;
                            EXPECT_GT(inkIn(child), 10)
                                << "a list shows " << Utf8(ZindelSend<id>(child, Sel("titleOfSelectedItem")));
                        }
                        walk(child);
                    }
                };
                walk(pane);
                // Only the MIDI Input and MIDI Output tabs hold pop-up lists.
                EXPECT_EQ(lists > 0, label == "MIDI Input" || label == "MIDI Output") << "response lists";
                drawn.push_back(label);
            }
            // After the last tab, Cancel ends the run.
            dialog->GetCancelButton().PerformClick();
        }));
    // Every tab was visited once, in tab order.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Skin", "MIDI Input", "MIDI Output", "Automation Output"}));
}
