// Tests of the fine edit dialogs, opened the way their openers do it over a window and driven by keys
// posted to the panel, focus moving to another window and turns of the run loop.
#include "RecordingParam.h"
#include "skin/widgets/CGUISysParamFineEditDialog.h"
#include "skin/widgets/CGUISysStringFineEditDialog.h"

#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CStringControl.h"
#include "graphics/CFont.h"
#include "gui/CCustomWidget.h"
#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/objc/message.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CRecordingString;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::Controls::CParamControl;
using Zindel::DataModel::Controls::CStringControl;
using Zindel::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Zindel::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using ZindelTesting::Sel;
namespace ParamKind = Zindel::DataModel::Objects::ParamKind;

using TParamLog = SkinWidgetsTests::TGestureLog<CRecordingParam>;
using TStringLog = SkinWidgetsTests::TGestureLog<CRecordingString>;

// Key codes handed to CWindowInput together with their characters.
constexpr unsigned short kReturnKey = 36;
constexpr unsigned short kEscapeKey = 53;

// Formats with %g for the gesture log, so that 3 is logged as "value 3" and 10 as "value 10", with
// no trailing zeros.
std::string DialogValueText(const CRecordingParam& param)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(param.GetValue()));
    return text;
}

std::string DialogStringText(const CRecordingString& string)
{
    return string.GetValue();
}

// Casts an object's system handle to an Objective-C object so that messages can be sent to it.
template <class TObject>
id Native(const TObject& object)
{
    return static_cast<id>(object.GetSystemHandle());
}

// A nil string, or one with no UTF-8 form, reads as an empty string.
std::string Utf8(id string)
{
    const char* text = string != nil ? ZindelSend<const char*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// The text field's text.
std::string BoxText(const Zindel::GUI::Widgets::CTextEditBoxBase& box)
{
    return Utf8(ZindelSend<id>(Native(box), Sel("stringValue")));
}

// A key pressed and released in the window; the release goes nowhere when the press closed the window.
void Key(id window, unsigned short keyCode, const char* characters)
{
    // The retain keeps the window alive through the whole press and release, even when the press
    // closes and frees it.
    ZindelSend<id>(window, Sel("retain"));
    Zindel::Host::CWindowInput(window).Key(keyCode, characters);
    ZindelSend<void>(window, Sel("release"));
}

void Type(id window, const std::string& text)
{
    // Each byte is sent as its own key with code 0 and that character.
    for (const char c : text)
    {
        const char one[2] = {c, '\0'};
        Key(window, 0, one);
    }
}

// Opens a dialog as the openers do: the previous one deleted, then construct, hide, create in the
// opener's window, place, bring to the front, show.
template <class TDialog, class TEdited>
bool Open(std::unique_ptr<TDialog>& dialog, TEdited& edited, Zindel::GUI::IWidget& opener)
{
    // The old dialog is destroyed before the new one is built, so its gesture ends before the new
    // one begins. This gives the begin/end pairs the logs expect.
    dialog.reset();
    dialog = std::make_unique<TDialog>(edited);
    dialog->Show(false);
    // On failure the dialog is left allocated, so a test can still query it.
    if (!dialog->CreateInWidget(opener))
    {
        return false;
    }
    dialog->SetPosition(C2DPoint(300, 200));
    dialog->BringToFront();
    dialog->Show(true);
    return true;
}

// A window with an opener widget over its content area, a parameter in dB over [-10, 10] at 1.5 and the
// control that an opener holds over it. Every view, window and command is gone after each test.
class FineEditDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default font and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<ZindelTesting::CWindowHarness>(NSSize{300, 200});
        opener = std::make_unique<Zindel::GUI::CCustomWidget>();
        opener->SetSize(C2DSize(300, 200));
        ASSERT_TRUE(opener->CreateNativeViewInView(harness->ContentView()));
    }
    void TearDown() override
    {
        // Teardown runs from the innermost object outward: dialog, opener, window. The run loop is
        // then drained, so that posted commands are gone before the live objects are counted.
        dialog.reset();
        opener.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every panel, view and posted command is gone";
    }

    bool OpenDialog() { return Open(dialog, control, *opener); }
    id Panel() const { return Native(*dialog); }

    std::unique_ptr<ZindelTesting::CWindowHarness> harness;
    std::unique_ptr<Zindel::GUI::CCustomWidget> opener;
    // Minimum -10, maximum 10, value 1.5, with unit and name as shown.
    CRecordingParam param{-10.0f, 10.0f, 1.5f, "dB", ParamKind::kReal, "Gain"};
    // Declared after param because it is built over it.
    CParamControl control{param};
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;

