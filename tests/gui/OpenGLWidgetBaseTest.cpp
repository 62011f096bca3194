// Tests of the OpenGL widget base in a window: its view class, the pixel format fallbacks, when InitGL and
// RenderGL run and with which context current, the driver texts, and widgets or views that go while they
// draw.
#include "gui/CCustomWidget.h"
#include "gui/osx/COpenGLWidgetBase.h"
#include "gui/osx/ObjCClasses.h"

#include "platform/AppKit/AppKit.h"
#include "platform/OpenGL/OpenGL.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::OpenGL::COpenGLWidgetBase;
using ZindelTesting::CWindowHarness;
using ZindelTesting::Send;
using ZindelTesting::SendClass;

namespace
{

// The value harness->Pixel returns where RenderGL's blue clear reached, so each pixel check tells
// whether the widget drew there.
constexpr uint32_t kBlueWord = 0xFF0000FF;

// Logs each InitGL and RenderGL with the widget's size and whether its own context was current; RenderGL
// clears to blue.
class CTestGLWidget : public COpenGLWidgetBase
{
public:
    // One entry per InitGL or RenderGL call, in call order, e.g. "InitGL 40x30 current". The tests
    // clear it between steps so that each comparison covers only the calls made since.
    std::vector<std::string> log;
    // Runs inside RenderGL after the log entry.
    std::function<void()> onRender;

    // Only logs, so the log shows exactly when and at which size the base class runs InitGL.
    void InitGL() override { Log("InitGL"); }
    void RenderGL() override
    {
        Log("RenderGL");
        // The clear fills the whole drawable. Blue appearing inside the view's rectangle and
        // nowhere else shows that the drawable is the view.
        ZindelGL().glClearColor(0, 0, 1, 1);
        ZindelGL().glClear(GL_COLOR_BUFFER_BIT);
        // Runs after the clear, so a callback that destroys the view or the widget does so in the
        // middle of a draw, after GL work on the context.
        if (onRender)
        {
            onRender();
        }
    }

    // Becomes nil once the system object is gone, which the destruction test relies on.
    id View() const { return static_cast<id>(GetSystemHandle()); }

private:
    void Log(const char* what)
    {
        // The nil check keeps a widget without a context from counting as current when no context
        // is current at all (nil equals nil).
        const bool current =
            GetContext() != nil && SendClass<id>("NSOpenGLContext", "currentContext") == GetContext();
        // The size is truncated to int for the log, so 40 x 30 reads "40x30".
        const C2DSize size = GetSize();
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(size.width)) + "x" +
                      std::to_string(static_cast<int>(size.height)) +
                      (current ? " current" : " NOT current"));
    }
};

id CurrentContext()
{
    return SendClass<id>("NSOpenGLContext", "currentContext");
}

// A 200 x 150 window with a plain parent widget over its content area.
class OpenGLWidgetBase : public ::testing::Test
{
protected:
    // The live-object baseline is taken before any window or view exists, so TearDown's count
    // compares against a clean start.
    void SetUp() override
    {
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{200, 150});
        parent = std::make_unique<CCustomWidget>();
        parent->SetSize(C2DSize(200, 150));
        ASSERT_TRUE(parent->CreateNativeViewInView(harness->ContentView()));
    }
    // The filter is reset first because its info pointer can point at an SFormatScript local to a
    // finished test. The parent goes before the harness whose content view holds it. RunUntilIdle
    // lets pending run-loop work finish before the context and live-object checks.
    void TearDown() override
    {
        ZindelOpenGLSetPixelFormatFilter(nullptr, nullptr);
        parent.reset();
        harness.reset();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(CurrentContext(), nil) << "no context stays current";
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects) << "every view and context is released";
    }

    // A widget of 40 x 30 at (10, 20) in the parent, made.
    std::unique_ptr<CTestGLWidget> MakeWidget()
    {
        // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros can only be used
        // in functions returning void.
        auto widget = std::make_unique<CTestGLWidget>();
        widget->SetPosition(C2DPoint(10, 20));
        widget->SetSize(C2DSize(40, 30));
        EXPECT_TRUE(widget->CreateNativeView(*parent));
        return widget;
    }

    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<CCustomWidget> parent;

private:
    // Object count at SetUp; every test must end back at it.
    long m_liveObjects = 0;
};

// Checks three things: the view's class name is built by MakeFullClassName; that class overrides
// lockFocus, because its implementation differs from NSView's; and the instance variable named
// kWidgetVariable holds the widget as a COpenGLWidgetBase pointer.
TEST_F(OpenGLWidgetBase, ViewClassLocksFocusAndPointsToTheWidget)
{
    const auto widget = MakeWidget();
    const id view = widget->View();
    const std::string expected(
        Zindel::GUI::OSXGUIUtils::MakeFullClassName("COpenGLWidgetBase", "NSView").GetCString());
    EXPECT_EQ(object_getClassName(view), expected);
    const Class cls = object_getClass(view);
    EXPECT_NE(class_getMethodImplementation(cls, ZindelTesting::Sel("lockFocus")),
              class_getMethodImplementation(objc_getClass("NSView"), ZindelTesting::Sel("lockFocus")));
    void* member = nullptr;
    ASSERT_NE(object_getInstanceVariable(view, COpenGLWidgetBase::kWidgetVariable, &member), nullptr);
    EXPECT_EQ(member, static_cast<COpenGLWidgetBase*>(widget.get()));
}

