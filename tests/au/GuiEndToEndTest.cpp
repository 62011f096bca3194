// The components' editors on their default skin, opened by "halvex-host gui" in a process of its own:
// what the knobs and the response curves show, what a drag and the menu button do, and the editor's state
// across instances.
#include "EditorSupport.h"
#include "host/editor/CEditorWindow.h"
#include "platform/Foundation/Foundation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

class StereoEditor : public EditorCommand
{
protected:
    CCommandResult Gui(std::vector<std::string> options) { return EditorCommand::Gui(kStereoPath, options); }
};

// The graph's column of a frequency on its logarithmic axis.
int ColumnOf(double hertz)
{
    const double position = std::log(hertz / Skin::kGraphMinimumHertz) /
                            std::log(Skin::kGraphMaximumHertz / Skin::kGraphMinimumHertz);
    return Skin::kGraphLeft + static_cast<int>(std::lround(position * (Skin::kGraphWidth - 1)));
}

} // namespace

TEST_F(EditorCommand, AHostWriteOfMidRaisesTheDrawnResponseAtTheFrequencyColumnInBothComponents)
{
    // +12 dB of the graph's 80 dB range over its height, at the peak's own frequency (the "Frequency"
    // parameter's default); far from it the curve stays at 0 dB.
    const double rise =
        12.0 / (Skin::kGraphMaximumDecibels - Skin::kGraphMinimumDecibels) * (Skin::kGraphHeight - 1);
    for (const std::string* component : {&kStereoPath, &kMonoPath})
    {
        SCOPED_TRACE(*component);
        const int peak = ColumnOf(650.0);
        const double middle = Skin::kGraphTop + (Skin::kGraphHeight - 1) / 2.0;
        // The curves follow a write once the effect's idle push and the editor's proxy tick have run, on
        // threads of their own: on a loaded machine that can take longer than the command's one refresh,
        // so the picture is taken again after a longer wait until the curve stands where it should.
        const auto picture = [&](const char* mid, double expectedRow)
        {
            SPixels pixels;
            for (const char* wait : {"0", "500", "4000"})
            {
                const CCommandResult result =
                    Gui(*component, {"--set", mid, "--wait", wait, "--png", Path("curve.png")});
                EXPECT_EQ(result.exitCode, 0) << result.err;
                EXPECT_THAT(result.out, Not(HasSubstr("alert")));
                pixels = LoadPixels(Path("curve.png"));
                if (pixels.height != Skin::kSkinHeight ||
                    std::abs(CurveRowAt(pixels, peak) - expectedRow) <= 1.5)
                {
                    break;
                }
            }
            return pixels;
        };
        const std::vector<SPixels> pictures = {picture("Mid=0", middle), picture("Mid=12", middle - rise)};
        ASSERT_EQ(pictures[0].height, Skin::kSkinHeight);
        ASSERT_EQ(pictures[1].height, Skin::kSkinHeight);
        const double flat = CurveRowAt(pictures[0], peak);
        const double raised = CurveRowAt(pictures[1], peak);
        ASSERT_GE(flat, 0) << "the curve is drawn at 0 dB";
        ASSERT_GE(raised, 0) << "the curve is drawn at +12 dB";
        EXPECT_NEAR(flat, middle, 1.0);
        EXPECT_NEAR(flat - raised, rise, 1.5);
        // At the graph's low end both pictures show 0 dB.
        EXPECT_NEAR(CurveRowAt(pictures[1], Skin::kGraphLeft + 2), flat, 0.5);
    }
}

