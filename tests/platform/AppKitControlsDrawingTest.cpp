// Tests of how the headless AppKit draws its controls into a window: a few pinned pixels of each control's
// look and the box of its text's ink, alerts and file panels shown as windows while they run, and views
// drawn with their alpha.
#include "platform/AppKit/AppKit.h"
#include "support/CFHolder.h"
#include "support/ModalScript.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using ZindelTesting::CWindowHarness;
using ZindelTesting::Send;
using ZindelTesting::SendClass;

// The look's colours as the backing store holds them.
constexpr uint32_t kWindowGrey = 0xFFECECEC;
// Each colour is a 32-bit pixel with alpha in the top byte and red, green and blue below it, the
// same layout that IsInk and the alpha test take apart.
constexpr uint32_t kFace = 0xFFFAFAFA;
constexpr uint32_t kDisabledFace = 0xFFEEEEEE;
constexpr uint32_t kAccent = 0xFF2864C8;
constexpr uint32_t kTrack = 0xFFE4E4E4;
constexpr uint32_t kKnob = 0xFFA5A5A5;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The content size used by every AppKitControlsDrawing test. Add flips its top-down rectangles
// against this height.
constexpr NSSize kContent{300, 200};

// The box around the ink of text: pixels much darker than the faces, in content coordinates (y down).
struct SInk
{
    // The box is only meaningful when any is true. right and bottom are exclusive, so a single ink
    // pixel at (5, 7) gives a width and height of 1.
    bool any = false;
    CGFloat left = 0;
    CGFloat top = 0;
    CGFloat right = 0;
    CGFloat bottom = 0;
    CGFloat Width() const { return right - left; }
    CGFloat Height() const { return bottom - top; }
};

// A pixel counts as ink only if all three channels are below the threshold, and alpha is ignored.
// For example, a pixel whose red is 120 is never ink at 110, whatever its green and blue.
bool IsInk(uint32_t pixel, int threshold)
{
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return r < threshold && g < threshold && b < threshold;
}

// The pixels are read as rows of the area's width, so pixel i lies at column i % width and row i /
// width. In a 100-wide area at (10, 10), i = 205 is point (15, 12). The default threshold of 110
// finds dark text; 200 also finds lighter, disabled text.
SInk InkIn(const CWindowHarness& harness, NSRect area, int threshold = 110)
{
    const std::vector<uint32_t> pixels = harness.PixelsIn(area);
    const auto width = static_cast<size_t>(area.size.width);
    SInk ink;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (!IsInk(pixels[i], threshold))
        {
            continue;
        }
        const CGFloat x = area.origin.x + static_cast<CGFloat>(i % width);
        const CGFloat y = area.origin.y + static_cast<CGFloat>(i / width);
        if (!ink.any)
        {
            // The first ink pixel seeds the box, so the zeros it started with never take part in
            // the min and max.
            ink = SInk{true, x, y, x + 1, y + 1};
        }
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
    }
    return ink;
}

void SetString(id object, const char* selector, const char* text)
{
    // The holder releases the test's reference to the string when the function returns, after the
    // message has been sent.
    const ZindelTesting::TCFHolder<id> string(ZindelTesting::NewString(text));
    Send(object, selector, string.Get());
}

class AppKitControlsDrawing : public ::testing::Test
{
protected:
    // Every test in the fixture gets a fresh window whose content size is kContent.
    AppKitControlsDrawing() : harness(kContent) {}

    // A new view of the class in the content area, at a rectangle given top-down; the content view owns it.
    id Add(const char* className, NSRect rect) const
    {
        // Flips the top-down rectangle into the unflipped frame: {10, 10, 100, 25} becomes origin
        // y 200 - 10 - 25 = 165.
        const NSRect frame{{rect.origin.x, kContent.height - rect.origin.y - rect.size.height}, rect.size};
        const id view = ZindelTesting::NewView(objc_getClass(className), frame);
        Send(harness.ContentView(), "addSubview:", view);
        // The test drops its own reference after addSubview:, so the returned pointer stays usable
        // only while the content view holds the view.
        CFRelease(view);
        return view;
    }

    void Draw() const
    {
        // The display comes before the dump, so a requested picture shows what the checks read.
        harness.DisplayIfNeeded();
        harness.DumpIfRequested("controls");
    }

    CWindowHarness harness;
};

TEST_F(AppKitControlsDrawing, PushButtonsShowTheirTitleCentredAndTheDefaultOneWearsARing)
{
    const id plain = Add("NSButton", NSRect{{10, 10}, {100, 25}});
    const id chosen = Add("NSButton", NSRect{{10, 50}, {100, 25}});
    const id disabled = Add("NSButton", NSRect{{10, 90}, {100, 25}});
    SetString(plain, "setTitle:", "Cancel");
    SetString(chosen, "setTitle:", "Ok");
    SetString(disabled, "setTitle:", "Browse...");
    Send(disabled, "setEnabled:", (BOOL)NO);
    // The chosen button's cell becomes the window's default button cell, and that is what should
    // draw the ring checked below.
    Send(harness.Window(), "setDefaultButtonCell:", Send<id>(chosen, "cell"));
    Draw();

    // Pixel takes top-down content points: (14, 22) lies inside the plain button, 4 points in from
    // its left edge and near its middle row.
    EXPECT_EQ(harness.Pixel(NSPoint{14, 22}), kFace);
    EXPECT_EQ(harness.Pixel(NSPoint{10, 22}), 0xFF969696u) << "a one-point edge";
    EXPECT_EQ(harness.Pixel(NSPoint{10, 62}), kAccent) << "the default button's ring";
    EXPECT_EQ(harness.Pixel(NSPoint{11, 62}), kAccent);
    EXPECT_EQ(harness.Pixel(NSPoint{14, 102}), kDisabledFace);
    EXPECT_EQ(harness.Pixel(NSPoint{5, 22}), kWindowGrey) << "nothing outside the frame";

    // The plain button spans x 10..110 and y 10..35, so the centre of its title's ink must lie
    // near (60, 22.5).
    const SInk title = InkIn(harness, NSRect{{10, 10}, {100, 25}});
    ASSERT_TRUE(title.any);
    EXPECT_NEAR((title.left + title.right) / 2, 60, 2) << "centred across";
    EXPECT_NEAR((title.top + title.bottom) / 2, 22.5, 3) << "and down";
    EXPECT_GT(title.Width(), 30);
    EXPECT_LT(title.Width(), 60);
    EXPECT_GE(title.Height(), 8);
    EXPECT_LE(title.Height(), 14);
    // The disabled title has no pixel darker than 110 in all three channels, but it does have
    // pixels darker than 200, so it is drawn lighter than ink.
    EXPECT_FALSE(InkIn(harness, NSRect{{10, 90}, {100, 25}}).any) << "a disabled title is grey, not ink";
    EXPECT_TRUE(InkIn(harness, NSRect{{10, 90}, {100, 25}}, 200).any);
}

