// Tests of the native push button, check box and drop-down list over the headless AppKit: their native
// configuration, titles, clicks by message, mouse and Return key, the default-button role, check states,
// scripted choices in the list, fonts, and controls that outlive their widget.
#include "gui/CCustomWidget.h"
#include "gui/CDefaultButtonManager.h"
#include "gui/osx/ActionTarget.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CCheckBoxBase.h"
#include "gui/osx/CDropDownListWidgetBase.h"
#include "gui/osx/CachedSelectors.h"

#include "graphics/CFont.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"
#include "support/Listener.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::IButtonEventsHandler;
using Zindel::GUI::Widgets::CButton;
using Zindel::GUI::Widgets::CCheckBoxBase;
using Zindel::GUI::Widgets::CDropDownListWidgetBase;
using ZindelTesting::CListener;
using ZindelTesting::CWindowHarness;

namespace
{

using ZindelTesting::Sel;
using ZindelTesting::Text;

// Reads the native button's title with the title message and turns it into a std::string with the
// support Text helper.
std::string Title(id button)
{
    return Text(ZindelSend<id>(button, Sel("title")));
}

// A widget's system handle is its native view, cast to an Objective-C object so it can be
// messaged.
id View(const Zindel::GUI::IWidget& widget)
{
    return static_cast<id>(widget.GetSystemHandle());
}

// Key code passed to harness->Key together with the "\r" characters to make a Return key press.
constexpr unsigned short kReturnKey = 36;

class CTestCheckBox : public CCheckBoxBase
{
public:
    IButtonEventsHandler& GetEventsHandler() override { return m_handler; }

    std::vector<std::string> log;

private:
    class CHandler : public IButtonEventsHandler
    {
    public:
        explicit CHandler(CTestCheckBox& owner) : m_owner(owner) {}
        // IsChecked is read inside OnClick, so the log shows the state the handler sees when it
        // runs.
        void OnClick() override { m_owner.log.push_back(m_owner.IsChecked() ? "click on" : "click off"); }

    private:
        CTestCheckBox& m_owner;
    };
    // CHandler's constructor only stores the reference; the owner is read later, when OnClick
    // runs.
    CHandler m_handler{*this};
};

class CTestDropDownList : public CDropDownListWidgetBase, public IDropDownListEventsHandler
{
public:
    IDropDownListEventsHandler& GetEventsHandler() override { return *this; }

    // Logs the native title as it is when the selection begins, which shows whether the chosen
    // item is already displayed at that point.
    void OnSelectionBegin() override { log.push_back("begin " + Title(View(*this))); }
    void OnItemSelected(int index) override { log.push_back("selected " + std::to_string(index)); }
    void OnSelectionEnd() override { log.push_back("end"); }

    std::vector<std::string> log;
};

// A font that counts its live copies.
class CCountedFont : public Zindel::Graphics::CFont
{
public:
    // Both constructors count up and the destructor counts down, so live is the number of
    // CCountedFont objects in existence, clones included.
    explicit CCountedFont(const Zindel::Graphics::IFontDescription& description) : CFont(description)
    {
        ++live;
    }
    CCountedFont(const CCountedFont& other) : CFont(other) { ++live; }
    ~CCountedFont() override { --live; }
    // Clone goes through the copy constructor, so clones made inside widgets are counted as well.
    Zindel::Graphics::IFont* Clone() const override { return new CCountedFont(*this); }

    static inline int live = 0;
};

// A window with a plain parent widget over its content area, in which the controls are made.
class ButtonWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default font and its caches are made once per process.
        Zindel::Graphics::CFont::GetDefaultFont();
        // Count of live native objects before the test; TearDown expects to come back to it.
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{300, 200});
        parent = std::make_unique<CCustomWidget>();
        parent->SetSize(C2DSize(300, 200));
        // Each control is created in the parent's native view, which sits in the harness window's
        // content view.
        ASSERT_TRUE(parent->CreateNativeViewInView(harness->ContentView()));
    }
    void TearDown() override
    {
        // Menus are reset first, then the widgets go before their window, then the run loop is
        // pumped so pending releases complete before the count is compared.
        ZindelAppKitResetMenus();
        parent.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view, target and font is released";
    }

    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<CCustomWidget> parent;

private:
    long m_liveObjects = 0;
};

