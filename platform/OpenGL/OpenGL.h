// The OpenGL classes of the platform (pixel formats and contexts drawing into views), their attributes, the
// GL function table, and the test hooks: the selectors with the C++ signature to send.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/OpenGL/GLFunctions.h"

#include <cstdint>

using NSOpenGLPixelFormatAttribute = uint32_t;

// Pixel format attributes. The flags stand alone; the others are followed by their value.
enum : NSOpenGLPixelFormatAttribute
{
    NSOpenGLPFADoubleBuffer = 5,
    NSOpenGLPFAColorSize = 8,
    NSOpenGLPFAAlphaSize = 11,
    NSOpenGLPFADepthSize = 12,
    NSOpenGLPFAStencilSize = 13,
    NSOpenGLPFASampleBuffers = 55,
    NSOpenGLPFASamples = 56,
    NSOpenGLPFANoRecovery = 72,
    NSOpenGLPFAAccelerated = 73,
};

// NSOpenGLPixelFormat (subclass of NSObject)
//   id   initWithAttributes:                 (id, SEL, const NSOpenGLPixelFormatAttribute* list)
//                                            the list ends with 0; nil (the receiver released) for a null
//                                            list, an attribute this renderer does not know, or a list the
//                                            test filter refuses
//   void getValues:forAttribute:forVirtualScreen:  (id, SEL, GLint* out, NSOpenGLPixelFormatAttribute,
//                                            GLint screen)
//                                            a valued attribute's value, a flag's 1 when listed, else 0
//
// NSOpenGLContext (subclass of NSObject). Renders in software into a buffer of its view's size (at least
// 1 x 1; before it has a view, 1 x 1); the context asks the renderer for the format's depth size, and for
// 24 bits when it refuses that.
//   id   initWithFormat:shareContext:        (id, SEL, id format, id share)
//                                            nil (the receiver released) for a nil format or when the
//                                            renderer makes no context; sharing is not supported (ignored)
//   id   view                                (id, SEL)              not retained for the caller
//   void setView:                            (id, SEL, id view)     the context keeps the view (retained)
//                                                                   until clearDrawable or another view
//   void clearDrawable                       (id, SEL)              lets go of the view
//   void makeCurrentContext                  (id, SEL)              the calling thread's GL calls go to this
//                                                                   context from now on
//   void +clearCurrentContext                (Class, SEL)           no context is current afterwards
//   id   +currentContext                     (Class, SEL)           the calling thread's, or nil
//   void update                              (id, SEL)              the buffer follows the view's size (a
//                                                                   current context is made current again)
//   void flushBuffer                         (id, SEL)              finishes the context's drawing and puts
//                                            the image into the view, opaque, upright, through the current
//                                            graphics context (inside drawRect:) or the view's lockFocus;
//                                            nothing without a view
// A context is released with CFRelease or release; one that is current stops being current when it goes.

extern "C"
{

    // Decides whether initWithAttributes: accepts a list (0-terminated) that the renderer supports.
    using ZindelOpenGLPixelFormatFilter = bool (*)(const NSOpenGLPixelFormatAttribute* list, void* info);
    // Installs the filter for the whole process; null accepts every supported list again.
    ZINDEL_PLATFORM_API void ZindelOpenGLSetPixelFormatFilter(ZindelOpenGLPixelFormatFilter filter,
                                                              void* info);

    // flushBuffer messages that put an image into the context's view; 0 for anything but a context.
    ZINDEL_PLATFORM_API NSUInteger ZindelOpenGLFlushCount(id context);
    // The depth size the context was made with: the format's, or 24 when the renderer refused that (Mesa's
    // software renderer accepts 32 and gives 24 bits); 0 for anything but a context.
    ZINDEL_PLATFORM_API NSInteger ZindelOpenGLDepthBits(id context);

} // extern "C"