TEST_F(AppKitControlsDrawing, CheckBoxesAndRadioButtonsShowTheirStateBeforeTheirTitle)
{
    struct Case
    {
        const char* what;
        NSUInteger type;
        NSInteger state;
        BOOL enabled;
        // The box's middle.
        uint32_t middle;
    };
    const Case cases[] = {
        {"check box off", NSSwitchButton, NSOffState, YES, kFace},
        {"check box on", NSSwitchButton, NSOnState, YES, kAccent},
        {"radio off", NSRadioButton, NSOffState, YES, kFace},
        {"radio on", NSRadioButton, NSOnState, YES, kAccent},
        {"disabled check box on", NSSwitchButton, NSOnState, NO, 0xFFC3C3C3},
    };
    // Each button is 20 high and the next one starts 30 below it, so the checking loop can rebuild
    // each button's top the same way.
    CGFloat top = 10;
    std::vector<id> boxes;
    for (const Case& c : cases)
    {
        const id box = Add("NSButton", NSRect{{20, top}, {150, 20}});
        Send(box, "setButtonType:", c.type);
        Send(box, "setState:", c.state);
        Send(box, "setEnabled:", c.enabled);
        SetString(box, "setTitle:", "Learn");
        boxes.push_back(box);
        top += 30;
    }
    Draw();
    top = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The box is 14 points at the left, its middle at (8, 10) of the button; on a check box the tick
        // runs through the middle, so the colour is read just beside it.
        const NSPoint middle{20 + 8, top + 10 + (c.type == NSSwitchButton && c.state == NSOnState ? 3 : 0)};
        EXPECT_EQ(harness.Pixel(middle), c.middle);
        // The area searched is the 1 + 14 + 4 = 19 points from the button's left edge, so nothing
        // darker than 110 may be drawn in or beside the box.
        EXPECT_FALSE(InkIn(harness, NSRect{{20, top}, {1 + 14 + 4, 20}}, 110).any) << "no ink in the box";
        // A disabled title is searched at threshold 200, since it is drawn lighter than ink.
        const SInk title = InkIn(harness, NSRect{{20 + 1 + 14 + 1, top}, {130, 20}}, c.enabled ? 110 : 200);
        ASSERT_TRUE(title.any);
        // The title's ink must start between 20 + 1 + 14 + 5 = 40 and 43.
        EXPECT_GE(title.left, 20 + 1 + 14 + 5) << "the title starts after the box";
        EXPECT_LT(title.left, 20 + 1 + 14 + 5 + 4);
        EXPECT_GT(title.Width(), 20);
        top += 30;
    }
}

TEST_F(AppKitControlsDrawing, APopUpButtonShowsTheChosenItemAndItsArrow)
{
    const id popUp = Add("NSPopUpButton", NSRect{{10, 10}, {160, 25}});
    for (const char* title : {"Fast 5", "Medium", "Slow 5 and a title far too long for the button"})
    {
        SetString(popUp, "addItemWithTitle:", title);
    }
    Send(popUp, "selectItemAtIndex:", (NSInteger)1);
    Draw();
    // The title is searched everywhere except the last 18 points of the pop-up button; the arrow
    // is searched in the 16 points from x 153, just inside the right edge.
    const SInk title = InkIn(harness, NSRect{{10, 10}, {160 - 18, 25}});
    ASSERT_TRUE(title.any);
    EXPECT_LT(title.left, 10 + 10) << "the title at the left";
    const SInk arrow = InkIn(harness, NSRect{{170 - 17, 10}, {16, 25}});
    ASSERT_TRUE(arrow.any);
    EXPECT_NEAR((arrow.top + arrow.bottom) / 2, 22.5, 2);
    // The width of "Medium", the item chosen first, to compare with the long title below.
    const CGFloat shortWidth = title.Width();

    Send(popUp, "selectItemAtIndex:", (NSInteger)2);
    Draw();
    const SInk longTitle = InkIn(harness, NSRect{{10, 10}, {160 - 18, 25}});
    EXPECT_GT(longTitle.Width(), shortWidth);
    // The long title's ink must end by x 152, where the arrow's 18 points begin.
    EXPECT_LE(longTitle.right, 170 - 18) << "clipped before the arrow";
}