void Script(const char* choice)
{
    // Queues one scripted menu choice, given as a one-element array, for the next menu the
    // headless AppKit shows.
    ZindelAppKitScriptMenuChoices(&choice, 1);
}

} // namespace

TEST_F(ButtonWidgets, NewControlsHaveTheirSizesAndTakeTheFocus)
{
    CButton button;
    CTestCheckBox checkBox;
    CTestDropDownList list;
    const struct
    {
        const char* name;
        const Zindel::GUI::IWidget& widget;
        C2DSize size;
    } cases[] = {
        {"button", button, C2DSize(80, 25)},
        {"check box", checkBox, C2DSize(18, 18)},
        {"drop-down list", list, C2DSize(80, 25)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.widget.GetSize(), c.size) << c.name;
    }
    // The same sizes are checked again after creation, so making the native view keeps each
    // default size.
    ASSERT_TRUE(button.CreateNativeView(*parent));
    ASSERT_TRUE(checkBox.CreateNativeView(*parent));
    ASSERT_TRUE(list.CreateNativeView(*parent));
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.widget.GetSize(), c.size) << c.name;
        EXPECT_TRUE(c.widget.CanTakeFocus()) << c.name;
    }
}

TEST_F(ButtonWidgets, ButtonIsAMomentaryRoundedTwoStateButtonWhoseActionReachesItsTarget)
{
    CButton button;
    ASSERT_TRUE(button.CreateNativeView(*parent));
    const id native = View(button);
    // ASSERT because the messages below assume an NSButton.
    ASSERT_TRUE(ZindelSend<BOOL>(native, Sel("isKindOfClass:"), objc_getClass("NSButton")));
    EXPECT_EQ(ZindelAppKitButtonType(native), (NSButtonType)NSMomentaryLightButton);
    EXPECT_EQ(ZindelSend<NSBezelStyle>(native, Sel("bezelStyle")), (NSBezelStyle)NSRoundedBezelStyle);
    EXPECT_EQ(ZindelSend<BOOL>(native, Sel("allowsMixedState")), NO);
    // The action selector and the target class are shared helpers; the click reaches the widget
    // through an object of that target class.
    EXPECT_EQ(ZindelSend<SEL>(native, Sel("action")), Zindel::GUI::OSXGUIUtils::GetActionSelector());
    EXPECT_TRUE(ZindelSend<BOOL>(ZindelSend<id>(native, Sel("target")), Sel("isKindOfClass:"),
                                 Zindel::GUI::OSXGUIUtils::GetActionTargetClass()));
}

TEST_F(ButtonWidgets, TitleSetBeforeTheViewExistsIsNotShownAndOneSetAfterIs)
{
    CButton button;
    CTestCheckBox checkBox;
    button.SetTitle("Early");
    checkBox.SetTitle("Early");
    ASSERT_TRUE(button.CreateNativeView(*parent));
    ASSERT_TRUE(checkBox.CreateNativeView(*parent));
    // A title set before creation is kept by the widget but not copied into the new native
    // control.
    EXPECT_NE(Title(View(button)), "Early");
    EXPECT_NE(Title(View(checkBox)), "Early");
    EXPECT_EQ(button.GetTitle(), "Early") << "kept for the owner";

    button.SetTitle("Learn");
    checkBox.SetTitle("Learn");
    EXPECT_EQ(Title(View(button)), "Learn");
    EXPECT_EQ(Title(View(checkBox)), "Learn");
    button.SetTitle("\xC3\x28");
    EXPECT_EQ(Title(View(button)), "") << "text that is not UTF-8 shows nothing";
}

TEST_F(ButtonWidgets, EveryKindOfClickNotifiesTheClickEventOnce)
{
    CButton button;
    int clicks = 0;
    CListener listener([&] { ++clicks; });
    button.GetClickEvent().Connect(listener);
    // Before CreateNativeView there is no native button, so PerformClick does nothing.
    button.PerformClick();
    EXPECT_EQ(clicks, 0) << "without a native button nothing clicks";
    ASSERT_TRUE(button.CreateNativeView(*parent));

    button.PerformClick();
    EXPECT_EQ(clicks, 1) << "PerformClick";
    // (10, 10) lies inside the 80 x 25 button; (150, 150) lies outside it.
    harness->Click(NSPoint{10, 10});
    EXPECT_EQ(clicks, 2) << "a mouse click";
    harness->Press(NSPoint{10, 10});
    harness->Release(NSPoint{150, 150});
    EXPECT_EQ(clicks, 2) << "a press released outside the button is no click";
    // Once disabled, neither PerformClick nor the mouse produces a click.
    button.SetEnabled(false);
    button.PerformClick();
    harness->Click(NSPoint{10, 10});
    EXPECT_EQ(clicks, 2) << "a disabled button";
}

