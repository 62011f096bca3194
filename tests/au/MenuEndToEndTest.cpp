// The stereo component's main menu end to end, in an editor opened in process: the skin's menu button
// opens it, a factory preset and Undo reach the host's parameters, and an edit in the preset settings
// dialog reaches the state the host saves.
#include "EditorWindow.h"
#include "EffectHostSupport.h"
#include "StateTestSupport.h"
#include "platform/AppKit/NSMenu.h"
#include "support/ModalScript.h"

#include "support/WindowHarness.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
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

// A window's pixels as the display cycle left them, and where a view of it lies among them.
struct SWindowPicture
{
    explicit SWindowPicture(id shown) : window(shown)
    {
        ZindelAppKitDisplayWindows();
        const uint32_t* words = ZindelAppKitWindowPixels(window, &width, &height);
        if (words != nullptr)
        {
            pixels.assign(words, words + width * height);
        }
    }

    // The view's rectangle in the picture: x to the right, y down from the top-left corner.
    NSRect RectOf(id view) const
    {
        const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
        const NSRect base = ZindelSend<NSRect>(view, Sel("convertRect:toView:"), bounds, (id)nil);
        return NSRect{{base.origin.x, static_cast<CGFloat>(height) - base.origin.y - base.size.height},
                      base.size};
    }

    // Pixels of text ink (dark grey to black) inside the rectangle.
    int InkIn(NSRect rect) const
    {
        int ink = 0;
        const auto x0 = static_cast<NSUInteger>(std::max(0.0, rect.origin.x));
        const auto y0 = static_cast<NSUInteger>(std::max(0.0, rect.origin.y));
        const auto x1 =
            static_cast<NSUInteger>(std::clamp(rect.origin.x + rect.size.width, 0.0, double(width)));
        const auto y1 =
            static_cast<NSUInteger>(std::clamp(rect.origin.y + rect.size.height, 0.0, double(height)));
        for (NSUInteger y = y0; y < y1; ++y)
        {
            for (NSUInteger x = x0; x < x1; ++x)
            {
                const uint32_t p = pixels[y * width + x];
                ink += ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110 ? 1 : 0;
            }
        }
        return ink;
    }

    // Writes the picture as "<name>.png" into the folder that ZINDEL_WINDOW_DUMPS names, when it is set.
    void DumpIfRequested(const std::string& name) const
    {
        const char* folder = std::getenv("ZINDEL_WINDOW_DUMPS");
        if (folder != nullptr && *folder != '\0')
        {
            EXPECT_TRUE(ZindelTesting::WritePremultipliedPng(std::string(folder) + "/" + name + ".png",
                                                             pixels, width, height));
        }
    }

    id window;
    NSUInteger width = 0;
    NSUInteger height = 0;
    std::vector<uint32_t> pixels;
};

bool Holds(NSRect outer, NSRect inner)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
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

