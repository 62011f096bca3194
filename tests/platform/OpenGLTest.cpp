// Tests of the OpenGL stand-in: pixel formats and the refusal filter, contexts over the software renderer,
// flushing into a view's window, and the recording GL function table.
#include "platform/OpenGL/OpenGL.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"
#include "support/GLRecord.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ZindelTesting::CGLRecording;
using ZindelTesting::CWindowHarness;
using ZindelTesting::Send;
using ZindelTesting::SendClass;

namespace
{

using TList = std::vector<NSOpenGLPixelFormatAttribute>;

// The three lists end in the 0 that closes a list. kMultisample4 and kMultisample2 differ only in
// the entry just before it, which FilterRefusesListsUntilRemoved reads as the sample count:
// AtMostSamples with a limit of 2 refuses the 4 and passes the 2.
const TList kMultisample4{73, 5, 72, 12, 32, 55, 1, 56, 4, 0};
const TList kMultisample2{73, 5, 72, 12, 32, 55, 1, 56, 2, 0};
const TList kPlain{73, 5, 12, 32, 0};

// Allocates and initialises a pixel format from a 0-terminated list. The caller owns the result,
// which is null when the list is refused.
id NewPixelFormat(const NSOpenGLPixelFormatAttribute* list)
{
    return Send<id>(SendClass<id>("NSOpenGLPixelFormat", "alloc"), "initWithAttributes:", list);
}

// Creates a context for `format` with no shared context. The caller releases it, and a null format
// gives null (ContextNeedsAFormat).
id NewContext(id format)
{
    return Send<id>(SendClass<id>("NSOpenGLContext", "alloc"), "initWithFormat:shareContext:", format,
                    (id) nullptr);
}

id CurrentContext()
{
    return SendClass<id>("NSOpenGLContext", "currentContext");
}

// Starts at -1 so that an attribute the format never writes can be told apart from a real answer
// of 0, which the stencil size check expects. Virtual screen 0 is always asked.
GLint ValueOf(id format, NSOpenGLPixelFormatAttribute attribute)
{
    GLint value = -1;
    Send(format, "getValues:forAttribute:forVirtualScreen:", &value, attribute, (GLint)0);
    return value;
}

// Refuses every list that asks for more samples than `info` points to.
bool AtMostSamples(const NSOpenGLPixelFormatAttribute* list, void* info)
{
    // Steps one entry at a time and takes the entry after NSOpenGLPFASamples as its value. With
    // *info at 2, kMultisample4 is refused and kMultisample2 passes, since 2 > 2 is false.
    for (size_t i = 0; list[i] != 0; ++i)
    {
        if (list[i] == NSOpenGLPFASamples && list[i + 1] > *static_cast<NSOpenGLPixelFormatAttribute*>(info))
        {
            return false;
        }
    }
    return true;
}

// A filter that refuses every list, used to show that even the plain list can be turned away.
bool RefuseAll(const NSOpenGLPixelFormatAttribute*, void*)
{
    return false;
}

class OpenGLTest : public ::testing::Test
{
protected:
    // The steps run in this order. The filter is removed so it cannot refuse formats in later
    // tests, and any current context is cleared. Only then is the live object count compared with
    // the baseline taken when the fixture was built, so a test that leaks a format, context or
    // view fails here.
    void TearDown() override
    {
        ZindelOpenGLSetPixelFormatFilter(nullptr, nullptr);
        SendClass("NSOpenGLContext", "clearCurrentContext");
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_baseline);
    }

    // A context with the plain format; the caller releases it.
    static id NewPlainContext()
    {
        // Drops its own reference to the format once the context is made, so the format does not
        // count as leaked in TearDown.
        const id format = NewPixelFormat(kPlain.data());
        const id context = NewContext(format);
        Send(format, "release");
        return context;
    }

    // Initialised when the fixture is constructed, before the test body creates any object.
    const long m_baseline = ZindelTesting::LiveObjectsBaseline();
};

