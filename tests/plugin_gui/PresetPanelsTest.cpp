// Tests of what the GUI object tells after its file panels: the reason a preset could not be saved, and a
// skin choice that fails leaving the editor as it was.
#include "SkinGUIFixture.h"

#include "support/ModalScript.h"

#include <sys/stat.h>

#include <filesystem>

namespace
{

using namespace ZindelTesting;
using PresetPanels = CSkinGUITest;

TEST_F(PresetPanels, AFailedSaveNamesTheFileAndTheReason)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    ASSERT_TRUE(Open());
    std::filesystem::create_directory(folder.Join("folder.preset"));
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.Join("missing/Warm.preset"), "No such file or directory"},
        {folder.Join("folder.preset"), "Is a directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        ZindelAppKitResetAlerts();
        ScriptPanels({c.path.c_str()});
        gui->SavePreset();
        EXPECT_EQ(Alerts(), (std::vector<CShown>{{"Save Preset Error", "Could not save preset file.\n\n" +
                                                                           c.path + ": " + c.reason + "."}}));
    }
}

TEST_F(PresetPanels, ASkinThatDoesNotLoadIsToldOnceAndTheChooserOpensAgainOverTheSkinThatWasThere)
{
    // The skin put back has a warning of its own: the user was told it when the editor opened, not again.
    const std::string global = WriteSkin("global.xml", 60, 40, R"(<IMAGE image="gone.png"/>)");
    const std::string broken = Write("broken.xml", "<SKIN><");
    SetGlobalSkin(global);
    ASSERT_TRUE(Open());
    ZindelAppKitResetAlerts();
    std::vector<std::string> skinUnderPanels;
    {
        const CModalScript script(
            [&](id, NSUInteger)
            {
                const auto& skin = gui->GetSkinWindow();
                skinUnderPanels.push_back(skin.IsLoaded() ? skin.GetSkinFile() : "<none>");
            });
        ScriptPanels({broken.c_str(), nullptr});
        gui->SetPresetSkin();
    }
    const std::vector<CShown> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Error");
    EXPECT_EQ(
        alerts[0].text.rfind("Could not load skin. Please choose a valid skin file.\n\nFirst error: ", 0), 0u)
        << alerts[0].text;
    // The first panel, the alert and the second panel all stood over the skin the editor had.
    EXPECT_EQ(skinUnderPanels, std::vector<std::string>(3, global));
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinPath(), global);
}

// A skin chosen in the skin dialog that loads shows the parse report the editor shows when it opens the
// same skin: only a failed load is told by the dialog's own alert alone.
TEST_F(PresetPanels, AChosenSkinThatLoadsShowsItsWarningsAsWhenTheEditorOpensIt)
{
    const std::string warned = WriteSkin("warned.xml", 60, 40, R"(<IMAGE image="gone.png"/>)");
    SetGlobalSkin(warned);
    ASSERT_TRUE(Open());
    const std::vector<CShown> opened = Alerts();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "Skin Parsing Warning");
    EXPECT_NE(opened[0].text.find("gone.png"), std::string::npos) << opened[0].text;
    gui.reset();

    const struct
    {
        const char* what;
        // The global skin the editor opens with; a broken one makes it ask for another.
        const char* global;
        bool setPresetSkin;
    } cases[] = {
        {"Set Preset Skin...", "<SKIN width=\"60\" height=\"40\"/>", true},
        {"the chooser after the global skin failed", "<SKIN><", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetGlobalSkin(Write("global.xml", c.global));
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        ZindelAppKitResetAlerts();
        if (!c.setPresetSkin)
        {
            ScriptPanels({warned.c_str()});
        }
        ASSERT_TRUE(Open());
        if (c.setPresetSkin)
        {
            ScriptPanels({warned.c_str()});
            gui->SetPresetSkin();
        }
        EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), warned);
        const std::vector<CShown> alerts = Alerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), opened[0]);
        gui.reset();
    }
}

} // namespace
