// Tests of the string viewer widgets in a window: what they show, the edit dialog a click on a text field
// opens at the pointer, the reset to the default text, and a read-only text that ignores the mouse.
#include "RecordingParam.h"
#include "skin/widgets/CGUIStringEditableViewer.h"
#include "skin/widgets/CGUIStringViewer.h"

#include "graphics/CFont.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/objc/message.h"
#include "support/FakeLightHost.h"
#include "support/KeyTyping.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ZindelTesting::TypeInto;

using SkinWidgetsTests::CRecordingString;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Zindel::DataModel::GUIWidgets::CGUIStringViewer;
using ZindelTesting::CWindowHarness;
using ZindelTesting::Sel;

using TStringLog = SkinWidgetsTests::TGestureLog<CRecordingString>;

// Each TStringLog uses this to read the string's text when it records an event.
std::string StringText(const CRecordingString& string)
{
    return string.GetValue();
}

// A 300 x 200 window whose content is a root light widget holding a text field at (20, 30) and a
// read-only text at (20, 120), each over its own string. Everything is gone after each test.
class StringViewers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default font and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        // A 300 x 200 window; the window points used below are measured from its content's
        // top-left.
        harness = std::make_unique<CWindowHarness>(NSSize{300, 200});
        auto* root = new Zindel::GUI::LightWidgets::CGraphicsLightWidget(
            new ZindelTesting::CCountingDrawer(C2DSize(300, 200), Zindel::Graphics::CColor(30, 30, 30)), 1);
        field = new CGUIStringEditableViewer(edited, true);
        // Without auto size the field keeps 120 x 20 at (20, 30). A click at window (30, 35)
        // therefore lands at (10, 5) inside the field.
        field->GetGraphics().SetAutoSize(false);
        field->SetSize(C2DSize(120, 20));
        field->SetPosition(C2DPoint(20, 30));
        // The field and the text are given to the root, which the adapter then takes over.
        root->AddChild(*field, true);
        text = new CGUIStringViewer(shown, true);
        text->SetPosition(C2DPoint(20, 120));
        root->AddChild(*text, true);
        adapter = std::make_unique<Zindel::GUI::CLightWidgetAdapter>(root, 1);
        ASSERT_TRUE(adapter->CreateNativeViewInView(harness->ContentView()));
    }
    void TearDown() override
    {
        // The adapter and its native view go before the window that holds them. The run loop is
        // then drained so the live count sees the final state.
        adapter.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every panel, view and posted command is gone";
    }

    // The field's open dialog, null when none.
    Zindel::DataModel::GUIWidgets::CGUISysStringFineEditDialog* Dialog() const
    {
        return field->GetMouseTarget().GetDialog();
    }
    // Whether the dialog's top-left corner is at the screen point of a point of the field. A pixel is
    // allowed either way: the scripted pointer and the toolkit round window coordinates differently.
    ::testing::AssertionResult DialogAt(const C2DPoint& inField) const
    {
        // ClientToScreen converts the field point in place into screen coordinates.
        C2DPoint expected = inField;
        Zindel::GUI::CLightWidget::ClientToScreen(*field, expected);
        const C2DPoint at = Dialog()->GetPosition();
        if (std::abs(at.x - expected.x) <= 1 && std::abs(at.y - expected.y) <= 1)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "at (" << at.x << ", " << at.y << "), not near ("
                                             << expected.x << ", " << expected.y << ")";
    }

    CRecordingString edited{"Preset name", "Bright"};
    CRecordingString shown{"Status", "Ready"};
    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<Zindel::GUI::CLightWidgetAdapter> adapter;
    // Owned by the root.
    CGUIStringEditableViewer* field = nullptr;
    CGUIStringViewer* text = nullptr;

private:
    CFIndex m_liveObjects = 0;
};

} // namespace

TEST_F(StringViewers, BothShowTheirStringAndFollowItsChanges)
{
    EXPECT_STREQ(field->GetStringControl().GetValue(), "Bright");
    EXPECT_STREQ(text->GetStringViewer().GetValue(), "Ready");
    EXPECT_TRUE(field->GetGraphics().IsTransparent());
    EXPECT_TRUE(text->GetGraphics().IsTransparent());
    EXPECT_TRUE(field->IsMouseSensitive());

    // The text keeps auto size, so its width follows the string and has to grow once the string
    // gets longer.
    const int before = text->GetSize().width;
    ASSERT_GT(before, 0) << "the text sizes itself to the string";
    shown.SetValue("Ready for a much longer status");
    EXPECT_STREQ(text->GetStringViewer().GetValue(), "Ready for a much longer status");
    EXPECT_GT(text->GetSize().width, before);

    CRecordingString other("Other", "Dark");
    field->GetStringControl().Connect(&other);
    EXPECT_STREQ(field->GetStringControl().GetValue(), "Dark");
    // Connects the field back to edited, so it no longer refers to other, a local that ends with
    // this test while the field lives on until TearDown.
    field->GetStringControl().Connect(&edited);
}

