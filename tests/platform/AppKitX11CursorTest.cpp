// The cursor the views set, shown on the X window of a window served on a virtual X server of the test's
// own.
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "support/CTempFolder.h"
#include "support/ObjCMessages.h"
#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

using ZindelTesting::CWindowHarness;
using ZindelTesting::Sel;

namespace
{

// The cursor of the window's X window once it is `expected`, else what it is when the time is up.
std::string WaitForCursor(id window, const std::string& expected)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string shown = ZindelAppKitX11CursorOf(window);
    while (shown != expected && std::chrono::steady_clock::now() < end)
    {
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, true);
        shown = ZindelAppKitX11CursorOf(window);
    }
    return shown;
}

} // namespace

TEST(AppKitX11Cursor, TheWindowShowsTheCursorSetLastAndTheDefaultForOneTheServerLacks)
{
    if (!CVirtualXServer::IsInstalled())
    {
        GTEST_SKIP()
            << "Xvfb is not installed (scripts/deps installs it): cursors on X windows are not tested";
    }
    // No cursor theme: only the server's cursor font, which has no "crossed_circle".
    const CTempFolder noThemes;
    setenv("XCURSOR_PATH", noThemes.GetPath().c_str(), 1);
    CVirtualXServer server;
    ASSERT_TRUE(server.IsRunning());
    const char* reason = nullptr;
    ASSERT_TRUE(ZindelAppKitX11Connect(server.Display().c_str(), &reason)) << reason;
    {
        const CWindowHarness harness(NSSize{120, 80}, NSBorderlessWindowMask);
        ASSERT_TRUE(ZindelAppKitX11ShowWindow(harness.Window()));
        const struct
        {
            const char* cursor;
            const char* shown;
        } cases[] = {
            {"arrowCursor", "left_ptr"},
            {"pointingHandCursor", "hand2"},
            {"IBeamCursor", "xterm"},
            {"operationNotAllowedCursor", ""},
            {"resizeLeftRightCursor", "sb_h_double_arrow"},
            {"arrowCursor", "left_ptr"},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.cursor);
            ZindelSend<void>(ZindelSend<id>(objc_getClass("NSCursor"), Sel(c.cursor)), Sel("set"));
            EXPECT_EQ(WaitForCursor(harness.Window(), c.shown), c.shown);
        }
    }
    ZindelAppKitX11Disconnect();
    unsetenv("XCURSOR_PATH");
}
