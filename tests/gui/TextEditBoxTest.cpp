// The native text edit box and the native tooltips, scripted through a window on the headless screen.
#include "datamodel/capture/CCaptureText.h"
#include "gui/CCustomWidget.h"
#include "gui/CTooltip.h"
#include "gui/ICursor.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "gui/osx/OSXGUIUtils.h"

#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using ZindelTesting::Sel;

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::Graphics::CColor;
using Zindel::GUI::Widgets::CTextEditBoxBase;
using Zindel::GUI::Widgets::CTooltip;

// A text box at (10, 10) of a host widget that fills a window's content area.
class TextEditBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host is sized to the whole 200 by 100 window and gets its native view before the box
        // is created inside it. A failed ASSERT returns from SetUp with box still null, gtest
        // skips the body, and TearDown's reset of a null box does nothing.
        host.SetSize(C2DSize(200, 100));
        ASSERT_TRUE(host.CreateNativeViewInView(harness.ContentView()));
        box = std::make_unique<CTextEditBoxBase>(value);
        box->SetPosition(C2DPoint(10, 10));
        ASSERT_TRUE(box->CreateInWidget(host));
    }
    void TearDown() override
    {
        // The box goes first, so its field is taken down while the host's native view still
        // exists.
        box.reset();
        host.DestroySystemObject();
    }

    // Casts the box's system handle to an Objective-C object so the tests can message the native
    // text field directly.
    id Field() const { return static_cast<id>(box->GetSystemHandle()); }

    // Members are destroyed in reverse order: box, then value, then host, and the harness last.
    // The box therefore never outlives the CCaptureText it was built on.
    ZindelTesting::CWindowHarness harness{NSSize{200, 100}};
    Zindel::GUI::CCustomWidget host;
    Zindel::DataModel::CCaptureText value{"start"};
    std::unique_ptr<CTextEditBoxBase> box;
};

TEST_F(TextEditBox, NewBoxShowsTheValueBorderedInTheSystemColours)
{
    EXPECT_EQ(box->GetSize(), C2DSize(75, 23));
    EXPECT_TRUE(box->IsChangeOnType());
    EXPECT_EQ(ZindelSend<BOOL>(Field(), Sel("isBordered")), YES);
    EXPECT_EQ(ZindelSend<BOOL>(ZindelSend<id>(Field(), Sel("cell")), Sel("isScrollable")), YES);
    EXPECT_EQ(ZindelTesting::StringValue(Field()), "start");
    // GetRGBColor turns each of the field's colour objects into a packed value, so they compare
    // directly with what GetSystemColor returns.
    const unsigned int background = Zindel::GUI::OSXGUIUtils::GetSystemColor(1);
    EXPECT_EQ(Zindel::GUI::OSXGUIUtils::GetRGBColor(ZindelSend<id>(Field(), Sel("backgroundColor"))),
              background);
    EXPECT_EQ(Zindel::GUI::OSXGUIUtils::GetRGBColor(ZindelSend<id>(Field(), Sel("textColor"))),
              Zindel::GUI::OSXGUIUtils::GetSystemColor(0));
    EXPECT_TRUE(box->CanTakeFocus());
    const Zindel::GUI::ICursor* cursor = box->GetCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetNativeCursor(), ZindelSend<id>(objc_getClass("NSCursor"), Sel("IBeamCursor")))
        << "the I-beam, not the arrow of other widgets";
}

TEST_F(TextEditBox, TypingWritesTheValueOnEveryChangeOrWhenTheEditEnds)
{
    // With changeOnType on, every keystroke is written, so the value reads "xy" before the edit
    // ends. With it off, the value stays "start" until "\r" ends the edit. In both cases the value
    // is captured while typing and released at the end.
    struct SCase
    {
        bool changeOnType;
        const char* whileTyping;
    };
    for (const SCase& c : {SCase{true, "xy"}, SCase{false, "start"}})
    {
        SCOPED_TRACE(c.changeOnType);
        // Each round resets the value, because the previous round left "xy" behind. SelectAll
        // makes the typed text replace the whole field instead of adding to it.
        value.SetValue("start");
        box->SetChangeOnType(c.changeOnType);
        box->SelectAll();
        harness.Type("xy");
        EXPECT_STREQ(value.GetValue(), c.whileTyping);
        EXPECT_TRUE(value.IsCaptured());
        // Pressing "\r" ends the edit: both modes then hold "xy", and the capture is released.
        harness.Key(36, "\r");
        EXPECT_STREQ(value.GetValue(), "xy");
        EXPECT_FALSE(value.IsCaptured()) << "the edit's capture ends with it";
        // Moving the focus away after the edit ended sends nothing more.
        ZindelSend<BOOL>(harness.Window(), Sel("makeFirstResponder:"), (id)nil);
        EXPECT_FALSE(value.IsCaptured());
    }
}

