// A window on the headless screen for end-to-end tests: scripted mouse, wheel and key events at points of
// its content area, the display cycle, its pixels and counters, and PNG dumps of what it shows.
#pragma once

#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/AppKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZindelTesting
{

// Points and pixels of the harness are in the content area's own terms: x to the right and y DOWN from the
// content area's top-left corner, the toolkit's convention, so a widget placed at (10, 20) is hit at
// (15, 25). Each scripting call converts them to window base coordinates (y up) for the event, through
// the same input code as the gui command's script.
class CWindowHarness
{
public:
    using EButton = Zindel::Host::CWindowInput::EButton;

    // A window with a content area of `contentSize`, its frame's bottom-left at `origin` on the screen,
    // ordered front and made key. The window is released (and taken off the screen) by the destructor.
    explicit CWindowHarness(NSSize contentSize, NSUInteger styleMask = NSTitledWindowMask,
                            NSPoint origin = NSPoint{100, 100});
    CWindowHarness(const CWindowHarness&) = delete;
    CWindowHarness& operator=(const CWindowHarness&) = delete;
    ~CWindowHarness();

    id Window() const { return m_window; }
    id ContentView() const;
    // The content area's point in window base coordinates, and back.
    NSPoint ToBase(NSPoint contentPoint) const;
    NSPoint FromBase(NSPoint basePoint) const;
    // Where the pointer is on the pixel at a point of the content area: the pixel's lower-left corner in
    // base coordinates, one below ToBase's, which the toolkit reads back as that pixel's row.
    NSPoint PointerAt(NSPoint contentPoint) const;

    // The display cycle. RunCycle runs the calling thread's ready performs and due timers (RunUntilIdle),
    // then displays what is marked in every window, as one turn of the application's loop; false when the
    // run loop did not settle. DisplayIfNeeded and Display act on this window only; Display repaints all.
    bool RunCycle() const;
    void DisplayIfNeeded() const;
    void Display() const;

    // Mouse events; false when the window did not take the event (closed). Presses and releases count
    // their clicks from the virtual clock when `clicks` is 0 (see ZindelAppKitPostEvent).
    bool MoveTo(NSPoint point, NSUInteger modifiers = 0) const;
    bool Press(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0,
               NSInteger clicks = 0) const;
    bool Drag(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0) const;
    bool Release(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0,
                 NSInteger clicks = 0) const;
    // Press and release at one point.
    bool Click(NSPoint point, EButton button = EButton::Left, NSUInteger modifiers = 0) const;
    // A press at `from`, drags in `steps` equal steps ending at `to`, and the release there.
    bool DragFromTo(NSPoint from, NSPoint to, int steps = 1, EButton button = EButton::Left,
                    NSUInteger modifiers = 0) const;
    bool Wheel(NSPoint point, CGFloat deltaX, CGFloat deltaY, NSUInteger modifiers = 0) const;

    // Key events go to the window's first responder. `characters` is UTF-8; the characters ignoring
    // modifiers are the same text.
    bool KeyDown(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    bool KeyUp(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    // Key down then key up.
    bool Key(unsigned short keyCode, const char* characters = "", NSUInteger modifiers = 0) const;
    // One key press and release per character of the text (key code 0).
    bool Type(const char* text) const;
    // The modifier keys now held (NSShiftKeyMask, ...), as one flags-changed event.
    bool FlagsChanged(NSUInteger modifiers) const;

    // The tooltip the window shows at a point of the content area, asked for as the system asks (inside
    // an autorelease pool, which takes the owner's autoreleased answer); "<none>" without one.
    std::string ToolTipAt(NSPoint contentPoint) const;

    // The backing store: the whole frame, title bar included, premultiplied 0xAARRGGBB words, rows top
    // first. Empty for a window without area.
    NSUInteger Width() const;
    NSUInteger Height() const;
    std::vector<uint32_t> Pixels() const;
    // The pixel at a point of the content area; 0 outside the backing store.
    uint32_t Pixel(NSPoint contentPoint) const;
    // The pixels of a rectangle of the content area (x, y from its top-left), rows top first; pixels
    // outside the backing store are 0.
    std::vector<uint32_t> PixelsIn(NSRect contentRect) const;

    // The counters of the display cycle for this window (ZindelAppKitGetLastDisplayPass); a zeroed pass
    // when none has repainted anything.
    ZindelAppKitDisplayPass LastPass() const;
    NSUInteger PassCount() const;
    // The damage of the last pass in content-area terms (y down), a zero rectangle when none.
    NSRect LastDamage() const;

    // Writes the backing store to a PNG file (RGBA, not premultiplied); false when it cannot.
    bool WritePng(const std::string& path) const;
    // When the environment variable ZINDEL_WINDOW_DUMPS names a folder, writes
    // "<folder>/<suite>.<test>-<name>.png" and answers its path; else writes nothing and answers "".
    std::string DumpIfRequested(const std::string& name) const;

private:
    Zindel::Host::CWindowInput Input() const { return Zindel::Host::CWindowInput(m_window); }

    id m_window = nullptr;
};

// Writes premultiplied 0xAARRGGBB words (rows top first) to a PNG file as RGBA; false for no pixels, a
// count that does not match the size, or a file that cannot be written.
bool WritePremultipliedPng(const std::string& path, const std::vector<uint32_t>& pixels, NSUInteger width,
                           NSUInteger height);

} // namespace ZindelTesting
