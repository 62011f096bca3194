// Points HOME at a temporary folder for the life of a test and restores the real value afterwards.
#pragma once

#include "support/CTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace PluginTests
{

class CTestHome
{
public:
    // With withLibrary, the folder "Library" exists in the new home, as in every user's home on the
    // platform; its "Preferences" does not.
    explicit CTestHome(bool withLibrary = true)
    {
        if (const char* home = std::getenv("HOME"))
        {
            m_savedHome = home;
        }
        setenv("HOME", m_folder.GetPath().c_str(), 1);
        if (withLibrary)
        {
            std::filesystem::create_directory(m_folder.Join("Library"));
        }
    }
    CTestHome(const CTestHome&) = delete;
    CTestHome& operator=(const CTestHome&) = delete;
    ~CTestHome()
    {
        if (m_savedHome)
        {
            setenv("HOME", m_savedHome->c_str(), 1);
        }
        else
        {
            unsetenv("HOME");
        }
    }

    bool IsReady() const { return !m_folder.GetPath().empty(); }
    const std::string& GetPath() const { return m_folder.GetPath(); }
    std::string Join(const std::string& relative) const { return m_folder.Join(relative); }
    std::string GetPreferences() const { return m_folder.Join("Library/Preferences"); }

private:
    CTempFolder m_folder;
    std::optional<std::string> m_savedHome;
};

} // namespace PluginTests