TEST_F(TextEditBox, MovingTheFocusAwayEndsTheEdit)
{
    // With change-on-type off, "a" reaches the value only when the edit ends. Making nil the
    // window's first responder takes the focus from the field, and that ends the edit.
    box->SetChangeOnType(false);
    box->SelectAll();
    harness.Type("a");
    ZindelSend<BOOL>(harness.Window(), Sel("makeFirstResponder:"), (id)nil);
    EXPECT_STREQ(value.GetValue(), "a");
    EXPECT_FALSE(value.IsCaptured());
}

TEST_F(TextEditBox, TheFieldIsRewrittenOnlyWhenTheValueDiffersFromWhatItShows)
{
    // The counter tells how often the field's string was set, so even a write that leaves the text
    // unchanged is seen. Setting "start" again matches what the field shows, and typing "q"
    // reaches the value without a write back. Only "other" differs from the shown text, and it
    // adds exactly one write.
    const NSUInteger before = ZindelAppKitTextFieldSetStringCount(Field());
    value.SetValue("start");
    EXPECT_EQ(ZindelAppKitTextFieldSetStringCount(Field()), before);
    box->SelectAll();
    harness.Type("q");
    EXPECT_EQ(ZindelAppKitTextFieldSetStringCount(Field()), before) << "typing does not rewrite the field";
    value.SetValue("other");
    EXPECT_EQ(ZindelAppKitTextFieldSetStringCount(Field()), before + 1);
    EXPECT_EQ(ZindelTesting::StringValue(Field()), "other");
}

TEST_F(TextEditBox, ANewBackgroundColourShowsExactlyAndAnEqualOneDoesNothing)
{
    // The colour object itself is kept, so the check can tell that setting an equal colour left
    // the field's object unchanged.
    const id first = ZindelSend<id>(Field(), Sel("backgroundColor"));
    box->SetBackgroundColor(box->GetBackgroundColor());
    EXPECT_EQ(ZindelSend<id>(Field(), Sel("backgroundColor")), first);

    // The expected pixel 0xFF0AC81E is an opaque alpha byte followed by 0x0A, 0xC8 and 0x1E, which
    // are 10, 200 and 30 of this colour. The run cycle and Display render the change before the
    // pixel is read.
    box->SetBackgroundColor(CColor(10, 200, 30));
    box->SetBordered(false);
    ASSERT_TRUE(harness.RunCycle());
    harness.Display();
    // Right of the text "start", inside the box.
    EXPECT_EQ(harness.Pixel(NSPoint{78, 20}), 0xFF0AC81Eu);
}

TEST_F(TextEditBox, ReleasingReturnNotifiesOnce)
{
    struct SCounter : Zindel::Core::ICommand
    {
        void Execute() override { ++count; }
        int count = 0;
    } counter;
    box->GetReturnEvent().Connect(counter);
    box->SelectAll();
    // Pressing and releasing "a" and "\t" must not notify. Neither does the "\r" press alone; only
    // the release of "\r" counts.
    harness.Key(0, "a");
    harness.Key(48, "\t");
    EXPECT_EQ(counter.count, 0);
    harness.KeyDown(36, "\r");
    EXPECT_EQ(counter.count, 0) << "the press alone";
    harness.KeyUp(36, "\r");
    EXPECT_EQ(counter.count, 1);
    // The counter is disconnected before this local is destroyed, so the event is not left
    // connected to it.
    box->GetReturnEvent().Disconnect(counter);
}