TEST_F(AppKitControlsDrawing, TextFieldsShowTheirTextCaretAndSelection)
{
    const id field = Add("NSTextField", NSRect{{10, 10}, {120, 23}});
    Send(field, "setBordered:", (BOOL)YES);
    SetString(field, "setStringValue:", "gain");
    const id label = Add("NSTextField", NSRect{{10, 50}, {120, 40}});
    Send(label, "setEditable:", (BOOL)NO);
    Send(label, "setBezeled:", (BOOL)NO);
    SetString(label, "setStringValue:", "first line\nsecond");
    Draw();

    // (100, 20) lies inside the bordered field but to the right of the short text.
    EXPECT_EQ(harness.Pixel(NSPoint{100, 20}), kWhite) << "an editable field without a colour is white";
    const SInk text = InkIn(harness, NSRect{{11, 11}, {118, 21}});
    ASSERT_TRUE(text.any);
    // The text starts 4 to 6 points past the field's left edge.
    EXPECT_GE(text.left, 10 + 4);
    EXPECT_LT(text.left, 10 + 4 + 3);
    const SInk lines = InkIn(harness, NSRect{{10, 50}, {120, 40}});
    ASSERT_TRUE(lines.any);
    EXPECT_GT(lines.Height(), 20) << "two lines";

    // Focused: a caret of the mark colour just after the text.
    Send<BOOL>(harness.Window(), "makeFirstResponder:", field);
    Draw();
    // This is row 21, the middle of the field counted from the top, over the 6 points that start
    // at the text's right edge.
    const std::vector<uint32_t> row = harness.PixelsIn(NSRect{{text.right, 21}, {6, 1}});
    EXPECT_NE(std::find(row.begin(), row.end(), kAccent), row.end());

    // Selected: the selection's colour behind the text, and no caret.
    Send(field, "selectText:", (id) nullptr);
    Draw();
    const std::vector<uint32_t> selected = harness.PixelsIn(NSRect{{text.left, 12}, {text.Width(), 19}});
    // More than 100 pixels of the selection colour within the text's span show that the selection
    // is painted behind the text.
    EXPECT_GT(std::count(selected.begin(), selected.end(), 0xFFB2D0F5u), 100);
    const std::vector<uint32_t> after = harness.PixelsIn(NSRect{{text.right + 1, 21}, {6, 1}});
    // Finding no accent pixel just after the text shows that the selection hides the caret.
    EXPECT_EQ(std::find(after.begin(), after.end(), kAccent), after.end());

    // The focus gone elsewhere: the text alone, no selection left behind.
    Send<BOOL>(harness.Window(), "makeFirstResponder:", (id) nullptr);
    Draw();
    const std::vector<uint32_t> left = harness.PixelsIn(NSRect{{text.left, 12}, {text.Width(), 19}});
    // Once the focus has left, not one pixel of the selection colour may remain.
    EXPECT_EQ(std::count(left.begin(), left.end(), 0xFFB2D0F5u), 0);
}