TEST_F(ButtonWidgets, DefaultRoleFollowsSetDefaultAndReturnClicksTheDefaultButton)
{
    CButton first;
    CButton second;
    int firstClicks = 0;
    int secondClicks = 0;
    CListener firstListener([&] { ++firstClicks; });
    CListener secondListener([&] { ++secondClicks; });
    first.GetClickEvent().Connect(firstListener);
    second.GetClickEvent().Connect(secondListener);
    ASSERT_TRUE(first.CreateNativeView(*parent));
    ASSERT_TRUE(second.CreateNativeView(*parent));
    const id window = harness->Window();
    // Read afresh each time: the window's default button cell is the cell that Return clicks.
    const auto defaultCell = [&] { return ZindelSend<id>(window, Sel("defaultButtonCell")); };

    first.SetDefault(true);
    EXPECT_EQ(defaultCell(), ZindelSend<id>(View(first), Sel("cell")));
    second.SetDefault(false);
    EXPECT_EQ(defaultCell(), ZindelSend<id>(View(first), Sel("cell"))) << "not the default: nothing changes";
    harness->Key(kReturnKey, "\r");
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);

    first.SetDefault(false);
    EXPECT_EQ(defaultCell(), nil);
    // With no default cell, Return reaches neither button.
    harness->Key(kReturnKey, "\r");
    EXPECT_EQ(firstClicks, 1) << "no default button, no click";
}

// A window's manager outlives the buttons it made default; under the address sanitizer a manager that still
// knew a deleted button would stop this test when it tells that button anything or disconnects from it.
TEST_F(ButtonWidgets, ADeletedButtonIsForgottenByTheDefaultButtonManager)
{
    for (const bool native : {false, true})
    {
        SCOPED_TRACE(native ? "with native views" : "without native views");
        CButton kept;
        auto gone = std::make_unique<CButton>();
        if (native)
        {
            ASSERT_TRUE(kept.CreateNativeView(*parent));
            ASSERT_TRUE(gone->CreateNativeView(*parent));
        }
        Zindel::GUI::CDefaultButtonManager manager;
        // gone is made default, replaced by kept, made default again, then destroyed while
        // default; the manager must then report no default at all.
        manager.SetDefaultButton(gone.get());
        manager.SetDefaultButton(&kept);
        manager.SetDefaultButton(gone.get());
        gone.reset();
        EXPECT_EQ(manager.GetDefaultButton(), nullptr);
        // After the deletion the manager still accepts a new default, and with native views the
        // window's default cell follows it.
        manager.SetDefaultButton(&kept);
        EXPECT_EQ(manager.GetDefaultButton(), &kept);
        if (native)
        {
            EXPECT_EQ(ZindelSend<id>(harness->Window(), Sel("defaultButtonCell")),
                      ZindelSend<id>(View(kept), Sel("cell")));
        }
        // A focus change of the kept button still reaches the manager; the gone one's never could.
        manager.SetDefaultButton(nullptr);
        kept.SetFocus(true);
        EXPECT_EQ(manager.GetDefaultButton(), native ? &kept : nullptr);
        manager.Clear();
    }
}

