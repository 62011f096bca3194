// The default skin's Bypass button, text labels and knob tooltips: a click on the button through
// "halvex-host gui", and the labels and tooltips read in the stereo component's editor opened here.
#include "EditorWindow.h"
#include "graphics/CBitmap.h"
#include "graphics/CFont.h"
#include "graphics/IDrawSurface.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <memory>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;

namespace
{

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

std::string CentreOf(int index)
{
    const Zindel::Core::C2DRectangle control = Skin::KnobRectangle(index);
    return std::to_string(control.x + control.width / 2) + "," +
           std::to_string(control.y + control.height / 2);
}

TEST(DefaultSkinBypass, EachClickStepsBypassInOneGestureAndTheButtonShowsItsValue)
{
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        int clicks;
        int bypass;
    } cases[] = {
        {"one click turns it on", {}, 1, 1},
        {"a second click turns it off again", {}, 2, 0},
        {"from a host's setting, one click turns it off", {"--set", "Bypass=1"}, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CTempFolder folder;
        std::vector<std::string> options = {"gui", kStereoPath};
        options.insert(options.end(), c.options.begin(), c.options.end());
        for (int click = 0; click < c.clicks; ++click)
        {
            options.insert(options.end(), {"--click", CentreOf(0)});
        }
        options.insert(options.end(), {"--png", folder.Join("editor.png")});
        const CCommandResult result = RunHost(options, folder, {"HOME=" + folder.GetPath()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // One gesture per click, each heard by the host's listener, and no other.
        EXPECT_EQ(Count(result.out, "gesture    begin Bypass\ngesture    end Bypass\n"),
                  static_cast<size_t>(c.clicks))
            << result.out;
        EXPECT_EQ(Count(result.out, "gesture"), 2u * c.clicks) << result.out;
        EXPECT_THAT(result.out, HasSubstr("parameter  Bypass = " + std::to_string(c.bypass) + "\n"));
        EXPECT_THAT(result.out, HasSubstr("parameter  Gain = 0\n"));
        const std::vector<int> shown = ShownFrames(folder.Join("editor.png"));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[0], c.bypass);
        EXPECT_EQ(shown[1], FrameOf(0, -40, 40));
    }
}

// The stereo component's editor open in a window of this process.
class DefaultSkinEditor : public EffectHost
{
protected:
    void SetUp() override
    {
        EffectHost::SetUp();
        m_objectsBefore += MakeEditorProcessObjects(m_library);
        m_editor = std::make_unique<CEditorWindow>(*m_unit);
        ASSERT_TRUE(m_editor->Open());
    }

    void TearDown() override
    {
        m_editor.reset();
        EffectHost::TearDown();
    }

    std::unique_ptr<CEditorWindow> m_editor;
};

// The label's rectangle as the panel under it with `text` drawn as the skin draws its labels, premultiplied
// 0xAARRGGBB words, rows top first.
std::vector<uint32_t> DrawnLabel(const char* text, const Zindel::Core::C2DRectangle& area, uint32_t panel)
{
    using namespace Zindel::Graphics;
    CDIBBitmap bitmap(Zindel::Core::C2DSize(area.width, area.height), 32);
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    if (surface == nullptr)
    {
        ADD_FAILURE() << "no surface to draw " << text;
        return {};
    }
    const Zindel::Core::C2DRectangle local(0, 0, area.width, area.height);
    surface->SetFillColor(CColor(static_cast<unsigned char>(panel >> 16),
                                 static_cast<unsigned char>(panel >> 8), static_cast<unsigned char>(panel)));
    surface->FillRectangle(local);
    CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(11);
    description.SetWeight(400);
    const CFont font(description);
    surface->SelectFont(font);
    surface->SetPenColor(CColor(0xC8, 0xCC, 0xD2));
    // One line, centred both ways.
    static const int kCentred[3] = {1, 1, 1};
    surface->DrawText(text, local, kCentred);
    const auto* bits = static_cast<const uint32_t*>(bitmap.GetBits());
    return std::vector<uint32_t>(bits, bits + static_cast<size_t>(area.width) * area.height);
}

// The mean difference, channel by channel, of two pictures of one size.
double Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
    {
        return 255.0;
    }
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        for (const int shift : {0, 8, 16})
        {
            sum +=
                std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        }
    }
    return sum / (a.size() * 3.0);
}

TEST_F(DefaultSkinEditor, EachControlIsLabelledWithItsParametersName)
{
    static const char* const kNames[Skin::kKnobCount] = {"Bypass", "Gain", "Frequency", "Bandwidth",
                                                         "Low",    "Mid",  "High"};
    m_editor->Refresh();
    m_editor->Harness().DumpIfRequested("labels");
    // The panel is of one colour where the labels stand: its bottom-left corner gives it.
    const uint32_t panel = m_editor->Harness().Pixel(NSPoint{1, Skin::kSkinHeight - 2.0});
    for (int index = 0; index < Skin::kKnobCount; ++index)
    {
        SCOPED_TRACE(kNames[index]);
        const Zindel::Core::C2DRectangle area = Skin::LabelRectangle(index);
        const std::vector<uint32_t> shown = m_editor->Harness().PixelsIn(
            NSRect{{static_cast<CGFloat>(area.x), static_cast<CGFloat>(area.y)},
                   {static_cast<CGFloat>(area.width), static_cast<CGFloat>(area.height)}});
        // The label shows its own name and none of the others.
        int closest = -1;
        double best = 255.0;
        for (int name = 0; name < Skin::kKnobCount; ++name)
        {
            const double difference = Difference(shown, DrawnLabel(kNames[name], area, panel));
            if (difference < best)
            {
                best = difference;
                closest = name;
            }
        }
        EXPECT_EQ(closest, index);
        EXPECT_LT(best, 1.0);
    }
}

TEST_F(DefaultSkinEditor, EachKnobsTooltipTellsItsParametersValueWhenAsked)
{
    const auto tooltipOver = [this](int index)
    {
        const Zindel::Core::C2DRectangle control = Skin::KnobRectangle(index);
        return m_editor->Harness().ToolTipAt(
            NSPoint{control.x + control.width / 2.0, control.y + control.height / 2.0});
    };
    // The Bypass button has none.
    const char* const kDefaults[Skin::kKnobCount] = {"<none>", "+0 dB", "650 Hz", "1.00 Oct",
                                                     "+0 dB",  "+0 dB", "+0 dB"};
    for (int index = 0; index < Skin::kKnobCount; ++index)
    {
        EXPECT_EQ(tooltipOver(index), kDefaults[index]) << "control " << index;
    }
    // A host's write shows once the editor has refreshed, in the tooltip asked for next.
    ASSERT_EQ(m_unit->SetParameter(5, 12), noErr);
    ASSERT_EQ(m_unit->SetParameter(2, 1000), noErr);
    m_editor->Refresh();
    EXPECT_EQ(tooltipOver(5), "+12 dB");
    EXPECT_EQ(tooltipOver(2), "1000 Hz");
    EXPECT_EQ(tooltipOver(1), "+0 dB");
}

} // namespace
