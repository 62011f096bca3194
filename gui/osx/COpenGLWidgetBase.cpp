// The OpenGL widget base: pixel format and context creation, the lockFocus method of its view class, and
// the framing of InitGL and RenderGL between making the context current and clearing it.
#include "gui/osx/COpenGLWidgetBase.h"

#include "gui/osx/CachedSelectors.h"
#include "gui/osx/NativeEvents.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/OpenGL/OpenGL.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

namespace Zindel::GUI::OpenGL
{

namespace
{

// Each selector is registered once, when OpenGLSelectors is first called, and all later calls
// share the same function-local static.
struct COpenGLSelectors
{
    const SEL alloc = sel_registerName("alloc");
    const SEL release = sel_registerName("release");
    const SEL initWithAttributes_ = sel_registerName("initWithAttributes:");
    const SEL initWithFormatShareContext_ = sel_registerName("initWithFormat:shareContext:");
    const SEL view = sel_registerName("view");
    const SEL setView_ = sel_registerName("setView:");
    const SEL clearDrawable = sel_registerName("clearDrawable");
    const SEL makeCurrentContext = sel_registerName("makeCurrentContext");
    const SEL clearCurrentContext = sel_registerName("clearCurrentContext");
    const SEL update = sel_registerName("update");
    const SEL flushBuffer = sel_registerName("flushBuffer");
    const SEL lockFocus = sel_registerName("lockFocus");
};

const COpenGLSelectors& OpenGLSelectors()
{
    static const COpenGLSelectors selectors;
    return selectors;
}

Class ContextClass()
{
    return objc_getClass("NSOpenGLContext");
}

// Accelerated, double buffered, 32-bit depth: first with four samples of multisampling, then with two, then
// without multisampling.
constexpr NSOpenGLPixelFormatAttribute kFourSamples[] = {NSOpenGLPFAAccelerated,
                                                         NSOpenGLPFADoubleBuffer,
                                                         NSOpenGLPFANoRecovery,
                                                         NSOpenGLPFADepthSize,
                                                         32,
                                                         NSOpenGLPFASampleBuffers,
                                                         1,
                                                         NSOpenGLPFASamples,
                                                         4,
                                                         0};
// Same as the four-sample list except that it asks for two samples.
constexpr NSOpenGLPixelFormatAttribute kTwoSamples[] = {NSOpenGLPFAAccelerated,
                                                        NSOpenGLPFADoubleBuffer,
                                                        NSOpenGLPFANoRecovery,
                                                        NSOpenGLPFADepthSize,
                                                        32,
                                                        NSOpenGLPFASampleBuffers,
                                                        1,
                                                        NSOpenGLPFASamples,
                                                        2,
                                                        0};
constexpr NSOpenGLPixelFormatAttribute kNoMultisampling[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer,
                                                             NSOpenGLPFADepthSize, 32, 0};

// The first pixel format the renderer accepts (one reference, the caller's), or nil.
id NewPixelFormat()
{
    const Class cls = objc_getClass("NSOpenGLPixelFormat");
    // The lists are tried in the order declared; initWithAttributes: gives nil when no renderer
    // matches a list, and then the next, less demanding list is tried.
    for (const NSOpenGLPixelFormatAttribute* list : {kFourSamples, kTwoSamples, kNoMultisampling})
    {
        const id format = ZindelSend<id>(ZindelSend<id>(cls, OpenGLSelectors().alloc),
                                         OpenGLSelectors().initWithAttributes_, list);
        if (format != nil)
        {
            return format;
        }
    }
    return nil;
}

// The driver's text, or "" when it gives none.
const char* DriverText(GLenum name)
{
    // glGetString needs a current context; OnNativeCreate calls this only between MakeCurrent and
    // ClearCurrent.
    const GLubyte* text = ZindelGL().glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Needs no widget: safe after a callback destroyed it.
void ClearCurrentContext()
{
    ZindelSend<void>(ContextClass(), OpenGLSelectors().clearCurrentContext);
}

COpenGLWidgetBase* WidgetOf(id view)
{
    void* widget = nullptr;
    // Reads the instance variable that CreateNativeClass added and CreateNativeView set; it is
    // null before that, and again after the destructor or DestroySystemObject clears it.
    object_getInstanceVariable(view, COpenGLWidgetBase::kWidgetVariable, &widget);
    return static_cast<COpenGLWidgetBase*>(widget);
}

} // namespace

// The method that the view class adds.
struct COpenGLWidgetBaseMethods
{
    static void LockFocus(id self, SEL op)
    {
        const OSXGUIUtils::CKeepAlive keep(self);
        Private::COSXNativeEvent event(self, op);
        if (COpenGLWidgetBase* widget = WidgetOf(self))
        {
            widget->OnLockFocus(event);
            return;
        }
        // With no widget attached, the call goes to the superclass implementation above the one
        // holding this IMP, so the view still gets the plain lockFocus behaviour.
        event.CallSuper(
            OSXGUIUtils::GetSuperclassAbove(self, op, ZindelIMP(&COpenGLWidgetBaseMethods::LockFocus)));
    }
};

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    // The context goes first, then the view's back pointer is cleared, so any later lockFocus on a
    // view that outlives the widget reaches the superclass and not freed memory.
    ReleaseContext();
    if (const id view = static_cast<id>(GetSystemHandle()))
    {
        object_setInstanceVariable(view, kWidgetVariable, nullptr);
    }
}

bool COpenGLWidgetBase::CreateNativeView(IWidget& parent)
{
    const bool created =
        CreateNativeViewOfClass(parent.GetSystemHandle(), objc_getClass("NSView"), "COpenGLWidgetBase");
    if (created)
    {
        // Points the view back to this widget; LockFocus finds the widget through this variable.
        object_setInstanceVariable(static_cast<id>(GetSystemHandle()), kWidgetVariable, this);
    }
    return created;
}

void COpenGLWidgetBase::DestroySystemObject()
{
    if (m_context != nil)
    {
        // The context only loses its drawable here; the destructor or the next OnNativeCreate
        // releases it.
        ZindelSend<void>(m_context, OpenGLSelectors().clearDrawable);
    }
    if (const id view = static_cast<id>(GetSystemHandle()))
    {
        object_setInstanceVariable(view, kWidgetVariable, nullptr);
    }
    CWidget::DestroySystemObject();
}

void COpenGLWidgetBase::MakeCurrent()
{
    if (m_context != nil)
    {
        ZindelSend<void>(m_context, OpenGLSelectors().makeCurrentContext);
    }
}

void COpenGLWidgetBase::ClearCurrent()
{
    ClearCurrentContext();
}

Class COpenGLWidgetBase::CreateNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidget::CreateNativeClass(superclass, fullName);
    if (cls == nullptr)
    {
        return nullptr;
    }
    OSXGUIUtils::AddVoidMethod(cls, OpenGLSelectors().lockFocus,
                               ZindelIMP(&COpenGLWidgetBaseMethods::LockFocus));
    // The alignment argument is log2 of the byte alignment, so 3 means 8 bytes, enough for the
    // pointer.
    class_addIvar(cls, kWidgetVariable, sizeof(void*), 3, "^{COpenGLWidgetBase=}");
    return cls;
}