TEST_F(OpenGLWidgetBase, DriverTextsAreEmptyBeforeTheViewAndTheDriversAfter)
{
    CTestGLWidget widget;
    // Before a view exists the texts are empty strings rather than null, and there is no context.
    EXPECT_STREQ(widget.GetGLVendor(), "");
    EXPECT_STREQ(widget.GetGLRenderer(), "");
    EXPECT_STREQ(widget.GetGLVersion(), "");
    EXPECT_EQ(widget.GetContext(), nil);
    widget.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(widget.CreateNativeView(*parent));
    EXPECT_STRNE(widget.GetGLVendor(), "");
    EXPECT_STRNE(widget.GetGLRenderer(), "");
    // The version text is expected to name Mesa, the renderer these tests draw with.
    EXPECT_NE(std::string(widget.GetGLVersion()).find("Mesa"), std::string::npos) << widget.GetGLVersion();
    EXPECT_EQ(CurrentContext(), nil) << "the creation clears the context it made current";
}

// The lists the renderer was asked for, and the samples it accepts at most (-1: none at all).
struct SFormatScript
{
    // Largest NSOpenGLPFASamples value that Script accepts. A negative value rejects every list.
    int maxSamples = 4;
    // Each list the filter received, in order, without its terminating 0.
    std::vector<std::vector<NSOpenGLPixelFormatAttribute>> asked;
    // Samples of the accepted list. It stays -1 while none is accepted.
    int acceptedSamples = -1;
};

// Walks the zero-terminated list and records every entry. The value after NSOpenGLPFASamples is
// the sample count, and a list without that key counts as 0. The function returns whether the
// renderer takes the list. For example, with maxSamples 2 the list asking for 4 is refused and the
// one asking for 2 is taken.
bool Script(const NSOpenGLPixelFormatAttribute* list, void* info)
{
    auto* script = static_cast<SFormatScript*>(info);
    std::vector<NSOpenGLPixelFormatAttribute> attributes;
    int samples = 0;
    for (size_t i = 0; list[i] != 0; ++i)
    {
        attributes.push_back(list[i]);
        if (list[i] == NSOpenGLPFASamples)
        {
            samples = static_cast<int>(list[i + 1]);
        }
    }
    script->asked.push_back(attributes);
    const bool accepted = script->maxSamples >= 0 && samples <= script->maxSamples;
    if (accepted)
    {
        script->acceptedSamples = samples;
    }
    return accepted;
}

TEST_F(OpenGLWidgetBase, FallsBackThroughThePixelFormatsAndDrawsNothingWithoutOne)
{
    // Compared whole with what Script recorded. The first two lists differ only in their last
    // value, and the third is shorter.
    const std::vector<NSOpenGLPixelFormatAttribute> four{73, 5, 72, 12, 32, 55, 1, 56, 4};
    const std::vector<NSOpenGLPixelFormatAttribute> two{73, 5, 72, 12, 32, 55, 1, 56, 2};
    const std::vector<NSOpenGLPixelFormatAttribute> plain{73, 5, 12, 32};
    // asked lists every request up to the first one accepted. With maxSamples 0, the lists asking
    // for 4 and 2 are refused and the plain list (0 samples) is taken. With -1 all three are
    // refused, so no context is made.
    const struct
    {
        const char* what;
        int maxSamples;
        std::vector<std::vector<NSOpenGLPixelFormatAttribute>> asked;
        bool draws;
    } cases[] = {
        {"four samples", 4, {four}, true},
        {"two samples", 2, {four, two}, true},
        {"no multisampling", 0, {four, two, plain}, true},
        {"no pixel format", -1, {four, two, plain}, false},
    };
    for (const auto& c : cases)
    {
        SFormatScript script;
        script.maxSamples = c.maxSamples;
        ZindelOpenGLSetPixelFormatFilter(&Script, &script);
        auto widget = MakeWidget();
        EXPECT_EQ(script.asked, c.asked) << c.what;
        EXPECT_EQ(widget->GetContext() != nil, c.draws) << c.what;
        // With a context, the first display runs InitGL and then RenderGL, giving two log entries.
        // (30, 35) lies inside the 40 x 30 widget at (10, 20).
        harness->Display();
        EXPECT_EQ(widget->log.size(), c.draws ? 2u : 0u) << c.what << ": InitGL and RenderGL, or nothing";
        EXPECT_EQ(harness->Pixel(NSPoint{30, 35}) == kBlueWord, c.draws) << c.what;
        if (!c.draws)
        {
            EXPECT_STREQ(widget->GetGLVendor(), "") << c.what;
            EXPECT_STREQ(widget->GetGLVersion(), "") << c.what;
        }
        // The widget goes before the parent is repainted, so its image is gone when the next case
        // checks the same pixel.
        widget.reset();
        // Paint the parent again so that the next case starts from the window's background.
        parent->Invalidate();
        harness->Display();
    }
}

