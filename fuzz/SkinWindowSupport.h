// What the fuzz targets that open skins share: a headless screen with a root view, kept for the whole run,
// and a skin window opened on it the way the plug-in opens one.
#pragma once

#include "FuzzSupport.h"

#include "support/CTempFolder.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include "gui/CCustomWidget.h"
#include "gui/CResourcesManager.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "skin/ui/CGUISkinWindow.h"

#include <memory>
#include <string>

namespace FuzzSupport
{

struct CScreen
{
    CScreen() : harness(NSSize{300, 200})
    {
        root.SetSize(Zindel::Core::C2DSize(300, 200));
        Check(root.CreateNativeViewInView(harness.ContentView()), "the harness takes a view");
    }

    // Made on first use and never destroyed: the fuzzer ends the process at any point.
    static CScreen& Get()
    {
        static CScreen* screen = new CScreen();
        return *screen;
    }

    ZindelTesting::CWindowHarness harness;
    Zindel::GUI::CCustomWidget root;
};

// The folder the skins are written to, removed when the process ends normally.
inline const CTempFolder& SkinFolder()
{
    static const CTempFolder folder;
    return folder;
}

// The pre-parse, then the window's creation (the preprocessor, the model factory and the widget pass)
// and one display cycle when the skin loaded.
inline std::unique_ptr<Zindel::SkinEngine::CGUISkinWindow> OpenSkin(const std::string& path, bool& loaded)
{
    CScreen& screen = CScreen::Get();
    auto window = std::make_unique<Zindel::SkinEngine::CGUISkinWindow>();
    window->PreParseSkin(path.c_str());
    loaded = window->Create(screen.root, path.c_str(), true);
    if (loaded)
    {
        screen.harness.RunCycle();
    }
    return window;
}

// After a window closed: what it posted runs, and the alerts and shared resources it left go.
inline void Settle()
{
    ZindelTesting::RunUntilIdle();
    ZindelAppKitResetAlerts();
    Zindel::GUI::CResourcesManager::GetInstance().ReleaseResources(false);
}

} // namespace FuzzSupport
