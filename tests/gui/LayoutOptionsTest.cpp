// Tests of the placement options: their defaults, when they notify, and how they copy.
#include "gui/layout/CLayoutOptions.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using Zindel::Layout::CLayoutOptions;
using ZindelTesting::CEventLog;

TEST(LayoutOptions, NewOptionsCentreWithoutPositionRelativeSizeOrFlex)
{
    const CLayoutOptions options;
    // By default both alignments are 1, and a relative size of -1 means none is set.
    EXPECT_EQ(options.GetHAlign(), 1);
    EXPECT_EQ(options.GetVAlign(), 1);
    EXPECT_FALSE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
    EXPECT_EQ(options.GetRelativeWidth(), -1.0f);
    EXPECT_EQ(options.GetRelativeHeight(), -1.0f);
    EXPECT_EQ(options.GetFlex(), 0.0f);
}

TEST(LayoutOptions, SettersNotifyOnlyWhenSomethingChanges)
{
    // Used by the last case to show that NaN is ignored.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase
    {
        const char* name;
        std::function<void(CLayoutOptions&)> change;
        int notifications;
    };
    const SCase cases[] = {
        {"same alignment",
         [](CLayoutOptions& o)
         {
             o.SetHAlign(1);
             o.SetVAlign(1);
         },
         0},
        {"other alignments",
         [](CLayoutOptions& o)
         {
             o.SetHAlign(2);
             o.SetVAlign(0);
         },
         2},
        // The position becomes set although its value stays 0.
        {"first position 0", [](CLayoutOptions& o) { o.SetHPosition(0); }, 1},
        {"same position again",
         [](CLayoutOptions& o)
         {
             // The first call sets the position and notifies; the same value again is silent.
             o.SetVPosition(0);
             o.SetVPosition(0);
         },
         1},
        {"moved position",
         [](CLayoutOptions& o)
         {
             // Two different values give two notifications.
             o.SetHPosition(3);
             o.SetHPosition(4);
         },
         2},
        {"relative width off again", [](CLayoutOptions& o) { o.SetRelativeWidth(-1.0f); }, 0},
        {"relative sizes",
         [](CLayoutOptions& o)
         {
             // A relative height of 0 differs from the unset -1, so it counts as a change.
             o.SetRelativeWidth(0.5f);
             o.SetRelativeHeight(0.0f);
         },
         2},
        {"no flex", [](CLayoutOptions& o) { o.SetFlex(0.0f); }, 0},
        {"flex",
         [](CLayoutOptions& o)
         {
             // Setting the same flex a second time is silent, so only one notification is counted.
             o.SetFlex(2.0f);
             o.SetFlex(2.0f);
         },
         1},
        {"not a number",
         [nan](CLayoutOptions& o)
         {
             // Both NaN values are rejected, so nothing changes and nothing notifies.
             o.SetRelativeHeight(nan);
             o.SetFlex(nan);
         },
         0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLayoutOptions options;
        CEventLog log;
        log.Watch(options.GetChangedEvent(), 'C');
        c.change(options);
        // Expects as many 'C' marks as the case lists, e.g. "CC" for 2.
        EXPECT_EQ(log.Take(), std::string(static_cast<size_t>(c.notifications), 'C'));
    }
}

TEST(LayoutOptions, NotANumberLeavesTheStoredValue)
{
    CLayoutOptions options;
    options.SetRelativeWidth(0.25f);
    // NaN is rejected, so 0.25 stays stored.
    options.SetRelativeWidth(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(options.GetRelativeWidth(), 0.25f);
}

TEST(LayoutOptions, CopyTakesEveryValueButNoListener)
{
    CLayoutOptions options;
    options.SetHAlign(2);
    options.SetVAlign(0);
    options.SetHPosition(7);
    options.SetRelativeHeight(0.5f);
    options.SetFlex(3.0f);
    CEventLog log;
    // The listener is attached to the original only, before copying.
    log.Watch(options.GetChangedEvent(), 'C');

    CLayoutOptions copy(options);
    EXPECT_EQ(copy.GetHAlign(), 2);
    EXPECT_EQ(copy.GetVAlign(), 0);
    EXPECT_EQ(copy.GetHPosition(), 7);
    EXPECT_TRUE(copy.IsHPositionSet());
    EXPECT_FALSE(copy.IsVPositionSet());
    // The relative width was never set on the original, so it is still -1 in the copy.
    EXPECT_EQ(copy.GetRelativeWidth(), -1.0f);
    EXPECT_EQ(copy.GetRelativeHeight(), 0.5f);
    EXPECT_EQ(copy.GetFlex(), 3.0f);
    // Changing the copy does not reach the original's listener, so that log stays empty.
    copy.SetFlex(1.0f);
    EXPECT_EQ(log.Take(), "");

    // The copy's position stays set, so setting the same x is silent there too.
    CEventLog copyLog;
    copyLog.Watch(copy.GetChangedEvent(), 'C');
    copy.SetHPosition(7);
    EXPECT_EQ(copyLog.Take(), "");
}

} // namespace