void COpenGLWidgetBase::OnNativeFrameChanged()
{
    const CDestroyWatch watch(*this);
    CWidget::OnNativeFrameChanged();
    // CWidget's handler can destroy the widget, and then m_context must not be touched.
    if (watch.IsDestroyed() || m_context == nil)
    {
        return;
    }
    // update makes the context follow the view's new frame.
    ZindelSend<void>(m_context, OpenGLSelectors().update);
    // Before the context is attached there is no drawable to set up; attaching runs InitGL.
    if (ZindelSend<id>(m_context, OpenGLSelectors().view) == static_cast<id>(GetSystemHandle()))
    {
        RunInitGL();
    }
}

bool COpenGLWidgetBase::OnNativeCreate(const IWindowCreateEvent& event)
{
    // A view made again gets a context of its own.
    ReleaseContext();
    m_vendor = "";
    m_renderer = "";
    m_version = "";
    if (const id format = NewPixelFormat())
    {
        // The share context is nil, so this context shares no GL objects with any other.
        m_context = ZindelSend<id>(ZindelSend<id>(ContextClass(), OpenGLSelectors().alloc),
                                   OpenGLSelectors().initWithFormatShareContext_, format, (id)nil);
        // Drops the caller's reference that NewPixelFormat returned.
        ZindelSend<void>(format, OpenGLSelectors().release);
    }
    if (m_context != nil)
    {
        // The new context is not yet attached to the view; OnLockFocus attaches it. Making it
        // current here is only for reading the driver texts.
        ZindelSend<void>(m_context, OpenGLSelectors().clearDrawable);
        MakeCurrent();
        m_vendor = DriverText(GL_VENDOR);
        m_renderer = DriverText(GL_RENDERER);
        m_version = DriverText(GL_VERSION);
        ClearCurrent();
    }
    // The base handler runs only after the context and driver texts are ready.
    return CWidget::OnNativeCreate(event);
}