// The editing keys of a focused field that holds "gain", its caret at the end: each case's keys, then the
// text. The function keys are sent with their own characters, as a keyboard does.
TEST_F(AppKitControlsDrawing, EditingKeysMoveTheCaretAndTypeAndDeleteWhereItStands)
{
    static const char* const kLeft = "\xEF\x9C\x82";
    static const char* const kRight = "\xEF\x9C\x83";
    static const char* const kDelete = "\xEF\x9C\xA8";
    static const char* const kHome = "\xEF\x9C\xA9";
    static const char* const kEnd = "\xEF\x9C\xAB";
    static const char* const kF1 = "\xEF\x9C\x84";
    // kSelectAll is not a key. The loop recognises it by its address and calls selectText: instead
    // of sending it.
    static const char* const kSelectAll = "select all";
    // In the case "backspace before the caret", two Lefts put the caret between "ga" and "in", and
    // the backspace removes the "a", leaving "gin". In the two-byte case, one Left steps over the
    // whole new character, so the backspace removes the "n".
    const struct
    {
        const char* what;
        std::vector<const char*> keys;
        const char* text;
    } cases[] = {
        {"typed at the start after Home", {kHome, "x"}, "xgain"},
        {"backspace before the caret", {kLeft, kLeft, "\x7f"}, "gin"},
        {"forward delete after the caret", {kHome, kDelete}, "ain"},
        {"forward delete at the end deletes nothing", {kDelete, "s"}, "gains"},
        {"End after Home", {kHome, kEnd, "s"}, "gains"},
        {"the caret stops at both ends", {kRight, "s", kHome, kLeft, "x"}, "xgains"},
        {"backspace at the start deletes nothing", {kHome, "\x7f", "x"}, "xgain"},
        {"a character of two bytes is one step", {"\xc3\xa9", kLeft, "\x7f", kRight, "s"}, "gai\xc3\xa9s"},
        {"Home ends a selection of the whole text", {kSelectAll, kHome, "x"}, "xgain"},
        {"forward delete takes a selected text", {kSelectAll, kDelete}, ""},
        {"another function key is not text", {kF1, "s"}, "gains"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new field, so earlier edits cannot carry over; the fields from earlier
        // cases stay in the content view.
        const id field = Add("NSTextField", NSRect{{10, 10}, {120, 23}});
        SetString(field, "setStringValue:", "gain");
        Send<BOOL>(harness.Window(), "makeFirstResponder:", field);
        for (const char* key : c.keys)
        {
            // The comparison is by pointer, so no key string, whatever its text, can be taken for
            // the marker.
            if (key == kSelectAll)
            {
                Send(field, "selectText:", (id) nullptr);
            }
            else
            {
                // Each string is sent as the characters of a single key press with key code 0.
                harness.Key(0, key);
            }
        }
        EXPECT_EQ(ZindelTesting::Text(Send<id>(field, "stringValue")), c.text);
    }
}

TEST_F(AppKitControlsDrawing, TheCaretStandsWhereTheNextCharacterGoes)
{
    const id field = Add("NSTextField", NSRect{{10, 10}, {120, 23}});
    SetString(field, "setStringValue:", "gain");
    Draw();
    // The area searched is the field minus one point on each side, which keeps the border out of
    // the search.
    const SInk text = InkIn(harness, NSRect{{11, 11}, {118, 21}});
    ASSERT_TRUE(text.any);
    Send<BOOL>(harness.Window(), "makeFirstResponder:", field);
    Draw();
    // Lists every column of row 21 in the accent colour, because the caret may be more than one
    // column wide.
    const auto caretColumns = [this]
    {
        const std::vector<uint32_t> row = harness.PixelsIn(NSRect{{10, 21}, {120, 1}});
        std::vector<int> columns;
        for (size_t x = 0; x < row.size(); ++x)
        {
            if (row[x] == kAccent)
            {
                columns.push_back(10 + static_cast<int>(x));
            }
        }
        return columns;
    };
    const std::vector<int> atEnd = caretColumns();
    ASSERT_FALSE(atEnd.empty());
    // With the caret at the end, its first column must be at or past the text's last ink column.
    EXPECT_GE(atEnd.front(), text.right - 1);
    // This string is the same as kHome in the previous test, and after it the caret's last column
    // may lie at most 2 points past the first ink.
    harness.Key(0, "\xEF\x9C\xA9");
    Draw();
    const std::vector<int> atStart = caretColumns();
    ASSERT_FALSE(atStart.empty());
    EXPECT_LE(atStart.back(), text.left + 2) << "before the first letter";
}

TEST_F(AppKitControlsDrawing, KeysBeyondTheLengthATextFieldTakesAreRefused)
{
    const id field = Add("NSTextField", NSRect{{10, 10}, {120, 23}});
    // The field is filled to one below the limit, so exactly one more character fits, and the
    // two-byte character counts as only one.
    const std::string full(ZindelAppKitTextFieldMaxTypedLength - 1, 'a');
    SetString(field, "setStringValue:", full.c_str());
    Send<BOOL>(harness.Window(), "makeFirstResponder:", field);
    harness.Key(0, "\xc3\xa9");
    EXPECT_TRUE(ZindelTesting::Text(Send<id>(field, "stringValue")) == full + "\xc3\xa9")
        << "one character fits";
    // Once the limit is reached, a further character is refused.
    harness.Type("b");
    EXPECT_TRUE(ZindelTesting::Text(Send<id>(field, "stringValue")) == full + "\xc3\xa9") << "refused";
    // Deleting the last character shortens the text back to the full string, even at the limit.
    harness.Key(51, "\x7f");
    EXPECT_TRUE(ZindelTesting::Text(Send<id>(field, "stringValue")) == full) << "deleting still works";
    Draw();
    // Scrolled so the caret stays in view.
    const std::vector<uint32_t> edge = harness.PixelsIn(NSRect{{100, 21}, {26, 1}});
    EXPECT_NE(std::find(edge.begin(), edge.end(), kAccent), edge.end());
}

TEST_F(AppKitControlsDrawing, ATabViewMarksItsChosenTabAndAPressChoosesAnother)
{
    const id tabs = Add("NSTabView", NSRect{{10, 10}, {280, 180}});
    std::vector<id> pages;
    for (const char* label : {"Skin", "MIDI Input"})
    {
        const id item =
            Send<id>(SendClass<id>("NSTabViewItem", "alloc"), "initWithIdentifier:", (id) nullptr);
        SetString(item, "setLabel:", label);
        // Placed at the tab view's top-left corner, as the toolkit places a page.
        const id page = ZindelTesting::NewView(objc_getClass("NSView"), NSRect{{0, 180 - 150}, {265, 150}});
        Send(item, "setView:", page);
        CFRelease(page);
        Send(tabs, "addTabViewItem:", item);
        CFRelease(item);
        // The item pointer is used after the test's own reference has been released, so this
        // relies on the tab view holding the item.
        pages.push_back(item);
    }
    Send(tabs, "selectTabViewItem:", pages[0]);
    Draw();
    // The first tab starts 8 points in; its top edge carries the mark.
    EXPECT_EQ(harness.Pixel(NSPoint{10 + 12, 10 + 3}), kAccent);
    // The first label's ink is searched in the 60 leftmost points of the 24-point tab strip, and
    // both labels are searched across its full width.
    const SInk first = InkIn(harness, NSRect{{10, 10}, {60, 24}});
    ASSERT_TRUE(first.any);
    const SInk labels = InkIn(harness, NSRect{{10, 10}, {280, 24}});
    // The second label's ink must end more than 40 points past the end of the first label's ink.
    EXPECT_GT(labels.right, first.right + 40) << "the second label beside the first";
    // The page shows below the strip, inside the frame.
    const id page = Send<id>(pages[0], "view");
    // The page's bounds are converted to window base and then back to top-down content points, so
    // they can be compared with the tab view's position.
    const NSRect base = Send<NSRect>(page, "convertRect:toView:", Send<NSRect>(page, "bounds"), (id) nullptr);
    const NSPoint topLeft = harness.FromBase(NSPoint{base.origin.x, base.origin.y + base.size.height});
    // The page's top-left must lie 7 points in from the tab view's left edge and 24 + 3 points
    // below its top.
    EXPECT_EQ(topLeft.x, 10 + 7);
    EXPECT_EQ(topLeft.y, 10 + 24 + 3);

    // A click 10 points to the left of the last label's ink, on the label row, chooses the second
    // tab.
    harness.Click(NSPoint{labels.right - 10, 22});
    EXPECT_EQ(Send<id>(tabs, "selectedTabViewItem"), pages[1]);
    Draw();
    EXPECT_NE(harness.Pixel(NSPoint{10 + 12, 10 + 3}), kAccent) << "the mark moved";
    // The mark is read at the second label's position, on the strip's top edge.
    EXPECT_EQ(harness.Pixel(NSPoint{labels.right - 10, 10 + 3}), kAccent);
}

TEST_F(AppKitControlsDrawing, AScrollViewShowsAKnobOnlyWhereTheDocumentIsLarger)
{
    const id scroll = Add("NSScrollView", NSRect{{10, 10}, {150, 100}});
    Send(scroll, "setHasVerticalScroller:", (BOOL)YES);
    Send(scroll, "setHasHorizontalScroller:", (BOOL)YES);
    Send(scroll, "setAutohidesScrollers:", (BOOL)YES);
    // A line scroll of 100 makes one arrow click move the document by 100 points.
    Send(scroll, "setVerticalLineScroll:", (CGFloat)100);
    // The document is 100 wide and 400 high, so with autohide on only its height calls for a
    // scroller.
    const id document = ZindelTesting::NewView(objc_getClass("NSView"), NSRect{{0, 0}, {100, 400}});
    Send(scroll, "setDocumentView:", document);
    CFRelease(document);
    Send(scroll, "tile");
    Draw();
    // The vertical scroller along the right edge. An unflipped clip view starts at the document's origin,
    // its bottom: the knob, a quarter of the track long, is at the bottom.
    EXPECT_EQ(harness.Pixel(NSPoint{160 - 7, 10 + 1}), kTrack);
    EXPECT_EQ(harness.Pixel(NSPoint{160 - 7, 10 + 20}), kTrack);
    EXPECT_EQ(harness.Pixel(NSPoint{160 - 7, 10 + 90}), kKnob);
    EXPECT_EQ(harness.Pixel(NSPoint{60, 110 - 7}), kWindowGrey) << "no horizontal scroller: the width fits";

    // The document can move 400 - 100 = 300 points, so one up-arrow step of 100 moves the knob a
    // third of the way: row 100 becomes track, and row 70 is covered by the knob.
    ZindelAppKitClickScrollArrow(scroll, ZindelAppKitArrowUp);
    Draw();
    EXPECT_EQ(harness.Pixel(NSPoint{160 - 7, 10 + 90}), kTrack) << "the knob moved up a third of the way";
    EXPECT_EQ(harness.Pixel(NSPoint{160 - 7, 10 + 60}), kKnob);
}

TEST_F(AppKitControlsDrawing, AViewDrawsWithItsAlphaAndItsAncestorsAlpha)
{
    const id outer = Add("NSTextField", NSRect{{10, 10}, {100, 60}});
    Send(outer, "setEditable:", (BOOL)NO);
    Send(outer, "setBackgroundColor:",
         SendClass<id>("NSColor", "colorWithCalibratedRed:green:blue:alpha:", (CGFloat)1, (CGFloat)0,
                       (CGFloat)0, (CGFloat)1));
    Send(outer, "setAlphaValue:", (CGFloat)0.5);
    Draw();
    // Half red over the window's grey.
    const uint32_t half = harness.Pixel(NSPoint{50, 40});
    // The result is opaque, so the view's alpha is blended into the pixel's colour rather than
    // stored in it.
    EXPECT_EQ(half >> 24, 0xFFu);
    EXPECT_NEAR((half >> 16) & 0xFF, 0xF6, 3);
    EXPECT_NEAR((half >> 8) & 0xFF, 0x76, 3);
    EXPECT_NEAR(half & 0xFF, 0x76, 3);
    Send(outer, "setAlphaValue:", (CGFloat)0);
    Draw();
    EXPECT_EQ(harness.Pixel(NSPoint{50, 40}), kWindowGrey) << "a view without alpha shows nothing";
}

TEST_F(AppKitControlsDrawing, ControlsWithEmptyOrUnreadableTitlesDrawTheirFaceAlone)
{
    const id empty = Add("NSButton", NSRect{{10, 10}, {100, 25}});
    SetString(empty, "setTitle:", "");
    const id unreadable = Add("NSButton", NSRect{{10, 50}, {100, 25}});
    // Text that is not UTF-8 makes no string: the title becomes empty.
    Send(unreadable, "setTitle:", ZindelTesting::NewString("bad \xff byte"));
    const id box = Add("NSButton", NSRect{{10, 90}, {100, 20}});
    Send(box, "setButtonType:", (NSUInteger)NSSwitchButton);
    SetString(box, "setTitle:", "");
    // The tab item is given no label, so its strip, the top 24 points of the tab view, must show
    // no ink.
    const id tabs = Add("NSTabView", NSRect{{150, 10}, {140, 100}});
    const id item = Send<id>(SendClass<id>("NSTabViewItem", "alloc"), "initWithIdentifier:", (id) nullptr);
    Send(tabs, "addTabViewItem:", item);
    CFRelease(item);
    Draw();
    for (const NSRect& area : {NSRect{{10, 10}, {100, 25}}, NSRect{{10, 50}, {100, 25}},
                               NSRect{{10, 90}, {100, 20}}, NSRect{{150, 10}, {140, 24}}})
    {
        EXPECT_FALSE(InkIn(harness, area).any);
    }
    // Both buttons still draw their face even though their titles are empty.
    EXPECT_EQ(harness.Pixel(NSPoint{60, 22}), kFace);
    EXPECT_EQ(harness.Pixel(NSPoint{60, 62}), kFace);
}

TEST_F(AppKitControlsDrawing, ATitledWindowShowsItsTitleInItsTitleBar)
{
    SetString(harness.Window(), "setTitle:", "Global Settings");
    harness.Display();
    harness.DumpIfRequested("title");
    const NSUInteger width = harness.Width();
    // These pixels cover the whole window with the title bar on top, so the title is searched for
    // in the first 22 rows.
    const std::vector<uint32_t> pixels = harness.Pixels();
    int ink = 0;
    CGFloat left = width;
    CGFloat right = 0;
    for (NSUInteger y = 0; y < 22; ++y)
    {
        for (NSUInteger x = 0; x < width; ++x)
        {
            if (IsInk(pixels[y * width + x], 110))
            {
                ++ink;
                left = std::min<CGFloat>(left, x);
                right = std::max<CGFloat>(right, x + 1);
            }
        }
    }
    EXPECT_GT(ink, 30);
    EXPECT_NEAR((left + right) / 2, width / 2.0, 3) << "centred";
    // Row 5, 10 points in from the right, lies on the title bar's background, away from the title.
    EXPECT_EQ(pixels[5 * width + width - 10], 0xFFDADADAu) << "the bar's grey";
}

void AddButton(id alert, const char* title)
{
    const ZindelTesting::TCFHolder<id> string(ZindelTesting::NewString(title));
    // The returned button is not used, and the holder releases the title string when the function
    // returns.
    Send<id>(alert, "addButtonWithTitle:", string.Get());
}

// What a hook saw of the window shown while an alert or a file panel ran.
struct SShownWindow
{
    std::string title;
    // Whether the window was in the ordered window list at the moment of the look.
    bool listed = false;
    NSUInteger width = 0;
    NSUInteger height = 0;
    // A copy of the window's pixels, rows of width words each, kept for checks made after the
    // script has returned.
    std::vector<uint32_t> pixels;
};

SShownWindow Look(id window)
{
    SShownWindow shown;
    shown.title = ZindelTesting::Text(Send<id>(window, "title"));
    for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
    {
        shown.listed = shown.listed || ZindelAppKitOrderedWindowAt(i) == window;
    }
    // All windows are displayed first, so the copied pixels show the window as it is now.
    ZindelAppKitDisplayWindows();
    const uint32_t* pixels = ZindelAppKitWindowPixels(window, &shown.width, &shown.height);
    // When the window has no pixels, the vector stays empty and width * height is not read.
    if (pixels != nullptr)
    {
        shown.pixels.assign(pixels, pixels + shown.width * shown.height);
    }
    return shown;
}

// Counts ink pixels in rows [top, bottom). bottom is clamped to the window's height, so a range
// that runs too far reads no pixels outside the copy.
int InkCount(const SShownWindow& shown, NSUInteger top, NSUInteger bottom)
{
    int count = 0;
    for (NSUInteger y = top; y < std::min(bottom, shown.height); ++y)
    {
        for (NSUInteger x = 0; x < shown.width; ++x)
        {
            count += IsInk(shown.pixels[y * shown.width + x], 110) ? 1 : 0;
        }
    }
    return count;
}

class AppKitShownPanels : public ::testing::Test
{
protected:
    // Resetting both before and after each test keeps scripted answers and shown records from
    // carrying over. The application name is set so that titles can be checked, and it is cleared
    // at the end.
    void SetUp() override
    {
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
        ZindelAppKitSetApplicationName("Halvex Tests");
    }
    void TearDown() override
    {
        ZindelAppKitSetApplicationName(nullptr);
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
    }
};

TEST_F(AppKitShownPanels, AnAlertIsTitledByItsCallerElseByTheApplicationButNeverByItsMessage)
{
    // This message contains slashes and quotes, so a title taken from the message would be easy to
    // spot.
    const std::string message =
        "The folder \"/home/someone/Skins/default.xml/home/someone/Skins\" does not exist.";
    const struct
    {
        const char* windowTitle;
        const char* applicationName;
        std::string shown;
    } cases[] = {
        {nullptr, "Halvex Tests", "Halvex Tests"},
        {"About Halvex", "Halvex Tests", "About Halvex"},
        {"", nullptr, program_invocation_short_name},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        ZindelAppKitSetApplicationName(c.applicationName);
        const ZindelTesting::TCFHolder<id> alert(ZindelTesting::New("NSAlert"));
        SetString(alert.Get(), "setMessageText:", message.c_str());
        if (c.windowTitle != nullptr)
        {
            SetString(Send<id>(alert.Get(), "window"), "setTitle:", c.windowTitle);
        }
        const NSModalResponse answers[] = {NSAlertFirstButtonReturn};
        // One scripted answer, so runModal returns the first button's answer without any click.
        ZindelAppKitScriptAlertAnswers(answers, 1);
        std::vector<std::string> titles;
        {
            // The script runs for each window shown while the alert is modal, so titles must end
            // up with exactly one entry.
            const ZindelTesting::CModalScript script(
                [&](id window, NSUInteger)
                { titles.push_back(ZindelTesting::Text(Send<id>(window, "title"))); });
            EXPECT_EQ(Send<NSModalResponse>(alert.Get(), "runModal"), NSAlertFirstButtonReturn);
        }
        EXPECT_EQ(titles, std::vector<std::string>{c.shown});
    }
}

TEST_F(AppKitShownPanels, AnAlertIsAWindowWhileItRunsAndAScriptedAnswerStillAnswersIt)
{
    const ZindelTesting::TCFHolder<id> alert(ZindelTesting::New("NSAlert"));
    SetString(alert.Get(), "setMessageText:", "Cannot load the skin");
    SetString(alert.Get(), "setInformativeText:", "The file \"old.xml\" could not be read.\nSecond line.");
    AddButton(alert.Get(), "Retry");
    AddButton(alert.Get(), "Cancel");
    const NSModalResponse answers[] = {NSAlertSecondButtonReturn};
    ZindelAppKitScriptAlertAnswers(answers, 1);
    std::vector<SShownWindow> seen;
    std::vector<NSUInteger> passes;
    const NSUInteger windowsBefore = ZindelAppKitOrderedWindowCount();
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger pass)
            {
                passes.push_back(pass);
                seen.push_back(Look(window));
                // Setting ZINDEL_WINDOW_DUMPS to a folder writes the shown window there as a
                // picture, for inspection.
                const char* dump = std::getenv("ZINDEL_WINDOW_DUMPS");
                if (dump != nullptr && *dump != '\0')
                {
                    ZindelTesting::WritePremultipliedPng(std::string(dump) + "/AppKitShownPanels-alert.png",
                                                         seen.back().pixels, seen.back().width,
                                                         seen.back().height);
                }
            });
        EXPECT_EQ(Send<NSModalResponse>(alert.Get(), "runModal"), NSAlertSecondButtonReturn);
    }
    ASSERT_EQ(seen.size(), 1u);
    // The script ran once, on pass 0.
    EXPECT_EQ(passes, std::vector<NSUInteger>{0});
    const SShownWindow& shown = seen[0];
    EXPECT_EQ(shown.title, "Halvex Tests") << "the application's name";
    EXPECT_TRUE(shown.listed);
    // The height check protects the row reads below from going past the pixels.
    ASSERT_GT(shown.height, 80u);
    EXPECT_GT(InkCount(shown, 14, 34), 100) << "the message at the top";
    EXPECT_GT(InkCount(shown, 38, 75), 100) << "two lines of informative text below it";
    // The buttons at the bottom right: the first, rightmost one is the default.
    const NSUInteger buttonRow = shown.height - 16 - 12;
    EXPECT_EQ(shown.pixels[buttonRow * shown.width + shown.width - 16 - 1], kAccent);
    EXPECT_EQ(ZindelAppKitOrderedWindowCount(), windowsBefore) << "closed after the answer";
}

