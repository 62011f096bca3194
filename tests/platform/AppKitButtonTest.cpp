// Tests of the headless AppKit's buttons: how clicks advance each type's state, how setState: treats the
// mixed state, and a default button cell that outlives its button.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "support/LiveObjects.h"
#include "support/ObjCClasses.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

namespace
{

using ZindelTesting::Sel;

// Each call makes a new button with one reference owned by the caller. Every test releases it with
// CFRelease.
id NewButton()
{
    return ZindelSend<id>(ZindelSend<id>(objc_getClass("NSButton"), Sel("alloc")), Sel("init"));
}

// Serves as isFlipped for the test's view class. The type encoding "c@:" registered with it
// describes a BOOL result taking the receiver and the selector.
BOOL AnswerYes(id, SEL)
{
    return YES;
}

} // namespace

TEST(AppKitButton, ClickAdvancesTheStateOfToggleTypesOnly)
{
    // Each case sets a type, whether the mixed state is allowed, and a starting state, then
    // expects one click to produce the after state. Momentary buttons keep their state, and a
    // switch that allows mixed steps from off to mixed to on.
    const struct
    {
        NSButtonType type;
        BOOL mixed;
        NSInteger start;
        NSInteger after;
    } cases[] = {
        {NSMomentaryLightButton, NO, NSOffState, NSOffState},
        {NSMomentaryLightButton, NO, NSOnState, NSOnState},
        {NSPushOnPushOffButton, NO, NSOffState, NSOnState},
        {NSPushOnPushOffButton, NO, NSOnState, NSOffState},
        {NSSwitchButton, NO, NSOffState, NSOnState},
        {NSSwitchButton, NO, NSOnState, NSOffState},
        {NSSwitchButton, YES, NSOffState, NSMixedState},
        {NSSwitchButton, YES, NSMixedState, NSOnState},
    };
    // The baseline is taken before any button exists, so the check at the end catches a button or
    // cell that outlives its CFRelease.
    const long live = ZindelTesting::LiveObjectsBaseline();
    for (const auto& c : cases)
    {
        const id button = NewButton();
        ZindelSend<void>(button, Sel("setButtonType:"), c.type);
        ZindelSend<void>(button, Sel("setAllowsMixedState:"), c.mixed);
        ZindelSend<void>(button, Sel("setState:"), c.start);
        ZindelSend<void>(button, Sel("performClick:"), (id)nil);
        EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), c.after)
            << "type " << c.type << " mixed " << int(c.mixed) << " from " << c.start;
        // Every click is counted once, even when the button type leaves the state unchanged.
        EXPECT_EQ(ZindelAppKitButtonClickCount(button), 1u);
        CFRelease(button);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(AppKitButton, MixedStateNeedsToBeAllowed)
{
    const id button = NewButton();
    // With mixed disallowed, setting mixed reads back as on. Any value other than off or mixed,
    // such as 7, also reads as on.
    const struct
    {
        BOOL mixed;
        NSInteger set;
        NSInteger reads;
    } cases[] = {{NO, NSMixedState, NSOnState},
                 {YES, NSMixedState, NSMixedState},
                 {YES, 7, NSOnState},
                 {YES, NSOffState, NSOffState}};
    for (const auto& c : cases)
    {
        ZindelSend<void>(button, Sel("setAllowsMixedState:"), c.mixed);
        ZindelSend<void>(button, Sel("setState:"), c.set);
        EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), c.reads) << c.set;
    }
    // The button is left mixed and then mixed is disallowed, so the stored state must change to
    // one the button still allows.
    ZindelSend<void>(button, Sel("setState:"), (NSInteger)NSMixedState);
    ZindelSend<void>(button, Sel("setAllowsMixedState:"), (BOOL)NO);
    EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), NSOnState) << "disallowing turns mixed on";
    CFRelease(button);
}

