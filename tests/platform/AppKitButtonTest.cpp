// Tests of the headless AppKit's buttons: how clicks advance each type's state, how setState: treats the
// mixed state, and a default button cell that outlives its button.
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"

#include <gtest/gtest.h>

namespace
{

using ZindelTesting::Sel;

id NewButton()
{
    return ZindelSend<id>(ZindelSend<id>(objc_getClass("NSButton"), Sel("alloc")), Sel("init"));
}

} // namespace

TEST(AppKitButton, ClickAdvancesTheStateOfToggleTypesOnly)
{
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
        EXPECT_EQ(ZindelAppKitButtonClickCount(button), 1u);
        CFRelease(button);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(AppKitButton, MixedStateNeedsToBeAllowed)
{
    const id button = NewButton();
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
    ZindelSend<void>(button, Sel("setState:"), (NSInteger)NSMixedState);
    ZindelSend<void>(button, Sel("setAllowsMixedState:"), (BOOL)NO);
    EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), NSOnState) << "disallowing turns mixed on";
    CFRelease(button);
}

TEST(AppKitButton, DisabledButtonAndOrphanCellDoNotClick)
{
    const id button = NewButton();
    ZindelSend<void>(button, Sel("setButtonType:"), (NSButtonType)NSSwitchButton);
    ZindelSend<void>(button, Sel("setEnabled:"), (BOOL)NO);
    ZindelSend<void>(button, Sel("performClick:"), (id)nil);
    EXPECT_EQ(ZindelSend<NSInteger>(button, Sel("state")), NSOffState);
    EXPECT_EQ(ZindelAppKitButtonClickCount(button), 0u);

    const id cell = ZindelSend<id>(ZindelSend<id>(button, Sel("cell")), Sel("retain"));
    EXPECT_EQ(ZindelSend<id>(cell, Sel("controlView")), button);
    CFRelease(button);
    EXPECT_EQ(ZindelSend<id>(cell, Sel("controlView")), nil);
    EXPECT_EQ(ZindelSend<BOOL>(cell, Sel("isEnabled")), NO);
    ZindelSend<void>(cell, Sel("performClick:"), (id)nil); // a freed button would stop ASan here
    CFRelease(cell);
}

TEST(AppKitButton, PopUpButtonReplacesAnItemOfTheSameTitleAndShowsTheSelection)
{
    const id popUp = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSPopUpButton"), Sel("alloc")),
                                    Sel("initWithFrame:pullsDown:"), CGRectMake(0, 0, 80, 25), (BOOL)NO);
    for (const char* title : {"A", "B", "A"})
    {
        const id string = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSString"), Sel("alloc")),
                                         Sel("initWithUTF8String:"), title);
        ZindelSend<void>(popUp, Sel("addItemWithTitle:"), string);
        CFRelease(string);
    }
    EXPECT_EQ(ZindelSend<NSInteger>(popUp, Sel("numberOfItems")), 2);
    ZindelSend<void>(popUp, Sel("selectItemAtIndex:"), (NSInteger)1);
    const char* shown = ZindelSend<const char*>(ZindelSend<id>(popUp, Sel("title")), Sel("UTF8String"));
    EXPECT_STREQ(shown, "A");
    ZindelSend<void>(popUp, Sel("selectItemAtIndex:"), (NSInteger)5);
    EXPECT_EQ(ZindelSend<NSInteger>(popUp, Sel("indexOfSelectedItem")), -1);
    CFRelease(popUp);
}
