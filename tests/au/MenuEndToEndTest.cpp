// The stereo component's main menu end to end, in an editor opened in process: the skin's menu button
// opens it, a factory preset and Undo reach the host's parameters, and an edit in the preset settings
// dialog reaches the state the host saves.
#include "EditorWindow.h"
#include "EffectHostSupport.h"
#include "StateTestSupport.h"
#include "platform/AppKit/NSMenu.h"
#include "support/ModalScript.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace EffectTests;
using testing::HasSubstr;
using testing::Not;

namespace
{

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

bool IsKind(id view, const char* className)
{
    return ZindelSend<BOOL>(view, Sel("isKindOfClass:"), objc_getClass(className)) == YES;
}

// Every view below `view`, depth first in the order the views were added.
void CollectViews(id view, const char* className, std::vector<id>& found)
{
    const id subviews = ZindelSend<id>(view, Sel("subviews"));
    const auto count = ZindelSend<NSUInteger>(subviews, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id child = ZindelSend<id>(subviews, Sel("objectAtIndex:"), i);
        if (IsKind(child, className))
        {
            found.push_back(child);
        }
        CollectViews(child, className, found);
    }
}

std::vector<id> ViewsOf(id view, const char* className)
{
    std::vector<id> found;
    CollectViews(view, className, found);
    return found;
}

std::string Utf8(id string)
{
    const char* text = ZindelSend<const char*>(string, Sel("UTF8String"));
    return text != nullptr ? text : "";
}

void PostKey(id window, const char* characters)
{
    ZindelAppKitEventFields key{};
    key.type = NSKeyDown;
    key.characters = characters;
    key.charactersIgnoringModifiers = characters;
    key.window = window;
    ZindelAppKitPostEvent(&key);
}

class StereoMenu : public EffectHost
{
protected:
    void SetUp() override
    {
        EffectHost::SetUp();
        m_objectsBefore += MakeEditorProcessObjects(m_library);
        ZindelAppKitResetMenus();
    }
    void TearDown() override
    {
        ZindelAppKitResetMenus();
        EffectHost::TearDown();
    }

    // A click on the skin's menu button with the choice queued for the pop-up menu it opens.
    static void ChooseFromMenu(const CEditorWindow& editor, const char* choice)
    {
        ZindelAppKitScriptMenuChoices(&choice, 1);
        const NSUInteger shown = ZindelAppKitShownMenuCount();
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        // Window base coordinates: y up from the bottom.
        const NSPoint centre{button.x + button.width / 2.0,
                             Skin::kSkinHeight - (button.y + button.height / 2.0)};
        for (const NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
        {
            ZindelAppKitEventFields click{};
            click.type = type;
            click.locationInWindow = centre;
            click.clickCount = 1;
            click.window = editor.Window();
            ZindelAppKitPostEvent(&click);
        }
        // The menu opens once the click's own handling has returned.
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelAppKitShownMenuCount(), shown + 1) << "the menu button opened the menu";
    }

    // The settings dialog's panes make the default font once per process: a first dialog, closed at once
    // in the editor of an instance of its own, leaves it in the baseline of live objects.
    void OpenADialogOnce()
    {
        const long before = ZindelTesting::LiveObjectsBaseline();
        {
            Zindel::Host::CAudioUnitInstance unit(m_library);
            ASSERT_EQ(unit.Open(), noErr);
            CEditorWindow editor(unit);
            ASSERT_TRUE(editor.Open());
            const ZindelTesting::CModalScript close([](id window, NSUInteger)
                                                    { ZindelSend<void>(window, Sel("close")); });
            ChooseFromMenu(editor, "Preset Settings...");
        }
        ZindelTesting::RunUntilIdle();
        // The pop-up stand-in keeps what it showed until it is reset.
        ZindelAppKitResetMenus();
        m_objectsBefore += ZindelCFLiveObjectCount() - before;
    }

    std::vector<float> BandParameters() const
    {
        std::vector<float> values;
        for (AudioUnitParameterID parameter = 1; parameter <= 6; ++parameter)
        {
            AudioUnitParameterValue value = 0;
            EXPECT_EQ(m_unit->GetParameter(parameter, value), noErr);
            values.push_back(value);
        }
        return values;
    }
};

} // namespace