// A click as the toolkit and the gui command post it: content row y (from the top) at base y height - 1 - y.
TEST(AppKitButton, AClickOnAButtonsFirstOrLastRowOrColumnPressesItAndOneOutsideDoesNot)
{
    // The content is 100 points high, so content row y from the top sits at base y 99 - y; for
    // example, row 30 is base 69.
    constexpr CGFloat kHeight = 100;
    ZindelTesting::CWindowHarness harness(NSSize{250, kHeight});
    ZindelTesting::CObjCClasses classes;
    const Class flippedClass = classes.Allocate(objc_getClass("NSView"), "Flipped");
    class_addMethod(flippedClass, Sel("isFlipped"), ZindelIMP(&AnswerYes), "c@:");
    objc_registerClassPair(flippedClass);

    // One button straight in the content, at x 20..99 and rows 30..53; one in a flipped view at x 110 and
    // row 10, that holds it 15 points right and 20 rows down from its own top-left: rows 30..53 too, at x
    // 125..204.
    const id plain = NewButton();
    // The base origin y is 100 - 30 - 24 = 46, so base rows 46..69 are content rows 30..53.
    ZindelSend<void>(plain, Sel("setFrame:"), NSRect{{20, kHeight - 30 - 24}, {80, 24}});
    ZindelTesting::AddSubview(harness.ContentView(), plain);
    // The view's base bottom is 100 - 10 - 60 = 30 and its top is 90, which is content row 10.
    const id flipped = ZindelTesting::NewView(flippedClass, NSRect{{110, kHeight - 10 - 60}, {120, 60}});
    ZindelTesting::AddSubview(harness.ContentView(), flipped);
    const id inFlipped = NewButton();
    // In a flipped view, y counts down from the view's top, so this frame covers content rows 10 +
    // 20 = 30..53 and x 110 + 15 = 125..204.
    ZindelSend<void>(inFlipped, Sel("setFrame:"), NSRect{{15, 20}, {80, 24}});
    ZindelTesting::AddSubview(flipped, inFlipped);

    const struct
    {
        const char* what;
        CGFloat x;
        CGFloat row;
        bool pressed;
    } cases[] = {
        {"first row", 50, 30, true},      {"last row", 50, 53, true},       {"row above", 50, 29, false},
        {"row below", 50, 54, false},     {"first column", 20, 40, true},   {"last column", 99, 40, true},
        {"column before", 19, 40, false}, {"column after", 100, 40, false},
    };
    for (const id button : {plain, inFlipped})
    {
        // The flipped button lies 125 - 20 = 105 points to the right of the plain one, so the same
        // row and column cases are shifted by 105.
        const CGFloat shift = button == plain ? 0 : 105;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(button == plain ? "in the content, " : "in a flipped view, ") + c.what);
            const CGFloat x = c.x + shift;
            const NSUInteger before = ZindelAppKitButtonClickCount(button);
            // A press and a release at the same point make up one click.
            for (const NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
            {
                ZindelAppKitEventFields fields{};
                fields.type = type;
                // Converts the top-down row to a base y: the "last row" case, row 53, becomes 100
                // - 1 - 53 = 46, which is the button's lowest base row.
                fields.locationInWindow = NSPoint{x, kHeight - 1 - c.row};
                fields.clickCount = 1;
                fields.window = harness.Window();
                ASSERT_TRUE(ZindelAppKitPostEvent(&fields));
            }
            // Only the difference is checked, because the count still includes the clicks from
            // earlier cases on the same button.
            EXPECT_EQ(ZindelAppKitButtonClickCount(button) - before, c.pressed ? 1u : 0u);
        }
    }
    CFRelease(inFlipped);
    CFRelease(flipped);
    CFRelease(plain);
}

