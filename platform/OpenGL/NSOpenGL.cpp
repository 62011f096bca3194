// Pixel formats and contexts over Mesa's off-screen renderer; a flush puts the rendered image into the
// context's view through the view's graphics context.
#include "platform/CoreFoundation/CFBase.h"
#include "platform/Foundation/NSStateClass.h"
#include "platform/OpenGL/MesaLibrary.h"
#include "platform/OpenGL/OpenGL.h"
#include "platform/Quartz/CGContext.h"
#include "platform/Quartz/CGImage.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace Zindel::Platform::OpenGL
{

namespace
{

using Foundation::GetState;
using Foundation::GetStateClass;

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Fallback depth size, tried only when the renderer refuses a larger requested size.
constexpr GLint kDefaultDepthBits = 24;
// ORed into a 0xAARRGGBB word, sets its alpha byte to 255.
constexpr uint32_t kOpaque = 0xFF000000u;

std::atomic<ZindelOpenGLPixelFormatFilter> g_filter{nullptr};
std::atomic<void*> g_filterInfo{nullptr};

// Whether the attribute is followed by a value.
bool IsValued(NSOpenGLPixelFormatAttribute attribute)
{
    // These six consume the next list entry as their value, both when a list is parsed and when
    // the stored copy is scanned.
    switch (attribute)
    {
    case NSOpenGLPFAColorSize:
    case NSOpenGLPFAAlphaSize:
    case NSOpenGLPFADepthSize:
    case NSOpenGLPFAStencilSize:
    case NSOpenGLPFASampleBuffers:
    case NSOpenGLPFASamples:
        return true;
    default:
        return false;
    }
}

// Only these three flags are accepted; any attribute that is neither valued nor one of them makes
// initWithAttributes: refuse the list.
bool IsFlag(NSOpenGLPixelFormatAttribute attribute)
{
    return attribute == NSOpenGLPFADoubleBuffer || attribute == NSOpenGLPFANoRecovery ||
           attribute == NSOpenGLPFAAccelerated;
}

struct CPixelFormatState
{
    static constexpr const char* kClassName = "NSOpenGLPixelFormat";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // The accepted list, without its terminating 0.
    std::vector<NSOpenGLPixelFormatAttribute> attributes;

    // Scans the list in attribute/value steps so a value is never taken for an attribute: in
    // {ColorSize, 12} a query for DepthSize (code 12) skips the 12 and gives 0.
    GLint ValueOf(NSOpenGLPixelFormatAttribute wanted) const
    {
        for (size_t i = 0; i < attributes.size(); ++i)
        {
            if (attributes[i] == wanted)
            {
                return IsValued(wanted) && i + 1 < attributes.size() ? static_cast<GLint>(attributes[i + 1])
                                                                     : 1;
            }
            if (IsValued(attributes[i]))
            {
                ++i;
            }
        }
        return 0;
    }
};

struct CContextState;

// The calling thread's current context and its state (not retained: a context clears them when it goes).
thread_local id t_current = nullptr;
thread_local CContextState* t_currentState = nullptr;

struct CContextState
{
    static constexpr const char* kClassName = "NSOpenGLContext";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CContextState() = default;
    CContextState(const CContextState&) = delete;
    CContextState& operator=(const CContextState&) = delete;
    // Only the destroying thread's current context is checked; if it is this one, the renderer is
    // unbound before its context and buffer go.
    ~CContextState()
    {
        if (t_currentState == this)
        {
            Mesa().makeCurrent(nullptr, nullptr, 0, 0, 0);
            t_current = nullptr;
            t_currentState = nullptr;
        }
        if (mesa != nullptr)
        {
            Mesa().destroyContext(mesa);
        }
        if (view != nullptr)
        {
            CFRelease(view);
        }
    }

    OSMesaContext mesa = nullptr;
    GLint depthBits = 0;
    // Retained.
    id view = nullptr;
    // Rows bottom first, 0xAARRGGBB words.
    std::vector<uint32_t> buffer;
    GLsizei width = 0;
    GLsizei height = 0;
    // Incremented by each flushBuffer that had a view and a non-empty buffer.
    NSUInteger flushes = 0;
};

CContextState* ContextState(id context)
{
    return GetState<CContextState>(context);
}

id InitWithAttributes(id self, SEL, const NSOpenGLPixelFormatAttribute* list)
{
    CPixelFormatState* state = GetState<CPixelFormatState>(self);
    bool supported = state != nullptr && list != nullptr;
    if (supported)
    {
        // A valued attribute followed by the terminating 0 refuses the list, since its value would
        // be indistinguishable from the end.
        for (size_t i = 0; list[i] != 0; ++i)
        {
            const NSOpenGLPixelFormatAttribute attribute = list[i];
            state->attributes.push_back(attribute);
            if (IsValued(attribute))
            {
                if (list[i + 1] == 0)
                {
                    supported = false;
                    break;
                }
                state->attributes.push_back(list[++i]);
            }
            else if (!IsFlag(attribute))
            {
                supported = false;
                break;
            }
        }
    }
    // Without the renderer no context could be made.
    supported = supported && Mesa().loaded;
    // The filter is consulted only for lists the renderer supports, and it sees the caller's
    // original list.
    const ZindelOpenGLPixelFormatFilter filter = g_filter.load();
    if (supported && filter != nullptr && !filter(list, g_filterInfo.load()))
    {
        supported = false;
    }
    if (!supported)
    {
        // A refusing init releases the receiver and returns nil, so the caller must not release it
        // again.
        ZindelSend<void>(self, Sel("release"));
        return nullptr;
    }
    return self;
}

// The screen argument is ignored; a null out is left alone.
void GetValues(id self, SEL, GLint* out, NSOpenGLPixelFormatAttribute attribute, GLint)
{
    const CPixelFormatState* state = GetState<CPixelFormatState>(self);
    if (out != nullptr)
    {
        *out = state != nullptr ? state->ValueOf(attribute) : 0;
    }
}

void CPixelFormatState::AddMethods(Class cls)
{
    class_addMethod(cls, Sel("initWithAttributes:"), ZindelIMP(&InitWithAttributes), "@@:^I");
    class_addMethod(cls, Sel("getValues:forAttribute:forVirtualScreen:"), ZindelIMP(&GetValues), "v@:^iIi");
}

id InitWithFormat(id self, SEL, id format, id)
{
    CContextState* state = ContextState(self);
    const CPixelFormatState* pixelFormat = GetState<CPixelFormatState>(format);
    if (state != nullptr && pixelFormat != nullptr)
    {
        const GLint depth = pixelFormat->ValueOf(NSOpenGLPFADepthSize);
        const GLint stencil = pixelFormat->ValueOf(NSOpenGLPFAStencilSize);
        // Depth and stencil are 0 when the format omits them. BGRA bytes, read as little-endian
        // 32-bit words, give the 0xAARRGGBB layout the buffer holds. The share context is never
        // read.
        state->mesa = Mesa().createContextExt(OSMESA_BGRA, depth, stencil, 0, nullptr);
        state->depthBits = depth;
        // Retried only when more than 24 bits was asked: a format asking 32 and refused gets a
        // 24-bit context, and depthBits records 24.
        if (state->mesa == nullptr && depth > kDefaultDepthBits)
        {
            state->mesa = Mesa().createContextExt(OSMESA_BGRA, kDefaultDepthBits, stencil, 0, nullptr);
            state->depthBits = kDefaultDepthBits;
        }
    }
    if (state == nullptr || state->mesa == nullptr)
    {
        ZindelSend<void>(self, Sel("release"));
        return nullptr;
    }
    return self;
}

id View(id self, SEL)
{
    const CContextState* state = ContextState(self);
    return state != nullptr ? state->view : nullptr;
}

void SetView(id self, SEL, id view)
{
    CContextState* state = ContextState(self);
    // Setting the same view returns early; a new view is retained before the old one is released.
    if (state == nullptr || state->view == view)
    {
        return;
    }
    if (view != nullptr)
    {
        CFRetain(view);
    }
    const id old = state->view;
    state->view = view;
    if (old != nullptr)
    {
        CFRelease(old);
    }
}

void ClearDrawable(id self, SEL)
{
    SetView(self, nullptr, nullptr);
}

// The buffer size the view asks for: its bounds in whole pixels, within the renderer's limits.
void SizeFor(id view, GLsizei& width, GLsizei& height)
{
    width = 1;
    height = 1;
    if (view == nullptr)
    {
        return;
    }
    const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
    GLint maxWidth = 0;
    GLint maxHeight = 0;
    Mesa().getIntegerv(OSMESA_MAX_WIDTH, &maxWidth);
    Mesa().getIntegerv(OSMESA_MAX_HEIGHT, &maxHeight);
    const auto side = [](CGFloat size, GLint limit)
    {
        const CGFloat whole = std::round(size);
        // NaN and anything below one pixel give one pixel.
        if (!(whole >= 1))
        {
            return GLsizei{1};
        }
        return static_cast<GLsizei>(std::min<CGFloat>(whole, std::max(limit, 1)));
    };
    width = side(bounds.size.width, maxWidth);
    height = side(bounds.size.height, maxHeight);
}

void MakeCurrentContext(id self, SEL)
{
    CContextState* state = ContextState(self);
    if (state == nullptr || state->mesa == nullptr)
    {
        return;
    }
    GLsizei width = 0;
    GLsizei height = 0;
    SizeFor(state->view, width, height);
    // The buffer is reallocated, zeroed, only when the size changes, so drawing survives a
    // re-make-current at the same size.
    if (width != state->width || height != state->height)
    {
        state->buffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        state->width = width;
        state->height = height;
    }
    // If the renderer refuses the binding, the thread's current context is left unchanged.
    if (Mesa().makeCurrent(state->mesa, state->buffer.data(), GL_UNSIGNED_BYTE, width, height))
    {
        t_current = self;
        t_currentState = state;
    }
}

void ClearCurrentContext(id, SEL)
{
    // Unbinds only when this thread has a current context.
    if (t_current != nullptr)
    {
        Mesa().makeCurrent(nullptr, nullptr, 0, 0, 0);
        t_current = nullptr;
        t_currentState = nullptr;
    }
}

id CurrentContext(id, SEL)
{
    return t_current;
}

void Update(id self, SEL)
{
    // A context not current on this thread keeps its buffer size until its next
    // makeCurrentContext.
    if (t_current == self)
    {
        MakeCurrentContext(self, nullptr);
    }
}

// Draws the image (rows top first) over the view's bounds in the current graphics context.
void DrawInto(id graphicsContext, id view, std::vector<uint32_t>& image, GLsizei width, GLsizei height)
{
    const auto port = static_cast<CGContextRef>(ZindelSend<void*>(graphicsContext, Sel("graphicsPort")));
    if (port == nullptr)
    {
        return;
    }
    const CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    const CGContextRef source = CGBitmapContextCreate(
        image.data(), static_cast<size_t>(width), static_cast<size_t>(height), 8,
        static_cast<size_t>(width) * 4, rgb, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGColorSpaceRelease(rgb);
    const CGImageRef picture = source != nullptr ? CGBitmapContextCreateImage(source) : nullptr;
    if (picture != nullptr)
    {
        const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
        // The target is the buffer's size at the view's origin, the rounded and clamped bounds.
        const CGRect target{bounds.origin, {static_cast<CGFloat>(width), static_cast<CGFloat>(height)}};
        CGContextSaveGState(port);
        if (ZindelSend<BOOL>(graphicsContext, Sel("isFlipped")) != NO)
        {
            // Upright in a flipped view: mirror the view's rows back.
            CGContextTranslateCTM(port, 0, 2 * target.origin.y + target.size.height);
            CGContextScaleCTM(port, 1, -1);
        }
        CGContextDrawImage(port, target, picture);
        CGContextRestoreGState(port);
        CGImageRelease(picture);
    }
    if (source != nullptr)
    {
        CGContextRelease(source);
    }
}

void FlushBuffer(id self, SEL)
{
    CContextState* state = ContextState(self);
    if (state == nullptr || state->view == nullptr || state->buffer.empty())
    {
        return;
    }
    if (t_current == self)
    {
        // GL calls go to the thread's current context, so glFinish is issued only when that is
        // this one.
        Mesa().gl.glFinish();
    }
    // The view shows the surface opaque, whatever alpha the drawing left, and rows top first.
    std::vector<uint32_t> image(state->buffer.size());
    const size_t width = static_cast<size_t>(state->width);
    const size_t height = static_cast<size_t>(state->height);
    for (size_t row = 0; row < height; ++row)
    {
        // The buffer keeps rows bottom first and the image top first: with height 3, image row 0
        // takes buffer row 2.
        const uint32_t* from = state->buffer.data() + (height - 1 - row) * width;
        uint32_t* to = image.data() + row * width;
        for (size_t x = 0; x < width; ++x)
        {
            to[x] = from[x] | kOpaque;
        }
    }
    const id view = state->view;
    // Keeps the view alive while it is messaged, even if the context lets go of it during drawing.
    CFRetain(view);
    const Class graphics = objc_getClass("NSGraphicsContext");
    // Inside drawRect: a graphics context is already current; otherwise the view's lockFocus
    // supplies one.
    if (const id current = ZindelSend<id>(graphics, Sel("currentContext")))
    {
        DrawInto(current, view, image, state->width, state->height);
    }
    else
    {
        ZindelSend<void>(view, Sel("lockFocus"));
        if (const id focused = ZindelSend<id>(graphics, Sel("currentContext")))
        {
            DrawInto(focused, view, image, state->width, state->height);
        }
        ZindelSend<void>(view, Sel("unlockFocus"));
    }
    CFRelease(view);
    ++state->flushes;
}

void CContextState::AddMethods(Class cls)
{
    class_addMethod(cls, Sel("initWithFormat:shareContext:"), ZindelIMP(&InitWithFormat), "@@:@@");
    class_addMethod(cls, Sel("view"), ZindelIMP(&View), "@@:");
    class_addMethod(cls, Sel("setView:"), ZindelIMP(&SetView), "v@:@");
    class_addMethod(cls, Sel("clearDrawable"), ZindelIMP(&ClearDrawable), "v@:");
    class_addMethod(cls, Sel("makeCurrentContext"), ZindelIMP(&MakeCurrentContext), "v@:");
    class_addMethod(cls, Sel("update"), ZindelIMP(&Update), "v@:");
    class_addMethod(cls, Sel("flushBuffer"), ZindelIMP(&FlushBuffer), "v@:");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    // Class methods are added to the metaclass.
    class_addMethod(meta, Sel("clearCurrentContext"), ZindelIMP(&ClearCurrentContext), "v@:");
    class_addMethod(meta, Sel("currentContext"), ZindelIMP(&CurrentContext), "@@:");
}

// Both classes exist once the library is loaded, so that objc_getClass finds them.
[[maybe_unused]] const bool g_classesBuilt =
    (GetStateClass<CPixelFormatState>(), GetStateClass<CContextState>() != nullptr);

} // namespace

} // namespace Zindel::Platform::OpenGL

using namespace Zindel::Platform::OpenGL;

void ZindelOpenGLSetPixelFormatFilter(ZindelOpenGLPixelFormatFilter filter, void* info)
{
    g_filterInfo.store(info);
    // The info is stored before the filter, so a thread that loads the new filter also finds its
    // info stored.
    g_filter.store(filter);
}

NSUInteger ZindelOpenGLFlushCount(id context)
{
    const CContextState* state = ContextState(context);
    return state != nullptr ? state->flushes : 0;
}

NSInteger ZindelOpenGLDepthBits(id context)
{
    const CContextState* state = ContextState(context);
    return state != nullptr ? state->depthBits : 0;
}