// The host's write reaches the editor's own undo history only at a later tick of the editor's loop, so a
// preset chosen at once must still find the written value to go back to.
TEST_F(StereoMenu, AFactoryPresetChosenFromTheMenuReachesTheHostAndUndoTakesItBack)
{
    CSliceRenderer renderer(*m_unit);
    ASSERT_EQ(renderer.Start(), noErr);
    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    const struct
    {
        const char* name;
        float mid;
        bool renderBetween;
    } cases[] = {
        {"chosen right after the host's write", 12.0f, false},
        {"chosen after a render and a turn of the editor's loop", -6.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_unit->SetParameter(5, c.mid), noErr);
        if (c.renderBetween)
        {
            ASSERT_EQ(renderer.Render(256), noErr);
            ZindelTesting::RunUntilIdle();
        }
        const std::vector<float> before = BandParameters();
        ASSERT_EQ(before[4], c.mid);

        ChooseFromMenu(editor, "Factory Presets/Metal");
        EXPECT_EQ(BandParameters(), (std::vector<float>{0, 2400, 5, 5, -3, 4}));

        ChooseFromMenu(editor, "Undo");
        EXPECT_EQ(BandParameters(), before);
    }
}

// In the "MIDI Input" tab: "Use global setting" unchecked, row 1's channel typed as 11, then "Ok".
TEST_F(StereoMenu, AChannelEditedInThePresetSettingsReachesTheSavedState)
{
    OpenADialogOnce();
    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    ASSERT_THAT(PluginStateText(SaveState(*m_unit)), HasSubstr("<MIDIInputDefault>1</MIDIInputDefault>"));
    std::string title;
    const ZindelTesting::CModalScript script(
        [&](id window, NSUInteger pass)
        {
            if (pass != 0)
            {
                return;
            }
            title = Utf8(ZindelSend<id>(window, Sel("title")));
            const id content = ZindelSend<id>(window, Sel("contentView"));
            const std::vector<id> tabViews = ViewsOf(content, "NSTabView");
            ASSERT_EQ(tabViews.size(), 1u);
            const id item = ZindelSend<id>(tabViews[0], Sel("tabViewItemAtIndex:"), (NSInteger)1);
            ASSERT_EQ(Utf8(ZindelSend<id>(item, Sel("label"))), "MIDI Input");
            ZindelSend<void>(tabViews[0], Sel("selectTabViewItem:"), item);
            const id pane = ZindelSend<id>(item, Sel("view"));
            // The use-global box comes first; the text fields are the "All Parameters " channel and then
            // each row's channel and CC.
            const std::vector<id> buttons = ViewsOf(pane, "NSButton");
            ASSERT_FALSE(buttons.empty());
            ASSERT_EQ(ZindelSend<NSInteger>(buttons[0], Sel("state")), NSOnState);
            ZindelSend<void>(buttons[0], Sel("performClick:"), (id)nil);
            const std::vector<id> fields = ViewsOf(pane, "NSTextField");
            ASSERT_GE(fields.size(), 4u);
            ZindelSend<void>(fields[3], Sel("selectText:"), (id)nil);
            PostKey(window, "1");
            PostKey(window, "1");
            ZindelSend<BOOL>(window, Sel("makeFirstResponder:"), (id)nil);
            for (const id button : ViewsOf(content, "NSButton"))
            {
                if (Utf8(ZindelSend<id>(button, Sel("title"))) == "Ok")
                {
                    ZindelSend<void>(button, Sel("performClick:"), (id)nil);
                    return;
                }
            }
            ADD_FAILURE() << "no Ok button";
        });
    ChooseFromMenu(editor, "Preset Settings...");
    EXPECT_EQ(title, "Current Preset Settings");

    const std::string state = PluginStateText(SaveState(*m_unit));
    EXPECT_THAT(state, HasSubstr("<MIDIInputDefault>0</MIDIInputDefault>"));
    const size_t begin = state.find("<MIDIInputSettings>");
    const size_t end = state.find("</MIDIInputSettings>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string input = state.substr(begin, end - begin);
    EXPECT_THAT(input, HasSubstr("<setting1><channel>11</channel>"));
    EXPECT_THAT(input, Not(HasSubstr("<setting0><channel>11</channel>")));
}