TEST_F(StereoEditor, AFactoryPresetChosenThroughTheMenuButtonReachesTheHostAndThePicture)
{
    const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
    const std::string centre =
        std::to_string(button.x + button.width / 2) + "," + std::to_string(button.y + button.height / 2);
    const CCommandResult result =
        Gui({"--menu", "Factory Presets/Metal", "--click", centre, "--png", Path("metal.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The menu shown, its submenu's items indented under the item that holds them, and the choice.
    EXPECT_THAT(result.out, HasSubstr("menu       Factory Presets\nmenu         "));
    EXPECT_THAT(result.out, HasSubstr("menu         Metal\n"));
    EXPECT_THAT(result.out, HasSubstr("menu       chose Factory Presets/Metal\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("no menu was shown")));
    EXPECT_THAT(result.out, HasSubstr("parameter  Gain = 0 (range -40 to 40)\n"
                                      "parameter  Frequency = 2400 (range 20 to 22000)\n"
                                      "parameter  Bandwidth = 5 (range 0.01 to 5)\n"
                                      "parameter  Low = 5 (range -40 to 40)\n"
                                      "parameter  Mid = -3 (range -40 to 40)\n"
                                      "parameter  High = 4 (range -40 to 40)\n"));
    const std::vector<int> shown = ShownFrames(Path("metal.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], FrameOf(0, -40, 40));
    EXPECT_EQ(shown[3], 80);
    EXPECT_EQ(shown[4], FrameOf(5, -40, 40));
    EXPECT_EQ(shown[5], FrameOf(-3, -40, 40));
    EXPECT_EQ(shown[6], FrameOf(4, -40, 40));

    // Without a click no menu is shown, and the queued answer is told as unused.
    const CCommandResult unused = Gui({"--menu", "Factory Presets/Metal"});
    ASSERT_EQ(unused.exitCode, 0) << unused.err;
    EXPECT_THAT(unused.out, HasSubstr("menu       no menu was shown for \"Factory Presets/Metal\"\n"));
    EXPECT_THAT(unused.out, HasSubstr("parameter  Frequency = 650 (range 20 to 22000)\n"));
}

TEST_F(StereoEditor, EachKnobShowsTheFrameOfItsParametersValue)
{
    // Frequency's and Bandwidth's knobs follow a logarithmic scale over their ranges. The Bypass button
    // shows its "on" frame when set.
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        std::vector<int> frames;
    } cases[] = {
        {"the defaults",
         {},
         {0, FrameOf(0, -40, 40), FrameOfLog(650, 20, 22000), FrameOfLog(1, 0.01, 5), FrameOf(0, -40, 40),
          FrameOf(0, -40, 40), FrameOf(0, -40, 40)}},
        {"host writes, Mid to +12 dB among them",
         {"--set", "Bypass=1", "--set", "Gain=-20", "--set", "Bandwidth=5", "--set", "Low=-40", "--set",
          "Mid=12", "--set", "High=40"},
         {1, FrameOf(-20, -40, 40), FrameOfLog(650, 20, 22000), 80, 0, FrameOf(12, -40, 40), 80}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--png", Path("editor.png")});
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("skin       loaded\n"));
        EXPECT_THAT(result.out, HasSubstr(DefaultEditorLine()));
        const std::vector<int> shown = ShownFrames(Path("editor.png"));
        ASSERT_EQ(shown.size(), c.frames.size());
        for (size_t index = 0; index < shown.size(); ++index)
        {
            if (c.frames[index] >= 0)
            {
                EXPECT_EQ(shown[index], c.frames[index]) << "control " << index;
            }
        }
        // Frequency's knob stands strictly between its ends.
        EXPECT_GT(shown[2], 0);
        EXPECT_LT(shown[2], 80);
    }
}

TEST_F(StereoEditor, DraggingGainUpHalfItsRangeTurnsItFullyUpInOneGesture)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string centre =
        std::to_string(gain.x + Skin::kKnobSize / 2) + "," + std::to_string(gain.y + Skin::kKnobSize / 2);
    const CCommandResult result = Gui(
        {"--drag", centre + ",0," + std::to_string(-Skin::kKnobPixelRange / 2), "--png", Path("editor.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("gesture    begin Gain\ngesture    end Gain\n"));
    size_t gestures = 0;
    for (size_t at = result.out.find("gesture"); at != std::string::npos;
         at = result.out.find("gesture", at + 1))
    {
        ++gestures;
    }
    EXPECT_EQ(gestures, 2u) << result.out;
    EXPECT_THAT(result.out, HasSubstr("parameter  Gain = 40 (range -40 to 40)\n"));
    // Nothing else moved.
    EXPECT_THAT(result.out, HasSubstr("parameter  Mid = 0 (range -40 to 40)\n"));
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
    EXPECT_THAT(restored.out, HasSubstr("parameter  Gain = -20 (range -40 to 40)\n"));
    EXPECT_THAT(restored.out, HasSubstr("parameter  Mid = 12 (range -40 to 40)\n"));
    // The editor's own section came back too: no skin fallback, no alert.
    EXPECT_THAT(restored.out, Not(HasSubstr("alert")));
    const std::vector<int> shown = ShownFrames(Path("editor.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], FrameOf(-20, -40, 40));
    EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
}

TEST_F(EffectHost, TwoInstancesEditorsStayOpenTogetherAndKeepTheirValuesAcrossAReopening)
{
    m_objectsBefore += MakeEditorProcessObjects(m_library);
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
        std::vector<int> shown = first.Frames(folder.Join("first.png"));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
        EXPECT_EQ(shown[1], FrameOf(0, -40, 40));
        shown = other.Frames(folder.Join("other.png"));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[1], FrameOf(-20, -40, 40));
        EXPECT_EQ(shown[5], FrameOf(0, -40, 40));

        // Closed and opened again, the first editor shows the same values; the other stayed open.
        first.Gui().Close();
        EXPECT_EQ(first.Gui().GetSystemHandle(), nullptr);
        EXPECT_NE(other.Gui().GetSystemHandle(), nullptr);
        ASSERT_TRUE(first.Open());
        shown = first.Frames(folder.Join("reopened.png"));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
        AudioUnitParameterValue mid = 0;
        ASSERT_EQ(m_unit->GetParameter(5, mid), noErr);
        EXPECT_EQ(mid, 12.0f);
    }
}

namespace
{

// The "parameters" entry of a state file: every parameter's value, bit for bit.
std::string SavedParameters(const std::string& stateFile)
{
    const std::string text = ReadFile(stateFile);
    const size_t at = text.find("\n\"parameters\" ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at + 1) - at);
}

// The value the exit report gives a parameter: the text between "<name> = " and its range.
std::string ReportedValue(const std::string& out, const std::string& name)
{
    const std::string start = "parameter  " + name + " = ";
    const size_t at = out.find(start);
    if (at == std::string::npos)
    {
        return "";
    }
    const size_t from = at + start.size();
    return out.substr(from, out.find(" (range", from) - from);
}

} // namespace

// The exit report gives each value as the shortest text that reads back as the unit's own float: set from
// that text, the unit saves the same parameters. One Up key on a knob moves its position a step, which
// lands between round numbers of decibels.
TEST_F(StereoEditor, TheExitReportGivesEachValueInTheShortestTextThatReadsBackAsIt)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string centre =
        std::to_string(gain.x + Skin::kKnobSize / 2) + "," + std::to_string(gain.y + Skin::kKnobSize / 2);
    const CCommandResult stepped =
        Gui({"--click", centre, "--key", "up", "--save-state", Path("stepped.state")});
    ASSERT_EQ(stepped.exitCode, 0) << stepped.err;
    const std::string text = ReportedValue(stepped.out, "Gain");
    ASSERT_FALSE(text.empty()) << stepped.out;
    const CCommandResult set = Gui({"--set", "Gain=" + text, "--save-state", Path("set.state")});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_FALSE(SavedParameters(Path("set.state")).empty());
    EXPECT_EQ(SavedParameters(Path("set.state")), SavedParameters(Path("stepped.state")))
        << "\"" << text << "\" does not read back as the value reported";

    // 12.345679 needs its eight digits (six give 12.3457, another float); 0.4f is "0.4", not its double's
    // 0.4000000059604645; the ranges are the unit's floats too.
    const CCommandResult values =
        Gui({"--set", "Gain=12.345679", "--set", "Mid=0.4", "--set", "High=-0.00001"});
    ASSERT_EQ(values.exitCode, 0) << values.err;
    EXPECT_THAT(values.out, HasSubstr("parameter  Gain = 12.345679 (range -40 to 40)\n"));
    EXPECT_THAT(values.out, HasSubstr("parameter  Mid = 0.4 (range -40 to 40)\n"));
    EXPECT_THAT(values.out, HasSubstr("parameter  High = -1e-05 (range -40 to 40)\n"));
    EXPECT_THAT(values.out, HasSubstr("parameter  Bandwidth = 1 (range 0.01 to 5)\n"));
}

// The host's own window for an editor, opened and closed as "halvex-host gui" does it, leaves nothing
// behind each time: no CoreFoundation object, nothing autoreleased outside a pool, no window.
TEST_F(EffectHost, TheHostsEditorWindowOpenedAndClosedTenTimesLeavesNoObjectBehind)
{
    m_objectsBefore += MakeEditorProcessObjects(m_library);
    Zindel::Audio::Plugin::IPluginGUI* gui = nullptr;
    ASSERT_EQ(m_unit->GetPropertyValue(64000, kAudioUnitScope_Global, 0, gui), noErr);
    ASSERT_NE(gui, nullptr);
    const auto openAndClose = [&]
    {
        Zindel::Host::CEditorWindow window;
        ASSERT_TRUE(window.Make("HalvexStereo"));
        ASSERT_TRUE(window.Open(*gui));
        EXPECT_TRUE(window.ShowsSkin());
        window.Close();
        ZindelTesting::RunUntilIdle();
    };
    // The first opening leaves what the instance's editor keeps until the instance goes (its skin's
    // saved state among it).
    ASSERT_NO_FATAL_FAILURE(openAndClose());
    const long objects = ZindelCFLiveObjectCount();
    const long unpooled = ZindelNSAutoreleaseUnpooledCount();
    const NSUInteger windows = ZindelAppKitOrderedWindowCount();
    for (int opening = 0; opening < 10; ++opening)
    {
        ASSERT_NO_FATAL_FAILURE(openAndClose());
    }
    EXPECT_EQ(ZindelCFLiveObjectCount() - objects, 0);
    EXPECT_EQ(ZindelNSAutoreleaseUnpooledCount() - unpooled, 0);
    EXPECT_EQ(ZindelNSAutoreleasePendingCount(), 0);
    EXPECT_EQ(ZindelAppKitOrderedWindowCount(), windows);
}
