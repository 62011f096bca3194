// What the display cycle's parts share inside the library: views' rectangles in window base coordinates, the
// calling thread's current graphics context, and Quartz contexts over a window's pixels. Internal to
// platform/AppKit; not installed.
#pragma once

#include "platform/AppKit/AppKitPrivate.h"

#include <cstdint>
#include <vector>

namespace Zindel::Platform::AppKit::Display
{

// The passes (NSDisplay.cpp): whether a view is flipped, its bounds in base coordinates, whether a
// rectangle has area, the part of one inside another (a zero rectangle when none), a context's user space
// moved from base coordinates to the view's own, and the window a view is in.
bool IsFlipped(id view);
NSRect BaseRect(id view);
bool HasArea(NSRect rect);
NSRect Clip(NSRect a, NSRect b);
void EnterView(CGContextRef context, id view);
id ViewWindow(id view);

// The contexts (NSGraphicsContext.cpp): the thread's current context set, taken by a caller that puts it
// back later, and put back; a new NSGraphicsContext over a port; a view's lockFocus and unlockFocus.
void SetCurrent(id context);
id TakeCurrent();
void PutBackCurrent(id context);
id NewGraphicsContext(CGContextRef port, bool flipped);
void LockFocus(id self, SEL);
void UnlockFocus(id self, SEL);

// The backing store (BackingStore.cpp): Quartz contexts over pixels of a window's size and over the
// window's own, a layer laid over the window's pixels, and the window's background filled in.
CGContextRef NewPixelContext(uint32_t* pixels, NSUInteger width, NSUInteger height);
CGContextRef NewBackingContext(CWindowDisplay& display);
void Composite(CWindowDisplay& display, const std::vector<uint32_t>& layer, const std::vector<NSRect>& rects,
               CGFloat alpha);
void FillBackground(CWindowDisplay& display, const std::vector<NSRect>& rects);

} // namespace Zindel::Platform::AppKit::Display
