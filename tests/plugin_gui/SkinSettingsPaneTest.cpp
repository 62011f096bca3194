// Tests of the skin settings pane in a window: its content, the use-global flag, typing and browsing.
#include "PaneTestSupport.h"

#include "datamodel/capture/CBool.h"
#include "plugin_gui/CSkinSettingsPane.h"
#include "support/CTempFolder.h"

#include "platform/AppKit/NSSavePanel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using PluginGUITests::ChildTexts;
using Zindel::Audio::Plugin::CSkinSettingsPane;
using Zindel::Core::C2DSize;
using Zindel::DataModel::CBool;
using Zindel::DataModel::CCaptureText;

using Texts = std::vector<std::string>;

// Each test opens the pane in the base fixture's parent window. The panel record is reset before
// and after each test, so one test's shown panels and scripted answers never reach the next.
class SkinSettingsPane : public PluginGUITests::CPaneWindow
{
protected:
    void SetUp() override
    {
        CPaneWindow::SetUp();
        ZindelAppKitResetPanels();
    }
    void TearDown() override
    {
        ZindelAppKitResetPanels();
        CPaneWindow::TearDown();
    }

    // The pane as the dialog opens it: with the flag in the preset mode, without in the global mode.
    std::unique_ptr<CSkinSettingsPane> OpenPane(CBool* flag)
    {
        // A null flag gives the global mode, which has only the path row. The pane writes into the
        // fixture's path capture, so the tests read what it wrote straight from path.
        auto pane = std::make_unique<CSkinSettingsPane>(path, flag);
        Open(*pane, *parent);
        return pane;
    }

    // The panel's start folder and file, or "<none>" when no panel was shown.
    static std::string LastPanelStart()
    {
        ZindelAppKitShownPanel shown{};
        if (!ZindelAppKitGetShownPanel(ZindelAppKitShownPanelCount() - 1, &shown))
        {
            return "<none>";
        }
        return std::string(shown.directory) + "|" + shown.file;
    }

    // Every pane starts on this path unless a test sets another before opening it.
    CCaptureText path{"/skins/old.xml"};
};

