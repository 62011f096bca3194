// What the editor tests of the components share: the default skin's knobs read back from a picture of the
// editor, the host command run on an editor, and an editor of an in-process instance in a window of its own.
#pragma once

#include "EffectHostSupport.h"
#include "components/skin/SkinImages.h"
#include "graphics/PremultipliedPng.h"
#include "graphics/QuartzUtilities.h"
#include "host/HostCommandSupport.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "plugin/gui/IPluginGUI.h"
#include "support/RunLoopPump.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace EffectTests
{

namespace Skin = ZindelExt::DefaultSkin;
using Zindel::Host::Testing::CCommandResult;

struct SPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    uint32_t At(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
};

inline SPixels LoadPixels(const std::string& path)
{
    SPixels pixels;
    CGImageRef image = Zindel::Graphics::LoadImageFile(path.c_str());
    if (image == nullptr)
    {
        ADD_FAILURE() << "cannot read " << path;
        return pixels;
    }
    const Zindel::Core::C2DSize size = Zindel::Graphics::GetImageSize(image);
    CGContextRef context = Zindel::Graphics::CreateBitmapContext(size, 32);
    CGContextDrawImage(context, CGRectMake(0, 0, size.width, size.height), image);
    pixels.width = static_cast<int>(size.width);
    pixels.height = static_cast<int>(size.height);
    const auto* data = static_cast<const uint32_t*>(Zindel::Graphics::GetBitmapContextData(context));
    pixels.words.assign(data, data + static_cast<size_t>(pixels.width) * pixels.height);
    Zindel::Graphics::DestroyBitmapContext(context);
    Zindel::Graphics::ReleaseNativeObject(image);
    return pixels;
}

inline std::string SkinFolder()
{
    return std::filesystem::path(kStereoPath).parent_path().string() + "/HalvexStereo data/Skins/";
}

// Channel by channel, how far the knob `index` of the editor's picture is from the strip's frame drawn
// over the panel.
inline double Distance(const SPixels& editor, const SPixels& panel, const SPixels& strip, int index,
                       int frame)
{
    const Zindel::Core::C2DRectangle rectangle = Skin::KnobRectangle(index);
    const int left = rectangle.x;
    const int top = rectangle.y;
    double sum = 0;
    for (int y = 0; y < Skin::kKnobSize; ++y)
    {
        for (int x = 0; x < Skin::kKnobSize; ++x)
        {
            const uint32_t over = strip.At(x, frame * Skin::kKnobSize + y);
            const uint32_t under = panel.At(left + x, top + y);
            const uint32_t shown = editor.At(left + x, top + y);
            const double alpha = (over >> 24) / 255.0;
            for (const int shift : {0, 8, 16})
            {
                const double expected = ((over >> shift) & 0xFF) + (1.0 - alpha) * ((under >> shift) & 0xFF);
                sum += std::abs(expected - ((shown >> shift) & 0xFF));
            }
        }
    }
    return sum / (Skin::kKnobSize * Skin::kKnobSize * 3);
}

// The strip frame that knob `index` shows: the closest one, and how close it is.
inline std::pair<int, double> ShownFrame(const SPixels& editor, const SPixels& panel, const SPixels& strip,
                                         int index)
{
    std::pair<int, double> best{-1, std::numeric_limits<double>::max()};
    for (int frame = 0; frame < Skin::kKnobFrames; ++frame)
    {
        const double distance = Distance(editor, panel, strip, index, frame);
        if (distance < best.second)
        {
            best = {frame, distance};
        }
    }
    return best;
}

inline int FrameOf(double value, double minimum, double maximum)
{
    return static_cast<int>(std::lround((value - minimum) / (maximum - minimum) * (Skin::kKnobFrames - 1)));
}

// For each knob, the frame it shows in the picture `png`.
inline std::vector<int> ShownFrames(const std::string& png)
{
    {
        const SPixels editor = LoadPixels(png);
        const SPixels panel = LoadPixels(SkinFolder() + "background.png");
        const SPixels strip = LoadPixels(SkinFolder() + "knob.png");
        std::vector<int> frames;
        if (editor.width != Skin::kSkinWidth || editor.height != Skin::kSkinHeight ||
            panel.width != Skin::kSkinWidth || strip.height != Skin::kKnobSize * Skin::kKnobFrames)
        {
            ADD_FAILURE() << "unexpected picture sizes: editor " << editor.width << " x " << editor.height;
            return frames;
        }
        for (int index = 0; index < Skin::kKnobCount; ++index)
        {
            const auto [frame, distance] = ShownFrame(editor, panel, strip, index);
            // A frame drawn where the skin says, up to the rounding of the blending.
            EXPECT_LT(distance, 2.0) << "knob " << index;
            frames.push_back(frame);
        }
        return frames;
    }
}

// "halvex-host gui" on a component, in a process of its own with a home folder of its own.
class EditorCommand : public testing::Test
{
protected:
    CCommandResult Gui(const std::string& component, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", component});
        return Zindel::Host::Testing::RunHost(options, m_folder, {"HOME=" + m_folder.GetPath()});
    }

    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    const CTempFolder m_folder;
};

// An editor of the in-process host's instances, in a window of its own, as an outside view opens it.
class CEditorWindow
{
public:
    explicit CEditorWindow(CAudioUnitInstance& unit)
    {
        EXPECT_EQ(unit.GetPropertyValue(64000, kAudioUnitScope_Global, 0, m_gui), noErr);
        m_window = ZindelSend<id>(ZindelSend<id>(objc_getClass("NSWindow"), sel_registerName("alloc")),
                                  sel_registerName("initWithContentRect:styleMask:backing:defer:"),
                                  NSRect{{0, 0}, {Skin::kSkinWidth, Skin::kSkinHeight}},
                                  (NSUInteger)NSBorderlessWindowMask,
                                  (NSBackingStoreType)NSBackingStoreBuffered, NO);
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

    bool Open()
    {
        if (m_gui == nullptr || !m_gui->Open(ZindelSend<id>(m_window, sel_registerName("contentView"))))
        {
            return false;
        }
        m_gui->Show(true);
        return m_gui->GetSize().width == Skin::kSkinWidth && m_gui->GetSize().height == Skin::kSkinHeight;
    }

    Zindel::Audio::Plugin::IPluginGUI& Gui() { return *m_gui; }
    id Window() const { return m_window; }

    // The instance was disposed with its editor open: the GUI object went with it, so nothing is left to
    // close but the window.
    void InstanceDisposed() { m_gui = nullptr; }

    // How many views the window's content view holds, read in a pool of its own.
    NSUInteger ContentSubviewCount() const
    {
        const id pool =
            ZindelSend<id>(ZindelSend<id>(objc_getClass("NSAutoreleasePool"), sel_registerName("alloc")),
                           sel_registerName("init"));
        const id subviews = ZindelSend<id>(ZindelSend<id>(m_window, sel_registerName("contentView")),
                                           sel_registerName("subviews"));
        const NSUInteger count = ZindelSend<NSUInteger>(subviews, sel_registerName("count"));
        ZindelSend<void>(pool, sel_registerName("drain"));
        return count;
    }

    // The knobs' frames once the editor's timers had one tick, as the window shows them.
    std::vector<int> Frames(const std::string& png) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
        ZindelAppKitDisplayWindows();
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* pixels = ZindelAppKitWindowPixels(m_window, &width, &height);
        EXPECT_TRUE(Zindel::Graphics::WritePremultipliedPng(
            png, pixels, static_cast<int>(width), static_cast<int>(height), static_cast<int>(width)));
        return ShownFrames(png);
    }

private:
    Zindel::Audio::Plugin::IPluginGUI* m_gui = nullptr;
    id m_window = nullptr;
};

} // namespace EffectTests
