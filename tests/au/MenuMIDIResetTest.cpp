// The reset of the preset's MIDI settings end to end in the stereo component's editor: with a skin that
// shows a MIDI setting, the use-global flags the reset sets survive the skin's proxies catching up with
// the new values, and the state the host saves carries them.
#include "EditorWindow.h"
#include "EffectHostSupport.h"
#include "StateTestSupport.h"
#include "support/CTempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <string>

using namespace EffectTests;
using testing::HasSubstr;
using testing::Not;

namespace
{

class StereoMIDIReset : public EffectHost
{
protected:
    void SetUp() override
    {
        EffectHost::SetUp();
        m_objectsBefore += MakeEditorProcessObjects(m_library);
    }

    // A skin of the default one's size: on the left a button bound to the reset, on the right a button
    // over the first input parameter's MIDI channel, which makes the editor publish that setting's proxy.
    std::string WriteSkin() const
    {
        const std::string path = m_folder.Join("midi.xml");
        std::ofstream(path) << "<SKIN name=\"MIDI\" author=\"Tests\" comment=\"A MIDI setting.\" width=\""
                            << Skin::kSkinWidth << "\" height=\"" << Skin::kSkinHeight << "\"><ROW>"
                            << "<INVISIBLE_ACTION_BUTTON action_id=\"ResetPresetMIDISettings\" width=\""
                            << kButtonWidth << "\" height=\"" << Skin::kSkinHeight << "\"/>"
                            << "<INVISIBLE_PARAM_BUTTON param_id=\"midi.input0.channel\" width=\""
                            << kButtonWidth << "\" height=\"" << Skin::kSkinHeight << "\"/>"
                            << "</ROW></SKIN>\n";
        return path;
    }

    // Side by side, the two fill the skin's width.
    static constexpr int kButtonWidth = Skin::kSkinWidth / 2;
    const CTempFolder m_folder;
};

} // namespace

TEST_F(StereoMIDIReset, TheUseGlobalFlagsStaySetWhileTheSkinsProxiesCatchUp)
{
    // The preset's own MIDI settings, its first input on a channel the global settings don't use, and the
    // skin above as the preset's skin.
    std::string text = PluginStateText(SaveState(*m_unit));
    ReplaceOnce(text, "<MIDIInputDefault>1</MIDIInputDefault>",
                "<MIDIInputDefault>0</MIDIInputDefault>"
                "<MIDIInputSettings><setting0><channel>11</channel></setting0></MIDIInputSettings>");
    ReplaceOnce(text, "<MIDIOutputDefault>1</MIDIOutputDefault>", "<MIDIOutputDefault>0</MIDIOutputDefault>");
    ReplaceOnce(text, "<GUI><useDefault>1</useDefault>",
                "<GUI><useDefault>0</useDefault><skinFile>" + WriteSkin() + "</skinFile>");
    ASSERT_EQ(m_unit->RestoreState(WithPluginStateBytes(SaveState(*m_unit), text + '\0').Get()), noErr);
    const std::string own = PluginStateText(SaveState(*m_unit));
    ASSERT_THAT(own, HasSubstr("<MIDIInputDefault>0</MIDIInputDefault>"));
    ASSERT_THAT(own, HasSubstr("<setting0><channel>11</channel>"));

    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    ZindelTesting::RunUntilIdle();
    ASSERT_TRUE(editor.Harness().Click(NSPoint{kButtonWidth / 2.0, Skin::kSkinHeight / 2.0}));
    // The action runs once the click's own handling has returned; then the proxies tick for 100 ms and
    // pick up the global channel that replaced 11.
    ZindelTesting::RunUntilIdle();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });

    const std::string state = PluginStateText(SaveState(*m_unit));
    EXPECT_THAT(state, HasSubstr("<MIDIInputDefault>1</MIDIInputDefault>"));
    EXPECT_THAT(state, HasSubstr("<MIDIOutputDefault>1</MIDIOutputDefault>"));
    // With the flag set the preset keeps no settings of its own.
    EXPECT_THAT(state, Not(HasSubstr("<MIDIInputSettings>")));
}