TEST_F(AppKitShownPanels, AClickOnAnAlertsButtonWhileItIsShownAnswersIt)
{
    const ZindelTesting::TCFHolder<id> alert(ZindelTesting::New("NSAlert"));
    SetString(alert.Get(), "setMessageText:", "Replace?");
    AddButton(alert.Get(), "Replace");
    AddButton(alert.Get(), "Keep");
    const NSModalResponse answers[] = {NSAlertFirstButtonReturn};
    ZindelAppKitScriptAlertAnswers(answers, 1);
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger)
            {
                const id content = Send<id>(window, "contentView");
                const id buttons = Send<id>(content, "subviews");
                const NSUInteger count = Send<NSUInteger>(buttons, "count");
                // The labels come first, then the buttons in order: "Keep" is the last.
                Send(Send<id>(buttons, "objectAtIndex:", count - 1), "performClick:", (id) nullptr);
            });
        // The click on "Keep" gives the second button's answer, even though the scripted answer
        // was the first button's.
        EXPECT_EQ(Send<NSModalResponse>(alert.Get(), "runModal"), NSAlertSecondButtonReturn);
    }
    // The script's answer was not taken.
    EXPECT_EQ(Send<NSModalResponse>(alert.Get(), "runModal"), NSAlertFirstButtonReturn);
    ZindelAppKitShownAlert shown{};
    // The first shown alert has recorded the answer given by the click.
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &shown));
    EXPECT_EQ(shown.answer, NSAlertSecondButtonReturn);
}

