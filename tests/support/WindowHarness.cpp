// The window harness: a window on the headless screen, scripted events at content points, the display
// cycle, pixel reads and PNG dumps.
#include "support/WindowHarness.h"
#include "graphics/PremultipliedPng.h"
#include "platform/AppKit/NSToolTip.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace ZindelTesting
{

bool WritePremultipliedPng(const std::string& path, const std::vector<uint32_t>& pixels, NSUInteger width,
                           NSUInteger height)
{
    // The vector must hold exactly width × height words, one per pixel with rows packed back to
    // back; a 4 × 3 image needs 12, and any other count is refused before anything is written.
    if (pixels.size() != width * height)
    {
        return false;
    }
    // The row stride passed is the width itself, because the vector holds rows with no padding
    // between them.
    return Zindel::Graphics::WritePremultipliedPng(path, pixels.data(), static_cast<int>(width),
                                                   static_cast<int>(height), static_cast<int>(width));
}

CWindowHarness::CWindowHarness(NSSize contentSize, NSUInteger styleMask, NSPoint origin)
{
    const id allocated = ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc"));
    // The frame is placed by the content rectangle, so `contentSize` is the content area and the
    // title bar is added around it; `defer:NO` creates the window's device at once rather than at
    // first display.
    m_window = ZindelSend<id>(allocated, Sel("initWithContentRect:styleMask:backing:defer:"),
                              NSRect{origin, contentSize}, styleMask,
                              (NSBackingStoreType)NSBackingStoreBuffered, NO);
    // The harness releases the window itself; closing must not release it a second time.
    ZindelSend<void>(m_window, Sel("setReleasedWhenClosed:"), NO);
    // Making the window key is what lets the key events sent by KeyDown and Type reach its first
    // responder.
    ZindelSend<void>(m_window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
}

CWindowHarness::~CWindowHarness()
{
    ZindelSend<void>(m_window, Sel("close"));
    // Closing first takes the window off the screen; this release then balances the alloc, since
    // setReleasedWhenClosed:NO keeps close from doing it.
    CFRelease(m_window);
}

id CWindowHarness::ContentView() const
{
    return ZindelSend<id>(m_window, Sel("contentView"));
}

NSPoint CWindowHarness::ToBase(NSPoint contentPoint) const
{
    const id content = ContentView();
    const NSRect bounds = ZindelSend<NSRect>(content, Sel("bounds"));
    const NSRect base = ZindelSend<NSRect>(content, Sel("convertRect:toView:"), bounds, (id) nullptr);
    // The content bounds converted to base give the content area's bottom-left and height, and y
    // is flipped against its top edge: with the content at base (0, 0) and 200 high, content (10,
    // 20) becomes base (10, 180).
    return NSPoint{base.origin.x + contentPoint.x, base.origin.y + base.size.height - contentPoint.y};
}

NSPoint CWindowHarness::PointerAt(NSPoint contentPoint) const
{
    return Input().PointerAt(contentPoint);
}

NSPoint CWindowHarness::FromBase(NSPoint basePoint) const
{
    const id content = ContentView();
    const NSRect bounds = ZindelSend<NSRect>(content, Sel("bounds"));
    const NSRect base = ZindelSend<NSRect>(content, Sel("convertRect:toView:"), bounds, (id) nullptr);
    // This is the inverse of ToBase: base (10, 180) with the same 200-high content at (0, 0) gives
    // back content (10, 20).
    return NSPoint{basePoint.x - base.origin.x, base.origin.y + base.size.height - basePoint.y};
}

bool CWindowHarness::RunCycle() const
{
    // The run loop goes first so that performs and timers can mark views dirty before the display
    // pass; the settle result is kept and returned whatever the display does.
    const bool settled = RunUntilIdle();
    ZindelAppKitDisplayWindows();
    return settled;
}

void CWindowHarness::DisplayIfNeeded() const
{
    ZindelSend<void>(m_window, Sel("displayIfNeeded"));
}

void CWindowHarness::Display() const
{
    ZindelSend<void>(m_window, Sel("display"));
}

bool CWindowHarness::MoveTo(NSPoint point, NSUInteger modifiers) const
{
    return Input().MoveTo(point, modifiers);
}

bool CWindowHarness::Press(NSPoint point, EButton button, NSUInteger modifiers, NSInteger clicks) const
{
    return Input().Press(point, button, modifiers, clicks);
}

bool CWindowHarness::Drag(NSPoint point, EButton button, NSUInteger modifiers) const
{
    return Input().Drag(point, button, modifiers);
}

bool CWindowHarness::Release(NSPoint point, EButton button, NSUInteger modifiers, NSInteger clicks) const
{
    return Input().Release(point, button, modifiers, clicks);
}

bool CWindowHarness::Click(NSPoint point, EButton button, NSUInteger modifiers) const
{
    return Input().Click(point, button, modifiers);
}

bool CWindowHarness::DragFromTo(NSPoint from, NSPoint to, int steps, EButton button,
                                NSUInteger modifiers) const
{
    return Input().DragBy(from, NSPoint{to.x - from.x, to.y - from.y}, steps, button, modifiers);
}

bool CWindowHarness::Wheel(NSPoint point, CGFloat deltaX, CGFloat deltaY, NSUInteger modifiers) const
{
    return Input().Wheel(point, deltaX, deltaY, modifiers);
}

bool CWindowHarness::KeyDown(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    return Input().KeyDown(keyCode, characters, modifiers);
}

bool CWindowHarness::KeyUp(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    return Input().KeyUp(keyCode, characters, modifiers);
}

bool CWindowHarness::Key(unsigned short keyCode, const char* characters, NSUInteger modifiers) const
{
    return Input().Key(keyCode, characters, modifiers);
}

bool CWindowHarness::Type(const char* text) const
{
    bool all = true;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const char one[2] = {*c, '\0'};
        // Key is called before `&& all` so every character is still sent after one fails; each
        // byte of the text becomes its own one-byte string.
        all = Key(0, one) && all;
    }
    return all;
}

std::string CWindowHarness::ToolTipAt(NSPoint contentPoint) const
{
    // The pool catches whatever is autoreleased while the tooltip is looked up, and it is drained
    // only after the answer has been copied into `shown`.
    const id pool = New("NSAutoreleasePool");
    const id text = ZindelAppKitCopyToolTipAtWindowPoint(m_window, PointerAt(contentPoint));
    std::string shown = text != nil ? Text(text) : "<none>";
    ZindelTesting::Release(text);
    ZindelTesting::Release(pool);
    return shown;
}

bool CWindowHarness::FlagsChanged(NSUInteger modifiers) const
{
    return Input().FlagsChanged(modifiers);
}

NSUInteger CWindowHarness::Width() const
{
    NSUInteger width = 0;
    // Null is passed for the dimension that is not wanted.
    ZindelAppKitWindowPixels(m_window, &width, nullptr);
    return width;
}

NSUInteger CWindowHarness::Height() const
{
    NSUInteger height = 0;
    ZindelAppKitWindowPixels(m_window, nullptr, &height);
    return height;
}

std::vector<uint32_t> CWindowHarness::Pixels() const
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* pixels = ZindelAppKitWindowPixels(m_window, &width, &height);
    // The words are copied out, so the result stays fixed when the window repaints later; a window
    // without a backing store gives an empty vector.
    return pixels != nullptr ? std::vector<uint32_t>(pixels, pixels + width * height)
                             : std::vector<uint32_t>();
}

