// Tests of the native text box and tooltip that show a parameter as text, driven by typing in a window.
#include "HostWidgetTestSupport.h"
#include "RecordingParam.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"
#include "skin/widgets/CGUISysParamTooltip.h"

#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/objc/message.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::FieldText;
using SkinWidgetsTests::kReturnKeyCode;
using Zindel::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Zindel::DataModel::GUIWidgets::CGUISysParamTooltip;
using ZindelTesting::Sel;

// A host widget over a window's content area, and a parameter in Hz over [0, 2000] at 100, whose
// description shows two decimals.
class SysParamText : public SkinWidgetsTests::CHostWidgetTest
{
protected:
    // The range caps what is written: typed 5000 lands at 2000 and -3 at 0. Each case sets the
    // value back to 100 before making its box, so no case starts from what the one before wrote.
    CRecordingParam param{0.0f, 2000.0f, 100.0f, "Hz"};
};

} // namespace

// Only Return writes, and only text read as a number changes the value. "abc" and the empty text
// leave 100, and " 1.5 kHz" is expected to come out as 1500. Whatever is written, the field then
// shows the parameter's own description again.
TEST_F(SysParamText, TextBoxWritesTypedNumbersOnlyWhenTheEditEnds)
{
    const struct
    {
        const char* typed;
        float value;
        const char* shown;
    } cases[] = {
        {"abc", 100.0f, "100.00 Hz"}, {"12", 12.0f, "12.00 Hz"},           {"5000", 2000.0f, "2000.00 Hz"},
        {"-3", 0.0f, "0.00 Hz"},      {" 1.5 kHz", 1500.0f, "1500.00 Hz"}, {"", 100.0f, "100.00 Hz"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        param.SetValue(100.0f);
        CGUISysParamTextEditBox box(param);
        // A parameter box starts with writing on each keystroke off, so nothing reaches the
        // parameter until the edit ends.
        EXPECT_FALSE(box.IsChangeOnType());
        ASSERT_TRUE(box.CreateInWidget(host));
        EXPECT_EQ(FieldText(box), "100.00 Hz");
        param.log.clear();

        // Selecting all first makes the typed text replace "100.00 Hz" instead of being added to
        // it.
        box.SelectAll();
        harness.Type(c.typed);
        // Entries such as "begin" may appear while typing. Only an entry starting with "set"
        // (rfind at 0 tests the prefix) would mean an early write.
        for (const std::string& entry : param.log)
        {
            EXPECT_EQ(entry.rfind("set", 0), std::string::npos) << "written while typing: " << entry;
        }
        harness.Key(kReturnKeyCode, "\r");
        EXPECT_FLOAT_EQ(param.GetValue(), c.value);
        EXPECT_FALSE(param.IsCaptured());
        // Rejected text goes back to "100.00 Hz", and a clamped value shows as its clamped result,
        // "2000.00 Hz".
        EXPECT_EQ(FieldText(box), c.shown) << "the box shows the parameter again";
    }
}

TEST_F(SysParamText, TextBoxFollowsTheParameterAndLetsItGoWhenItGoes)
{
    {
        CGUISysParamTextEditBox box(param);
        ASSERT_TRUE(box.CreateInWidget(host));
        // A value set from the host side reaches the field at once, with no typing and no Return.
        param.SetValue(250.0f);
        EXPECT_EQ(FieldText(box), "250.00 Hz");
    }
    // Under the address sanitizer a listener left behind would be a use after free here.
    param.SetValue(300.0f);
    EXPECT_FLOAT_EQ(param.GetValue(), 300.0f);
}

// The tooltip's text is the parameter's description at the moment it is asked for. A later
// SetValue therefore shows on the next query without making the tooltip again, with the balloon
// flag on or off.
TEST_F(SysParamText, TooltipShowsTheParameterAsItIsWhenAskedWhateverTheBalloonFlag)
{
    for (const bool balloon : {false, true})
    {
        SCOPED_TRACE(balloon);
        param.SetValue(100.0f);
        CGUISysParamTooltip tooltip(param, balloon);
        EXPECT_EQ(tooltip.IsBalloon(), balloon);
        ASSERT_TRUE(tooltip.CreateInWidget(host));
        EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "100.00 Hz");
        param.SetValue(1234.5f);
        EXPECT_EQ(harness.ToolTipAt(NSPoint{30, 30}), "1234.50 Hz");
        // The tooltip lets go of the host before the next pass makes another one in the same host.
        tooltip.Detach();
    }
}
