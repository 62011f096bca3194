// A window of the test's own in which an in-process instance's editor opens, as an outside view opens it.
#pragma once

#include "EffectHostSupport.h"
#include "components/skin/SkinImages.h"
#include "graphics/PremultipliedPng.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "plugin/gui/IPluginGUI.h"
#include "support/RunLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace EffectTests
{

// The window is borderless and of the default skin's size; the editor closes with it.
class CEditorWindow
{
public:
    explicit CEditorWindow(Zindel::Host::CAudioUnitInstance& unit)
    {
        EXPECT_EQ(unit.GetPropertyValue(64000, kAudioUnitScope_Global, 0, m_gui), noErr);
        m_window = ZindelSend<id>(
            ZindelSend<id>(objc_getClass("NSWindow"), sel_registerName("alloc")),
            sel_registerName("initWithContentRect:styleMask:backing:defer:"),
            NSRect{{0, 0}, {ZindelExt::DefaultSkin::kSkinWidth, ZindelExt::DefaultSkin::kSkinHeight}},
            (NSUInteger)NSBorderlessWindowMask, (NSBackingStoreType)NSBackingStoreBuffered, NO);
        ZindelSend<void>(m_window, sel_registerName("setReleasedWhenClosed:"), NO);
        ZindelSend<void>(m_window, sel_registerName("makeKeyAndOrderFront:"), (id) nullptr);
    }
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;
    ~CEditorWindow()
    {
        if (m_gui != nullptr)
        {
            m_gui->Close();
        }
        ZindelSend<void>(m_window, sel_registerName("close"));
        CFRelease(m_window);
        ZindelTesting::RunUntilIdle();
    }

    // True when the editor opened at the default skin's size.
    bool Open()
    {
        if (m_gui == nullptr || !m_gui->Open(ZindelSend<id>(m_window, sel_registerName("contentView"))))
        {
            return false;
        }
        m_gui->Show(true);
        return m_gui->GetSize().width == ZindelExt::DefaultSkin::kSkinWidth &&
               m_gui->GetSize().height == ZindelExt::DefaultSkin::kSkinHeight;
    }

    Zindel::Audio::Plugin::IPluginGUI& Gui() { return *m_gui; }
    id Window() const { return m_window; }

    // Writes the window's picture, once the editor's timers had one tick, to the PNG file `png`; returns
    // its path.
    std::string Capture(const std::string& png) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
        ZindelAppKitDisplayWindows();
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* pixels = ZindelAppKitWindowPixels(m_window, &width, &height);
        EXPECT_TRUE(Zindel::Graphics::WritePremultipliedPng(
            png, pixels, static_cast<int>(width), static_cast<int>(height), static_cast<int>(width)));
        return png;
    }

private:
    Zindel::Audio::Plugin::IPluginGUI* m_gui = nullptr;
    id m_window = nullptr;
};

} // namespace EffectTests
