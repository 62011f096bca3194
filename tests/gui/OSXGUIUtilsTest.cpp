// Tests of the Cocoa utilities that need no window: strings, the flipped view class, the timer callback,
// and what every utility does with a nil handle or a handle of the wrong kind.
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/Foundation/Foundation.h"
#include "support/CFHolder.h"
#include "support/Listener.h"
#include "support/ObjCClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace OSX = Zindel::GUI::OSXGUIUtils;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::Core::CCharString;
using ZindelTesting::CListener;
using ZindelTesting::CObjCClasses;
using ZindelTesting::TCFHolder;

namespace
{

// Copies the string's bytes from its UTF8String answer into a std::string. A null answer becomes
// "(nil)", so a comparison fails visibly instead of building a std::string from a null pointer.
std::string UtilsText(id string)
{
    const char* utf8 = ZindelSend<const char*>(string, sel_registerName("UTF8String"));
    return utf8 != nullptr ? utf8 : "(nil)";
}

// Makes a bare instance of cls with no extra bytes and asks it isFlipped; only YES counts. The
// holder releases the instance on return.
bool AnswersFlipped(Class cls)
{
    TCFHolder<id> object(class_createInstance(cls, 0));
    return ZindelSend<BOOL>(object.Get(), sel_registerName("isFlipped")) == YES;
}

} // namespace

