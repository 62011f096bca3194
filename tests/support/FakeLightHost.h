// What light-widget tests stand on: a host widget that can be hidden, an input manager that tells the
// widgets of focus changes, and a drawer that counts its paints.
#pragma once

#include "support/CFHolder.h"
#include "support/FakeRoots.h"
#include "support/NoNativeEvent.h"

#include "graphics/C2DGraphicsBase.h"
#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"
#include "gui/IInputManager.h"
#include "gui/IInputTargets.h"
#include "gui/ILightWidget.h"
#include "platform/AppKit/NSGeometry.h"
#include "platform/objc/message.h"

#include <vector>

namespace ZindelTesting
{

class CFakeLightHost : public CFakeWidget
{
public:
    bool IsShown() const override { return shown; }
    bool shown = true;
};

// A titled window of the AppKit stand-in whose content view stands for the host's native view, so that the
// host sits in a window that can become key. The window is closed and the host detached with it.
class CHostWindow
{
public:
    explicit CHostWindow(CFakeLightHost& host) : m_host(host)
    {
        const SEL init = sel_registerName("initWithContentRect:styleMask:backing:defer:");
        m_window.Reset(ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), sel_registerName("alloc")),
                                      init, CGRect{{100, 100}, {200, 150}}, static_cast<unsigned long>(1),
                                      static_cast<unsigned long>(2), static_cast<BOOL>(NO)));
        ZindelSend<void>(m_window.Get(), sel_registerName("setReleasedWhenClosed:"), static_cast<BOOL>(NO));
        host.SetSystemHandle(ZindelSend<id>(m_window.Get(), sel_registerName("contentView")));
    }
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;
    ~CHostWindow()
    {
        m_host.SetSystemHandle(nullptr);
        ZindelSend<void>(m_window.Get(), sel_registerName("close"));
    }

    void MakeKey() const { ZindelSend<void>(m_window.Get(), sel_registerName("makeKeyWindow")); }
    bool IsKey() const { return ZindelSend<BOOL>(m_window.Get(), sel_registerName("isKeyWindow")) != NO; }

private:
    CFakeLightHost& m_host;
    TCFHolder<id> m_window;
};

// An event with no native message, as the input manager sends with focus changes.
class CPlainEvent : public Zindel::GUI::IEvent
{
public:
    Zindel::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }

private:
    mutable CNoNativeEvent m_native;
};

// Keeps focus and capture as the adapter's manager does: the old focus hears OnFocusOut, the new OnFocusIn.
class CFakeInputManager : public Zindel::GUI::IInputManager
{
public:
    using ILightWidget = Zindel::GUI::ILightWidget;

    ILightWidget* SetFocus(ILightWidget* widget) override
    {
        ILightWidget* old = focus;
        focus = widget;
        CPlainEvent event;
        if (old != nullptr && old != widget)
        {
            old->GetInputKeyboardTarget().OnFocusOut(event);
        }
        if (widget != nullptr)
        {
            widget->GetInputKeyboardTarget().OnFocusIn(event);
        }
        return old;
    }
    ILightWidget* GetFocus() const override { return focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override
    {
        ILightWidget* old = capture;
        capture = widget;
        return old;
    }
    ILightWidget* GetCapture() const override { return capture; }
    bool HasCapture(const ILightWidget* widget) const override { return widget == capture; }
    // Keeps nothing but focus and capture, which the widgets move off themselves.
    void ForgetWidget(const ILightWidget&, bool) override {}

    ILightWidget* focus = nullptr;
    ILightWidget* capture = nullptr;
};

// Fills the bounds of what it is asked to paint with one colour and counts its paints.
class CCountingDrawer : public Zindel::Graphics::C2DGraphicsBase
{
public:
    CCountingDrawer(const Zindel::Core::C2DSize& size, const Zindel::Graphics::CColor& color,
                    bool transparent = false)
        : m_color(color), m_transparent(transparent)
    {
        SetSize(size);
    }

    void Draw(Zindel::Graphics::IDrawSurface& surface,
              const Zindel::Graphics::ISimple2DRegion* region) override
    {
        ++draws;
        surface.SetFillColor(m_color);
        surface.FillRectangle(region != nullptr
                                  ? region->GetBounds()
                                  : Zindel::Core::C2DRectangle(Zindel::Core::C2DPoint(), GetSize()));
    }
    bool HitTest(const Zindel::Core::C2DPoint& point) override
    {
        return point.IsInside(Zindel::Core::C2DRectangle(Zindel::Core::C2DPoint(), GetSize()));
    }
    bool IsTransparent() const override
    {
        ++transparencyAsked;
        return m_transparent;
    }
    // Repaints itself, as a drawer does when it turns transparent or opaque.
    void SetTransparent(bool transparent)
    {
        m_transparent = transparent;
        RequestRedrawOf(Zindel::Core::C2DRectangle(Zindel::Core::C2DPoint(), GetSize()));
    }
    // Asks its owner to repaint a part of it, as a drawer does when its look changes.
    void RequestRedrawOf(const Zindel::Core::C2DRectangle& rectangle)
    {
        dynamic_cast<Zindel::Core::TIArgNotify<const Zindel::Core::C2DRectangle&>&>(GetRedrawRequestEvent())
            .Notify(rectangle);
    }

    int draws = 0;
    // How often IsTransparent was asked: what a search through the siblings of the widget costs.
    mutable int transparencyAsked = 0;

private:
    Zindel::Graphics::CColor m_color;
    bool m_transparent;
};

} // namespace ZindelTesting