TEST_F(OpenGLTest, PixelFormatsAcceptTheKnownAttributesAndRefuseTheRest)
{
    struct SCase
    {
        const char* what;
        TList list;
        bool accepted;
    };
    const SCase cases[] = {
        {"four samples", kMultisample4, true},        {"two samples", kMultisample2, true},
        {"no multisampling", kPlain, true},           {"empty list", {0}, true},
        {"unknown attribute", {73, 5, 99, 0}, false}, {"depth size without its value", {73, 12, 0}, false},
    };
    for (const SCase& c : cases)
    {
        const id format = NewPixelFormat(c.list.data());
        // A refused list gives null rather than a partly built format.
        EXPECT_EQ(format != nullptr, c.accepted) << c.what;
        Send(format, "release");
    }
    // A null list is refused outright, unlike a list holding only the terminator, which is
    // accepted.
    EXPECT_EQ(NewPixelFormat(nullptr), nullptr);
}

TEST_F(OpenGLTest, PixelFormatAnswersTheValuesOfItsList)
{
    const id format = NewPixelFormat(kMultisample2.data());
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(ValueOf(format, NSOpenGLPFADepthSize), 32);
    EXPECT_EQ(ValueOf(format, NSOpenGLPFASamples), 2);
    EXPECT_EQ(ValueOf(format, NSOpenGLPFASampleBuffers), 1);
    EXPECT_EQ(ValueOf(format, NSOpenGLPFADoubleBuffer), 1);
    EXPECT_EQ(ValueOf(format, NSOpenGLPFAStencilSize), 0);
    Send(format, "release");
}

TEST_F(OpenGLTest, FilterRefusesListsUntilRemoved)
{
    // The filter receives a pointer to maxSamples as its info, so maxSamples must outlive every
    // NewPixelFormat call made while this filter is set.
    NSOpenGLPixelFormatAttribute maxSamples = 2;
    ZindelOpenGLSetPixelFormatFilter(&AtMostSamples, &maxSamples);
    const id four = NewPixelFormat(kMultisample4.data());
    const id two = NewPixelFormat(kMultisample2.data());
    EXPECT_EQ(four, nullptr);
    EXPECT_NE(two, nullptr);
    Send(two, "release");

    ZindelOpenGLSetPixelFormatFilter(&RefuseAll, nullptr);
    EXPECT_EQ(NewPixelFormat(kPlain.data()), nullptr);

    // Setting a null filter removes the filter, after which the four-sample list that was refused
    // at the start is accepted again.
    ZindelOpenGLSetPixelFormatFilter(nullptr, nullptr);
    const id again = NewPixelFormat(kMultisample4.data());
    EXPECT_NE(again, nullptr);
    Send(again, "release");
}

TEST_F(OpenGLTest, ContextNeedsAFormat)
{
    EXPECT_EQ(NewContext(nullptr), nullptr);
}

TEST_F(OpenGLTest, CurrentContextAnswersGLAndClearingEndsIt)
{
    const id context = NewPlainContext();
    ASSERT_NE(context, nullptr);
    // No context is current before makeCurrentContext, even though one exists.
    EXPECT_EQ(CurrentContext(), nullptr);
    Send(context, "makeCurrentContext");
    EXPECT_EQ(CurrentContext(), context);
    const auto* vendor = reinterpret_cast<const char*>(ZindelGL().glGetString(GL_VENDOR));
    const auto* version = reinterpret_cast<const char*>(ZindelGL().glGetString(GL_VERSION));
    ASSERT_NE(vendor, nullptr);
    ASSERT_NE(version, nullptr);
    // Version text that names Mesa shows that the calls reach the software renderer.
    EXPECT_NE(std::string(version).find("Mesa"), std::string::npos) << version;
    // Without a view the drawable is one pixel.
    GLint viewport[4] = {};
    ZindelGL().glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1);
    EXPECT_EQ(viewport[3], 1);

    SendClass("NSOpenGLContext", "clearCurrentContext");
    EXPECT_EQ(CurrentContext(), nullptr);
    // With no current context, the function table answers null instead of reaching a renderer.
    EXPECT_EQ(ZindelGL().glGetString(GL_VENDOR), nullptr);
    Send(context, "release");
}