// Each case must yield a non-nil string. Valid UTF-8 passes through unchanged, while a null
// pointer and text holding a byte that is not valid UTF-8 both give an empty string rather than
// nil. A retain count of exactly 1, with the live-object count back at its start after the loop,
// shows the caller gets the only reference and the holder's release frees it.
TEST(OSXGUIUtils, MakeNSStringAlwaysGivesAStringTheCallerReleases)
{
    // Taken before any case runs, so every string the loop makes must be gone by the last check.
    const long live = ZindelCFLiveObjectCount();
    struct Case
    {
        const char* what;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"UTF-8 text",
         "Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"null", nullptr, ""},
        {"text that is not UTF-8", "bad \xff byte", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TCFHolder<id> string(OSX::MakeNSString(c.text));
        ASSERT_NE(string.Get(), nil);
        EXPECT_EQ(UtilsText(string), c.expected);
        // One reference and no more: MakeNSString leaves no extra retain behind for the caller to
        // balance.
        EXPECT_EQ(CFGetRetainCount(string.Get()), 1);
    }
    EXPECT_EQ(ZindelCFLiveObjectCount(), live);
}

TEST(OSXGUIUtils, TheFlippedSubclassAnswersYesAndIsBuiltOnce)
{
    // A view class of the test's own, kept registered for the flipped subclass the component keeps.
    const std::string viewName = CObjCClasses::UniqueName("View");
    // Registered at once, so GetFlippedClass can derive from a complete class.
    const Class view = objc_allocateClassPair(objc_getClass("NSObject"), viewName.c_str(), 0);
    objc_registerClassPair(view);

    // The derived name joins the component prefix, "OSXGUIUtils_Flipped_" and the base name, as
    // the check below states.
    const Class flipped = OSX::GetFlippedClass(view);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(class_getSuperclass(flipped), view);
    EXPECT_EQ(std::string(class_getName(flipped)),
              std::string(OSX::GetClassNamePrefix().GetCString()) + "OSXGUIUtils_Flipped_" + viewName);
    EXPECT_TRUE(AnswersFlipped(flipped));
    // The base answers no, so the YES comes from the subclass alone.
    EXPECT_FALSE(AnswersFlipped(view));
    // A second request gives back the same class, so it is built once per base and then reused.
    EXPECT_EQ(OSX::GetFlippedClass(view), flipped);
    EXPECT_EQ(OSX::GetFlippedClass(nullptr), nullptr);
}

// The callback casts its info pointer back to the command and runs it. Two calls with the listener
// and one with null leave runs at 2.
TEST(OSXGUIUtils, TheTimerCallbackRunsItsCommandAndIgnoresNull)
{
    int runs = 0;
    CListener command([&] { ++runs; });
    // Instantiated with void* as the timer type, so the test can call it directly without a run
    // loop or timer.
    const auto callback = &OSX::RunLoopTimerCallback<void*>;
    callback(nullptr, &command);
    callback(nullptr, &command);
    callback(nullptr, nullptr);
    EXPECT_EQ(runs, 2);
}

// For nil and for an NSString, every query answers nil, null, false or zero, and every setter
// returns without effect. The unchanged retain count and text after the loop show no utility
// retained, released or altered the wrong-kind object.
TEST(OSXGUIUtils, NilAndWrongKindHandlesDoNothingAndAnswerZero)
{
    // A string is an object of the wrong kind for every view, window, cursor and colour utility.
    TCFHolder<id> string(OSX::MakeNSString("not a view"));
    const long retained = CFGetRetainCount(string.Get());
    for (id handle : {id(nil), string.Get()})
    {
        SCOPED_TRACE(handle == nil ? "nil" : "a string");
        EXPECT_EQ(OSX::AsNSView(handle), nil);
        EXPECT_EQ(OSX::AsNSWindow(handle), nil);
        EXPECT_EQ(OSX::AsNSCursor(handle), nil);
        EXPECT_EQ(OSX::AsNSEvent(handle), nil);
        EXPECT_EQ(OSX::AsNSFont(handle), nil);
        EXPECT_EQ(OSX::GetWidgetOfNativeView(handle), nullptr);
        EXPECT_EQ(OSX::GetWindowOfNativeWindow(handle), nullptr);
        EXPECT_FALSE(OSX::HasKeyboardFocus(handle));
        EXPECT_EQ(OSX::GetViewWindow(handle), nil);
        EXPECT_EQ(OSX::GetParentView(handle), nil);
        EXPECT_FALSE(OSX::IsViewOpaque(handle));
        EXPECT_FALSE(OSX::IsViewShown(handle));
        EXPECT_FALSE(OSX::ViewHitTest(handle, C2DPoint(1, 1)));
        EXPECT_EQ(OSX::GetViewPosition(handle), C2DPoint());
        EXPECT_EQ(OSX::GetViewSize(handle), C2DSize());
        EXPECT_EQ(OSX::GetViewClientRect(handle).width, 0);
        EXPECT_FALSE(OSX::IsKeyWindow(handle));
        EXPECT_EQ(OSX::GetParentWindow(handle), nil);
        EXPECT_FALSE(OSX::IsWindowOpaque(handle));
        EXPECT_FALSE(OSX::IsWindowVisible(handle));
        EXPECT_EQ(OSX::GetWindowSize(handle), C2DSize());
        EXPECT_EQ(OSX::GetWindowClientSize(handle), C2DSize());
        EXPECT_EQ(OSX::GetRGBColor(handle), 0u);
        // Set to "old" first, so the check shows GetWindowTitle clears the output rather than
        // leaving it as it was.
        CCharString title("old");
        OSX::GetWindowTitle(handle, title);
        EXPECT_STREQ(title.GetCString(), "");

        // All four conversions run on (7, 8), and each must leave the point as it was.
        C2DPoint point(7, 8);
        OSX::ViewToScreen(handle, point);
        OSX::ScreenToView(handle, point);
        OSX::WindowToScreen(handle, point);
        OSX::ScreenToWindow(handle, point);
        EXPECT_EQ(point, C2DPoint(7, 8));

        // These calls have no result. The test asks only that they return, and the checks after
        // the loop show the string untouched.
        OSX::SetNativeViewOwner(handle, nullptr);
        OSX::SetNativeWindowOwner(handle, nullptr);
        OSX::SetViewFocus(handle);
        OSX::PlaceViewAbove(handle, handle);
        OSX::BringViewToFront(handle);
        OSX::RemoveViewFromSuperview(handle);
        OSX::SetViewEnabled(handle, false);
        OSX::ShowView(handle, false);
        OSX::MoveViewBy(handle, C2DPoint(1, 1));
        OSX::InvalidateView(handle);
        OSX::InvalidateViewRect(handle, C2DRectangle(0, 0, 5, 5));
        OSX::SetViewPosition(handle, C2DPoint(1, 1));
        OSX::SetViewSize(handle, C2DSize(5, 5));
        OSX::SetParentView(handle, handle);
        OSX::SetWindowTitle(handle, "title");
        OSX::SetWindowAlpha(handle, 0.5f);
        OSX::MakeKeyWindow(handle);
        OSX::MakeKeyAndOrderFront(handle);
        OSX::ShowWindow(handle, true);
        OSX::CloseWindow(handle);
        OSX::BringWindowToTopLevel(handle);
        OSX::SetWindowSize(handle, C2DSize(5, 5));
        OSX::MoveWindowBy(handle, C2DPoint(1, 1));
        OSX::SetWindowPosition(handle, C2DPoint(1, 1));
        OSX::SetNativeCursor(handle);
    }
    EXPECT_EQ(CFGetRetainCount(string.Get()), retained);
    EXPECT_EQ(UtilsText(string), "not a view");
    // A null object and a null widget are handled the same way.
    EXPECT_FALSE(OSX::IsObjectInKeyWindow(nullptr));
    C2DPoint point(1, 2);
    OSX::WidgetToScreen(nullptr, point);
    EXPECT_EQ(point, C2DPoint(1, 2));
    EXPECT_EQ(OSX::CreateNativeCursorFromFile("arrow.cur"), nil);
}
