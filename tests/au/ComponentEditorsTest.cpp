// The editors of both components: the mono one through the host command, each one's About box, the output
// curves a skin finds in either, and both editors open in one process while their instances close.
#include "EditorSupport.h"
#include "HalvexParameterIDs.h"
#include "StateTestSupport.h"
#include "platform/AppKit/NSMenu.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace EffectTests;
using testing::HasSubstr;
using testing::Not;

namespace
{

using HalvexParameterIDs::kGain;
using HalvexParameterIDs::kMid;

struct CEditorCase
{
    const char* name;
    const std::string* path;
    const char* productName;
};

const CEditorCase kEditorCases[] = {
    {"Stereo", &kStereoPath, "Tolvane's Halvex (Stereo)"},
    {"Mono", &kMonoPath, "HalvexMono"},
};

class EachComponentEditor : public EffectHost, public testing::WithParamInterface<CEditorCase>
{
protected:
    EachComponentEditor() : EffectHost(*GetParam().path) {}

    void SetUp() override
    {
        EffectHost::SetUp();
        m_objectsBefore += MakeEditorProcessObjects(m_library);
        ZindelAppKitResetAlerts();
        ZindelAppKitResetMenus();
    }
    void TearDown() override
    {
        ZindelAppKitResetAlerts();
        ZindelAppKitResetMenus();
        EffectHost::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Components, EachComponentEditor, testing::ValuesIn(kEditorCases),
                         [](const testing::TestParamInfo<CEditorCase>& info) { return info.param.name; });

// Posts a right click on the editor's panel, away from every knob.
void RightClickOnThePanel(id window)
{
    for (const NSEventType type : {NSRightMouseDown, NSRightMouseUp})
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.locationInWindow = NSPoint{4, Skin::kSkinHeight - 4.0};
        fields.window = window;
        ASSERT_TRUE(ZindelAppKitPostEvent(&fields));
    }
}

// "halvex-host gui" on either component.
class ComponentEditors : public EditorCommand
{
protected:
    // Writes `name`.state: the component's default state with `skin` as its preset's skin.
    std::string StateWithSkin(const std::string& component, const std::string& skin, const std::string& name)
    {
        const CCommandResult saved = Gui(component, {"--save-state", Path("default.state")});
        EXPECT_EQ(saved.exitCode, 0) << saved.err;
        std::string state = Zindel::Host::Testing::ReadFile(Path("default.state"));
        ReplaceOnce(state, "<GUI><useDefault>1</useDefault>",
                    "<GUI><useDefault>0</useDefault><skinFile>" + skin + "</skinFile>");
        std::ofstream(Path(name + ".state")) << state;
        return Path(name + ".state");
    }
};

} // namespace

TEST_P(EachComponentEditor, TheAboutBoxOfTheContextMenuNamesTheComponentsOwnProduct)
{
    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    const char* const choice = "About";
    ZindelAppKitScriptMenuChoices(&choice, 1);
    RightClickOnThePanel(editor.Window());
    ZindelTesting::RunUntilIdle();

    ASSERT_EQ(ZindelAppKitShownMenuCount(), 1u);
    ASSERT_EQ(ZindelAppKitShownAlertCount(), 1u);
    ZindelAppKitShownAlert alert{};
    ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &alert));
    const std::string product = GetParam().productName;
    EXPECT_EQ(std::string(alert.messageText), "About " + product);
    EXPECT_THAT(alert.informativeText,
                testing::StartsWith(product + " (v3.53)\nby Tolvane (http://www.tolvane.example)\n"
                                              "\nSkin: Halvex Default\n"));
}

// A skin of graphs over the named output curves, made the preset's skin through a state that the open
// editor loads: what the editor reported, and the picture of the new skin.
TEST_F(ComponentEditors, ASkinFindsTheEqualisersSixOutputCurvesUnderTheSameNamesInBoth)
{
    const std::string allSix = "012345";
    const struct
    {
        const char* what;
        const std::string* path;
        std::string curves;
        const char* error;
    } cases[] = {
        {"mono, the six", &kMonoPath, allSix, nullptr},
        {"stereo, the six", &kStereoPath, allSix, nullptr},
        // The mono equaliser has no seventh curve: the check sees a missing name.
        {"mono, one past them", &kMonoPath, "56", "dsp.output_curve6: Unknown identifier"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            std::ofstream skin(Path("curves.xml"));
            skin << R"(<SKIN name="Curves" author="Tests" comment="Output curves."><ROW>)";
            for (const char digit : c.curves)
            {
                skin << R"(<CURVE_GRAPH curve_id="dsp.output_curve)" << digit
                     << R"(" width="40" height="30"/>)";
            }
            skin << "</ROW></SKIN>\n";
        }
        const std::string state = StateWithSkin(*c.path, Path("curves.xml"), "curves");
        const CCommandResult result = Gui(*c.path, {"--load-state", state, "--png", Path("curves.png")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        if (c.error == nullptr)
        {
            EXPECT_THAT(result.out, Not(HasSubstr("alert")));
            // The state came before the editor opened: it opened on this skin, at its size.
            EXPECT_THAT(result.out, HasSubstr("editor     240 x 30\n"));
            EXPECT_THAT(result.out, Not(HasSubstr("resized")));
            const SPixels picture = LoadPixels(Path("curves.png"));
            EXPECT_EQ(picture.width, 240);
            EXPECT_EQ(picture.height, 30);
        }
        else
        {
            EXPECT_THAT(result.out, HasSubstr("alert      Skin Parsing Error"));
            EXPECT_THAT(result.out, HasSubstr(c.error));
        }
    }
}

