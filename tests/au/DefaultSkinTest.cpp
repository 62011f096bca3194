// The default skin's Bypass button, text labels, value texts, knob tooltips and knob gestures: clicks and
// drags through "halvex-host gui", and the labels, values and tooltips read in the stereo component's
// editor opened here.
#include "EditorPictures.h"
#include "EditorSupport.h"
#include "EditorWindow.h"
#include "graphics/CBitmap.h"
#include "graphics/CFont.h"
#include "graphics/IDrawSurface.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <regex>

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
        EXPECT_THAT(result.out,
                    HasSubstr("parameter  Bypass = " + std::to_string(c.bypass) + " (range 0 to 1)\n"));
        EXPECT_THAT(result.out, HasSubstr("parameter  Gain = 0 (range -40 to 40)\n"));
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

// The skin's colours of label and value texts.
constexpr uint32_t kLabelColour = 0xC8CCD2;
constexpr uint32_t kValueColour = 0xEEF0F3;

// The label's rectangle as the panel under it with `text` drawn as the skin draws its texts, premultiplied
// 0xAARRGGBB words, rows top first.
std::vector<uint32_t> DrawnLabel(const char* text, const Zindel::Core::C2DRectangle& area, uint32_t panel,
                                 uint32_t colour = kLabelColour)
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
    surface->SetPenColor(CColor(static_cast<unsigned char>(colour >> 16),
                                static_cast<unsigned char>(colour >> 8), static_cast<unsigned char>(colour)));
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

// The pixels of a rectangle of a picture, rows top first.
std::vector<uint32_t> PixelsOf(const SPixels& picture, const Zindel::Core::C2DRectangle& area)
{
    std::vector<uint32_t> words;
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        for (int x = area.x; x < area.x + area.width; ++x)
        {
            words.push_back(picture.At(x, y));
        }
    }
    return words;
}

// Of the candidate texts, the one drawn in the value rectangle of control `index`, and how far the pixels
// are from it.
std::pair<std::string, double> ShownValue(const std::vector<uint32_t>& shown, int index, uint32_t panel,
                                          const std::vector<std::string>& candidates)
{
    std::pair<std::string, double> best{"", 255.0};
    for (const std::string& text : candidates)
    {
        const double difference =
            Difference(shown, DrawnLabel(text.c_str(), Skin::ValueRectangle(index), panel, kValueColour));
        if (difference < best.second)
        {
            best = {text, difference};
        }
    }
    return best;
}

TEST_F(DefaultSkinEditor, EachControlShowsItsParametersValueAsTextUnderItAndFollowsItsChanges)
{
    // The gains show the tenths of a decibel that a key or a pixel of drag sets, not whole decibels only.
    const std::vector<std::string> candidates = {
        "Off",   "On",     "+0.0 dB", "-6.4 dB", "-6.5 dB", "+12.0 dB", "+0.4 dB",  "+0 dB",    "-6 dB",
        "-7 dB", "+12 dB", "650 Hz",  "1000 Hz", "20 Hz",   "1.00 Oct", "0.50 Oct", "+40.0 dB", "-40.0 dB"};
    const auto check = [&](const char* const(&expected)[Skin::kKnobCount])
    {
        m_editor->Refresh();
        m_editor->Harness().DumpIfRequested("values");
        const uint32_t panel = m_editor->Harness().Pixel(NSPoint{1, Skin::kSkinHeight - 2.0});
        for (int index = 0; index < Skin::kKnobCount; ++index)
        {
            const Zindel::Core::C2DRectangle area = Skin::ValueRectangle(index);
            const std::vector<uint32_t> shown = m_editor->Harness().PixelsIn(
                NSRect{{static_cast<CGFloat>(area.x), static_cast<CGFloat>(area.y)},
                       {static_cast<CGFloat>(area.width), static_cast<CGFloat>(area.height)}});
            const auto [text, difference] = ShownValue(shown, index, panel, candidates);
            EXPECT_EQ(text, expected[index]) << "control " << index;
            EXPECT_LT(difference, 1.0) << "control " << index;
        }
    };
    const char* const kDefaults[Skin::kKnobCount] = {"Off",     "+0.0 dB", "650 Hz", "1.00 Oct",
                                                     "+0.0 dB", "+0.0 dB", "+0.0 dB"};
    check(kDefaults);
    // A host's writes show at the next refresh, each in its parameter's own format.
    ASSERT_EQ(m_unit->SetParameter(0, 1), noErr);
    ASSERT_EQ(m_unit->SetParameter(1, -6.5f), noErr);
    ASSERT_EQ(m_unit->SetParameter(4, 0.4f), noErr);
    ASSERT_EQ(m_unit->SetParameter(2, 1000), noErr);
    ASSERT_EQ(m_unit->SetParameter(3, 0.5f), noErr);
    ASSERT_EQ(m_unit->SetParameter(5, 12), noErr);
    ASSERT_EQ(m_unit->SetParameter(6, 40), noErr);
    const char* const kWritten[Skin::kKnobCount] = {"On",      "-6.5 dB",  "1000 Hz", "0.50 Oct",
                                                    "+0.4 dB", "+12.0 dB", "+40.0 dB"};
    check(kWritten);
}