TEST_F(AppKitShownPanels, AFilePanelShowsItsTitleFolderAndFileName)
{
    const ZindelTesting::TCFHolder<id> panel(ZindelTesting::New("NSSavePanel"));
    SetString(panel.Get(), "setTitle:", "Save Preset As");
    const char* paths[] = {"/tmp/presets/mine.preset"};
    ZindelAppKitScriptPanelAnswers(paths, 1);
    std::vector<SShownWindow> seen;
    std::string field;
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger)
            {
                seen.push_back(Look(window));
                const id views = Send<id>(Send<id>(window, "contentView"), "subviews");
                // Takes the value of each editable text field among the panel's subviews, so with
                // several such fields the last one wins.
                for (NSUInteger i = 0; i < Send<NSUInteger>(views, "count"); ++i)
                {
                    const id view = Send<id>(views, "objectAtIndex:", i);
                    if (Send<BOOL>(view, "isKindOfClass:", objc_getClass("NSTextField")) != NO &&
                        Send<BOOL>(view, "isEditable") != NO)
                    {
                        field = ZindelTesting::Text(Send<id>(view, "stringValue"));
                    }
                }
                const char* dump = std::getenv("ZINDEL_WINDOW_DUMPS");
                if (dump != nullptr && *dump != '\0')
                {
                    ZindelTesting::WritePremultipliedPng(std::string(dump) + "/AppKitShownPanels-save.png",
                                                         seen.back().pixels, seen.back().width,
                                                         seen.back().height);
                }
            });
        const ZindelTesting::TCFHolder<id> folder(ZindelTesting::NewString("/tmp/presets"));
        const ZindelTesting::TCFHolder<id> file(ZindelTesting::NewString("Untitled.preset"));
        // The scripted path answers the panel, so it returns OK without anyone typing.
        EXPECT_EQ(Send<NSInteger>(panel.Get(), "runModalForDirectory:file:", folder.Get(), file.Get()),
                  NSModalResponseOK);
    }
    EXPECT_EQ(ZindelTesting::Text(Send<id>(panel.Get(), "filename")), "/tmp/presets/mine.preset");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save Preset As");
    EXPECT_TRUE(seen[0].listed);
    EXPECT_EQ(field, "Untitled.preset");
    EXPECT_GT(InkCount(seen[0], 0, 22), 50) << "the title in the title bar";
    // Below the 22-row title bar and 16 more rows, the next 20 rows must hold the folder's text.
    EXPECT_GT(InkCount(seen[0], 22 + 16, 22 + 16 + 20), 50) << "the folder row";
}

