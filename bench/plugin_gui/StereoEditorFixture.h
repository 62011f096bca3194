// The built stereo component opened in our host, in this process, with its editor object and a window to
// open the editor in: the fixture of the benchmarks that time the editor on its default skin.
#pragma once

#include "components/skin/SkinImages.h"
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "plugin/CTestHome.h"
#include "plugin/gui/IPluginGUI.h"

#include <memory>
#include <string>

namespace StereoEditorBench
{

// Runs what the editor left queued on this thread, so that nothing of the component's runs after it is
// unloaded.
inline void RunQueuedWork()
{
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true) == kCFRunLoopRunHandledSource ||
           !ZindelCFRunLoopIsIdle(runLoop, kCFRunLoopDefaultMode))
    {
    }
}

// The component loaded, opened and initialized (so that its response curves hold values) with HOME in a
// folder of its own, its editor object, and an empty borderless window of the default skin's size, shown. The
// editor is not opened: each benchmark opens and closes it as it measures. Nothing else is usable when
// GetError() is not empty.
class CStereoEditor
{
public:
    static constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;
    static constexpr double kWidth = ZindelExt::DefaultSkin::kSkinWidth;
    static constexpr double kHeight = ZindelExt::DefaultSkin::kSkinHeight;

    CStereoEditor()
    {
        const auto library = Zindel::Host::CComponentLibrary::Load(ZINDEL_HALVEX_STEREO_PATH, m_error);
        m_unit = library ? std::make_unique<Zindel::Host::CAudioUnitInstance>(library) : nullptr;
        if (!m_unit || m_unit->Open() != noErr ||
            m_unit->GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, m_gui) != noErr ||
            m_gui == nullptr || m_unit->Initialize() != noErr)
        {
            m_error = "the stereo component has no editor: " + m_error;
            m_gui = nullptr;
            return;
        }
        m_window = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), sel_registerName("alloc")),
                                  sel_registerName("initWithContentRect:styleMask:backing:defer:"),
                                  NSRect{{0, 0}, {kWidth, kHeight}}, (NSUInteger)NSBorderlessWindowMask,
                                  (NSBackingStoreType)NSBackingStoreBuffered, NO);
        ZindelSend<void>(m_window, sel_registerName("setReleasedWhenClosed:"), NO);
        ZindelSend<void>(m_window, sel_registerName("makeKeyAndOrderFront:"), (id) nullptr);
    }
    CStereoEditor(const CStereoEditor&) = delete;
    CStereoEditor& operator=(const CStereoEditor&) = delete;
    // The window goes and the queued work runs before the unit and its library.
    ~CStereoEditor()
    {
        if (m_window != nil)
        {
            ZindelSend<void>(m_window, sel_registerName("close"));
            CFRelease(m_window);
        }
        RunQueuedWork();
    }

    // The folder of the component's factory skin and its images.
    static std::string GetSkinFolder()
    {
        const std::string component = ZINDEL_HALVEX_STEREO_PATH;
        return component.substr(0, component.rfind('/') + 1) + "HalvexStereo data/Skins/";
    }

    // Opens the editor, shows it and gives the window the skin's size, as a host does; false when no skin
    // loaded.
    bool OpenEditor() const
    {
        if (!m_gui->Open(GetContentView()))
        {
            return false;
        }
        const Zindel::Core::C2DSize size = m_gui->GetSize();
        if (size.width <= 0 || size.height <= 0)
        {
            return false;
        }
        ZindelSend<void>(m_window, sel_registerName("setContentSize:"),
                         NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
        m_gui->SetBounds(0, 0, size.width, size.height);
        m_gui->Show(true);
        return true;
    }

    const std::string& GetError() const { return m_error; }
    const PluginTests::CTestHome& GetHome() const { return m_home; }
    Zindel::Audio::Plugin::IPluginGUI& GetGUI() const { return *m_gui; }
    id GetWindow() const { return m_window; }
    id GetContentView() const { return ZindelSend<id>(m_window, sel_registerName("contentView")); }

private:
    PluginTests::CTestHome m_home;
    std::string m_error;
    std::unique_ptr<Zindel::Host::CAudioUnitInstance> m_unit;
    Zindel::Audio::Plugin::IPluginGUI* m_gui = nullptr;
    id m_window = nil;
};

} // namespace StereoEditorBench