TEST_F(DefaultSkinEditor, AKnobDraggedWithShiftMovesTenTimesMoreFinely)
{
    const struct
    {
        int index;
        NSUInteger modifiers;
        double value;
    } cases[] = {
        // A quarter of the pixel range moves a knob a quarter of its 80 dB, a tenth of that with Shift.
        {1, NSShiftKeyMask, 2.0},
        {4, 0, 20.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const Zindel::Core::C2DRectangle knob = Skin::KnobRectangle(c.index);
        const NSPoint centre{knob.x + knob.width / 2.0, knob.y + knob.height / 2.0};
        ASSERT_TRUE(
            m_editor->Harness().DragFromTo(centre, NSPoint{centre.x, centre.y - Skin::kKnobPixelRange / 4.0},
                                           5, ZindelTesting::CWindowHarness::EButton::Left, c.modifiers));
        AudioUnitParameterValue value = 0;
        ASSERT_EQ(m_unit->GetParameter(static_cast<AudioUnitParameterID>(c.index), value), noErr);
        EXPECT_NEAR(value, c.value, 1e-3);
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
    const char* const kDefaults[Skin::kKnobCount] = {"<none>",  "+0.0 dB", "650 Hz", "1.00 Oct",
                                                     "+0.0 dB", "+0.0 dB", "+0.0 dB"};
    for (int index = 0; index < Skin::kKnobCount; ++index)
    {
        EXPECT_EQ(tooltipOver(index), kDefaults[index]) << "control " << index;
    }
    // A host's write shows once the editor's timers have carried it to the skin (a tick or more late on a
    // busy machine), in the tooltip asked for next.
    ASSERT_EQ(m_unit->SetParameter(5, 12), noErr);
    ASSERT_EQ(m_unit->SetParameter(2, 1000), noErr);
    ASSERT_EQ(m_unit->SetParameter(1, -6.5f), noErr);
    ZindelTesting::RunUntil(
        [&] {
            return tooltipOver(5) == "+12.0 dB" && tooltipOver(2) == "1000 Hz" && tooltipOver(1) == "-6.5 dB";
        });
    EXPECT_EQ(tooltipOver(5), "+12.0 dB");
    EXPECT_EQ(tooltipOver(2), "1000 Hz");
    EXPECT_EQ(tooltipOver(1), "-6.5 dB");
}

// Gestures on the knobs through "halvex-host gui", read from the values it prints and the picture it writes.
class DefaultSkinKnobs : public EditorCommand
{
protected:
    CCommandResult Gui(std::vector<std::string> options) { return EditorCommand::Gui(kStereoPath, options); }

    // The value text that control `index` shows in the picture `png`, of the candidates.
    std::string ValueIn(const std::string& png, int index, const std::vector<std::string>& candidates) const
    {
        const SPixels picture = LoadPixels(png);
        if (picture.width != Skin::kSkinWidth || picture.height != Skin::kSkinHeight)
        {
            ADD_FAILURE() << "unexpected picture size " << picture.width << " x " << picture.height;
            return "";
        }
        const uint32_t panel = picture.At(1, Skin::kSkinHeight - 2);
        const auto [text, difference] =
            ShownValue(PixelsOf(picture, Skin::ValueRectangle(index)), index, panel, candidates);
        EXPECT_LT(difference, 1.0) << text;
        return text;
    }
};

TEST_F(DefaultSkinKnobs, ADragOfFrequencyFromItsBottomReachesTwentyAndOneHundredHertz)
{
    // Down past the knob's range ends at 20 Hz.
    const CCommandResult bottom = Gui(
        {"--drag", CentreOf(2) + ",0," + std::to_string(Skin::kKnobPixelRange), "--png", Path("bottom.png")});
    ASSERT_EQ(bottom.exitCode, 0) << bottom.err;
    EXPECT_THAT(bottom.out, HasSubstr("parameter  Frequency = 20 (range 20 to 22000)\n"));
    EXPECT_EQ(ShownFrames(Path("bottom.png"))[2], 0);
    EXPECT_EQ(ValueIn(Path("bottom.png"), 2, {"20 Hz", "21 Hz", "650 Hz", "100 Hz"}), "20 Hz");

    // On a logarithmic knob 100 Hz lies log(5) / log(1100) of the range up from 20 Hz: 46 of 200 pixels.
    const int pixels =
        static_cast<int>(std::lround(std::log(5.0) / std::log(1100.0) * Skin::kKnobPixelRange));
    const CCommandResult up = Gui({"--set", "Frequency=20", "--drag",
                                   CentreOf(2) + ",0," + std::to_string(-pixels), "--png", Path("up.png")});
    ASSERT_EQ(up.exitCode, 0) << up.err;
    const size_t at = up.out.find("parameter  Frequency = ");
    ASSERT_NE(at, std::string::npos) << up.out;
    const double hertz = std::stod(up.out.substr(at + 23));
    // One pixel moves the value by about 3.6 %.
    EXPECT_NEAR(hertz, 100.0, 2.0);
    EXPECT_EQ(ValueIn(Path("up.png"), 2, {"98 Hz", "99 Hz", "100 Hz", "101 Hz", "102 Hz", "20 Hz"}),
              std::to_string(static_cast<int>(std::lround(hertz))) + " Hz");
    EXPECT_EQ(ShownFrames(Path("up.png"))[2], FrameOfLog(hertz, 20, 22000));
}

TEST_F(DefaultSkinKnobs, AClickLeavesEveryKnobsValueAsItWas)
{
    // Values between the knob strip's frames, which a knob with steps would move to the nearest one.
    const std::vector<std::string> settings = {"--set", "Gain=-6.5",      "--set", "Frequency=844.25006",
                                               "--set", "Bandwidth=0.77", "--set", "Low=3.3",
                                               "--set", "Mid=-0.1",       "--set", "High=39.9"};
    std::vector<std::string> options = settings;
    options.insert(options.end(), {"--save-state", Path("untouched.state")});
    ASSERT_EQ(Gui(options).exitCode, 0);

    options = settings;
    for (int index = 1; index < Skin::kKnobCount; ++index)
    {
        options.insert(options.end(), {"--click", CentreOf(index)});
    }
    options.insert(options.end(), {"--save-state", Path("clicked.state")});
    const CCommandResult result = Gui(options);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Printed as the shortest texts that read back as the values; the saved states hold the same ones.
    EXPECT_THAT(result.out, HasSubstr("parameter  Bypass = 0 (range 0 to 1)\n"
                                      "parameter  Gain = -6.5 (range -40 to 40)\n"
                                      "parameter  Frequency = 844.25006 (range 20 to 22000)\n"
                                      "parameter  Bandwidth = 0.77 (range 0.01 to 5)\n"
                                      "parameter  Low = 3.3 (range -40 to 40)\n"
                                      "parameter  Mid = -0.1 (range -40 to 40)\n"
                                      "parameter  High = 39.9 (range -40 to 40)\n"));
    EXPECT_EQ(ReadFile(Path("clicked.state")), ReadFile(Path("untouched.state")));
    // Each click was a gesture of its own.
    EXPECT_EQ(Count(result.out, "gesture    begin"), 6u) << result.out;
}

// The script's wheel, right button and modifiers reach a knob as a user's would: a wheel notch moves the
// knob that a click focused by one pixel's worth of its range (0.4 dB for Gain), a tenth of that with Shift;
// the right button and an Option-click reset it to its default.
TEST_F(DefaultSkinKnobs, TheWheelStepsAKnobAndTheRightButtonOrOptionResetsIt)
{
    const std::string gain = CentreOf(1);
    const struct
    {
        const char* what;
        std::vector<std::string> steps;
        const char* reported;
    } cases[] = {
        {"five notches up", {"--click", gain, "--wheel", gain + ",5"}, "parameter  Gain = 12 (range"},
        {"five notches down", {"--click", gain, "--wheel", gain + ",-5"}, "parameter  Gain = 8 (range"},
        // Five steps of 0.04 dB added in float land beside 10.2.
        {"five notches up with Shift",
         {"--click", gain, "--wheel", gain + ",5", "--with", "shift"},
         "parameter  Gain = 10.200001 (range"},
        {"a right click", {"--right-click", gain}, "parameter  Gain = 0 (range"},
        {"a right drag", {"--right-drag", gain + ",0,-30"}, "parameter  Gain = 0 (range"},
        {"an Option-click", {"--click", gain, "--with", "option"}, "parameter  Gain = 0 (range"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--set", "Gain=10"};
        options.insert(options.end(), c.steps.begin(), c.steps.end());
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.reported));
    }
}

TEST_F(DefaultSkinKnobs, ADragSweepsAKnobsWholeRangeOverItsPixelRange)
{
    const struct
    {
        int index;
        int pixels;
        const char* reported;
    } cases[] = {
        {1, -Skin::kKnobPixelRange / 4, "parameter  Gain = 20 (range -40 to 40)\n"},
        {1, Skin::kKnobPixelRange / 2, "parameter  Gain = -40 (range -40 to 40)\n"},
        {6, -Skin::kKnobPixelRange / 8, "parameter  High = 10 (range -40 to 40)\n"},
        // Bandwidth from 1 Oct down a tenth of its logarithmic range: 1 / 500^0.1.
        {3, Skin::kKnobPixelRange / 10, "parameter  Bandwidth = 0.537"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        const CCommandResult result = Gui({"--drag", CentreOf(c.index) + ",0," + std::to_string(c.pixels)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.reported));
    }
}

// A value format shapes only the numbers a content names ({value}, {min}, {max}, {default}): one on an
// element whose content shows the description's own text would change nothing the user sees.
TEST(DefaultSkinTexts, EachValueFormatShapesANumberItsContentShows)
{
    const std::string skin = ReadFile(SkinFolder() + "default.xml");
    const std::regex element(R"(<([A-Z_]+)\b[^>]*\bvalue_format="[^"]*"[^>]*>)");
    const std::regex content(R"(\bcontent="[^"]*\{(value|min|max|default)\})");
    int formats = 0;
    for (auto it = std::sregex_iterator(skin.begin(), skin.end(), element); it != std::sregex_iterator();
         ++it)
    {
        ++formats;
        EXPECT_TRUE(std::regex_search(it->str(), content)) << it->str();
    }
    EXPECT_GT(formats, 0);
}

} // namespace
