// The stereo component's editor on its default skin, opened by "halvex-host gui" in a process of its own:
// what the knobs show, what a drag does to the parameters, and the editor's state across instances.
#include "EditorWindow.h"
#include "EffectHostSupport.h"
#include "components/skin/SkinImages.h"
#include "graphics/PremultipliedPng.h"
#include "graphics/QuartzUtilities.h"
#include "host/HostCommandSupport.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "plugin/gui/IPluginGUI.h"
#include "support/RunLoopPump.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <limits>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;
namespace Skin = ZindelExt::DefaultSkin;

namespace
{

// A PNG file's pixels as premultiplied 0xAARRGGBB words, rows top first.
struct SPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    uint32_t At(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
};

SPixels LoadPixels(const std::string& path)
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

std::string SkinFolder()
{
    return std::filesystem::path(kStereoPath).parent_path().string() + "/HalvexStereo data/Skins/";
}

// Channel by channel, how far the knob `index` of the editor's picture is from the strip's frame drawn
// over the panel.
double Distance(const SPixels& editor, const SPixels& panel, const SPixels& strip, int index, int frame)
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
std::pair<int, double> ShownFrame(const SPixels& editor, const SPixels& panel, const SPixels& strip,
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

int FrameOf(double value, double minimum, double maximum)
{
    return static_cast<int>(std::lround((value - minimum) / (maximum - minimum) * (Skin::kKnobFrames - 1)));
}

class StereoEditor : public testing::Test
{
protected:
    CCommandResult Gui(std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", kStereoPath});
        return RunHost(options, m_folder, {"HOME=" + m_folder.GetPath()});
    }

    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    const CTempFolder m_folder;
};

// For each knob, the frame it shows in the picture `png`.
std::vector<int> ShownFrames(const std::string& png)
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

} // namespace

TEST_F(StereoEditor, EachKnobShowsTheFrameOfItsParametersValue)
{
    // Frequency's knob follows the parameter's own (logarithmic) course, which the component's
    // normalised value gives: 650 Hz is where it starts.
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        std::vector<int> frames;
    } cases[] = {
        {"the defaults",
         {},
         {0, FrameOf(0, -40, 40), -1, FrameOf(1, 0.01, 5), FrameOf(0, -40, 40), FrameOf(0, -40, 40),
          FrameOf(0, -40, 40)}},
        {"host writes, Mid to +12 dB among them",
         {"--set", "Bypass=1", "--set", "Gain=-20", "--set", "Bandwidth=5", "--set", "Low=-40", "--set",
          "Mid=12", "--set", "High=40"},
         {80, FrameOf(-20, -40, 40), -1, 80, 0, FrameOf(12, -40, 40), 80}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--png", Path("editor.png")});
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("skin       loaded\n"));
        EXPECT_THAT(result.out, HasSubstr("editor     552 x 140\n"));
        const std::vector<int> shown = ShownFrames(Path("editor.png"));
        ASSERT_EQ(shown.size(), c.frames.size());
        for (size_t index = 0; index < shown.size(); ++index)
        {
            if (c.frames[index] >= 0)
            {
                EXPECT_EQ(shown[index], c.frames[index]) << "knob " << index;
            }
        }
        // Frequency's knob stands strictly between its ends.
        EXPECT_GT(shown[2], 0);
        EXPECT_LT(shown[2], 80);
    }
}

TEST_F(StereoEditor, DraggingGainUpThirtyPixelsTurnsItFullyUpInOneGesture)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string centre =
        std::to_string(gain.x + Skin::kKnobSize / 2) + "," + std::to_string(gain.y + Skin::kKnobSize / 2);
    const CCommandResult result = Gui({"--drag", centre + ",0,-30", "--png", Path("editor.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("gesture    begin Gain\ngesture    end Gain\n"));
    size_t gestures = 0;
    for (size_t at = result.out.find("gesture"); at != std::string::npos;
         at = result.out.find("gesture", at + 1))
    {
        ++gestures;
    }
    EXPECT_EQ(gestures, 2u) << result.out;
    EXPECT_THAT(result.out, HasSubstr("parameter  Gain = 40\n"));
    // Nothing else moved.
    EXPECT_THAT(result.out, HasSubstr("parameter  Mid = 0\n"));
    const std::vector<int> shown = ShownFrames(Path("editor.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], 80);
}

TEST_F(StereoEditor, AStateSavedWithTheEditorOpenRestoresIntoANewInstance)
{
    const CCommandResult saved =
        Gui({"--set", "Gain=-20", "--set", "Mid=12", "--save-state", Path("s.state")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_THAT(saved.out, HasSubstr("state      saved to "));

    const CCommandResult restored = Gui({"--load-state", Path("s.state"), "--png", Path("editor.png")});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_THAT(restored.out, HasSubstr("parameter  Gain = -20\n"));
    EXPECT_THAT(restored.out, HasSubstr("parameter  Mid = 12\n"));
    // The editor's own section came back too: no skin fallback, no alert.
    EXPECT_THAT(restored.out, Not(HasSubstr("alert")));
    const std::vector<int> shown = ShownFrames(Path("editor.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], FrameOf(-20, -40, 40));
    EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
}

TEST_F(EffectHost, TwoInstancesEditorsStayOpenTogetherAndKeepTheirValuesAcrossAReopening)
{
    const CTempFolder folder;
    CAudioUnitInstance second(m_library);
    ASSERT_EQ(second.Open(), noErr);
    {
        CEditorWindow first(*m_unit);
        CEditorWindow other(second);
        ASSERT_TRUE(first.Open());
        ASSERT_TRUE(other.Open());
        EXPECT_NE(first.Gui().GetSystemHandle(), nullptr);
        EXPECT_NE(other.Gui().GetSystemHandle(), nullptr);

        // Each editor shows its own instance: Mid at +12 dB in one, Gain at -20 dB in the other.
        ASSERT_EQ(m_unit->SetParameter(5, 12), noErr);
        ASSERT_EQ(second.SetParameter(1, -20), noErr);
        std::vector<int> shown = ShownFrames(first.Capture(folder.Join("first.png")));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
        EXPECT_EQ(shown[1], FrameOf(0, -40, 40));
        shown = ShownFrames(other.Capture(folder.Join("other.png")));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[1], FrameOf(-20, -40, 40));
        EXPECT_EQ(shown[5], FrameOf(0, -40, 40));

        // Closed and opened again, the first editor shows the same values; the other stayed open.
        first.Gui().Close();
        EXPECT_EQ(first.Gui().GetSystemHandle(), nullptr);
        EXPECT_NE(other.Gui().GetSystemHandle(), nullptr);
        ASSERT_TRUE(first.Open());
        shown = ShownFrames(first.Capture(folder.Join("reopened.png")));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
        AudioUnitParameterValue mid = 0;
        ASSERT_EQ(m_unit->GetParameter(5, mid), noErr);
        EXPECT_EQ(mid, 12.0f);
    }
}