TEST_F(OpenGLWidgetBase, InitGLFollowsAttachingAndFrameChangesAndRenderGLEachDraw)
{
    auto widget = MakeWidget();
    EXPECT_TRUE(widget->log.empty()) << "nothing runs before the view locks focus";

    // Two lock/unlock pairs, where only the first attaches and runs InitGL.
    Send(widget->View(), "lockFocus");
    Send(widget->View(), "unlockFocus");
    Send(widget->View(), "lockFocus");
    Send(widget->View(), "unlockFocus");
    EXPECT_EQ(widget->log, std::vector<std::string>{"InitGL 40x30 current"})
        << "the first lockFocus attaches";
    EXPECT_EQ(Send<id>(widget->GetContext(), "view"), widget->View());
    EXPECT_EQ(CurrentContext(), nil);

    widget->log.clear();
    // InitGL runs from the resize itself, without a display, at the new size and with the context
    // current.
    widget->SetSize(C2DSize(60, 25));
    widget->SetSize(C2DSize(60, 25));
    EXPECT_EQ(widget->log, std::vector<std::string>{"InitGL 60x25 current"}) << "once per real change";

    widget->log.clear();
    // Each display of this widget adds exactly one flush to its context.
    const NSUInteger flushes = ZindelOpenGLFlushCount(widget->GetContext());
    harness->Display();
    harness->Display();
    EXPECT_EQ(widget->log, (std::vector<std::string>{"RenderGL 60x25 current", "RenderGL 60x25 current"}));
    EXPECT_EQ(ZindelOpenGLFlushCount(widget->GetContext()), flushes + 2);
    EXPECT_EQ(CurrentContext(), nil);
    // The widget at (10, 20), sized 60 x 25, covers x 10..69 and y 20..44. So (69, 44) is its last
    // pixel, and (71, 44) and (69, 46) lie just outside it.
    EXPECT_EQ(harness->Pixel(NSPoint{69, 44}), kBlueWord);
    EXPECT_NE(harness->Pixel(NSPoint{71, 44}), kBlueWord) << "the image covers the view only";
    EXPECT_NE(harness->Pixel(NSPoint{69, 46}), kBlueWord) << "the image covers the view only";
}

TEST_F(OpenGLWidgetBase, ViewMadeInAnotherParentAttachesAgain)
{
    CCustomWidget other;
    other.SetPosition(C2DPoint(100, 0));
    other.SetSize(C2DSize(100, 150));
    ASSERT_TRUE(other.CreateNativeViewInView(harness->ContentView()));
    auto widget = MakeWidget();
    // Draws once and clears the log so that only what follows the move is compared.
    harness->Display();
    widget->log.clear();

    // Making the view again under another parent reparents it, which the following draw answers
    // with InitGL before RenderGL.
    ASSERT_TRUE(widget->CreateNativeView(other));
    ASSERT_EQ(Send<id>(widget->View(), "superview"), static_cast<id>(other.GetSystemHandle()));
    harness->Display();
    EXPECT_EQ(widget->log, (std::vector<std::string>{"InitGL 40x30 current", "RenderGL 40x30 current"}));
    // The new parent starts at x 100, so the widget covers x 110..149.
    EXPECT_EQ(harness->Pixel(NSPoint{130, 35}), kBlueWord) << "drawn at its place in the new parent";
    widget.reset();
}

TEST_F(OpenGLWidgetBase, WidgetOrViewGoingWhileDrawingLeavesNoContextCurrent)
{
    const struct
    {
        const char* what;
        bool deleteWidget;
    } cases[] = {
        {"view destroyed", false},
        {"widget deleted", true},
    };
    for (const auto& c : cases)
    {
        auto widget = MakeWidget();
        harness->Display();
        // Captures widget and c by reference, so the "widget deleted" case resets the test's own
        // pointer from inside RenderGL.
        widget->onRender = [&]
        {
            if (c.deleteWidget)
            {
                widget.reset();
            }
            else
            {
                widget->DestroySystemObject();
            }
        };
        // Marks the widget dirty so that the next display runs RenderGL and with it the callback.
        widget->Invalidate();
        harness->Display();
        EXPECT_EQ(CurrentContext(), nil) << c.what;
        // The pointer is null only in the "widget deleted" case.
        if (widget != nullptr)
        {
            EXPECT_EQ(widget->View(), nil) << c.what;
            EXPECT_EQ(Send<id>(widget->GetContext(), "view"), nil)
                << c.what << ": the context lost its drawable";
            // Cleared so that no later draw runs the destroying callback again.
            widget->onRender = nullptr;
        }
        widget.reset();
        // Lets pending run-loop work finish before the next case makes a new widget.
        ZindelTesting::RunUntilIdle();
    }
}

} // namespace