TEST_F(OpenGLTest, ContextGetsADepthBufferForTheFormatsDepthSize)
{
    const id context = NewPlainContext();
    ASSERT_NE(context, nullptr);
    // ZindelOpenGLDepthBits gives the requested size. GL_DEPTH_BITS below gives what the renderer
    // allocated, which the test only needs to be at least 24.
    EXPECT_EQ(ZindelOpenGLDepthBits(context), 32) << "the software renderer takes a request for 32 bits";
    Send(context, "makeCurrentContext");
    GLint depth = 0;
    ZindelGL().glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 24);
    Send(context, "release");
}

TEST_F(OpenGLTest, ReleasingTheCurrentContextLeavesNoneCurrent)
{
    const id context = NewPlainContext();
    Send(context, "makeCurrentContext");
    Send(context, "release");
    // Releasing the context while it is current must also stop it being current.
    EXPECT_EQ(CurrentContext(), nullptr);
}

TEST_F(OpenGLTest, ContextKeepsItsViewUntilTheDrawableIsCleared)
{
    const id context = NewPlainContext();
    const id view = ZindelTesting::NewView(objc_getClass("NSView"), CGRect{{0, 0}, {10, 10}});
    Send(context, "setView:", view);
    Send(view, "release");
    // The context's reference keeps the view.
    EXPECT_EQ(Send<id>(context, "view"), view);
    // The test dropped its own reference just above, so a count of 1 means the context holds the
    // only one.
    EXPECT_EQ(Send<NSUInteger>(view, "retainCount"), 1u);
    Send(context, "clearDrawable");
    EXPECT_EQ(Send<id>(context, "view"), nullptr);
    Send(context, "release");
}

// Clears the drawable to red and fills its upper half green, in the GL's own coordinates (y up).
void DrawRedBelowGreen()
{
    const ZindelGLFunctions& gl = ZindelGL();
    gl.glClearColor(1, 0, 0, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glColor3f(0, 1, 0);
    gl.glBegin(GL_QUADS);
    gl.glVertex3f(-1, 0, 0);
    gl.glVertex3f(1, 0, 0);
    gl.glVertex3f(1, 1, 0);
    gl.glVertex3f(-1, 1, 0);
    gl.glEnd();
}

TEST_F(OpenGLTest, FlushPutsTheImageUprightAndOpaqueIntoTheView)
{
    // Both colours have alpha 0xFF, although DrawRedBelowGreen clears with alpha 0, so the flush
    // must make the copied pixels opaque.
    constexpr uint32_t kRed = 0xFFFF0000;
    constexpr uint32_t kGreen = 0xFF00FF00;
    const CWindowHarness harness(NSSize{60, 40});
    const id view = ZindelTesting::NewView(objc_getClass("NSView"), CGRect{{10, 5}, {40, 30}});
    ZindelTesting::AddSubview(harness.ContentView(), view);
    const id context = NewPlainContext();
    Send(context, "setView:", view);
    Send(context, "makeCurrentContext");
    GLint viewport[4] = {};
    ZindelGL().glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport takes the view's 40 by 30 size, not the 60 by 40 window.
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);
    DrawRedBelowGreen();
    Send(context, "flushBuffer");
    EXPECT_EQ(ZindelOpenGLFlushCount(context), 1u);

    // The view spans content rows 5 to 34 (y down) and columns 10 to 49.
    EXPECT_EQ(harness.Pixel(NSPoint{30, 8}), kGreen);
    // Row 8 lies in the top half of the view (rows 5 to 19) and row 31 in the bottom half (rows 20
    // to 34). Green on top therefore shows that the GL's y-up image was turned upright.
    EXPECT_EQ(harness.Pixel(NSPoint{30, 31}), kRed);
    // (10, 5) and (49, 34) are the first and last pixels of the view. They check that the copy is
    // neither shifted nor cut short by a pixel.
    EXPECT_EQ(harness.Pixel(NSPoint{10, 5}), kGreen);
    EXPECT_EQ(harness.Pixel(NSPoint{49, 34}), kRed);
    // Column 5 lies left of column 10 and row 37 lies below row 34, so red at either would mean
    // the copy spilled past the view.
    EXPECT_NE(harness.Pixel(NSPoint{5, 20}), kRed) << "outside the view";
    EXPECT_NE(harness.Pixel(NSPoint{30, 37}), kRed) << "outside the view";

    Send(context, "clearDrawable");
    Send(context, "flushBuffer");
    // After clearDrawable the context has no view, so flushBuffer does nothing and the count stays
    // at 1.
    EXPECT_EQ(ZindelOpenGLFlushCount(context), 1u) << "no view, nothing flushed";
    Send(context, "release");
    Send(view, "release");
}

