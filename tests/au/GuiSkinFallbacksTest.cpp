// A skin that does not load when "halvex-host gui" opens the stereo editor, headless with the script's
// answers: the preset's own skin of a restored state, or the global skin that global.pref names. The user
// is told, offered the skin's file panel, and then falls back to the global and the factory skin.
#include "EditorSupport.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

constexpr const char* kCouldNotLoad =
    "alert      Error: Could not load skin. Please choose a valid skin file.";

class SkinFallbacks : public EditorCommand
{
protected:
    // Where a text is in the output; the end for none, so that an order check fails.
    static size_t Where(const std::string& out, const std::string& text)
    {
        const size_t at = out.find(text);
        return at == std::string::npos ? out.size() + 1 : at;
    }
};

// A restored state names the preset's skin, which has gone since. The state comes before the editor
// opens, so the opening tells the user and runs the fallbacks: the panel (cancelled by the script), then
// the global skin; a skin chosen in the panel is taken instead.
TEST_F(SkinFallbacks, AStateWhoseSkinIsGoneMeetsTheFallbacksWhenTheEditorOpens)
{
    const std::string skin = Path("green.xml");
    const std::string state = Path("green.state");
    ASSERT_NO_FATAL_FAILURE(SavePresetSkinState(skin, state));
    const struct
    {
        const char* what;
        std::function<void()> spoil;
        const char* told;
    } cases[] = {
        {"moved away (or deleted)", [&] { std::filesystem::rename(skin, Path("moved.xml")); },
         ": file does not exist"},
        // A folder in its place is what cannot be read whoever reads it.
        {"unreadable",
         [&]
         {
             std::filesystem::remove(skin);
             std::filesystem::create_directory(skin);
         },
         ": file cannot be read"},
        {"not XML", [&] { WriteFile(skin, "not a skin at all"); }, "invalid document structure (green.xml)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(skin);
        WriteFile(skin, R"(<SKIN width="60" height="40"/>)");
        c.spoil();
        const CCommandResult opened =
            Gui(kStereoPath, {"--load-state", state, "--save-state", Path("after.state")});
        ASSERT_EQ(opened.exitCode, 0) << opened.err;
        const std::string& out = opened.out;
        EXPECT_LT(Where(out, "state      loaded from"), Where(out, "skin       loaded")) << out;
        EXPECT_THAT(out, HasSubstr("alert      Skin Parsing Error: "));
        EXPECT_THAT(out, HasSubstr(c.told));
        EXPECT_THAT(out, HasSubstr(kCouldNotLoad));
        EXPECT_THAT(out, HasSubstr("dialog     open \"Choose skin for current preset\""));
        EXPECT_THAT(out, HasSubstr("alert      Information: Loading global skin.\n"));
        EXPECT_THAT(out, HasSubstr("editor     " + std::to_string(Skin::kSkinWidth) + " x " +
                                   std::to_string(Skin::kSkinHeight) + "\n"));
        // The preset now shows the global skin, as the state saved after says.
        EXPECT_THAT(ReadFile(Path("after.state")), Not(HasSubstr("green.xml")));
        EXPECT_THAT(ReadFile(Path("after.state")), HasSubstr("useDefault>1<"));
    }

    // Another skin chosen in the panel is the preset's from then on; the global skin is not tried.
    WriteFile(Path("blue.xml"), R"(<SKIN width="70" height="50"/>)");
    std::filesystem::remove_all(skin);
    const CCommandResult chosen = Gui(
        kStereoPath, {"--load-state", state, "--file", Path("blue.xml"), "--save-state", Path("blue.state")});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_THAT(chosen.out, HasSubstr(kCouldNotLoad));
    EXPECT_THAT(chosen.out, HasSubstr("dialog     open \"Choose skin for current preset\" in "));
    EXPECT_THAT(chosen.out, HasSubstr(", chosen\n"));
    EXPECT_THAT(chosen.out, Not(HasSubstr("Loading global skin.")));
    EXPECT_THAT(chosen.out, HasSubstr("editor     70 x 50\n"));
    EXPECT_THAT(ReadFile(Path("blue.state")), HasSubstr(Path("blue.xml")));
}

// global.pref names a global skin that does not load: the opening says so, offers the panel for the
// global skin, and, cancelled, shows the factory skin and stores it as the global skin; a skin chosen in
// the panel becomes the global skin instead.
TEST_F(SkinFallbacks, ABrokenGlobalSkinIsToldAndTheFactorySkinTakesItsPlace)
{
    std::filesystem::create_directory(Path("folder"));
    WriteFile(Path("other.xml"), R"(<?xml version="1.0"?><PRESET><name>x</name></PRESET>)");
    const struct
    {
        const char* what;
        std::string skin;
        const char* told;
    } cases[] = {
        {"a missing file", Path("missing.xml"), ": file does not exist"},
        {"a folder", Path("folder"), "folder: file cannot be read"},
        // Taken from the component's data folder, which is a folder too.
        {"an empty path", "", ": file cannot be read"},
        {"an XML file that is no skin", Path("other.xml"), "root element must be 'SKIN'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteGlobalSkin(c.skin);
        const CCommandResult opened = Gui(kStereoPath, {});
        ASSERT_EQ(opened.exitCode, 0) << opened.err;
        EXPECT_THAT(opened.out, HasSubstr("alert      Skin Parsing Error: "));
        EXPECT_THAT(opened.out, HasSubstr(c.told));
        EXPECT_THAT(opened.out, HasSubstr(kCouldNotLoad));
        EXPECT_THAT(opened.out, HasSubstr("dialog     open \"Choose global skin\""));
        EXPECT_THAT(opened.out, HasSubstr(", cancelled\n"));
        // The preset used the global skin already: nothing more is tried before the factory skin.
        EXPECT_THAT(opened.out, Not(HasSubstr("Loading global skin.")));
        EXPECT_THAT(opened.out, HasSubstr("skin       loaded\n"));
        EXPECT_THAT(ReadFile(GlobalPreferencesPath()), HasSubstr("<skinFile>Skins/default.xml</skinFile>"));
    }

    WriteGlobalSkin(Path("missing.xml"));
    WriteFile(Path("blue.xml"), R"(<SKIN width="70" height="50"/>)");
    const CCommandResult chosen = Gui(kStereoPath, {"--file", Path("blue.xml")});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_THAT(chosen.out, HasSubstr("dialog     open \"Choose global skin\""));
    EXPECT_THAT(chosen.out, HasSubstr("editor     70 x 50\n"));
    EXPECT_THAT(ReadFile(GlobalPreferencesPath()),
                HasSubstr("<skinFile>" + Path("blue.xml") + "</skinFile>"));
}

} // namespace
