// Typing into a text field of a window served on a virtual X server of the test's own, under the layouts
// that setxkbmap switches to: letters beyond ASCII, dead keys, keys that only modify, and a layout switched
// while the field has the focus.
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "support/ObjCMessages.h"
#include "support/VirtualXServer.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using ZindelTesting::CWindowHarness;
using ZindelTesting::Send;

namespace
{

class AppKitX11Keyboard : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap"})
        {
            if (CVirtualXServer::FindProgram(tool).empty())
            {
                GTEST_SKIP() << tool << " is not installed (scripts/deps installs it): typing is not tested";
            }
        }
        m_server = std::make_unique<CVirtualXServer>();
        ASSERT_TRUE(m_server->IsRunning());
        const char* reason = nullptr;
        ASSERT_TRUE(ZindelAppKitX11Connect(m_server->Display().c_str(), &reason)) << reason;
        m_harness = std::make_unique<CWindowHarness>(NSSize{200, 80}, NSBorderlessWindowMask);
        m_first = AddField(10);
        m_second = AddField(45);
        Send<BOOL>(m_harness->Window(), "makeFirstResponder:", m_first);
        ASSERT_TRUE(ZindelAppKitX11ShowWindow(m_harness->Window()));
    }

    void TearDown() override
    {
        m_harness.reset();
        ZindelAppKitX11Disconnect();
    }

    // An editable field across the window, `top` points below the content area's top.
    id AddField(CGFloat top) const
    {
        const id field =
            ZindelTesting::NewView(objc_getClass("NSTextField"), NSRect{{10, 80 - top - 25}, {180, 25}});
        Send(m_harness->ContentView(), "addSubview:", field);
        CFRelease(field);
        return field;
    }

    void Tool(const std::string& command) const
    {
        int code = 0;
        const std::string out = m_server->RunTool(command, &code);
        ASSERT_EQ(code, 0) << command << ": " << out;
    }

    void SetLayout(const char* layout) const { Tool(std::string("setxkbmap -layout ") + layout); }

    static std::string TextOf(id field) { return ZindelTesting::Text(Send<id>(field, "stringValue")); }

    static void Clear(id field) { Send(field, "setStringValue:", ZindelTesting::String("")); }

    // The field's text once it is `expected`, else what it is when the time is up. Keys the server took are
    // served in the order typed, so a text that shows the last key typed shows what every key before it did.
    static std::string WaitForText(id field, const std::string& expected)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string shown = TextOf(field);
        while (shown != expected && std::chrono::steady_clock::now() < end)
        {
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, true);
            shown = TextOf(field);
        }
        return shown;
    }

    std::unique_ptr<CVirtualXServer> m_server;
    std::unique_ptr<CWindowHarness> m_harness;
    id m_first = nullptr;
    id m_second = nullptr;
};

TEST_F(AppKitX11Keyboard, TypesWhatTheLayoutGivesWithDeadKeysAndComposeSequences)
{
    // Each case starts from an empty field; the keys are named by the symbols the layout puts on them.
    const struct
    {
        const char* layout;
        const char* xdotool;
        const char* expected;
    } cases[] = {
        {"de", "type --delay 5 'Preset 1'", "Preset 1"},
        {"de", "key udiaeresis Udiaeresis odiaeresis", "\xC3\xBC\xC3\x9C\xC3\xB6"},
        {"de", "key ssharp", "\xC3\x9F"},
        // AltGr (the third level) with Q.
        {"de", "key at", "@"},
        {"de", "key dead_acute e", "\xC3\xA9"},
        {"de", "key dead_circumflex a", "\xC3\xA2"},
        // A letter the dead key does not combine with cancels the sequence: the compose table types nothing.
        {"de", "key dead_acute q x", "x"},
        {"de", "key Shift_L Control_L Alt_L ISO_Level3_Shift Super_L x", "x"},
        // Backspace takes the whole last letter, however many bytes it has.
        {"de", "key udiaeresis ssharp BackSpace", "\xC3\xBC"},
        {"fr", "type --delay 5 'Preset 1'", "Preset 1"},
        {"fr", "key eacute egrave ccedilla agrave", "\xC3\xA9\xC3\xA8\xC3\xA7\xC3\xA0"},
        {"fr", "key dead_diaeresis u", "\xC3\xBC"},
        {"fr", "key ssharp", "\xC3\x9F"},
        {"fr", "key dead_circumflex e", "\xC3\xAA"},
    };
    std::string layout;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.layout) + ": " + c.xdotool);
        if (layout != c.layout)
        {
            layout = c.layout;
            SetLayout(c.layout);
        }
        Clear(m_first);
        Tool(std::string("xdotool ") + c.xdotool);
        EXPECT_EQ(WaitForText(m_first, c.expected), c.expected);
    }
}

TEST_F(AppKitX11Keyboard, FollowsALayoutSwitchedWhileTheFieldHasTheFocus)
{
    // The server starts with the layout it was built with; the window was shown before each switch. The
    // same key (the one right of P) types what each layout puts there.
    const struct
    {
        const char* layout;
        const char* key;
        const char* typed;
    } steps[] = {
        {"us", "bracketleft", "["},
        {"de", "udiaeresis", "\xC3\xBC"},
        {"fr", "dead_circumflex e", "\xC3\xAA"},
        {"us", "bracketleft", "["},
    };
    std::string expected;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.layout);
        SetLayout(step.layout);
        Tool(std::string("xdotool key ") + step.key);
        expected += step.typed;
        EXPECT_EQ(WaitForText(m_first, expected), expected);
    }
}

TEST_F(AppKitX11Keyboard, ShortcutsAndTabsStayKeysUnderAnotherLayout)
{
    SetLayout("de");
    // Control with a letter is the letter's shortcut, not text: Control-A selects the field's whole text,
    // which the next letter replaces.
    Tool("xdotool key udiaeresis ctrl+a ssharp");
    EXPECT_EQ(WaitForText(m_first, "\xC3\x9F"), "\xC3\x9F");
    // Tab goes to the next field and Shift-Tab back, each selecting the field's text.
    Tool("xdotool key Tab odiaeresis shift+Tab e");
    EXPECT_EQ(WaitForText(m_first, "e"), "e");
    EXPECT_EQ(TextOf(m_second), "\xC3\xB6");
}

} // namespace
