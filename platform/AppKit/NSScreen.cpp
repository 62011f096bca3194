// NSScreen, NSCursor and NSColor: the virtual screen, the shared class cursors and RGB colours.
#include "platform/AppKit/NSScreen.h"
#include "platform/AppKit/AppKitPrivate.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Colour space names, created in BuildScreenClasses and null before it runs.
id NSCalibratedRGBColorSpace = nullptr;
id NSDeviceRGBColorSpace = nullptr;
id NSNamedColorSpace = nullptr;

namespace Zindel::Platform::AppKit
{

namespace
{

// The headless screen; a window shown on an X server has that server's screen instead (SetScreenSize).
constexpr NSRect kScreenFrame{{0, 0}, {1920, 1080}};
constexpr CGFloat kMenuBarHeight = 22;

// Changed only by SetScreenSize; the frame and visibleFrame messages read it.
NSRect g_screenFrame = kScreenFrame;

// Shared objects that live as long as the process.
struct SShared
{
    id screen = nullptr;
    id screens = nullptr;
    std::vector<id> cursors;
    id currentCursor = nullptr;
    id textColor = nullptr;
    id textBackgroundColor = nullptr;
};

SShared& Shared()
{
    static SShared* const shared = new SShared();
    return *shared;
}

NSRect ScreenFrameMessage(id, SEL)
{
    return g_screenFrame;
}

// The headless screen keeps a menu bar along its top; an X server's screen has none of ours.
NSRect VisibleFrame(id, SEL)
{
    // The bar is subtracted only at the headless size: 1920×1080 gives a visible frame 1058 high,
    // and any other size gives the full frame.
    const CGFloat bar = g_screenFrame.size.width == kScreenFrame.size.width &&
                                g_screenFrame.size.height == kScreenFrame.size.height
                            ? kMenuBarHeight
                            : 0;
    // The origin stays where it is and only the height shrinks, which takes the strip off the top,
    // since y grows upward.
    return NSRect{g_screenFrame.origin, {g_screenFrame.size.width, g_screenFrame.size.height - bar}};
}

// Made once with the main screen and returned as the same array after that.
id Screens(id, SEL)
{
    SShared& shared = Shared();
    if (shared.screens == nullptr)
    {
        shared.screens = NewArray({MainScreen()});
    }
    return shared.screens;
}

id MainScreenMessage(id, SEL)
{
    return MainScreen();
}

// The class cursors, in the order of their selectors.
constexpr const char* kCursorSelectors[] = {
    "arrowCursor",           "pointingHandCursor", "crosshairCursor",           "resizeUpCursor",
    "resizeLeftRightCursor", "resizeUpDownCursor", "operationNotAllowedCursor", "IBeamCursor",
    "openHandCursor",
};
// The two tables below must keep the same order, because CurrentCursorName matches them by index.
constexpr size_t kCursorCount = sizeof(kCursorSelectors) / sizeof(kCursorSelectors[0]);
// The names an X cursor theme gives them, in the same order.
constexpr const char* kCursorNames[kCursorCount] = {
    "left_ptr",          "hand2",          "crosshair", "top_side", "sb_h_double_arrow",
    "sb_v_double_arrow", "crossed_circle", "xterm",     "hand1",
};

// Creates every class cursor on first use, so each selector always answers the same object; for
// example, index 7 is the IBeamCursor. Callers pass an index below kCursorCount.
id CursorAt(size_t index)
{
    SShared& shared = Shared();
    if (shared.cursors.empty())
    {
        for (size_t i = 0; i < kCursorCount; ++i)
        {
            shared.cursors.push_back(
                ZindelSend<id>(ZindelSend<id>(Classes().cursor, Sel("alloc")), Sel("init")));
        }
    }
    return shared.cursors[index];
}

template <size_t Index>
id ClassCursor(id, SEL)
{
    return CursorAt(Index);
}

id CurrentCursor(id, SEL)
{
    SShared& shared = Shared();
    // Until a cursor is set, the arrow cursor counts as current.
    return shared.currentCursor != nullptr ? shared.currentCursor : CursorAt(0);
}

// The current cursor stays alive while it is current.
void SetCursor(id self, SEL)
{
    // Only NSCursor objects are taken; setting the current cursor again does nothing and asks for
    // no new frame.
    if (IsKindOf(self, Classes().cursor) && Shared().currentCursor != self)
    {
        Assign(Shared().currentCursor, self);
        // A window shown on an X server shows it with its next frame.
        NoteDisplayWanted(true);
    }
}

// Expands into one class_addMethod call per selector, each one bound to the ClassCursor instance
// with the same index.
template <size_t... Index>
void AddCursorSelectors(Class meta, std::index_sequence<Index...>)
{
    (class_addMethod(meta, Sel(kCursorSelectors[Index]), ZindelIMP(&ClassCursor<Index>), ""), ...);
}

enum class EColorSpace
{
    kCalibrated,
    kDevice,
    // A system colour: converts to either RGB space.
    kNamed,
};

struct CColorState
{
    static constexpr const char* kClassName = "NSColor";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Named colours keep their components too, but answer them only after conversion to an RGB
    // space.
    EColorSpace space = EColorSpace::kCalibrated;
    CGFloat components[4] = {0, 0, 0, 1};
};

CColorState* ColorState(id color)
{
    return GetState<CColorState>(color);
}

// NaN becomes 0 and other values are clamped to [0, 1]: 1.5 gives 1 and -0.2 gives 0.
CGFloat Component(CGFloat value)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

// Returns the object that alloc/init made; the class constructors autorelease it, while the shared
// text colours keep it.
id NewColor(EColorSpace space, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    const id color = ZindelSend<id>(ZindelSend<id>(Classes().color, Sel("alloc")), Sel("init"));
    if (CColorState* state = ColorState(color))
    {
        state->space = space;
        const CGFloat values[4] = {red, green, blue, alpha};
        std::transform(values, values + 4, state->components, &Component);
    }
    return color;
}

// Colours from the class constructors and conversions are autoreleased, as Cocoa's are.
id Autoreleased(id object)
{
    const id pooled = ZindelSend<id>(object, Sel("autorelease"));
    // When the autorelease send yields nil, the colour itself is returned.
    return pooled != nullptr ? pooled : object;
}

id ColorWithCalibrated(id, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return Autoreleased(NewColor(EColorSpace::kCalibrated, red, green, blue, alpha));
}

id ColorWithDevice(id, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return Autoreleased(NewColor(EColorSpace::kDevice, red, green, blue, alpha));
}

id TextColor(id, SEL)
{
    SShared& shared = Shared();
    // Made once, in the named space as opaque black, and returned without autorelease.
    if (shared.textColor == nullptr)
    {
        shared.textColor = NewColor(EColorSpace::kNamed, 0, 0, 0, 1);
    }
    return shared.textColor;
}

id TextBackgroundColor(id, SEL)
{
    SShared& shared = Shared();
    if (shared.textBackgroundColor == nullptr)
    {
        shared.textBackgroundColor = NewColor(EColorSpace::kNamed, 1, 1, 1, 1);
    }
    return shared.textBackgroundColor;
}

id SpaceName(EColorSpace space)
{
    switch (space)
    {
    case EColorSpace::kCalibrated:
        return NSCalibratedRGBColorSpace;
    case EColorSpace::kDevice:
        return NSDeviceRGBColorSpace;
    case EColorSpace::kNamed:
        break;
    }
    // kNamed and any other value fall through to the named space.
    return NSNamedColorSpace;
}

id ColorSpaceName(id self, SEL)
{
    const CColorState* state = ColorState(self);
    return state != nullptr ? SpaceName(state->space) : nullptr;
}

// Names are compared by text, so only the two RGB names are accepted and any other name,
// NSNamedColorSpace included, gives nil. A colour already in the target space answers itself;
// otherwise a copy is made, so textColor converted to calibrated RGB gives 0, 0, 0, 1.
id ColorUsingColorSpaceName(id self, SEL, id name)
{
    const CColorState* state = ColorState(self);
    if (state == nullptr)
    {
        return nullptr;
    }
    const std::string text = StringText(name);
    EColorSpace target;
    if (text == StringText(NSCalibratedRGBColorSpace))
    {
        target = EColorSpace::kCalibrated;
    }
    else if (text == StringText(NSDeviceRGBColorSpace))
    {
        target = EColorSpace::kDevice;
    }
    else
    {
        return nullptr;
    }
    if (state->space == target)
    {
        return self;
    }
    const CGFloat* c = state->components;
    return Autoreleased(NewColor(target, c[0], c[1], c[2], c[3]));
}

const CGFloat* RGBComponents(id color)
{
    const CColorState* state = ColorState(color);
    // Null for a named colour, so its component messages answer 0 until it is converted.
    return state != nullptr && state->space != EColorSpace::kNamed ? state->components : nullptr;
}

template <int Index>
CGFloat ComponentMessage(id self, SEL)
{
    const CGFloat* components = RGBComponents(self);
    return components != nullptr ? components[Index] : 0;
}

void GetRGBA(id self, SEL, CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha)
{
    const CGFloat* components = RGBComponents(self);
    CGFloat* outs[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i)
    {
        // Null out pointers are skipped, so a caller can ask for only some of the components.
        if (outs[i] != nullptr)
        {
            *outs[i] = components != nullptr ? components[i] : 0;
        }
    }
}

} // namespace

id MainScreen()
{
    SShared& shared = Shared();
    if (shared.screen == nullptr)
    {
        shared.screen = ZindelSend<id>(ZindelSend<id>(Classes().screen, Sel("alloc")), Sel("init"));
    }
    return shared.screen;
}

// Matches the current cursor by identity against the class cursors and falls back to "left_ptr"
// for any other cursor.
const char* CurrentCursorName()
{
    const id current = CurrentCursor(nullptr, nullptr);
    for (size_t i = 0; i < kCursorCount; ++i)
    {
        if (CursorAt(i) == current)
        {
            return kCursorNames[i];
        }
    }
    return kCursorNames[0];
}

NSRect ScreenFrame()
{
    return g_screenFrame;
}

void SetScreenSize(NSSize size)
{
    // A width or height of zero or less restores the headless frame: {0, 768} gives 1920×1080
    // again.
    g_screenFrame = size.width > 0 && size.height > 0 ? NSRect{{0, 0}, size} : kScreenFrame;
}

// Moves a inside b separately on each axis, and only on an axis where a fits: an a at x 1900 and
// 100 wide, inside a b from 0 to 1920, moves to x 1820; a wider a keeps its x.
NSRect KeptInside(NSRect a, NSRect b)
{
    if (a.size.width <= b.size.width)
    {
        a.origin.x = std::clamp(a.origin.x, b.origin.x, b.origin.x + b.size.width - a.size.width);
    }
    if (a.size.height <= b.size.height)
    {
        a.origin.y = std::clamp(a.origin.y, b.origin.y, b.origin.y + b.size.height - a.size.height);
    }
    return a;
}

void AddScreenMethods(Class screen)
{
    AddClassMethod(screen, "screens", ZindelIMP(&Screens));
    AddClassMethod(screen, "mainScreen", ZindelIMP(&MainScreenMessage));
    AddMethod(screen, "frame", ZindelIMP(&ScreenFrameMessage));
    AddMethod(screen, "visibleFrame", ZindelIMP(&VisibleFrame));
}

void AddCursorMethods(Class cursor)
{
    // The selectors go on the metaclass, so the cursors are answered as class methods.
    AddCursorSelectors(object_getClass(reinterpret_cast<id>(cursor)),
                       std::make_index_sequence<kCursorCount>());
    AddClassMethod(cursor, "currentCursor", ZindelIMP(&CurrentCursor));
    AddMethod(cursor, "set", ZindelIMP(&SetCursor));
}

void CColorState::AddMethods(Class color)
{
    AddClassMethod(color, "colorWithCalibratedRed:green:blue:alpha:", ZindelIMP(&ColorWithCalibrated));
    AddClassMethod(color, "colorWithDeviceRed:green:blue:alpha:", ZindelIMP(&ColorWithDevice));
    AddClassMethod(color, "textColor", ZindelIMP(&TextColor));
    AddClassMethod(color, "textBackgroundColor", ZindelIMP(&TextBackgroundColor));
    AddMethod(color, "colorSpaceName", ZindelIMP(&ColorSpaceName));
    AddMethod(color, "colorUsingColorSpaceName:", ZindelIMP(&ColorUsingColorSpaceName));
    AddMethod(color, "redComponent", ZindelIMP(&ComponentMessage<0>));
    AddMethod(color, "greenComponent", ZindelIMP(&ComponentMessage<1>));
    AddMethod(color, "blueComponent", ZindelIMP(&ComponentMessage<2>));
    AddMethod(color, "alphaComponent", ZindelIMP(&ComponentMessage<3>));
    AddMethod(color, "getRed:green:blue:alpha:", ZindelIMP(&GetRGBA));
}

void BuildScreenClasses(SClasses& classes)
{
    const Class root = objc_getClass("NSObject");
    classes.screen = MakePlainClass("NSScreen", root, &AddScreenMethods);
    classes.cursor = MakePlainClass("NSCursor", root, &AddCursorMethods);
    classes.color = GetStateClass<CColorState>();

    // The colour space names are made here, after the classes exist; colorSpaceName answers nil
    // until this has run.
    NSCalibratedRGBColorSpace = NewString("NSCalibratedRGBColorSpace");
    NSDeviceRGBColorSpace = NewString("NSDeviceRGBColorSpace");
    NSNamedColorSpace = NewString("NSNamedColorSpace");
}

} // namespace Zindel::Platform::AppKit
