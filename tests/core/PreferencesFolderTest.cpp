// Tests of the preferences folder found from HOME.
#include "support/CTempFolder.h"

#include "core/osx/PreferencesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace
{

using Zindel::GUI::OSXGUIUtils::GetPreferencesFolder;

// Points HOME at a value of the test's choosing and restores the real one afterwards.
class PreferencesFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // HOME may be unset; m_savedHome then stays empty, and TearDown unsets it again instead of
        // setting it.
        if (const char* home = std::getenv("HOME"))
        {
            m_savedHome = home;
        }
        // The cases build their paths on this folder, so an empty path stops the test.
        ASSERT_FALSE(m_home.GetPath().empty());
    }

    void TearDown() override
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

    // The folder that GetPreferencesFolder gives, "<null>" for none.
    static std::string Folder()
    {
        // The sentinel tells "the function wrote nothing" apart from "it wrote null".
        char sentinel = '\0';
        char* path = &sentinel;
        GetPreferencesFolder(&path);
        if (path == &sentinel)
        {
            return "<left unset>";
        }
        // The returned buffer belongs to the caller and is freed with delete[].
        const std::unique_ptr<char[]> owned(path);
        return path ? std::string(path) : std::string("<null>");
    }

    CTempFolder m_home;
    std::optional<std::string> m_savedHome;
};

TEST_F(PreferencesFolder, IsLibraryPreferencesUnderHome)
{
    struct Case
    {
        std::string home;
        std::string expected;
    };
    // A trailing slash on HOME must not double the separator, and HOME "/" gives
    // "/Library/Preferences", not "//Library/Preferences".
    const Case cases[] = {
        {m_home.GetPath(), m_home.GetPath() + "/Library/Preferences"},
        {m_home.GetPath() + "/", m_home.GetPath() + "/Library/Preferences"},
        {"/", "/Library/Preferences"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.home);
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(Folder(), c.expected);
    }
}

TEST_F(PreferencesFolder, WithoutHomeThereIsNone)
{
    // An unset HOME and an empty HOME both give null.
    unsetenv("HOME");
    EXPECT_EQ(Folder(), "<null>");
    setenv("HOME", "", 1);
    EXPECT_EQ(Folder(), "<null>");
    // A null out-pointer is passed only to check that the call returns.
    GetPreferencesFolder(nullptr);
}

} // namespace
