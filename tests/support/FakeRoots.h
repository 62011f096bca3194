// The smallest complete widget and window over the toolkit's roots, for tests of what the roots do; a test
// attaches native objects to them as the native layer would.
#pragma once

#include "core/threads/IThreadInvoker.h"
#include "core/timers/CManualTimerProvider.h"
#include "gui/CWidgetRoot.h"
#include "gui/CWindowRoot.h"

#include <vector>

namespace ZindelTesting
{

// Runs every command at once on the calling thread.
class CInlineInvoker : public Zindel::System::IThreadInvoker
{
public:
    bool Invoke(Zindel::Core::ICommand* command, bool destroyAfter) override
    {
        if (command == nullptr)
        {
            return false;
        }
        command->Execute();
        if (destroyAfter)
        {
            delete command;
        }
        return true;
    }
    bool InvokeAsync(Zindel::Core::ICommand* command, bool destroyAfter) override
    {
        return Invoke(command, destroyAfter);
    }
};

// Records the areas it is asked to repaint.
class CFakeWidget : public Zindel::GUI::CWidgetRoot
{
public:
    using CWidgetRoot::SetSystemHandle;

    // What the native layer does when the view's frame changes: the size is stored and its event fires.
    void Resize(const Zindel::Core::C2DSize& size)
    {
        SetSize(size);
        NotifySizeChanged();
    }

    void InvalidateRect(const Zindel::Core::C2DRectangle& rectangle) override
    {
        invalidated.push_back(rectangle);
    }
    Zindel::GUI::CWidgetIterator* CreateChildrenIterator() override { return nullptr; }
    bool CanTakeFocus() const override { return false; }
    void SetCanTakeFocus(bool) override {}
    void SetOffscreenMode(int) override {}
    void SetHighRefreshPriority(bool) override {}
    Zindel::System::ITimerProvider& GetTimerProvider() override { return m_timers; }
    Zindel::System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }
    void WindowProc(Zindel::GUI::INativeEvent&) override {}

    std::vector<Zindel::Core::C2DRectangle> invalidated;

private:
    Zindel::System::CManualTimerProvider m_timers;
    CInlineInvoker m_invoker;
};

// Its content widget is the one the root holds.
class CFakeWindow : public Zindel::GUI::CWindowRoot
{
public:
    using CWindowRoot::GetStoredPosition;
    using CWindowRoot::GetStoredSize;
    using CWindowRoot::SetSystemHandle;

    Zindel::GUI::IWidget* GetContentWidget() override { return GetHeldContentWidget(); }
    void SetContentWidget(Zindel::GUI::IWidget* widget, bool owned) override
    {
        HoldContentWidget(widget, owned);
    }
    Zindel::System::ITimerProvider& GetTimerProvider() override { return m_timers; }
    Zindel::System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }
    void WindowProc(Zindel::GUI::INativeEvent&) override {}

private:
    Zindel::System::CManualTimerProvider m_timers;
    CInlineInvoker m_invoker;
};

} // namespace ZindelTesting
