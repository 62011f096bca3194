// What the editor tests of the components share: the pictures and in-process editors of EditorWindow.h,
// and the host command run on an editor.
#pragma once

#include "EditorWindow.h"
#include "host/HostCommandSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace EffectTests
{

using Zindel::Host::Testing::CCommandResult;

// "halvex-host gui" on a component, in a process of its own with a home folder of its own.
class EditorCommand : public testing::Test
{
protected:
    CCommandResult Gui(const std::string& component, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", component});
        return Zindel::Host::Testing::RunHost(options, m_folder, {"HOME=" + m_folder.GetPath()});
    }

    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    // The component's global settings file in the command's home folder.
    std::string GlobalPreferencesPath(const std::string& component = "HalvexStereo") const
    {
        return Path("Library/Preferences/Tolvane/" + component + "/global.pref");
    }

    // Global settings that name `skin` (written as it is, an empty text too) as the global skin.
    void WriteGlobalSkin(const std::string& skin) const
    {
        std::filesystem::create_directories(std::filesystem::path(GlobalPreferencesPath()).parent_path());
        Zindel::Host::Testing::WriteFile(GlobalPreferencesPath(),
                                         "<GlobalSettings><version>2</version><skinFile>" + skin +
                                             "</skinFile></GlobalSettings>");
    }

    // The centre of the default skin's main-menu button in the editor's window.
    static std::pair<int, int> MenuButtonCentre()
    {
        const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
        return {static_cast<int>(button.x + button.width / 2),
                static_cast<int>(button.y + button.height / 2)};
    }

    // The same as "x,y" for a script step.
    static std::string MenuButtonPoint()
    {
        const auto [x, y] = MenuButtonCentre();
        return std::to_string(x) + "," + std::to_string(y);
    }

    // Where the main menu's row `row` lies in its window, for a row below the menu's three separators
    // ("Load Preset..." is row 5): rows of 20 pixels, separators of 9, below a margin of 4.
    static int MainMenuRowY(int row) { return 4 + row * 20 + 3 * 9 + 10; }

    // Where `item` lies in the main menu's window, from the headless editor's list of the menu's items: rows
    // of 20 pixels, separators of 9, below a margin of 4. 0 (and a failure) when the menu has no such item.
    int MainMenuItemY(const std::string& item)
    {
        const CCommandResult listed = Gui(kStereoPath, {"--menu", item, "--click", MenuButtonPoint()});
        std::istringstream lines(listed.out);
        const std::string label = "menu       ";
        int y = 4;
        for (std::string line; std::getline(lines, line);)
        {
            if (line.compare(0, label.size(), label) != 0 || line[label.size()] == ' ')
            {
                continue;
            }
            const std::string shown = line.substr(label.size());
            if (shown.rfind(item, 0) == 0)
            {
                return y + 10;
            }
            y += shown == "-" ? 9 : 20;
        }
        ADD_FAILURE() << "no \"" << item << "\" in the menu: " << listed.out;
        return 0;
    }

    // A small skin of its own, 60 x 40, written to `skin`, chosen for the preset through "Set Preset
    // Skin..." and saved with the stereo component's state to `state`.
    void SavePresetSkinState(const std::string& skin, const std::string& state)
    {
        Zindel::Host::Testing::WriteFile(skin, R"(<SKIN width="60" height="40"/>)");
        const CCommandResult chosen =
            Gui(kStereoPath, {"--menu", "Set Preset Skin...", "--click", MenuButtonPoint(), "--file", skin,
                              "--save-state", state});
        ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
        ASSERT_THAT(chosen.out, testing::HasSubstr("editor     resized to 60 x 40\n"));
    }

    // The global MIDI input settings as the editor stored them.
    std::string GlobalPreferences() const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.GetPath()))
        {
            if (entry.path().filename() == "global.pref")
            {
                return Zindel::Host::Testing::ReadFile(entry.path().string());
            }
        }
        return "";
    }

    // The controller number that the global settings give input parameter `row`.
    std::string GlobalController(size_t row) const
    {
        const std::string preferences = GlobalPreferences();
        const size_t item = preferences.find("<item" + std::to_string(row) + ">");
        const size_t number = preferences.find("<number>", item);
        if (item == std::string::npos || number == std::string::npos)
        {
            return "";
        }
        return preferences.substr(number + 8, preferences.find('<', number + 8) - number - 8);
    }

    const CTempFolder m_folder;
};

} // namespace EffectTests