TEST_F(ButtonWidgets, ControlsThatOutliveTheirWidgetClickIntoNothing)
{
    // The native controls are kept alive past their widgets, as a window or an event in flight may do.
    auto button = std::make_unique<CButton>();
    auto checkBox = std::make_unique<CTestCheckBox>();
    auto list = std::make_unique<CTestDropDownList>();
    ASSERT_TRUE(button->CreateNativeView(*parent));
    ASSERT_TRUE(checkBox->CreateNativeView(*parent));
    ASSERT_TRUE(list->CreateNativeView(*parent));
    list->AddItem("Fast 5");
    button->SetDefault(true);
    // The native controls, and the first menu item's target below, are retained so they stay alive
    // after their widgets are destroyed.
    const id nativeButton = ZindelSend<id>(View(*button), Sel("retain"));
    const id nativeCheckBox = ZindelSend<id>(View(*checkBox), Sel("retain"));
    const id nativeList = ZindelSend<id>(View(*list), Sel("retain"));
    const id itemTarget =
        ZindelSend<id>(ZindelSend<id>(nativeList, Sel("itemAtIndex:"), (NSInteger)0), Sel("target"));
    ZindelSend<id>(itemTarget, Sel("retain"));

    button.reset();
    checkBox.reset();
    list.reset();
    // Destroying a widget clears its native control's target, so later actions find no target.
    EXPECT_EQ(ZindelSend<id>(nativeButton, Sel("target")), nil);
    EXPECT_EQ(ZindelSend<id>(nativeCheckBox, Sel("target")), nil);
    ZindelSend<void>(nativeButton, Sel("performClick:"), (id)nil);
    ZindelSend<void>(nativeCheckBox, Sel("performClick:"), (id)nil);
    // Return goes to the window whose default button's widget is gone.
    harness->Key(kReturnKey, "\r");
    Script("#0");
    // The list is clicked with a scripted choice, and the item target is then sent the selection
    // message directly, so both paths run with the widget gone.
    ZindelSend<void>(nativeList, Sel("performClick:"), (id)nil);
    ZindelSend<void>(itemTarget, Sel("menuItemSelected:"),
                     ZindelSend<id>(nativeList, Sel("itemAtIndex:"), (NSInteger)0));
    // Under the address sanitizer a click into a destroyed command would have stopped the test here.

    for (const id object : {nativeButton, nativeCheckBox, nativeList, itemTarget})
    {
        // Balances the retains above; TearDown's live-object count shows these were the last
        // references.
        ZindelSend<void>(object, Sel("release"));
    }
}

TEST_F(ButtonWidgets, CheckBoxIsCheckedOnlyInTheOnStateAndNeverSetsTheMixedOne)
{
    CTestCheckBox checkBox;
    EXPECT_FALSE(checkBox.IsChecked()) << "without a native button";
    ASSERT_TRUE(checkBox.CreateNativeView(*parent));
    const id native = View(checkBox);
    EXPECT_EQ(ZindelAppKitButtonType(native), (NSButtonType)NSSwitchButton);
    EXPECT_EQ(ZindelSend<BOOL>(native, Sel("allowsMixedState")), NO);

    // Mixed state is allowed natively only so the reads below can set it; IsChecked is true for
    // the on state alone.
    ZindelSend<void>(native, Sel("setAllowsMixedState:"), (BOOL)YES);
    const struct
    {
        NSInteger nativeState;
        bool checked;
    } reads[] = {{NSOnState, true}, {NSOffState, false}, {NSMixedState, false}};
    for (const auto& r : reads)
    {
        ZindelSend<void>(native, Sel("setState:"), r.nativeState);
        EXPECT_EQ(checkBox.IsChecked(), r.checked) << "native state " << r.nativeState;
    }
    // Starting from mixed each time, SetChecked writes on or off, so it never leaves the mixed
    // state in place.
    for (const bool checked : {true, false})
    {
        ZindelSend<void>(native, Sel("setState:"), (NSInteger)NSMixedState);
        checkBox.SetChecked(checked);
        EXPECT_EQ(ZindelSend<NSInteger>(native, Sel("state")), checked ? NSOnState : NSOffState);
    }
}

TEST_F(ButtonWidgets, PushButtonLookChangesTheNativeTypeAtOnceAndIsAppliedAtCreation)
{
    CTestCheckBox checkBox;
    // The look set before creation is applied when the native view is made; the later calls change
    // the type at once.
    checkBox.SetPushButtonLook(true);
    ASSERT_TRUE(checkBox.CreateNativeView(*parent));
    const id native = View(checkBox);
    EXPECT_EQ(ZindelAppKitButtonType(native), (NSButtonType)NSPushOnPushOffButton);
    EXPECT_EQ(ZindelSend<NSBezelStyle>(native, Sel("bezelStyle")), (NSBezelStyle)NSRoundedBezelStyle);
    checkBox.SetPushButtonLook(false);
    EXPECT_EQ(ZindelAppKitButtonType(native), (NSButtonType)NSSwitchButton);
    checkBox.SetPushButtonLook(true);
    EXPECT_EQ(ZindelAppKitButtonType(native), (NSButtonType)NSPushOnPushOffButton);
}

