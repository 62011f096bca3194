// A fixture for native widget tests: a 400 x 300 window whose content view holds a custom root widget, and a
// check that the test leaves no live object behind.
#pragma once

#include "support/CFHolder.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include "gui/CCustomWidget.h"
#include "platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

namespace ZindelTesting
{

class CRootWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_liveObjects = LiveObjectsBaseline();
        window.Reset(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc")),
                                    Sel("initWithContentRect:styleMask:backing:defer:"),
                                    CGRectMake(100, 100, 400, 300), (NSUInteger)0, (NSUInteger)2, (BOOL)YES));
        root.SetSize(Zindel::Core::C2DSize(400, 300));
        ASSERT_TRUE(root.CreateNativeViewInView(ZindelSend<id>(window.Get(), Sel("contentView"))));
    }
    void TearDown() override
    {
        root.DestroySystemObject();
        window.Reset();
        RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    TCFHolder<id> window;
    Zindel::GUI::CCustomWidget root;

private:
    long m_liveObjects = 0;
};

} // namespace ZindelTesting
