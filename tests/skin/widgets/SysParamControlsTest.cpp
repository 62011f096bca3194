// Tests of the native check box and drop-down list bound to a parameter, driven through real clicks and
// menu choices in a window.
#include "RecordingParam.h"
#include "skin/widgets/CGUISysParamCheckBox.h"
#include "skin/widgets/CGUISysParamDropDownList.h"

#include "graphics/CFont.h"
#include "gui/CCustomWidget.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSMenu.h"
#include "platform/objc/message.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Zindel::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Zindel::GUI::CCustomWidget;
using ZindelTesting::CWindowHarness;
using ZindelTesting::Sel;

id View(const Zindel::GUI::IWidget& widget)
{
    return static_cast<id>(widget.GetSystemHandle());
}

NSInteger SelectedIndex(const CGUISysParamDropDownList& list)
{
    return ZindelSend<NSInteger>(View(list), Sel("indexOfSelectedItem"));
}

// A window with a plain parent widget over its content area, in which the controls are made.
class SysParamControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default font and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{300, 200});
        NewParent();
    }

    // A fresh parent for each case of a table, so that a click reaches only that case's control.
    void NewParent()
    {
        parent.reset();
        parent = std::make_unique<CCustomWidget>();
        parent->SetSize(C2DSize(300, 200));
        ASSERT_TRUE(parent->CreateNativeViewInView(harness->ContentView()));
    }
    void TearDown() override
    {
        ZindelAppKitResetMenus();
        parent.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view and target is released";
    }

    // Makes the list's native view with items "item 0" to "item <count - 1>".
    void CreateWithItems(CGUISysParamDropDownList& list, int count) const
    {
        ASSERT_TRUE(list.CreateNativeView(*parent));
        for (int i = 0; i < count; ++i)
        {
            list.AddItem(("item " + std::to_string(i)).c_str());
        }
    }

    // One click, never counted with the one before as a double click.
    void SingleClick(NSPoint point) const
    {
        harness->Press(point, CWindowHarness::EButton::Left, 0, 1);
        harness->Release(point, CWindowHarness::EButton::Left, 0, 1);
    }

    void Choose(const char* item) const
    {
        ZindelAppKitScriptMenuChoices(&item, 1);
        SingleClick(NSPoint{10, 10});
    }

    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<CCustomWidget> parent;

private:
    long m_liveObjects = 0;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(SysParamControls, CheckBoxIsCheckedOnlyAboveHalfTheRangeAndFollowsTheHost)
{
    const struct
    {
        float value;
        bool checked;
    } cases[] = {{0.0f, false}, {5.0f, false}, {5.001f, true}, {10.0f, true}};
    for (const auto& c : cases)
    {
        CRecordingParam param(0.0f, 10.0f, c.value);
        CGUISysParamCheckBox box(param);
        EXPECT_EQ(box.GetSize(), C2DSize(18, 18));
        ASSERT_TRUE(box.CreateNativeView(*parent));
        EXPECT_EQ(box.IsChecked(), c.checked) << "value " << c.value;
        EXPECT_EQ(box.GetTitle(), "");

        // A change from the host side flips the box without a click.
        param.SetValue(c.checked ? 1.0f : 9.0f);
        EXPECT_EQ(box.IsChecked(), !c.checked) << "after the host changed " << c.value;
        EXPECT_EQ(param.log, (Log{c.checked ? "set 1" : "set 9"})) << "showing the value writes nothing";
    }
}

TEST_F(SysParamControls, CheckBoxClickWritesTheEndOfTheRangeInOneGesture)
{
    const struct
    {
        const char* name;
        bool reverse;
        float value;
        Log log;
        float result;
    } cases[] = {
        {"checking", false, 2.0f, {"begin", "set 2", "set 10", "end"}, 10.0f},
        {"unchecking", false, 8.0f, {"begin", "set 8", "set 0", "end"}, 0.0f},
        {"checking reversed", true, 8.0f, {"begin", "set 8", "set 0", "end"}, 0.0f},
    };
    for (const auto& c : cases)
    {
        NewParent();
        CRecordingParam param(0.0f, 10.0f, c.value);
        CGUISysParamCheckBox box(param);
        box.GetControl().SetReverse(c.reverse);
        ASSERT_TRUE(box.CreateNativeView(*parent));
        const bool wasChecked = box.IsChecked();

        SingleClick(NSPoint{5, 5});
        EXPECT_EQ(param.log, c.log) << c.name;
        EXPECT_FLOAT_EQ(param.GetValue(), c.result) << c.name;
        EXPECT_FALSE(param.IsCaptured()) << c.name;
        EXPECT_NE(box.IsChecked(), wasChecked) << c.name << ": the box shows what was written";
    }
}

TEST_F(SysParamControls, DropDownListSelectsTheItemNearestToThePosition)
{
    const struct
    {
        int items;
        float value;
        NSInteger selected;
    } cases[] = {
        {5, 0.6f, 2}, // trunc(4 x 0.6 + 0.5)
        {5, 0.625f, 3}, {5, 1.0f, 4}, {2, 0.5f, 1}, {1, 0.3f, 0},
    };
    for (const auto& c : cases)
    {
        CRecordingParam param(0.0f, 1.0f, 0.0f);
        CGUISysParamDropDownList list(param);
        CreateWithItems(list, c.items);
        param.SetValue(c.value);
        EXPECT_EQ(SelectedIndex(list), c.selected) << c.items << " items at " << c.value;
    }
}

TEST_F(SysParamControls, DropDownListChoiceWritesItsPositionInOneGesture)
{
    const struct
    {
        int items;
        const char* choice;
        Log log;
    } cases[] = {
        {5, "item 3", {"begin", "set 0.75", "end"}},
        {1, "item 0", {"begin", "set 1", "end"}},
    };
    for (const auto& c : cases)
    {
        NewParent();
        CRecordingParam param(0.0f, 1.0f, 0.5f);
        CGUISysParamDropDownList list(param);
        CreateWithItems(list, c.items);
        param.log.clear();

        Choose(c.choice);
        EXPECT_EQ(param.log, c.log) << c.choice << " of " << c.items;
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST_F(SysParamControls, DropDownListWithoutItemsIgnoresTheParameterAndWritesNothing)
{
    CRecordingParam param(0.0f, 1.0f, 0.5f);
    CGUISysParamDropDownList list(param);
    ASSERT_TRUE(list.CreateNativeView(*parent));
    param.SetValue(0.9f);
    EXPECT_EQ(list.GetItemsCount(), 0);
    param.log.clear();

    // What the list base would send for a choice, had it any item to offer.
    auto& handler = list.GetEventsHandler();
    handler.OnSelectionBegin();
    handler.OnItemSelected(0);
    handler.OnSelectionEnd();
    EXPECT_EQ(param.log, (Log{"begin", "end"}));
    EXPECT_FLOAT_EQ(param.GetValue(), 0.9f);
}

TEST_F(SysParamControls, ControlsLetGoOfTheirParameterWhenTheyGo)
{
    CRecordingParam param(0.0f, 1.0f, 0.0f);
    {
        CGUISysParamCheckBox box(param);
        CGUISysParamDropDownList list(param);
        CreateWithItems(list, 3);
        ASSERT_TRUE(box.CreateNativeView(*parent));
    }
    // Under the address sanitizer a listener left behind would be a use after free here.
    param.SetValue(1.0f);
    EXPECT_FLOAT_EQ(param.GetValue(), 1.0f);
}