void COpenGLWidgetBase::OnDraw(Private::COSXNativeDrawEvent&)
{
    if (m_context == nil)
    {
        return;
    }
    const CDestroyWatch watch(*this);
    // MakeCurrent does nothing without a context, which was checked above.
    MakeCurrent();
    RenderGL();
    // A widget destroyed by its drawing released its context; none stays current either way.
    if (!watch.IsDestroyed())
    {
        ZindelSend<void>(m_context, OpenGLSelectors().flushBuffer);
    }
    // ClearCurrentContext is sent to the class and not to this widget, so it still works after
    // RenderGL destroyed the widget.
    ClearCurrentContext();
}

void* COpenGLWidgetBase::OnMovedToWindow(INativeEvent& event)
{
    const CDestroyWatch watch(*this);
    void* const result = CWidget::OnMovedToWindow(event);
    if (!watch.IsDestroyed() && m_context != nil)
    {
        ZindelSend<void>(m_context, OpenGLSelectors().update);
    }
    return result;
}

void COpenGLWidgetBase::OnLockFocus(INativeEvent& event)
{
    const CDestroyWatch watch(*this);
    // The native lockFocus is handled first; the context is attached or updated only afterwards,
    // and only if the widget survived.
    WindowProc(event);
    const id view = static_cast<id>(GetSystemHandle());
    if (watch.IsDestroyed() || m_context == nil || view == nil)
    {
        return;
    }
    // The view differs on the first lockFocus, and after the view was made again, so InitGL runs
    // once per attachment.
    if (ZindelSend<id>(m_context, OpenGLSelectors().view) != view)
    {
        ZindelSend<void>(m_context, OpenGLSelectors().setView_, view);
        RunInitGL();
        // InitGL can destroy the widget, and then update must not be sent.
        if (watch.IsDestroyed())
        {
            return;
        }
    }
    ZindelSend<void>(m_context, OpenGLSelectors().update);
}

void COpenGLWidgetBase::ReleaseContext()
{
    if (m_context == nil)
    {
        return;
    }
    // m_context is cleared before any message is sent, so a call back into this widget during
    // clearDrawable or release finds no context.
    const id context = m_context;
    m_context = nil;
    ZindelSend<void>(context, OpenGLSelectors().clearDrawable);
    ZindelSend<void>(context, OpenGLSelectors().release);
}

void COpenGLWidgetBase::RunInitGL()
{
    // Every InitGL runs with the context current and leaves none current afterwards, the same
    // framing that OnDraw gives RenderGL.
    MakeCurrent();
    InitGL();
    ClearCurrentContext();
}

} // namespace Zindel::GUI::OpenGL