TEST_F(AppKitShownPanels, APopUpMenuIsAWindowBelowItsFrameWithTheChosenRowMarked)
{
    const CWindowHarness harness(NSSize{200, 100});
    const ZindelTesting::TCFHolder<id> menu(ZindelTesting::New("NSMenu"));
    for (const char* title : {"Linear", "", "Fast 5", "Slow 5"})
    {
        const ZindelTesting::TCFHolder<id> text(ZindelTesting::NewString(title));
        const ZindelTesting::TCFHolder<id> none(ZindelTesting::NewString(""));
        // An empty title stands for a separator, which is made on its own and added with addItem:.
        // Other titles are added, and their items returned, by
        // addItemWithTitle:action:keyEquivalent:.
        const id item = *title == '\0'
                            ? SendClass<id>("NSMenuItem", "separatorItem")
                            : Send<id>(menu.Get(), "addItemWithTitle:action:keyEquivalent:", text.Get(),
                                       (SEL) nullptr, none.Get());
        if (*title == '\0')
        {
            Send(menu.Get(), "addItem:", item);
        }
    }
    // The separator takes index 1, so index 3 is "Slow 5".
    Send(Send<id>(menu.Get(), "itemAtIndex:", (NSInteger)3), "setEnabled:", (BOOL)NO);
    const ZindelTesting::TCFHolder<id> empty(ZindelTesting::NewString(""));
    const ZindelTesting::TCFHolder<id> cell(Send<id>(SendClass<id>("NSPopUpButtonCell", "alloc"),
                                                     "initTextCell:pullsDown:", empty.Get(), (BOOL)NO));
    Send(cell.Get(), "setMenu:", menu.Get());
    const char* choice = "Fast 5";
    // The scripted choice picks the item titled "Fast 5" without any click in the menu.
    ZindelAppKitScriptMenuChoices(&choice, 1);
    std::vector<SShownWindow> seen;
    NSRect frame{};
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger)
            {
                seen.push_back(Look(window));
                frame = Send<NSRect>(window, "frame");
            });
        Send(cell.Get(), "performClickWithFrame:inView:", NSRect{{20, 50}, {80, 20}}, harness.ContentView());
    }
    // Cleared here because the fixture's TearDown resets only alerts and panels.
    ZindelAppKitResetMenus();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].listed);
    // Under the frame: its top-left corner at the frame's bottom-left corner, on the screen.
    const NSPoint corner =
        Send<NSPoint>(harness.Window(), "convertBaseToScreen:", harness.ToBase(NSPoint{20, 50}));
    EXPECT_EQ(frame.origin.x, corner.x);
    EXPECT_EQ(frame.origin.y + frame.size.height, corner.y);
    // Rows of 20 points below a margin of 4, the separator 9: "Fast 5" is the third row, marked.
    ASSERT_EQ(seen[0].height, 4u + 20 + 9 + 20 + 20 + 4);
    // Row 4 + 20 + 9 + 10 = 43 is the middle of "Fast 5", and column 3 carries the mark.
    EXPECT_EQ(seen[0].pixels[(4 + 20 + 9 + 10) * seen[0].width + 3], kAccent);
    EXPECT_GT(InkCount(seen[0], 4, 24), 30) << "the first row's title";
    // The rows of "Slow 5", 53 to 72, show no ink.
    EXPECT_EQ(InkCount(seen[0], 4 + 20 + 9 + 20, 4 + 20 + 9 + 40), 0) << "the disabled row is grey";
}