TEST_F(ButtonWidgets, CheckBoxClickCallsItsHandlerWithTheNewStateThenTheStateChangedEvent)
{
    CTestCheckBox checkBox;
    CListener listener([&] { checkBox.log.push_back("state changed"); });
    checkBox.GetStateChangedEvent().Connect(listener);
    ASSERT_TRUE(checkBox.CreateNativeView(*parent));

    // The mouse click at (5, 5) falls inside the 18 x 18 box and turns it on; performClick then
    // turns it off. Each time the handler runs first, already seeing the new state, and the
    // state-changed event follows.
    harness->Click(NSPoint{5, 5});
    ZindelSend<void>(View(checkBox), Sel("performClick:"), (id)nil);
    EXPECT_EQ(checkBox.log,
              (std::vector<std::string>{"click on", "state changed", "click off", "state changed"}));
}

TEST_F(ButtonWidgets, DropDownListNumbersItsItemsAndReportsAChoiceAfterShowingIt)
{
    CTestDropDownList list;
    // Without a native view AddItem returns -1 and adds nothing.
    EXPECT_EQ(list.AddItem("lost"), -1) << "without a native view";
    EXPECT_EQ(list.GetItemsCount(), 0);
    ASSERT_TRUE(list.CreateNativeView(*parent));
    const id native = View(list);
    EXPECT_EQ(ZindelSend<BOOL>(native, Sel("pullsDown")), NO);
    EXPECT_EQ(ZindelSend<BOOL>(native, Sel("autoenablesItems")), NO);

    const char* const names[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                 "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
    EXPECT_EQ(list.ReserveItems(13), 13);
    for (int i = 0; i < 13; ++i)
    {
        // AddItem returns each new item's index, counting from 0.
        EXPECT_EQ(list.AddItem(names[i]), i);
    }
    EXPECT_EQ(list.GetItemsCount(), 13);

    // SelectItem shows item 6, "Linear", without telling the handler.
    list.SelectItem(6);
    EXPECT_EQ(Title(native), "Linear");
    EXPECT_TRUE(list.log.empty()) << "SelectItem tells no handler";

    // With "Slow 2" scripted, a click shows the menu and picks it: begin sees the chosen title
    // already shown, then index 9 (the tenth name), then end.
    Script("Slow 2");
    harness->Click(NSPoint{10, 10});
    EXPECT_EQ(list.log, (std::vector<std::string>{"begin Slow 2", "selected 9", "end"}));
    EXPECT_EQ(ZindelSend<NSInteger>(native, Sel("indexOfSelectedItem")), 9);

    list.log.clear();
    Script("");
    harness->Click(NSPoint{10, 10});
    EXPECT_TRUE(list.log.empty()) << "a dismissed list reports nothing";
    EXPECT_EQ(Title(native), "Slow 2");
}

TEST_F(ButtonWidgets, SetFontKeepsOnlyTheLastCloneAndAFontSetBeforeCreationIsApplied)
{
    CCountedFont first(Zindel::Graphics::CFont::GetDefaultFontDescription());
    CCountedFont second(Zindel::Graphics::CFont::GetDefaultFontDescription());
    CTestDropDownList list;
    list.SetFont(&first);
    // first, second and the list's clone of first make 3.
    EXPECT_EQ(CCountedFont::live, 3) << "the list holds a clone";
    // The clone of second replaces the clone of first, which is deleted, so the count stays at 3.
    list.SetFont(&second);
    EXPECT_EQ(CCountedFont::live, 3) << "the first clone is gone";
    // A null font is ignored, so the list keeps its clone of second.
    list.SetFont(nullptr);
    EXPECT_EQ(CCountedFont::live, 3) << "null changes nothing";
    ASSERT_TRUE(list.CreateNativeView(*parent));
    // The font set before creation is applied when the native view is made: the list's native font
    // is the native font of the clone it holds.
    EXPECT_EQ(
        ZindelSend<id>(View(list), Sel("font")),
        reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(list.GetFont()->GetNativeFont()))));
}