TEST_F(SkinSettingsPane, ShowsTheBoxOnlyInPresetModeAndStartsEnabledAsTheFlagSays)
{
    struct Case
    {
        const char* name;
        bool hasFlag;
        bool flag;
        Texts texts;
    };
    // The last case shows that a checked flag disables the path box and the Browse button from the
    // moment the pane opens, with no click needed.
    const Case cases[] = {
        {"global mode", false, false, {"Skin file path:"}},
        {"preset, own skin", true, false, {"Use global skin", "Skin file path:"}},
        {"preset, global skin", true, true, {"Use global skin", "Skin file path:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBool flag(c.flag);
        auto pane = OpenPane(c.hasFlag ? &flag : nullptr);
        EXPECT_EQ(ChildTexts(*pane->GetBackground().GetLightWidget()), c.texts);
        EXPECT_EQ(pane->GetFlagBox() != nullptr, c.hasFlag);
        if (pane->GetFlagBox() != nullptr)
        {
            EXPECT_EQ(pane->GetFlagBox()->IsChecked(), c.flag);
            EXPECT_TRUE(pane->GetFlagBox()->IsEnabled()) << "the box itself is never disabled";
        }
        EXPECT_EQ(pane->GetPathBox().GetSize(), C2DSize(450, 20));
        EXPECT_EQ(pane->GetBrowseButton().GetTitle(), "Browse...");
        EXPECT_EQ(pane->GetPathBox().IsEnabled(), !c.flag);
        EXPECT_EQ(pane->GetBrowseButton().IsEnabled(), !c.flag);
        EXPECT_EQ(flag.GetValue(), c.flag) << "opening writes nothing";
        EXPECT_STREQ(path.GetValue(), "/skins/old.xml");
    }
}

TEST_F(SkinSettingsPane, LaysTheRowsOutTopDownWithinMargins)
{
    CBool flag(false);
    auto pane = OpenPane(&flag);
    const auto flagBox = pane->GetFlagBox()->GetPosition();
    const auto box = pane->GetPathBox().GetPosition();
    const auto button = pane->GetBrowseButton().GetPosition();
    EXPECT_EQ(flagBox.x, 15) << "left-aligned inside the 15-pixel margin";
    EXPECT_EQ(box.x, 15);
    EXPECT_LT(flagBox.y, box.y);
    // A 15-pixel margin, a 450-pixel box and a 10-pixel gap put the button at x = 15 + 450 + 10 =
    // 475.
    EXPECT_EQ(button.x, box.x + 450 + 10) << "the button follows the box after 10 pixels";
    const C2DSize content = pane->GetBackground().GetSize();
    // The content must reach at least 475 plus the button's width plus the right margin of 15.
    EXPECT_GE(content.width, button.x + pane->GetBrowseButton().GetSize().width + 15);
    EXPECT_EQ(pane->GetContent(), &pane->GetBackground());
}

TEST_F(SkinSettingsPane, CheckingTheBoxDisablesPathAndButtonAtOnceAndUncheckingEnablesThem)
{
    CBool flag(false);
    auto pane = OpenPane(&flag);
    // Three clicks starting from false give true, false, true. Each value is read right after its
    // click, and the two controls are always enabled opposite to the flag.
    for (const bool expected : {true, false, true})
    {
        ClickOn(*pane->GetFlagBox());
        EXPECT_EQ(flag.GetValue(), expected);
        EXPECT_EQ(pane->GetPathBox().IsEnabled(), !expected);
        EXPECT_EQ(pane->GetBrowseButton().IsEnabled(), !expected);
    }
}

TEST_F(SkinSettingsPane, TypingWritesThePathOnEveryKeystroke)
{
    auto pane = OpenPane(nullptr);
    // Selecting all first makes the first key replace "/skins/old.xml", so the path reads "a",
    // "a/", "a/b" instead of growing the old text.
    pane->GetPathBox().SelectAll();
    Texts seen;
    for (const char* key : {"a", "/", "b"})
    {
        harness->Type(key);
        seen.emplace_back(path.GetValue());
    }
    EXPECT_EQ(seen, (Texts{"a", "a/", "a/b"}));
}

TEST_F(SkinSettingsPane, BrowseOffersXmlStartsOnlyAtAnExistingPathAndKeepsThePathOnCancel)
{
    CTempFolder folder;
    const std::string existing = folder.Join("mine.xml");
    std::ofstream(existing) << "<SKIN/>";
    struct Case
    {
        const char* name;
        std::string start;
        const char* answer;
        std::string expectedStart;
        std::string expectedPath;
    };
    // The start is written "folder|file". An existing path opens the panel in its folder (with a
    // trailing slash) on its file name, while a missing or empty path gives "|". A null answer
    // cancels and leaves the path unchanged.
    const Case cases[] = {
        {"existing file, chosen", existing, "/chosen/new.xml", folder.GetPath() + "/|mine.xml",
         "/chosen/new.xml"},
        {"existing file, cancelled", existing, nullptr, folder.GetPath() + "/|mine.xml", existing},
        {"missing file", "/no/such/skin.xml", "/chosen/new.xml", "|", "/chosen/new.xml"},
        {"empty path", "", "/chosen/new.xml", "|", "/chosen/new.xml"},
        {"empty path, cancelled", "", nullptr, "|", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Panels are reset for each case, so index 0 below is this case's only panel.
        ZindelAppKitResetPanels();
        path.SetValue(c.start.c_str());
        auto pane = OpenPane(nullptr);
        ZindelAppKitScriptPanelAnswers(&c.answer, 1);
        ClickOn(pane->GetBrowseButton());
        EXPECT_EQ(LastPanelStart(), c.expectedStart);
        ZindelAppKitShownPanel shown{};
        ASSERT_TRUE(ZindelAppKitGetShownPanel(0, &shown));
        EXPECT_TRUE(shown.isOpenPanel);
        ASSERT_NE(shown.types, nullptr);
        EXPECT_STREQ(shown.types, "xml");
        // The outcome must reach both the shared path and the text shown in the box.
        EXPECT_EQ(path.GetValue(), c.expectedPath);
        EXPECT_STREQ(pane->GetPathBox().GetTextValue().GetValue(), c.expectedPath.c_str());
    }
}

TEST_F(SkinSettingsPane, ARecreatedPaneFollowsTheFlagAgainWithoutDoubleLinks)
{
    CBool flag(true);
    auto pane = OpenPane(&flag);
    // Destroying the system object takes the labels off the background. Opening again must add
    // them anew and read the flag's current value, which is now false.
    pane->DestroySystemObject();
    EXPECT_TRUE(ChildTexts(*pane->GetBackground().GetLightWidget()).empty()) << "labels leave the background";
    flag.SetValue(false);
    Open(*pane, *parent);
    EXPECT_EQ(ChildTexts(*pane->GetBackground().GetLightWidget()),
              (Texts{"Use global skin", "Skin file path:"}));
    EXPECT_TRUE(pane->GetPathBox().IsEnabled()) << "built from the flag's current value";
    EXPECT_FALSE(pane->GetFlagBox()->IsChecked()) << "the box shows the flag as it is now";
    // One click after the rebuild must set the flag to true exactly once and disable both
    // controls.
    ClickOn(*pane->GetFlagBox());
    EXPECT_TRUE(flag.GetValue());
    EXPECT_FALSE(pane->GetPathBox().IsEnabled());
    EXPECT_FALSE(pane->GetBrowseButton().IsEnabled());
    // Destroyed with its view still up: the destructor takes the content down.
}

} // namespace
