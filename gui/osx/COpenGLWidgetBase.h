// The OpenGL widget base: a native widget whose view is drawn by OpenGL through a context that it attaches
// to the view, keeps in step with the view's size and window, and makes current around every drawing.
#pragma once

#include "core/string/CCharString.h"
#include "gui/osx/CWidget.h"

namespace Zindel::GUI::OpenGL
{

// Derived widgets draw in InitGL (viewport and projection: called with the context current whenever the
// context is attached to the view or the view's size changes) and RenderGL (one frame, context current,
// followed by a buffer flush). Without any pixel format the widget has no context and draws nothing. GUI
// thread only; no context stays current between messages.
class COpenGLWidgetBase : public CWidget
{
public:
    // No context yet; the driver texts are empty.
    COpenGLWidgetBase();
    // The context loses its drawable, then goes.
    ~COpenGLWidgetBase() override;

    // A view of the OpenGL view class (an NSView) in the parent widget's view, naming this widget.
    bool CreateNativeView(IWidget& parent) override;
    // The context loses its drawable before the view goes.
    void DestroySystemObject() override;

    // makeCurrentContext on the context (nothing without one); ClearCurrent ends any current context.
    void MakeCurrent();
    void ClearCurrent();
    // Another name of ClearCurrent, for callers that release the context after their own GL work.
    void ReleaseCurrent() { ClearCurrent(); }

    // The driver's texts, read when the context was made; "" before that, or when the driver gave none.
    const char* GetGLVendor() const { return m_vendor.GetCString(); }
    const char* GetGLRenderer() const { return m_renderer.GetCString(); }
    const char* GetGLVersion() const { return m_version.GetCString(); }

    // The NSOpenGLContext, or nil.
    id GetContext() const { return m_context; }

    // The instance variable of the view class that points to the widget.
    static constexpr const char* kWidgetVariable = "m_COpenGLWidgetBaseMember";

protected:
    // CWidget's class, plus lockFocus and the widget variable.
    Class CreateNativeClass(Class superclass, const char* fullName) override;
    // The context follows the new size, and InitGL runs again with it current.
    void OnNativeFrameChanged() override;
    // Chooses the pixel format, makes the context and reads the driver's texts, then CWidget's handler.
    bool OnNativeCreate(const IWindowCreateEvent& event) override;
    // make current, RenderGL, flush, clear current; nothing without a context.
    void OnDraw(Private::COSXNativeDrawEvent& event) override;
    // The context follows the view into its new window.
    void* OnMovedToWindow(INativeEvent& event) override;

    virtual void InitGL() = 0;
    virtual void RenderGL() = 0;

private:
    friend struct COpenGLWidgetBaseMethods;

    // lockFocus of the view: the first one (or the first after the view changed) attaches the context.
    void OnLockFocus(INativeEvent& event);
    // Clears the drawable and releases the context.
    void ReleaseContext();
    // Makes the context current, runs InitGL, clears the current context.
    void RunInitGL();

    id m_context = nullptr;
    Core::CCharString m_vendor;
    Core::CCharString m_renderer;
    Core::CCharString m_version;
};

} // namespace Zindel::GUI::OpenGL