TEST_F(StereoMenu, AFactoryPresetChosenFromTheMenuReachesTheHostAndUndoTakesItBack)
{
    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    ASSERT_EQ(m_unit->SetParameter(5, 12), noErr);
    const std::vector<float> before = BandParameters();

    ChooseFromMenu(editor, "Factory Presets/Metal");
    EXPECT_EQ(BandParameters(), (std::vector<float>{0, 2400, 5, 5, -3, 4}));

    ChooseFromMenu(editor, "Undo");
    EXPECT_EQ(BandParameters(), before);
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
            // The pop-up menu that opens the dialog is shown to the hook first.
            const id content = ZindelSend<id>(window, Sel("contentView"));
            const std::vector<id> tabViews = ViewsOf(content, "NSTabView");
            if (tabViews.empty())
            {
                return;
            }
            title = Utf8(ZindelSend<id>(window, Sel("title")));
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

// Each tab of the global settings dialog, the main menu and the About box, drawn: every control of a pane
// that is in view shows on the picture, the buttons and lists with their text, and the pane's labels are
// there.
TEST_F(StereoMenu, TheSettingsPanesAndTheAboutBoxShowTheirControlsAndTexts)
{
    OpenADialogOnce();
    CEditorWindow editor(*m_unit);
    ASSERT_TRUE(editor.Open());
    std::vector<std::string> labels;
    bool menuShown = false;
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger pass)
            {
                const id content = ZindelSend<id>(window, Sel("contentView"));
                const std::vector<id> tabViews = ViewsOf(content, "NSTabView");
                if (pass != 0 || tabViews.empty())
                {
                    // The pop-up menu that opens the dialog is shown first.
                    if (pass == 0 && !menuShown)
                    {
                        menuShown = true;
                        const SWindowPicture picture(window);
                        picture.DumpIfRequested("StereoMainMenu");
                        EXPECT_GT(
                            picture.InkIn(NSRect{{0, 0}, {double(picture.width), double(picture.height)}}),
                            500)
                            << "the menu's items";
                    }
                    return;
                }
                EXPECT_EQ(Utf8(ZindelSend<id>(window, Sel("title"))), "Global Settings");
                ASSERT_EQ(tabViews.size(), 1u);
                const id tabView = tabViews[0];
                const auto count = ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems"));
                for (NSInteger i = 0; i < count; ++i)
                {
                    const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), i);
                    labels.push_back(Utf8(ZindelSend<id>(item, Sel("label"))));
                    SCOPED_TRACE(labels.back());
                    ZindelSend<void>(tabView, Sel("selectTabViewItem:"), item);
                    const SWindowPicture picture(window);
                    std::string name = "StereoSettings-" + labels.back();
                    std::replace(name.begin(), name.end(), ' ', '_');
                    picture.DumpIfRequested(name);
                    const NSRect tabs = picture.RectOf(tabView);
                    EXPECT_GT(picture.InkIn(NSRect{tabs.origin, {tabs.size.width, 24}}), 150)
                        << "the tab labels";
                    const id pane = ZindelSend<id>(item, Sel("view"));
                    const NSRect paneRect = picture.RectOf(pane);
                    EXPECT_GT(picture.InkIn(paneRect), 300) << "the pane's labels and controls";
                    const NSRect visible = CGRectIntersection(paneRect, picture.RectOf(content));
                    int shown = 0;
                    for (const char* kind : {"NSButton", "NSTextField"})
                    {
                        for (const id control : ViewsOf(pane, kind))
                        {
                            const NSRect rect = picture.RectOf(control);
                            if (!Holds(visible, rect) || rect.size.width < 4 || rect.size.height < 4)
                            {
                                continue;
                            }
                            ++shown;
                            // A control draws an edge of the look's grey, or of its mark colour, around its
                            // middle.
                            const auto at = [&](CGFloat x, CGFloat y) {
                                return picture
                                    .pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)];
                            };
                            const CGFloat middle = rect.origin.y + rect.size.height / 2;
                            bool edged = false;
                            for (CGFloat x = rect.origin.x;
                                 x < rect.origin.x + std::min(rect.size.width, 6.0); ++x)
                            {
                                const uint32_t p = at(x, middle);
                                edged = edged || p == 0xFF969696u || p == 0xFF2864C8u || p == 0xFFC3C3C3u;
                            }
                            EXPECT_TRUE(edged) << kind << " at " << rect.origin.x << ", " << rect.origin.y;
                            const std::string title =
                                IsKind(control, "NSPopUpButton")
                                    ? Utf8(ZindelSend<id>(control, Sel("titleOfSelectedItem")))
                                : IsKind(control, "NSTextField")
                                    ? Utf8(ZindelSend<id>(control, Sel("stringValue")))
                                    : Utf8(ZindelSend<id>(control, Sel("title")));
                            // The check boxes' labels are texts of the pane beside them.
                            const bool checkBox = ZindelAppKitButtonType(control) == NSSwitchButton &&
                                                  !IsKind(control, "NSPopUpButton");
                            if (!title.empty() && !checkBox &&
                                ZindelSend<BOOL>(control, Sel("isEnabled")) != NO)
                            {
                                EXPECT_GT(picture.InkIn(rect), 10)
                                    << kind << " \"" << title << "\" shows its text";
                            }
                        }
                    }
                    EXPECT_GT(shown, 0) << "controls in view";
                }
                for (const id button : ViewsOf(content, "NSButton"))
                {
                    const std::string title = Utf8(ZindelSend<id>(button, Sel("title")));
                    if (title == "Ok" || title == "Cancel")
                    {
                        const SWindowPicture picture(window);
                        EXPECT_GT(picture.InkIn(picture.RectOf(button)), 10) << title;
                    }
                }
                ZindelSend<void>(window, Sel("close"));
            });
        ChooseFromMenu(editor, "Global Settings...");
    }
    EXPECT_TRUE(menuShown);
    // The equaliser has no output parameters: no "MIDI Output" and "Automation Output" tabs.
    EXPECT_EQ(labels, (std::vector<std::string>{"Skin", "MIDI Input"}));

    std::string aboutTitle;
    {
        const ZindelTesting::CModalScript script(
            [&](id window, NSUInteger)
            {
                const std::string title = Utf8(ZindelSend<id>(window, Sel("title")));
                if (title.rfind("About ", 0) != 0)
                {
                    return;
                }
                aboutTitle = title;
                const SWindowPicture picture(window);
                picture.DumpIfRequested("StereoAbout");
                ASSERT_GT(picture.height, 100u);
                EXPECT_GT(picture.InkIn(NSRect{{0, 0}, {double(picture.width), 40}}), 150)
                    << "the title in bold";
                EXPECT_GT(
                    picture.InkIn(NSRect{{0, 40}, {double(picture.width), double(picture.height) - 80}}),
                    1000)
                    << "the product and skin lines";
                const std::vector<id> buttons =
                    ViewsOf(ZindelSend<id>(window, Sel("contentView")), "NSButton");
                ASSERT_EQ(buttons.size(), 1u);
                EXPECT_EQ(Utf8(ZindelSend<id>(buttons[0], Sel("title"))), "OK");
                EXPECT_GT(picture.InkIn(picture.RectOf(buttons[0])), 10);
            });
        ChooseFromMenu(editor, "About");
    }
    EXPECT_THAT(aboutTitle, HasSubstr("About "));
}