private:
    CFIndex m_liveObjects = 0;
};

} // namespace

TEST_F(FineEditDialog, OpensAPanelTitledWithTheNameShowingTheBareValueSelectedBesideTheUnit)
{
    const struct
    {
        int kind;
        float value;
        const char* shown;
    } cases[] = {
        {ParamKind::kReal, 1.5f, "1.500000"},
        {ParamKind::kInteger, 3.0f, "3"},
        {ParamKind::kBoolean, 1.0f, "1"},
        {ParamKind::kTwoState, 0.0f, "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CRecordingParam edited(-10.0f, 10.0f, c.value, "dB", c.kind, "Gain");
        CParamControl editedControl(edited);
        ASSERT_TRUE(Open(dialog, editedControl, *opener));

        const id panel = Panel();
        EXPECT_NE(ZindelSend<BOOL>(panel, Sel("isKindOfClass:"), objc_getClass("NSPanel")), NO);
        EXPECT_EQ(Utf8(ZindelSend<id>(panel, Sel("title"))), "Gain");
        EXPECT_EQ(ZindelAppKitKeyWindow(), panel);
        EXPECT_EQ(BoxText(dialog->GetValueBox()), c.shown);
        EXPECT_EQ(ZindelSend<id>(panel, Sel("firstResponder")), Native(dialog->GetValueBox()));
        EXPECT_STREQ(dialog->GetUnitLabel().GetTextViewer().GetValue(), "dB");
        EXPECT_TRUE(dialog->GetUnitLabel().GetGraphics().IsTransparent());
        // The gesture begins when the dialog opens and ends when it is destroyed, as the next
        // check shows.
        EXPECT_TRUE(edited.IsCaptured()) << "the gesture runs while the panel is open";

        // The unit sits right of the box, 2 points away, both centred in the row.
        const NSRect box = ZindelSend<NSRect>(Native(dialog->GetValueBox()), Sel("frame"));
        Zindel::GUI::IWidget* host = dialog->GetUnitLabel().GetHostWidget();
        ASSERT_NE(host, nullptr);
        const NSRect unit = ZindelSend<NSRect>(Native(*host), Sel("frame"));
        EXPECT_EQ(unit.origin.x, box.origin.x + box.size.width + 2);
        EXPECT_EQ(unit.origin.y + unit.size.height / 2, box.origin.y + box.size.height / 2);
        EXPECT_GT(unit.size.width, 0);

        // The whole text is selected: typing replaces it.
        Type(panel, "4");
        EXPECT_EQ(BoxText(dialog->GetValueBox()), "4");
        dialog.reset();
        EXPECT_FALSE(edited.IsCaptured());
    }
}

TEST_F(FineEditDialog, TheBoxShowsTheWholeValueAtEitherEndOfTheRange)
{
    const struct
    {
        float min;
        float max;
        float value;
        const char* shown;
    } cases[] = {
        {20.0f, 22000.0f, 22000.0f, "22000.000000"},
        {20.0f, 22000.0f, 748.0f, "748.000000"},
        {-40.0f, 40.0f, -40.0f, "-40.000000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        CRecordingParam edited(c.min, c.max, c.value, "Hz", ParamKind::kReal, "Frequency");
        CParamControl editedControl(edited);
        ASSERT_TRUE(Open(dialog, editedControl, *opener));
        const id field = Native(dialog->GetValueBox());
        EXPECT_EQ(BoxText(dialog->GetValueBox()), c.shown);
        // Edited, with the caret after the last digit, nothing scrolls out of the field.
        Key(Panel(), 124, "\xEF\x9C\x83");
        // The field's fitting width must not exceed its frame, so the whole value fits at either
        // end of the range.
        EXPECT_LE(ZindelSend<NSSize>(field, Sel("fittingSize")).width,
                  ZindelSend<NSRect>(field, Sel("frame")).size.width);
        // The unit still stands beside the box, inside the panel.
        Zindel::GUI::IWidget* host = dialog->GetUnitLabel().GetHostWidget();
        ASSERT_NE(host, nullptr);
        const NSRect unit = ZindelSend<NSRect>(Native(*host), Sel("frame"));
        const NSRect content = ZindelSend<NSRect>(ZindelSend<id>(Panel(), Sel("contentView")), Sel("frame"));
        // The unit's right edge must stay inside the panel's content area.
        EXPECT_LE(unit.origin.x + unit.size.width, content.size.width);
        dialog.reset();
    }
}

TEST_F(FineEditDialog, ReturnWritesTheTypedTextInsideTheDialogsOneGestureAndCloses)
{
    const std::string longNumber = "1" + std::string(9999, '0');
    const struct
    {
        std::string typed;
        std::vector<std::string> heard;
    } cases[] = {
        {"3", {"begin", "value 3", "end"}},
        {"12", {"begin", "value 10", "end"}},
        {"-40 dB", {"begin", "value -10", "end"}},
        // Not numbers, so nothing changes.
        {"nan", {"begin", "end"}},
        {"inf", {"begin", "end"}},
        {"", {"begin", "end"}},
        {std::string(10000, 'x'), {"begin", "end"}},
        // Only the leading decimal number counts.
        {"0x10", {"begin", "value 0", "end"}},
        // Beyond the float range, yet a number: the maximum.
        {"1e999", {"begin", "value 10", "end"}},
        {longNumber, {"begin", "value 10", "end"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.substr(0, 12));
        // The value is reset each round, so the clamped values from earlier cases do not carry
        // over.
        param.SetValue(1.5f);
        TParamLog log(param, &DialogValueText);
        ASSERT_TRUE(OpenDialog());
        const id panel = Panel();

        // Something is typed first, so that even an empty text is an edit that Return ends.
        Type(panel, "9");
        // Only the key press is sent here, with no release.
        Zindel::Host::CWindowInput(panel).KeyDown(51, "\x7f");
        Type(panel, c.typed);
        EXPECT_TRUE(dialog->HasSystemObject());
        Key(panel, kReturnKey, "\r");
        EXPECT_FALSE(dialog->HasSystemObject()) << "Return closes the panel";
        // "begin" is logged at opening and "end" at closing. A value is logged only when the text
        // parses as a number.
        EXPECT_EQ(log.heard, c.heard);
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST_F(FineEditDialog, EscapeClosesAtOnceAndFocusElsewhereClosesOnTheNextTurnWithoutWriting)
{
    enum class EClose
    {
        Escape,
        ClickInOtherWindow,
        OtherWindowMadeKey,
    };
    for (const EClose how : {EClose::Escape, EClose::ClickInOtherWindow, EClose::OtherWindowMadeKey})
    {
        SCOPED_TRACE(static_cast<int>(how));
        TParamLog log(param, &DialogValueText);
        ASSERT_TRUE(OpenDialog());
        const id panel = Panel();
        Type(panel, "7");

        // Escape closes the dialog inside the key event. A change of focus only posts the close,
        // which runs on the next turn of the loop.
        switch (how)
        {
        case EClose::Escape:
            Key(panel, kEscapeKey, "\x1b");
            EXPECT_FALSE(dialog->HasSystemObject()) << "Escape closes at once";
            break;
        case EClose::ClickInOtherWindow:
        case EClose::OtherWindowMadeKey:
            if (how == EClose::ClickInOtherWindow)
            {
                harness->Click(NSPoint{20, 20});
            }
            else
            {
                ZindelSend<void>(harness->Window(), Sel("makeKeyWindow"));
            }
            EXPECT_EQ(ZindelAppKitKeyWindow(), harness->Window());
            EXPECT_TRUE(dialog->HasSystemObject()) << "never closed inside the focus event";
            // The gesture stays open until the posted close has run.
            EXPECT_TRUE(param.IsCaptured());
            ZindelTesting::RunUntilIdle();
            EXPECT_FALSE(dialog->HasSystemObject()) << "closed on the next turn of the loop";
            break;
        }
        EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "end"}))
            << "text not confirmed with Return is not written";
        // The typed 7 was never confirmed with Return, so the value stays at 1.5.
        EXPECT_FLOAT_EQ(param.GetValue(), 1.5f);
        dialog.reset();
    }
}

TEST_F(FineEditDialog, APostedCloseNeverTouchesADialogThatWentBeforeItRan)
{
    const struct
    {
        const char* name;
        bool reopen;
    } cases[] = {{"deleted", false}, {"replaced by a new opening", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenDialog());
        // Making the other window key posts a close that has not run yet.
        ZindelSend<void>(harness->Window(), Sel("makeKeyWindow"));
        ASSERT_TRUE(dialog->HasSystemObject()) << "the close is posted";
        if (c.reopen)
        {
            ASSERT_TRUE(OpenDialog());
        }
        else
        {
            dialog.reset();
        }
        // Under the address sanitizer a close reaching the deleted dialog is a use after free.
        ZindelTesting::RunUntilIdle();
        // The posted close must reach neither the deleted dialog nor the dialog that replaced it.
        // Only a reopened dialog is still open.
        EXPECT_EQ(dialog != nullptr && dialog->HasSystemObject(), c.reopen)
            << "the new dialog is not closed by its predecessor's posted close";
        // The gesture is still open only when a new dialog holds it.
        EXPECT_EQ(param.IsCaptured(), c.reopen);
        dialog.reset();
    }
}

TEST_F(FineEditDialog, EachOpeningReplacesTheDialogAndEachPanelIsOneGesture)
{
    TParamLog log(param, &DialogValueText);
    ASSERT_TRUE(OpenDialog());
    const id firstPanel = Panel();
    // The panel is retained so that it can still be asked about after its dialog has gone.
    ZindelSend<id>(firstPanel, Sel("retain"));
    ASSERT_TRUE(OpenDialog());
    EXPECT_NE(ZindelSend<BOOL>(firstPanel, Sel("isVisible")), YES) << "the first panel went with its dialog";
    ZindelSend<void>(firstPanel, Sel("release"));

    // Creating the same dialog again makes a new panel whose closing still runs once per Return.
    ASSERT_TRUE(dialog->CreateInWidget(*opener));
    Type(Panel(), "4");
    Key(Panel(), kReturnKey, "\r");
    EXPECT_FALSE(dialog->HasSystemObject());
    // Trace: opening 1 logs begin; opening 2 ends it and logs begin; recreating ends that one and
    // logs begin; Return writes 4 and logs end.
    EXPECT_EQ(log.heard,
              (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "value 4", "end"}));
}

TEST_F(FineEditDialog, ConnectingTheControlToAnotherParameterRebindsTheBoxAndTheUnit)
{
    CRecordingParam other(0.0f, 20000.0f, 440.0f, "Hz", ParamKind::kReal, "Frequency");
    ASSERT_TRUE(OpenDialog());
    // Reconnecting while the dialog is open must rebind both the box and the unit to the new
    // parameter.
    control.Connect(&other);
    EXPECT_EQ(BoxText(dialog->GetValueBox()), "440.000000") << "the bare value format stays";
    EXPECT_STREQ(dialog->GetUnitLabel().GetTextViewer().GetValue(), "Hz");

    TParamLog log(other, &DialogValueText);
    // The log on other is attached after opening, so the capture around the typing is begun and
    // ended here.
    other.BeginCapture();
    dialog->GetValueBox().SelectAll();
    Type(Panel(), "880");
    Key(Panel(), kReturnKey, "\r");
    other.EndCapture();
    EXPECT_FLOAT_EQ(other.GetValue(), 880.0f);
    // The typed value reaches only the connected parameter. The original one keeps 1.5.
    EXPECT_FLOAT_EQ(param.GetValue(), 1.5f);
    dialog.reset();
    // The control is reconnected to param before the local other is destroyed.
    control.Connect(&param);
}

TEST_F(FineEditDialog, WithoutAContentWidgetCreationFailsAfterTheGestureBeganAndTheGestureEnds)
{
    class CWithoutContent : public CGUISysParamFineEditDialog
    {
    public:
        using CGUISysParamFineEditDialog::CGUISysParamFineEditDialog;
        // With no content widget, CreateInWidget has nothing to build into and must fail.
        Zindel::GUI::IWidget* GetContentWidget() override { return nullptr; }
    };
    TParamLog log(param, &DialogValueText);
    std::unique_ptr<CWithoutContent> bare;
    EXPECT_FALSE(Open(bare, control, *opener));
    // The failed dialog holds no panel, yet it has already begun the gesture and ended it.
    EXPECT_FALSE(bare->HasSystemObject());
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(FineEditDialog, AnOpenDialogGoingWithItsOpenerOrAloneEndsItsGestureAndLeavesNothingBehind)
{
    // An opener holds its control first and its dialog after it, like the knob.
    struct SOpener
    {
        // The control is declared before the dialog, so the dialog is destroyed first when the
        // owner goes.
        explicit SOpener(CRecordingParam& edited) : control(edited) {}
        CParamControl control;
        std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    };
    for (const bool openerGoes : {true, false})
    {
        SCOPED_TRACE(openerGoes);
        auto owner = std::make_unique<SOpener>(param);
        ASSERT_TRUE(Open(owner->dialog, owner->control, *opener));
        Type(Native(*owner->dialog), "5");
        // A close is pending when the owner goes.
        ZindelSend<void>(harness->Window(), Sel("makeKeyWindow"));
        if (openerGoes)
        {
            owner.reset();
        }
        else
        {
            owner->dialog.reset();
        }
        // The gesture has to end at destruction, before the posted close gets a chance to run.
        EXPECT_FALSE(param.IsCaptured());
        // The pending close runs now, with its dialog gone.
        ZindelTesting::RunUntilIdle();
        if (!openerGoes)
        {
            // The control lives on without the dialog's listener.
            CRecordingParam other(0.0f, 1.0f, 0.5f);
            owner->control.Connect(&other);
            owner->control.Connect(&param);
        }
        // Setting the value afterwards checks that nothing left behind reacts to the parameter.
        param.SetValue(2.0f);
        EXPECT_FLOAT_EQ(param.GetValue(), 2.0f);
        param.SetValue(1.5f);
    }
}

TEST_F(FineEditDialog, StringDialogWritesEveryKeystrokeInOneGestureFromOpeningToClosing)
{
    CRecordingString string("Title", "old");
    for (const unsigned short closeKey : {kReturnKey, kEscapeKey})
    {
        SCOPED_TRACE(closeKey);
        string.SetValue("old");
        TStringLog log(string, &DialogStringText);
        std::unique_ptr<CGUISysStringFineEditDialog> edit;
        ASSERT_TRUE(Open(edit, string, *opener));
        const id panel = Native(*edit);
        EXPECT_EQ(Utf8(ZindelSend<id>(panel, Sel("title"))), "Title");
        EXPECT_EQ(BoxText(edit->GetValueBox()), "old");
        EXPECT_EQ(ZindelSend<id>(panel, Sel("firstResponder")), Native(edit->GetValueBox()));
        // The string dialog begins its gesture at opening.
        EXPECT_EQ(log.heard, (std::vector<std::string>{"begin"}));

        Type(panel, "ab");
        // Each keystroke writes the whole text so far, so "ab" is logged as two values.
        EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value a", "value ab"}));
        Key(panel, closeKey, closeKey == kReturnKey ? "\r" : "\x1b");
        EXPECT_FALSE(edit->HasSystemObject());
        // Escape ends the gesture the same way Return does. The keystrokes are already written and
        // are not undone.
        EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value a", "value ab", "end"}));
    }
}

TEST_F(FineEditDialog, StringDialogGoingWithTheViewerThatOwnsItsStringLeavesNothingBehind)
{
    // An editable viewer holds the control over the model's string first and its dialog after it; the
    // skin closing moves the control to a fallback string, then deletes the viewer.
    struct SViewer
    {
        explicit SViewer(CRecordingString& modelString) : control(modelString) {}
        CStringControl control;
        std::unique_ptr<CGUISysStringFineEditDialog> dialog;
    };
    auto model = std::make_unique<CRecordingString>("Title", "old");
    CRecordingString fallback("fallback");
    auto viewer = std::make_unique<SViewer>(*model);
    ASSERT_TRUE(Open(viewer->dialog, viewer->control, *opener));
    Type(Native(*viewer->dialog), "x");
    EXPECT_STREQ(model->GetValue(), "x");
    EXPECT_TRUE(model->IsCaptured());

    // Moving the control to the fallback string ends the capture on the model string before the
    // model is destroyed.
    viewer->control.Connect(&fallback);
    EXPECT_FALSE(model->IsCaptured()) << "the model string is let go in no gesture";
    model.reset();
    // With the model gone, the box is expected to be empty.
    EXPECT_EQ(BoxText(viewer->dialog->GetValueBox()), "");
    viewer.reset();
    // The fallback is never captured by the dialog.
    EXPECT_FALSE(fallback.IsCaptured());
    // Drains anything posted, so the live-object check in teardown sees it all gone.
    ZindelTesting::RunUntilIdle();
}
