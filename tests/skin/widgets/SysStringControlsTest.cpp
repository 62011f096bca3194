// Tests of the native text box and tooltip that show a string of the model, driven by typing in a window.
#include "HostWidgetTestSupport.h"
#include "RecordingParam.h"
#include "skin/widgets/CGUISysStringEditBox.h"
#include "skin/widgets/CGUISysStringTooltip.h"

#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/objc/message.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingString;
using SkinWidgetsTests::FieldText;
using SkinWidgetsTests::kReturnKeyCode;
using Zindel::DataModel::GUIWidgets::CGUISysStringEditBox;
using Zindel::DataModel::GUIWidgets::CGUISysStringTooltip;
using ZindelTesting::Sel;

// A host widget over a window's content area and a string named "label" holding "old".
class SysStringControls : public SkinWidgetsTests::CHostWidgetTest
{
protected:
    // The string records each value written in writes, and IsCaptured tells whether an edit
    // gesture is open on it.
    CRecordingString string{"label", "old"};
};

} // namespace

// With change-on-type on, each keystroke writes the text so far ("a", then "ab"), and Return
// writes the final text once more. With it off, the only write is "ab", at Return.
TEST_F(SysStringControls, TextBoxWritesAtEveryKeystrokeUnlessTurnedOff)
{
    const struct
    {
        bool changeOnType;
        std::vector<std::string> whileTyping;
        std::vector<std::string> afterReturn;
    } cases[] = {
        {true, {"a", "ab"}, {"a", "ab", "ab"}},
        {false, {}, {"ab"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.changeOnType);
        string.SetValue("old");
        CGUISysStringEditBox box(string);
        // A string box starts with change-on-type on, unlike the parameter box, so a case must
        // turn it off to write only at Return.
        EXPECT_TRUE(box.IsChangeOnType()) << "a new box writes on every keystroke";
        box.SetChangeOnType(c.changeOnType);
        ASSERT_TRUE(box.CreateInWidget(host));
        EXPECT_EQ(FieldText(box), "old");
        // The list is cleared after creation, so only the edit's own writes are compared.
        string.writes.clear();

        box.SelectAll();
        harness.Type("ab");
        EXPECT_EQ(string.writes, c.whileTyping);
        // The string is captured after typing in both cases, even when change-on-type is off and
        // nothing has been written yet.
        EXPECT_TRUE(string.IsCaptured()) << "the edit is one gesture on the string";
        harness.Key(kReturnKeyCode, "\r");
        EXPECT_EQ(string.writes, c.afterReturn);
        EXPECT_STREQ(string.GetValue(), "ab");
        // Return ends the edit as well as writing the text, so the string is released.
        EXPECT_FALSE(string.IsCaptured());
    }
}

TEST_F(SysStringControls, TextBoxShowsAModelChangeAtOnceAndLetsTheStringGoWhenItGoes)
{
    {
        CGUISysStringEditBox box(string);
        ASSERT_TRUE(box.CreateInWidget(host));
        // A change made to the model shows in the field at once, without any typing.
        string.SetValue("new");
        EXPECT_EQ(FieldText(box), "new");
        string.SetValue("");
        EXPECT_EQ(FieldText(box), "") << "an empty string shows an empty box";
    }
    // Under the address sanitizer a listener left behind would be a use after free here.
    string.SetValue("after");
    EXPECT_STREQ(string.GetValue(), "after");
}

// The tooltip reads the string each time it is asked, so "second" shows without making the tooltip
// again. This holds with the balloon flag on or off.
TEST_F(SysStringControls, TooltipShowsTheStringAsItIsWhenAskedWhateverTheBalloonFlag)
{
    for (const bool balloon : {false, true})
    {
        SCOPED_TRACE(balloon);
        string.SetValue("first");
        CGUISysStringTooltip tooltip(string, balloon);
        EXPECT_EQ(tooltip.IsBalloon(), balloon);
        ASSERT_TRUE(tooltip.CreateInWidget(host));
        EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "first");
        string.SetValue("second");
        EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "second");
        // The tooltip lets go of the host before the next pass makes another one in the same host.
        tooltip.Detach();
    }
}
