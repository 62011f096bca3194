// NSGraphicsContext: contexts over a window's pixels, the calling thread's current context and those it
// saved, and the contexts that a view's lockFocus makes current.
#include "platform/AppKit/NSGraphicsContext.h"
#include "platform/AppKit/AppKitPrivate.h"
#include "platform/AppKit/DisplayPrivate.h"
#include "platform/AppKit/NSView.h"

#include <utility>
#include <vector>

namespace Zindel::Platform::AppKit::Display
{

namespace
{

struct CGraphicsContextState
{
    static constexpr const char* kClassName = "NSGraphicsContext";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CGraphicsContextState() = default;
    CGraphicsContextState(const CGraphicsContextState&) = delete;
    CGraphicsContextState& operator=(const CGraphicsContextState&) = delete;
    ~CGraphicsContextState() { CGContextRelease(port); }

    // Owned.
    CGContextRef port = nullptr;
    bool flipped = false;
};

CGraphicsContextState* ContextState(id context)
{
    return GetState<CGraphicsContextState>(context);
}

// The calling thread's current context and the contexts saved by +saveGraphicsState, each retained.
struct SThreadContexts
{
    id current = nullptr;
    std::vector<id> saved;
    // lockFocus: the view and the context that was current before it.
    std::vector<std::pair<id, id>> focus;
};

SThreadContexts& ThreadContexts()
{
    thread_local SThreadContexts contexts;
    return contexts;
}

// The visible part of the view in base coordinates; a zero rectangle when it cannot be drawn.
NSRect VisibleBase(id view, const CWindowDisplay& display)
{
    if (ZindelSend<BOOL>(view, Sel("isHiddenOrHasHiddenAncestor")) != NO)
    {
        return NSRect{};
    }
    NSRect visible{{0, 0}, {static_cast<CGFloat>(display.width), static_cast<CGFloat>(display.height)}};
    for (id v = view; ViewState(v) != nullptr; v = ViewState(v)->superview)
    {
        visible = Clip(visible, BaseRect(v));
    }
    return visible;
}

} // namespace

// Makes the context current; the thread keeps its own reference.
void SetCurrent(id context)
{
    SThreadContexts& contexts = ThreadContexts();
    if (context != nullptr)
    {
        CFRetain(context);
    }
    const id old = contexts.current;
    contexts.current = context;
    if (old != nullptr)
    {
        CFRelease(old);
    }
}

// Retains the current context for a caller that puts it back later.
id TakeCurrent()
{
    const id current = ThreadContexts().current;
    if (current != nullptr)
    {
        CFRetain(current);
    }
    return current;
}

// Makes the context current again and lets go of the caller's reference.
void PutBackCurrent(id context)
{
    SetCurrent(context);
    if (context != nullptr)
    {
        CFRelease(context);
    }
}

// A new NSGraphicsContext (one reference, the caller's) that owns the port.
id NewGraphicsContext(CGContextRef port, bool flipped)
{
    const Class cls = Classes().graphicsContext;
    const id context = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("init"));
    CGraphicsContextState* state = ContextState(context);
    state->port = port;
    state->flipped = flipped;
    return context;
}

void LockFocus(id self, SEL)
{
    ThreadContexts().focus.emplace_back(self, TakeCurrent());
    CWindowDisplay* display = WindowDisplay(ViewWindow(self));
    const NSRect visible = display != nullptr ? VisibleBase(self, *display) : NSRect{};
    const CGContextRef port = HasArea(visible) ? NewBackingContext(*display) : nullptr;
    if (port == nullptr)
    {
        SetCurrent(nullptr);
        return;
    }
    CGContextClipToRect(port, visible);
    EnterView(port, self);
    const id context = NewGraphicsContext(port, IsFlipped(self));
    SetCurrent(context);
    CFRelease(context);
}

void UnlockFocus(id self, SEL)
{
    auto& focus = ThreadContexts().focus;
    if (focus.empty() || focus.back().first != self)
    {
        return;
    }
    const id previous = focus.back().second;
    focus.pop_back();
    PutBackCurrent(previous);
}

namespace
{

id CurrentContext(id, SEL)
{
    return ThreadContexts().current;
}

void SetCurrentContext(id, SEL, id context)
{
    SetCurrent(ContextState(context) != nullptr ? context : nullptr);
}

void SaveCurrentGraphicsState(id, SEL)
{
    const id current = TakeCurrent();
    ThreadContexts().saved.push_back(current);
    if (const CGraphicsContextState* state = ContextState(current))
    {
        CGContextSaveGState(state->port);
    }
}

void RestoreCurrentGraphicsState(id, SEL)
{
    auto& saved = ThreadContexts().saved;
    if (saved.empty())
    {
        return;
    }
    const id context = saved.back();
    saved.pop_back();
    if (const CGraphicsContextState* state = ContextState(context))
    {
        CGContextRestoreGState(state->port);
    }
    PutBackCurrent(context);
}

void* GraphicsPort(id self, SEL)
{
    const CGraphicsContextState* state = ContextState(self);
    return state != nullptr ? state->port : nullptr;
}

BOOL ContextIsFlipped(id self, SEL)
{
    const CGraphicsContextState* state = ContextState(self);
    return state != nullptr && state->flipped ? YES : NO;
}

void SaveGraphicsState(id self, SEL)
{
    if (const CGraphicsContextState* state = ContextState(self))
    {
        CGContextSaveGState(state->port);
    }
}

void RestoreGraphicsState(id self, SEL)
{
    if (const CGraphicsContextState* state = ContextState(self))
    {
        CGContextRestoreGState(state->port);
    }
}

void FlushGraphics(id, SEL) {}

} // namespace

void CGraphicsContextState::AddMethods(Class cls)
{
    AddClassMethod(cls, "currentContext", ZindelIMP(&CurrentContext));
    AddClassMethod(cls, "setCurrentContext:", ZindelIMP(&SetCurrentContext));
    AddClassMethod(cls, "saveGraphicsState", ZindelIMP(&SaveCurrentGraphicsState));
    AddClassMethod(cls, "restoreGraphicsState", ZindelIMP(&RestoreCurrentGraphicsState));
    AddMethod(cls, "graphicsPort", ZindelIMP(&GraphicsPort));
    AddMethod(cls, "isFlipped", ZindelIMP(&ContextIsFlipped));
    AddMethod(cls, "saveGraphicsState", ZindelIMP(&SaveGraphicsState));
    AddMethod(cls, "restoreGraphicsState", ZindelIMP(&RestoreGraphicsState));
    AddMethod(cls, "flushGraphics", ZindelIMP(&FlushGraphics));
}

} // namespace Zindel::Platform::AppKit::Display

namespace Zindel::Platform::AppKit
{

void BuildDisplayClasses(SClasses& classes)
{
    classes.graphicsContext = GetStateClass<Display::CGraphicsContextState>();
}

} // namespace Zindel::Platform::AppKit