TEST_F(AppKitShownPanels, AChoiceInASubmenuShowsTheSubmenuBesideItsItemWithTheWayMarked)
{
    const ZindelTesting::TCFHolder<id> none(ZindelTesting::NewString(""));
    const auto add = [&](id menu, const char* title)
    {
        const ZindelTesting::TCFHolder<id> text(ZindelTesting::NewString(title));
        return Send<id>(menu, "addItemWithTitle:action:keyEquivalent:", text.Get(), (SEL) nullptr,
                        none.Get());
    };
    const ZindelTesting::TCFHolder<id> menu(ZindelTesting::New("NSMenu"));
    const ZindelTesting::TCFHolder<id> presets(ZindelTesting::New("NSMenu"));
    const ZindelTesting::TCFHolder<id> more(ZindelTesting::New("NSMenu"));
    add(menu.Get(), "Undo");
    Send(add(menu.Get(), "Presets"), "setSubmenu:", presets.Get());
    add(menu.Get(), "About");
    add(presets.Get(), "Flat");
    Send(add(presets.Get(), "More"), "setSubmenu:", more.Get());
    add(more.Get(), "Bright");
    add(more.Get(), "Dark");
    const ZindelTesting::TCFHolder<id> cell(Send<id>(SendClass<id>("NSPopUpButtonCell", "alloc"),
                                                     "initTextCell:pullsDown:", none.Get(), (BOOL)NO));
    Send(cell.Get(), "setMenu:", menu.Get());

    // titles holds each menu window's title in opening order: the top menu's is empty and each
    // submenu's is its item's title. In marked, -1 means that no row is marked.
    const struct
    {
        const char* choice;
        std::vector<std::string> titles;
        // The marked row of each window, counted from its top.
        std::vector<int> marked;
    } cases[] = {
        {"Presets/More/Dark", {"", "Presets", "More"}, {1, 1, 1}},
        {"Presets/Flat", {"", "Presets"}, {1, 0}},
        {"About", {""}, {2}},
        {"", {""}, {-1}},
        {"Presets/Nothing", {""}, {-1}},
    };
    // A menu at the screen's right edge opens its submenus to its left, where they fit.
    const NSRect screen = Send<NSRect>(SendClass<id>("NSScreen", "mainScreen"), "frame");
    for (const bool atRightEdge : {false, true})
    {
        SCOPED_TRACE(atRightEdge ? "at the right edge" : "in the middle");
        // An x of the screen's width minus 200 puts the 200-wide window flush against the screen's
        // right edge.
        const CWindowHarness harness(NSSize{200, 100}, NSTitledWindowMask,
                                     NSPoint{atRightEdge ? screen.size.width - 200 : 100, 100});
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.choice);
            ZindelAppKitScriptMenuChoices(&c.choice, 1);
            std::vector<SShownWindow> seen;
            std::vector<NSRect> frames;
            NSUInteger listedAtLast = 0;
            {
                const ZindelTesting::CModalScript script(
                    [&](id window, NSUInteger)
                    {
                        seen.push_back(Look(window));
                        frames.push_back(Send<NSRect>(window, "frame"));
                        // Recorded on every call, so the last value is the count read while the
                        // deepest menu was shown.
                        listedAtLast = ZindelAppKitOrderedWindowCount();
                    });
                Send(cell.Get(), "performClickWithFrame:inView:", NSRect{{20, 50}, {80, 20}},
                     harness.ContentView());
            }
            ZindelAppKitResetMenus();
            ASSERT_EQ(seen.size(), c.titles.size());
            // The harness window plus every menu window opened so far.
            EXPECT_EQ(listedAtLast, 1 + seen.size()) << "every menu window is shown while the last is";
            EXPECT_EQ(ZindelAppKitOrderedWindowCount(), 1u) << "all closed after the choice";
            for (size_t i = 0; i < seen.size(); ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_EQ(seen[i].title, c.titles[i]);
                // Reads at most three rows, and only those that fit in the window. Each row's
                // middle pixel in column 3 must be the accent colour exactly when that row is the
                // marked one.
                for (int row = 0; row < 3 && 4 + row * 20 + 20 <= static_cast<int>(seen[i].height); ++row)
                {
                    const uint32_t pixel =
                        seen[i].pixels[static_cast<size_t>(4 + row * 20 + 10) * seen[i].width + 3];
                    EXPECT_EQ(pixel == kAccent, row == c.marked[i]) << "row " << row;
                }
                if (i == 0)
                {
                    continue;
                }
                // Beside its item: the left edge at the right edge of the menu before (or the right edge at
                // its left edge), the first row level with the item's row.
                const NSRect before = frames[i - 1];
                if (atRightEdge)
                {
                    EXPECT_EQ(frames[i].origin.x + frames[i].size.width, before.origin.x);
                }
                else
                {
                    EXPECT_EQ(frames[i].origin.x, before.origin.x + before.size.width);
                }
                // A submenu's top is 20 points below its parent's top for each row above its item:
                // for "Presets/More/Dark", "More" is row 1, so the More window's top lies 20 below
                // the Presets window's top.
                EXPECT_EQ(frames[i].origin.y + frames[i].size.height - 4,
                          before.origin.y + before.size.height - 4 - 20 * c.marked[i - 1]);
            }
        }
    }
}

} // namespace