TEST_F(OpenGLTest, UpdateResizesTheDrawableOfTheCurrentContext)
{
    const id view = ZindelTesting::NewView(objc_getClass("NSView"), CGRect{{0, 0}, {20, 10}});
    const id context = NewPlainContext();
    Send(context, "setView:", view);
    Send(context, "makeCurrentContext");
    // A height of 0.2 is under one pixel, yet the drawable must still be at least one pixel high
    // for the read of row 0 to find anything.
    Send(view, "setFrameSize:", NSSize{33, 0.2});
    Send(context, "update");
    DrawRedBelowGreen();
    uint8_t pixel[4] = {};
    // Column 32 exists only if update widened the drawable from 20 to 33 pixels, so reading the
    // last column checks the resize.
    ZindelGL().glReadPixels(32, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "the drawable is 33 pixels wide and at least one high";
    EXPECT_EQ(ZindelGL().glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Send(context, "release");
    Send(view, "release");
}

TEST_F(OpenGLTest, RecordingTableRecordsEachCallAndStillMakesIt)
{
    const id context = NewPlainContext();
    Send(context, "makeCurrentContext");
    GLfloat matrix[16] = {};
    for (int i = 0; i < 16; ++i)
    {
        matrix[i] = static_cast<GLfloat>(i);
    }
    {
        // The recording lasts for this block only, as the ZindelGLIsRecording checks inside and
        // after the block show.
        CGLRecording recording;
        const ZindelGLFunctions& gl = ZindelGL();
        gl.glViewport(0, 0, 1, 1);
        gl.glMatrixMode(GL_MODELVIEW);
        gl.glLoadIdentity();
        gl.glTranslatef(0.5f, -1, 2);
        GLfloat read[16] = {};
        gl.glGetFloatv(GL_MODELVIEW_MATRIX, read);
        // Element 12 of the column-major modelview matrix is the x translation, so after
        // glLoadIdentity and glTranslatef(0.5, -1, 2) it reads 0.5.
        EXPECT_EQ(read[12], 0.5f) << "the call reached the renderer";
        gl.glMultMatrixf(matrix);
        GLdouble x = 0, y = 0, z = 0;
        const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const GLint viewport[4] = {0, 0, 100, 50};
        // With identity matrices the origin maps to normalised (0, 0). The viewport {0, 0, 100,
        // 50} then places it at x = 0 + (0 + 1) * 100 / 2 = 50 and y = 0 + (0 + 1) * 50 / 2 = 25.
        gl.gluProject(0, 0, 0, identity, identity, viewport, &x, &y, &z);
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 25);
        // The recorded texts write enumerants as decimal numbers and arrays with all their
        // elements. gluProject appears with only its object coordinates.
        const std::vector<std::string> expected = {
            "glViewport(0, 0, 1, 1)", "glMatrixMode(5888)",
            "glLoadIdentity()",       "glTranslatef(0.5, -1, 2)",
            "glGetFloatv(2982)",      "glMultMatrixf(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)",
            "gluProject(0, 0, 0)",
        };
        EXPECT_EQ(recording.Texts(), expected);
        EXPECT_TRUE(ZindelGLIsRecording());
    }
    EXPECT_FALSE(ZindelGLIsRecording());
    // The count kept after recording ends is the index just past the last recorded call. Asking
    // for that index fails, and so does asking with no output pointer.
    const size_t kept = ZindelGLRecordedCallCount();
    ZindelGL().glLoadIdentity();
    EXPECT_EQ(ZindelGLRecordedCallCount(), kept) << "not recording any more";
    ZindelGLCall call{};
    EXPECT_FALSE(ZindelGLGetRecordedCall(kept, &call));
    EXPECT_FALSE(ZindelGLGetRecordedCall(0, nullptr));
    Send(context, "release");
}

} // namespace
