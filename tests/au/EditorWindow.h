// A component's editor opened in-process in a window of the headless screen, as an outside view opens it,
// and the objects that the first editor of a process leaves for the process's life.
#pragma once

#include "EditorPictures.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "plugin/gui/IPluginGUI.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace EffectTests
{

// The editor of an instance in a borderless window of the skin's size; the window harness scripts it.
class CEditorWindow
{
public:
    explicit CEditorWindow(CAudioUnitInstance& unit)
        : m_harness(NSSize{Skin::kSkinWidth, Skin::kSkinHeight}, NSBorderlessWindowMask, NSPoint{0, 0})
    {
        EXPECT_EQ(unit.GetPropertyValue(64000, kAudioUnitScope_Global, 0, m_gui), noErr);
    }
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;
    ~CEditorWindow()
    {
        if (m_gui != nullptr)
        {
            m_gui->Close();
        }
        ZindelTesting::RunUntilIdle();
    }

    bool Open()
    {
        if (m_gui == nullptr || !m_gui->Open(m_harness.ContentView()))
        {
            return false;
        }
        m_gui->Show(true);
        return m_gui->GetSize().width == Skin::kSkinWidth && m_gui->GetSize().height == Skin::kSkinHeight;
    }

    Zindel::Audio::Plugin::IPluginGUI& Gui() { return *m_gui; }
    const ZindelTesting::CWindowHarness& Harness() const { return m_harness; }
    id Window() const { return m_harness.Window(); }

    // The instance was disposed with its editor open: the GUI object went with it, so nothing is left to
    // close but the window.
    void InstanceDisposed() { m_gui = nullptr; }

    // How many views the window's content view holds, read in a pool of its own.
    NSUInteger ContentSubviewCount() const
    {
        const id pool =
            ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), sel_registerName("alloc")),
                           sel_registerName("init"));
        const id subviews = ZindelSend<id>(m_harness.ContentView(), sel_registerName("subviews"));
        const NSUInteger count = ZindelSend<NSUInteger>(subviews, sel_registerName("count"));
        ZindelSend<void>(pool, sel_registerName("drain"));
        return count;
    }

    // One tick of the editor's timers (a host's write reaches the skin), then the window displayed.
    void Refresh() const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
        ZindelAppKitDisplayWindows();
    }

    // The window's picture after a refresh, written to `png`.
    void Draw(const std::string& png) const
    {
        Refresh();
        EXPECT_TRUE(m_harness.WritePng(png));
    }

    // The controls' frames as the window shows them once it has settled: pictures are taken until two in a
    // row agree, since on a busy machine a host's write can reach the skin a tick or more late.
    std::vector<int> Frames(const std::string& png) const
    {
        Draw(png);
        std::vector<int> shown = ShownFrames(png);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            Draw(png);
            std::vector<int> again = ShownFrames(png);
            if (again == shown || std::chrono::steady_clock::now() >= end)
            {
                return again;
            }
            shown = std::move(again);
        }
    }

private:
    ZindelTesting::CWindowHarness m_harness;
    Zindel::Audio::Plugin::IPluginGUI* m_gui = nullptr;
};

// An editor's first opening in a process makes objects that live as long as the process (the graphics
// library's default font, which every text starts from): opens and closes one editor of the component,
// once per process and component, and answers how many objects it left, none after the first call.
inline long MakeEditorProcessObjects(const std::shared_ptr<CComponentLibrary>& library)
{
    static std::set<const CComponentLibrary*> made;
    if (!made.insert(library.get()).second)
    {
        return 0;
    }
    const long before = ZindelCFLiveObjectCount();
    {
        CAudioUnitInstance unit(library);
        if (unit.Open() != noErr)
        {
            return 0;
        }
        CEditorWindow editor(unit);
        if (editor.Open())
        {
            ZindelAppKitDisplayWindows();
        }
    }
    ZindelTesting::RunUntilIdle();
    return ZindelCFLiveObjectCount() - before;
}

} // namespace EffectTests