TEST_F(TextEditBox, ABoxDestroyedWhileEditingHearsNothingAndLeavesTheValueUncaptured)
{
    box->SetChangeOnType(false);
    box->SelectAll();
    harness.Type("z");
    ASSERT_TRUE(value.IsCaptured());
    // The extra retain keeps the field alive after its box is gone. The late notifications sent to
    // it below must then leave the value at "start" and uncaptured. The release at the end
    // balances this retain.
    const id field = ZindelSend<id>(Field(), Sel("retain"));
    box.reset();
    EXPECT_FALSE(value.IsCaptured());
    ZindelSend<void>(field, Sel("textDidEndEditing:"), (id)nil);
    ZindelSend<void>(field, Sel("textDidChange:"), (id)nil);
    EXPECT_STREQ(value.GetValue(), "start");
    ZindelSend<void>(field, Sel("release"));
}

class Tooltip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.SetSize(C2DSize(100, 50));
        host.SetPosition(C2DPoint(20, 20));
        ASSERT_TRUE(host.CreateNativeViewInView(harness.ContentView()));
    }
    void TearDown() override { host.DestroySystemObject(); }

    id View() const { return static_cast<id>(host.GetSystemHandle()); }

    ZindelTesting::CWindowHarness harness{NSSize{200, 100}};
    Zindel::GUI::CCustomWidget host;
};

TEST_F(Tooltip, ShowsTheTextOfTheMomentWhereTheWidgetIsHit)
{
    CTooltip tooltip;
    // A new tooltip reads 0 for both colours. After SetBackgroundColor(0xFF) it still reads 0, so
    // the setter shows no effect here. The delay and show-on-click settings are not checked
    // afterwards.
    EXPECT_EQ(tooltip.GetBackgroundColor(), 0u);
    EXPECT_EQ(tooltip.GetTextColor(), 0u);
    tooltip.SetBackgroundColor(0xFF);
    tooltip.SetDelay(10);
    tooltip.SetShowOnClick(false);
    EXPECT_EQ(tooltip.GetBackgroundColor(), 0u);
    ASSERT_TRUE(tooltip.CreateInWidget(host));
    EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "") << "never set: empty";
    tooltip.SetText("later");
    EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "later");
    EXPECT_EQ(harness.ToolTipAt(NSPoint{150, 90}), "<none>") << "outside the widget";
    host.SetMouseSensitive(false);
    EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "<none>") << "where the hit test misses";
}

TEST_F(Tooltip, FollowsTheHostsSizeAndForgetsItsTagWhenDetached)
{
    CTooltip tooltip;
    ASSERT_TRUE(tooltip.CreateInWidget(host));
    // One tooltip rectangle sits on the host's view. Resizing the host keeps it at one, and that
    // rectangle at index 0 takes the new 60 by 30 size.
    ASSERT_EQ(ZindelAppKitToolTipCount(View()), 1u);
    host.SetSize(C2DSize(60, 30));
    ASSERT_EQ(ZindelAppKitToolTipCount(View()), 1u);
    NSRect rect{};
    ASSERT_TRUE(ZindelAppKitGetToolTipRect(View(), 0, &rect));
    EXPECT_EQ(rect.size.width, 60);
    EXPECT_EQ(rect.size.height, 30);

    tooltip.Detach();
    EXPECT_EQ(tooltip.GetTooltipTag(), -1);
    EXPECT_EQ(ZindelAppKitToolTipCount(View()), 0u);
    host.SetSize(C2DSize(80, 40));
    EXPECT_EQ(ZindelAppKitToolTipCount(View()), 0u) << "a detached tooltip no longer follows the host";
    {
        // The second tooltip is created and destroyed inside this block, so the count after it
        // shows what its destructor removed.
        CTooltip second;
        ASSERT_TRUE(second.CreateInWidget(host));
    }
    EXPECT_EQ(ZindelAppKitToolTipCount(View()), 0u) << "destruction removes the rectangle";
}

TEST(TooltipText, NotifiesEverySetAndKeepsTheBalloonFlag)
{
    CTooltip tooltip(true);
    EXPECT_TRUE(tooltip.IsBalloon());
    EXPECT_STREQ(tooltip.GetText(), "");
    struct SCounter : Zindel::Core::ICommand
    {
        void Execute() override { ++count; }
        int count = 0;
    } counter;
    tooltip.GetTextChangedEvent().Connect(counter);
    // Setting the same text twice notifies twice: equal text is not filtered out.
    tooltip.SetText("same");
    tooltip.SetText("same");
    EXPECT_EQ(counter.count, 2);
    tooltip.GetTextChangedEvent().Disconnect(counter);
}

} // namespace
