// What the window's parts share inside the library: a window's state, the application's window list, and
// the calls one part makes in another. Internal to platform/AppKit; not installed.
#pragma once

#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/NSWindow.h"

#include <optional>
#include <utility>
#include <vector>

namespace Zindel::Platform::AppKit::Windows
{

constexpr NSUInteger kStandardButtonCount = 3;

struct CWindowState
{
    static constexpr const char* kClassName = "NSWindow";
    static constexpr const char* kSuperclassName = "NSResponder";
    static void AddMethods(Class cls);

    CWindowState() = default;
    CWindowState(const CWindowState&) = delete;
    CWindowState& operator=(const CWindowState&) = delete;
    // Takes the window out of the application's list, its parent and its children, and lets go of its
    // views and title.
    ~CWindowState();

    // The window itself, once initialised.
    id self = nullptr;
    NSRect frame{};
    NSUInteger styleMask = 0;
    NSBackingStoreType backing = NSBackingStoreBuffered;
    // Told by whoever made the window; else from its style.
    std::optional<EWindowRole> role;
    // Retained; holds the content view and the standard buttons.
    id root = nullptr;
    // Held by the root.
    id content = nullptr;
    id buttons[kStandardButtonCount] = {};
    // Retained NSString.
    id title = nullptr;
    CGFloat alpha = 1;
    bool opaque = true;
    NSInteger level = NSNormalWindowLevel;
    bool visible = false;
    // Not retained, as in Cocoa; cleared when its view leaves the window.
    id firstResponder = nullptr;
    // Neither retained: a window leaving takes itself out of both.
    id parent = nullptr;
    std::vector<std::pair<id, NSWindowOrderingMode>> children;
    CAnsweredArray childrenArray;
    bool releasedWhenClosed = true;
    // Set by close until the window is ordered in again: a second close does nothing (it would release
    // the window twice).
    bool closed = false;
    NSInteger number = 0;
    CWindowEvents events;
    // Retained; the cell that Return clicks.
    id defaultButtonCell = nullptr;
    CWindowDisplay display;
    // Tab visits every control, not only the text fields.
    bool tabReachesEveryControl = false;
};

// The application's windows: the visible ones front to back, and the key window. Not retained: a window
// takes itself out when it goes.
struct SApplication
{
    std::vector<id> ordered;
    id key = nullptr;
    NSInteger nextNumber = 1;
};

// The window list (WindowOrdering.cpp).
SApplication& Application();

inline CWindowState* WindowState(id window)
{
    return GetState<CWindowState>(window);
}

inline void InvalidateChildrenArray(CWindowState& state)
{
    state.childrenArray.Changed();
}

// The window object (NSWindow.cpp): a notification about the window, posted to the default center.
void PostNotification(id name, id window);

// Ordering (WindowOrdering.cpp): the window taken out of the application's list, and the messages of
// ordering, levels, the key window, child windows and closing.
void RemoveFromList(id window);
void AddWindowOrderingMethods(Class window);

// Focus (WindowFocus.cpp): the first responder, the default button cell and the keys that reach the window
// itself.
void AddWindowFocusMethods(Class window);

} // namespace Zindel::Platform::AppKit::Windows
