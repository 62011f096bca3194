// The stereo component's editor on its default skin, opened by "halvex-host gui" in a process of its own:
// what the knobs show, what a drag does to the parameters, and the editor's state across instances.
#include "EditorSupport.h"

#include <gmock/gmock.h>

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

} // namespace

TEST_F(StereoEditor, EachKnobShowsTheFrameOfItsParametersValue)
{
    // Frequency's knob follows the parameter's own (logarithmic) course, which the component's
    // normalised value gives: 650 Hz is where it starts. The Bypass button shows its "on" frame when set.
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
         {1, FrameOf(-20, -40, 40), -1, 80, 0, FrameOf(12, -40, 40), 80}},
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
