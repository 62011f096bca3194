// What the editor tests of the components share: the pictures and in-process editors of EditorWindow.h,
// and the host command run on an editor.
#pragma once

#include "EditorWindow.h"
#include "host/HostCommandSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
