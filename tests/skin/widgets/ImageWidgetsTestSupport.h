// Scaffolding of the image knob, slider and meter tests: strips whose pixels tell their state and frame,
// a window that hosts one light widget, and the keys the harness posts.
#pragma once

#include "RecordingParam.h"

#include "graphics/CBitmap.h"
#include "graphics/IImage.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "platform/AppKit/AppKit.h"
#include "support/DrawerTestSupport.h"
#include "support/FakeLightHost.h"
#include "support/FakeRoots.h"
#include "support/LiveObjects.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace SkinWidgetsTests
{

// The characters of the keys that have no letter (UTF-8 of the platform's function-key characters).
inline constexpr const char* kUpKey = "\xEF\x9C\x80";
inline constexpr const char* kDownKey = "\xEF\x9C\x81";
inline constexpr const char* kLeftKey = "\xEF\x9C\x82";
inline constexpr const char* kRightKey = "\xEF\x9C\x83";
inline constexpr const char* kPageUpKey = "\xEF\x9C\xAC";
inline constexpr const char* kPageDownKey = "\xEF\x9C\xAD";

inline constexpr uint32_t kBackground = 0xFF202020u;

// An opaque colour that names a state (red) and a frame (blue).
inline uint32_t FrameColor(int state, int frame)
{
    return 0xFF000000u | static_cast<uint32_t>(state + 1) << 16 | static_cast<uint32_t>(frame + 1);
}

// A strip of `frames` frames of the size, stacked or side by side, each filled with its FrameColor.
inline std::unique_ptr<Zindel::Graphics::ISharedImage>
MakeStrip(int state, int frames, const Zindel::Core::C2DSize& frame, bool vertical = true)
{
    const Zindel::Core::C2DSize size(vertical ? frame.width : frame.width * frames,
                                     vertical ? frame.height * frames : frame.height);
    return ZindelTesting::MakeImage(
        size, [=](int x, int y) { return FrameColor(state, vertical ? y / frame.height : x / frame.width); });
}

// A plain image of one colour.
inline std::unique_ptr<Zindel::Graphics::ISharedImage> MakeFilled(const Zindel::Core::C2DSize& size,
                                                                  uint32_t argb)
{
    return ZindelTesting::MakeImage(size, [=](int, int) { return argb; });
}

inline std::string ValueText(const CRecordingParam& param)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(param.GetValue()));
    return text;
}

// Gestures and values a host of the parameter hears.
using TParamLog = TGestureLog<CRecordingParam>;

// How many gestures the log holds, and whether they are properly nested (never two begins in a row).
inline int CountGestures(const std::vector<std::string>& heard, bool& balanced)
{
    int gestures = 0;
    bool open = false;
    balanced = true;
    for (const std::string& entry : heard)
    {
        if (entry == "begin")
        {
            balanced = balanced && !open;
            open = true;
            ++gestures;
        }
        else if (entry == "end")
        {
            balanced = balanced && open;
            open = false;
        }
    }
    balanced = balanced && !open;
    return gestures;
}

// A 200 x 150 window whose content is a dark root light widget; the widget under test is put in it at
// (10, 10), not owned, so a test can take it out and destroy it at any time. Everything native is gone
// after the test.
class CWidgetWindow
{
public:
    CWidgetWindow() { window.SetSystemHandle(harness.Window()); }
    ~CWidgetWindow()
    {
        window.SetContentWidget(nullptr, false);
        adapter.reset();
        window.SetSystemHandle(nullptr);
    }

    // Adds the widget at (10, 10) and shows the window; false when the native view was not made.
    bool Host(Zindel::GUI::ILightWidget& widget)
    {
        widget.SetPosition(Zindel::Core::C2DPoint(10, 10));
        root->AddChild(widget, false);
        return adapter->CreateInWindow(window) && harness.RunCycle();
    }
    void Remove(Zindel::GUI::ILightWidget& widget) { root->RemoveChild(widget); }

    // Lets the double-click interval pass, so that the next press is a first click.
    void Pause() const { clock.Advance(1000.0); }

    // A point of the widget's own area in content coordinates.
    static NSPoint At(int x, int y) { return NSPoint{10.0 + x, 10.0 + y}; }

    ZindelTesting::CVirtualTime clock;
    ZindelTesting::CWindowHarness harness{NSSize{200, 150}};
    ZindelTesting::CFakeWindow window;
    Zindel::GUI::LightWidgets::CGraphicsLightWidget* root =
        new Zindel::GUI::LightWidgets::CGraphicsLightWidget(
            new ZindelTesting::CCountingDrawer(Zindel::Core::C2DSize(200, 150),
                                               Zindel::Graphics::CColor(0x20, 0x20, 0x20)),
            1);
    std::unique_ptr<Zindel::GUI::CLightWidgetAdapter> adapter =
        std::make_unique<Zindel::GUI::CLightWidgetAdapter>(root, 1);
};

} // namespace SkinWidgetsTests