// Only a file panel's Tab reaches its buttons: in any other window the fields keep the key-view loop to
// themselves and a click on a button leaves the focus where it was.
TEST(AppKitButton, InAnOrdinaryWindowAButtonTakesNoFocusFromTabOrClick)
{
    ZindelTesting::CWindowHarness harness(NSSize{300, 100});
    const id first = ZindelTesting::NewView(objc_getClass("NSTextField"), NSRect{{10, 60}, {80, 23}});
    const id button = NewButton();
    ZindelSend<void>(button, Sel("setFrame:"), NSRect{{100, 60}, {80, 24}});
    const id second = ZindelTesting::NewView(objc_getClass("NSTextField"), NSRect{{190, 60}, {80, 23}});
    for (const id view : {first, button, second})
    {
        ZindelTesting::AddSubview(harness.ContentView(), view);
    }
    // The first responder is read afresh at each check, since every Tab and click may change it.
    const auto focused = [&] { return ZindelSend<id>(harness.Window(), Sel("firstResponder")); };

    // Focuses the first field so that the following Tab has a starting point in the key-view loop.
    ZindelSend<void>(first, Sel("selectText:"), (id)nil);
    harness.Key(48, "\t");
    EXPECT_EQ(focused(), second) << "Tab skips the button";
    // The click lands inside the button's frame, so it is counted as a click, yet the focus must
    // not move to the button.
    harness.Click(NSPoint{140, 28});
    EXPECT_EQ(ZindelAppKitButtonClickCount(button), 1u);
    EXPECT_EQ(focused(), second) << "the click left the focus in the field";
    // Shift-Tab goes back past the button to the first field.
    harness.Key(48, "\t", NSShiftKeyMask);
    EXPECT_EQ(focused(), first);

    // With the window itself first responder, Tab stays unanswered and nothing takes the focus.
    ZindelSend<BOOL>(harness.Window(), Sel("makeFirstResponder:"), (id)nil);
    // With only the window as responder, Tab finds no view to move to.
    harness.Key(48, "\t");
    EXPECT_EQ(focused(), harness.Window());
    for (const id view : {first, button, second})
    {
        CFRelease(view);
    }
}

TEST(AppKitButton, DisabledButtonAndOrphanCellDoNotClick)
{
    const id button = NewButton();
    ZindelSend<void>(button, Sel("setButtonType:"), (NSButtonType)NSSwitchButton);
    ZindelSend<void>(button, Sel("setEnabled:"), (BOOL)NO);
    ZindelSend<void>(button, Sel("performClick:"), (id)nil);
    // A disabled switch ignores the click: its state stays off and no click is counted.
    EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), NSOffState);
    EXPECT_EQ(ZindelAppKitButtonClickCount(button), 0u);

    // The cell is retained here so that it outlives the button's release below.
    const id cell = ZindelSend<id>(ZindelSend<id>(button, Sel("cell")), Sel("retain"));
    EXPECT_EQ(ZindelSend<id>(cell, Sel("controlView")), button);
    CFRelease(button);
    // Releasing the button clears the cell's controlView, and the orphaned cell then reports
    // itself disabled.
    EXPECT_EQ(ZindelSend<id>(cell, Sel("controlView")), nil);
    EXPECT_EQ(ZindelSend<BOOL>(cell, Sel("isEnabled")), NO);
    ZindelSend<void>(cell, Sel("performClick:"), (id)nil); // a freed button would stop ASan here
    CFRelease(cell);
}

TEST(AppKitButton, PopUpButtonReplacesAnItemOfTheSameTitleAndShowsTheSelection)
{
    const id popUp = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSPopUpButton"), Sel("alloc")),
                                    Sel("initWithFrame:pullsDown:"), CGRectMake(0, 0, 80, 25), (BOOL)NO);
    // The third title repeats the first one, so only two items remain afterwards.
    for (const char* title : {"A", "B", "A"})
    {
        const id string = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSString"), Sel("alloc")),
                                         Sel("initWithUTF8String:"), title);
        ZindelSend<void>(popUp, Sel("addItemWithTitle:"), string);
        // The test's own reference to each title is released right after the add.
        CFRelease(string);
    }
    EXPECT_EQ(ZindelSend<NSInteger>(popUp, Sel("numberOfItems")), 2);
    // Replacing the earlier "A" leaves the items as "B" and then "A", so index 1 shows "A".
    ZindelSend<void>(popUp, Sel("selectItemAtIndex:"), (NSInteger)1);
    const char* shown = ZindelSend<const char*>(ZindelSend<id>(popUp, Sel("title")), Sel("UTF8String"));
    EXPECT_STREQ(shown, "A");
    // An index past the end leaves nothing selected, so indexOfSelectedItem reads -1.
    ZindelSend<void>(popUp, Sel("selectItemAtIndex:"), (NSInteger)5);
    EXPECT_EQ(ZindelSend<NSInteger>(popUp, Sel("indexOfSelectedItem")), -1);
    CFRelease(popUp);
}