TEST_F(StringViewers, ALeftClickOnAFieldOpensTheEditDialogAtThePointer)
{
    TStringLog log(edited, &StringText);
    // Window (30, 35) is field point (10, 5), the point the dialog is expected at below.
    ASSERT_TRUE(harness->Click(NSPoint{30, 35}));
    ASSERT_NE(Dialog(), nullptr);
    const id panel = static_cast<id>(Dialog()->GetSystemHandle());
    // The dialog's panel becomes the key window, so the typed text goes to it.
    EXPECT_EQ(ZindelAppKitKeyWindow(), panel);
    EXPECT_TRUE(DialogAt(C2DPoint(10, 5)));
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin"})) << "the dialog's gesture runs while it is open";

    // Every keystroke is written at once.
    TypeInto(panel, "Warm");
    EXPECT_EQ(edited.writes, (std::vector<std::string>{"W", "Wa", "War", "Warm"}));
    EXPECT_STREQ(field->GetStringControl().GetValue(), "Warm");
}

TEST_F(StringViewers, TwoClicksLeaveOneDialogAtTheSecondPoint)
{
    TStringLog log(edited, &StringText);
    ASSERT_TRUE(harness->Click(NSPoint{30, 35}));
    ASSERT_NE(Dialog(), nullptr);
    const C2DPoint first = Dialog()->GetPosition();
    // Window (120, 45) is field point (100, 15), 90 px right and 10 px down from the first click.
    ASSERT_TRUE(harness->Click(NSPoint{120, 45}));
    ASSERT_NE(Dialog(), nullptr);
    // Any posted close or open of panels is allowed to finish before the test checks that exactly
    // one live dialog remains.
    ZindelTesting::RunUntilIdle();

    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->HasSystemObject());
    EXPECT_TRUE(DialogAt(C2DPoint(100, 15)));
    const C2DPoint second = Dialog()->GetPosition();
    EXPECT_EQ(C2DPoint(second.x - first.x, second.y - first.y), C2DPoint(90, 10))
        << "moved as the pointer did";
    EXPECT_EQ(ZindelAppKitKeyWindow(), static_cast<id>(Dialog()->GetSystemHandle()));
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "end", "begin"}))
        << "the first dialog's gesture ended before the second began";
}

// A differing default is written once inside the gesture. A default equal to the start value
// writes nothing, and no default writes the empty string, which shows as "value ".
TEST_F(StringViewers, ARightPressResetsTheFieldToItsDefaultInOneGesture)
{
    const struct
    {
        const char* start;
        const char* defaultText;
        std::vector<std::string> heard;
    } cases[] = {
        {"Bright", "Init", {"begin", "value Init", "end"}},
        {"Init", "Init", {"begin", "end"}},
        {"Bright", nullptr, {"begin", "value ", "end"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start + std::string(" / ") + (c.defaultText ? c.defaultText : "no default"));
        // A missing default is stored as the empty string.
        edited.GetStringInfo().SetDefault(c.defaultText != nullptr ? c.defaultText : "");
        edited.SetValue(c.start);
        // The log is made after the setup writes, so it records only what the right press does.
        TStringLog log(edited, &StringText);
        // One click each, however close together in time.
        ASSERT_TRUE(harness->Press(NSPoint{30, 35}, CWindowHarness::EButton::Right, 0, 1));
        ASSERT_TRUE(harness->Release(NSPoint{30, 35}, CWindowHarness::EButton::Right, 0, 1));
        EXPECT_EQ(log.heard, c.heard);
        EXPECT_FALSE(edited.IsCaptured());
        EXPECT_EQ(Dialog(), nullptr) << "a right press opens nothing";
    }
}

TEST_F(StringViewers, AReadOnlyTextIgnoresClicks)
{
    TStringLog log(shown, &StringText);
    const id window = harness->Window();
    ASSERT_TRUE(harness->Click(NSPoint{25, 125}));
    // Click count 2 makes this a double click on the read-only text.
    ASSERT_TRUE(harness->Press(NSPoint{25, 125}, CWindowHarness::EButton::Left, 0, 2));
    ASSERT_TRUE(harness->Release(NSPoint{25, 125}, CWindowHarness::EButton::Left, 0, 2));
    ASSERT_TRUE(harness->Click(NSPoint{25, 125}, CWindowHarness::EButton::Right));
    ZindelTesting::RunUntilIdle();
    EXPECT_TRUE(log.heard.empty());
    EXPECT_TRUE(shown.writes.empty());
    // The harness window is still the key window, so no dialog took the keys.
    EXPECT_EQ(ZindelAppKitKeyWindow(), window) << "no dialog took the keys";
}

TEST_F(StringViewers, DestroyingAFieldWithItsDialogOpenEndsTheEditAndClosesThePanel)
{
    TStringLog log(edited, &StringText);
    ASSERT_TRUE(harness->Click(NSPoint{30, 35}));
    ASSERT_NE(Dialog(), nullptr);
    TypeInto(static_cast<id>(Dialog()->GetSystemHandle()), "X");

    // As when the skin closes with the dialog up.
    adapter.reset();
    ZindelTesting::RunUntilIdle();
    // The typed X is written inside the dialog's gesture, and destroying the field ends that
    // gesture.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"begin", "value X", "end"}));
    EXPECT_FALSE(edited.IsCaptured());
    EXPECT_STREQ(edited.GetValue(), "X");
}