uint32_t CWindowHarness::Pixel(NSPoint contentPoint) const
{
    // PixelsIn always returns one zero-filled slot for a 1 × 1 rectangle, so front() is valid even
    // off the backing store.
    const std::vector<uint32_t> one = PixelsIn(NSRect{contentPoint, {1, 1}});
    return one.front();
}

std::vector<uint32_t> CWindowHarness::PixelsIn(NSRect contentRect) const
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* pixels = ZindelAppKitWindowPixels(m_window, &width, &height);
    // Sizes are rounded and clamped at 0, so a negative width or height yields an empty result
    // instead of a huge allocation.
    const long columns = std::max(0L, std::lround(contentRect.size.width));
    const long rows = std::max(0L, std::lround(contentRect.size.height));
    std::vector<uint32_t> out(static_cast<size_t>(columns * rows), 0);
    // The content area's top-left pixel, counted in the backing store (rows top first).
    const NSPoint topLeft = ToBase(NSPoint{0, 0});
    const long left = std::lround(topLeft.x) + static_cast<long>(std::floor(contentRect.origin.x));
    // For example, with a 222-row store and the content top at base y 200, content row 0 is store
    // row 22; an origin y of 5.7 is floored to 5, giving row 27.
    const long top = static_cast<long>(height) - std::lround(topLeft.y) +
                     static_cast<long>(std::floor(contentRect.origin.y));
    // Without a backing store the loop does nothing and the zero-filled rectangle is returned.
    for (long r = 0; r < rows && pixels != nullptr; ++r)
    {
        for (long c = 0; c < columns; ++c)
        {
            const long x = left + c;
            const long y = top + r;
            // Pixels falling outside the store keep their 0 from the initial fill.
            if (x >= 0 && y >= 0 && x < static_cast<long>(width) && y < static_cast<long>(height))
            {
                out[static_cast<size_t>(r * columns + c)] = pixels[y * static_cast<long>(width) + x];
            }
        }
    }
    return out;
}

ZindelAppKitDisplayPass CWindowHarness::LastPass() const
{
    ZindelAppKitDisplayPass pass{};
    ZindelAppKitGetLastDisplayPass(m_window, &pass);
    return pass;
}

NSUInteger CWindowHarness::PassCount() const
{
    return ZindelAppKitDisplayPassCount(m_window);
}

NSRect CWindowHarness::LastDamage() const
{
    const NSRect damage = LastPass().damageUnion;
    // A pass with no area, including the zeroed pass returned when nothing has repainted, gives a
    // zero rectangle rather than a converted empty one.
    if (damage.size.width <= 0 || damage.size.height <= 0)
    {
        return NSRect{};
    }
    // The base rectangle's top edge is origin.y + height, because y points up; converting that
    // corner gives the content-area top-left while the size stays unchanged.
    const NSPoint topLeft = FromBase(NSPoint{damage.origin.x, damage.origin.y + damage.size.height});
    return NSRect{topLeft, damage.size};
}

bool CWindowHarness::WritePng(const std::string& path) const
{
    return WritePremultipliedPng(path, Pixels(), Width(), Height());
}

std::string CWindowHarness::DumpIfRequested(const std::string& name) const
{
    const char* folder = std::getenv("ZINDEL_WINDOW_DUMPS");
    if (folder == nullptr || *folder == '\0')
    {
        return "";
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the name falls back to "window".
    std::string file = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "window";
    file += "-" + name;
    // Parameterized test names contain '/', which would otherwise make the path reach into
    // subfolders.
    for (char& c : file)
    {
        if (c == '/' || c == '\\')
        {
            c = '_';
        }
    }
    const std::string path = std::string(folder) + "/" + file + ".png";
    if (!WritePng(path))
    {
        // ADD_FAILURE marks the test failed but lets it go on, so a dump that cannot be written
        // never stops the checks that follow.
        ADD_FAILURE() << "could not write " << path;
        return "";
    }
    return path;
}

} // namespace ZindelTesting