// A skin wider than any picture opens, and the picture it cannot have is told as such, not as a file fault.
TEST_F(ComponentEditors, APictureOfAWindowLargerThanAPictureCanBeIsRefusedWithTheWindowsSize)
{
    std::ofstream(Path("wide.xml"))
        << R"(<SKIN><ROW><REPEAT count="4000"><TEXT value="x" width="10" height="10"/>)"
        << "</REPEAT></ROW></SKIN>\n";
    const std::string state = StateWithSkin(kStereoPath, Path("wide.xml"), "wide");
    const CCommandResult result = Gui(kStereoPath, {"--load-state", state, "--png", Path("wide.png")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err,
                HasSubstr("the editor's window, 40000 x 10 pixels, is larger than a picture can be "
                          "(32767 pixels a side)"));
}

TEST_F(ComponentEditors, TheMonoEditorDrawsTheDefaultSkinAndADragOnGainMovesGainAloneInOneGesture)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const std::string centre =
        std::to_string(gain.x + Skin::kKnobSize / 2) + "," + std::to_string(gain.y + Skin::kKnobSize / 2);
    // Half the knob's drag range from its middle turns it fully up.
    const CCommandResult result =
        Gui(kMonoPath,
            {"--drag", centre + ",0," + std::to_string(-Skin::kKnobPixelRange / 2), "--png", Path("e.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("skin       loaded\n" + DefaultEditorLine()));
    EXPECT_THAT(result.out, HasSubstr("gesture    begin Gain\ngesture    end Gain\n"));
    // One gesture: the host hears of no other.
    EXPECT_EQ(result.out.find("gesture"), result.out.find("gesture    begin Gain")) << result.out;
    EXPECT_EQ(result.out.find("gesture", result.out.find("gesture    end Gain") + 1), std::string::npos)
        << result.out;
    EXPECT_THAT(result.out, HasSubstr("parameter  Bypass = 0 (range 0 to 1)\n"
                                      "parameter  Gain = 40 (range -40 to 40)\n"
                                      "parameter  Frequency = 650 (range 20 to 22000)\n"
                                      "parameter  Bandwidth = 1 (range 0.01 to 5)\n"
                                      "parameter  Low = 0 (range -40 to 40)\n"
                                      "parameter  Mid = 0 (range -40 to 40)\n"
                                      "parameter  High = 0 (range -40 to 40)\n"));
    // Every knob drawn where the default skin puts it; Gain's at its top.
    const std::vector<int> shown = ShownFrames(Path("e.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 80);
    for (const int band : {4, 5, 6})
    {
        EXPECT_EQ(shown[band], FrameOf(0, -40, 40)) << "knob " << band;
    }
}

namespace
{

// One instance of each component, each with its editor open in a window of its own.
class BothEditors : public BothComponents
{
protected:
    void SetUp() override
    {
        BothComponents::SetUp();
        if (!HasFatalFailure())
        {
            m_objectsBefore +=
                MakeEditorProcessObjects(m_stereoLibrary) + MakeEditorProcessObjects(m_monoLibrary);
            OpenEditors();
        }
    }

    void TearDown() override
    {
        m_stereoEditor.reset();
        m_monoEditor.reset();
        BothComponents::TearDown();
    }

    void OpenEditors()
    {
        m_stereoEditor = std::make_unique<CEditorWindow>(*m_stereo);
        m_monoEditor = std::make_unique<CEditorWindow>(*m_mono);
        ASSERT_TRUE(m_stereoEditor->Open());
        ASSERT_TRUE(m_monoEditor->Open());
    }

    const CTempFolder m_folder;
    std::unique_ptr<CEditorWindow> m_stereoEditor;
    std::unique_ptr<CEditorWindow> m_monoEditor;
};

} // namespace

TEST_F(BothEditors, EachShowsItsOwnInstanceThroughViewClassesOfItsOwnComponent)
{
    ASSERT_EQ(m_stereo->SetParameter(kMid, 12), noErr);
    ASSERT_EQ(m_mono->SetParameter(kGain, -20), noErr);
    std::vector<int> shown = m_stereoEditor->Frames(m_folder.Join("stereo.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[5], FrameOf(12, -40, 40));
    EXPECT_EQ(shown[1], FrameOf(0, -40, 40));
    shown = m_monoEditor->Frames(m_folder.Join("mono.png"));
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], FrameOf(-20, -40, 40));
    EXPECT_EQ(shown[5], FrameOf(0, -40, 40));

    // The same widget class of the two components, registered twice under their own prefixes.
    const auto className = [](CEditorWindow& editor)
    { return std::string(object_getClassName(static_cast<id>(editor.Gui().GetSystemHandle()))); };
    const std::string stereoClass = className(*m_stereoEditor);
    const std::string monoClass = className(*m_monoEditor);
    EXPECT_NE(stereoClass, monoClass);
    EXPECT_THAT(stereoClass, testing::EndsWith("_NSView"));
    EXPECT_THAT(monoClass, testing::EndsWith("_NSView"));
}

// Each editor closed, or its instance disposed with the editor open, in either order: the other editor goes
// on showing its instance's changes, and the closed one leaves nothing in its window.
TEST_F(BothEditors, EitherClosesOrGoesWithItsInstanceWhileTheOtherKeepsWorking)
{
    const struct
    {
        const char* what;
        bool stereoFirst;
        bool disposeInstance;
    } cases[] = {
        {"stereo editor closed", true, false},
        {"mono editor closed", false, false},
        {"stereo instance disposed", true, true},
        {"mono instance disposed", false, true},
    };
    float gain = -30;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& closedUnit = c.stereoFirst ? m_stereo : m_mono;
        auto& closedEditor = c.stereoFirst ? m_stereoEditor : m_monoEditor;
        auto& keptUnit = c.stereoFirst ? m_mono : m_stereo;
        auto& keptEditor = c.stereoFirst ? m_monoEditor : m_stereoEditor;
        if (c.disposeInstance)
        {
            closedUnit.reset();
            closedEditor->InstanceDisposed();
        }
        else
        {
            closedEditor->Gui().Close();
            EXPECT_EQ(closedEditor->Gui().GetSystemHandle(), nullptr);
        }
        EXPECT_EQ(closedEditor->ContentSubviewCount(), 0u);
        ZindelTesting::RunUntilIdle();
        ZindelAppKitDisplayWindows();

        gain += 10;
        ASSERT_EQ(keptUnit->SetParameter(kGain, gain), noErr);
        const std::vector<int> shown = keptEditor->Frames(m_folder.Join("kept.png"));
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[1], FrameOf(gain, -40, 40));

        // Both again for the next case.
        closedEditor.reset();
        if (!closedUnit)
        {
            closedUnit =
                std::make_unique<CAudioUnitInstance>(c.stereoFirst ? m_stereoLibrary : m_monoLibrary);
            ASSERT_EQ(closedUnit->Open(), noErr);
        }
        closedEditor = std::make_unique<CEditorWindow>(*closedUnit);
        ASSERT_TRUE(closedEditor->Open());
    }
}

// Both instances disposed with their editors open, in either order; the fixture then checks that
// nothing of either is left.
TEST_F(BothEditors, BothInstancesDisposedWithTheirEditorsOpenLeaveNothingBehind)
{
    for (const bool stereoFirst : {true, false})
    {
        SCOPED_TRACE(stereoFirst ? "stereo first" : "mono first");
        if (!m_stereo)
        {
            ASSERT_NO_FATAL_FAILURE(OpenInstances());
            ASSERT_NO_FATAL_FAILURE(OpenEditors());
        }
        ASSERT_EQ(m_stereo->SetParameter(kGain, 5), noErr);
        ASSERT_EQ(m_mono->SetParameter(kGain, -5), noErr);
        (stereoFirst ? m_stereo : m_mono).reset();
        (stereoFirst ? m_mono : m_stereo).reset();
        m_stereoEditor->InstanceDisposed();
        m_monoEditor->InstanceDisposed();
        EXPECT_EQ(m_stereoEditor->ContentSubviewCount(), 0u);
        EXPECT_EQ(m_monoEditor->ContentSubviewCount(), 0u);
        // The windows still display, and their timers have nothing left to tick.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
        ZindelAppKitDisplayWindows();
        m_stereoEditor.reset();
        m_monoEditor.reset();
        EXPECT_EQ(ZindelComponentLiveInstanceCount(), m_instancesBefore);
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore);
    }
}
