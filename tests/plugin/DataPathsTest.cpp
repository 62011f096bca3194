// Tests of the data folder, the settings folder and the six file paths derived from the image's path.
#include "CTestHome.h"

#include "plugin/paths/CAudioPluginDllFilePaths.h"
#include "plugin/paths/PluginFolders.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace Zindel::Audio::Plugin;
using PluginTests::CTestHome;
namespace fs = std::filesystem;

// Takes ownership of a string returned by the plug-in functions and frees it with delete[]. A null
// result reads as "<null>", so it cannot be mistaken for an empty path.
std::string Take(char* text)
{
    const std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

std::string DataFolderOf(const char* imagePath)
{
    char* folder = nullptr;
    // This overload derives the folder from the image path passed in.
    GetPluginDataFolder(imagePath, &folder);
    return Take(folder);
}

// The permission bits of the path, or -1 when nothing is there.
int ModeOf(const std::string& path)
{
    struct stat info = {};
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file-type
    // bits, so a folder created with mode 0700 compares equal to 0700.
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

TEST(DataFolder, IsTheImagesFolderAndFileTitleWithData)
{
    struct Case
    {
        const char* image;
        const char* folder;
    };
    // Only the last extension of the file name is dropped, so "B.x.y" gives "B.x". A dot in a
    // folder name is kept, and a bare name gives a relative folder.
    const Case cases[] = {
        {"/A/B.component/Contents/MacOS/B", "/A/B.component/Contents/MacOS/B data"},
        {"/usr/lib/audio/HalvexStereo.so", "/usr/lib/audio/HalvexStereo data"},
        {"/x/B.dylib", "/x/B data"},
        {"/x/B.x.y", "/x/B.x data"},
        {"/x.y/B", "/x.y/B data"},
        {"B", "B data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(DataFolderOf(c.image), c.folder);
    }
}

TEST(DataFolder, OfThisCodeIsBesideTheRunningProgram)
{
    // The tests link the plug-in core into their own program, so its image is the executable.
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    char* folder = nullptr;
    GetPluginDataFolder(&folder);
    // /proc/self/exe names the running executable on Linux. The expected folder sits beside it,
    // named from its stem plus " data".
    EXPECT_EQ(Take(folder), (executable.parent_path() / (executable.stem().string() + " data")).string());
}

TEST(DataPaths, SixFilesLieInTheDataAndSettingsFolders)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    const CAudioPluginDllFilePaths paths("/A/B.component/Contents/MacOS/B");
    const std::string data = "/A/B.component/Contents/MacOS/B data";
    EXPECT_STREQ(paths.GetModelPath(), (data + "/Model/model.model").c_str());
    EXPECT_STREQ(paths.GetSharedModelPath(), (data + "/Model/shared.model").c_str());
    EXPECT_STREQ(paths.GetManualPath(), (data + "/manual.pdf").c_str());
    EXPECT_STREQ(paths.GetDefaultSkinPath(), (data + "/Skins/default.xml").c_str());
    EXPECT_STREQ(paths.GetFactoryPresetsPath(), (data + "/Presets/factory.presets").c_str());
    // Of the six paths, only the global settings path lies under HOME: below the maker's folder,
    // then a folder named after the image's file title.
    EXPECT_STREQ(paths.GetGlobalSettingsPath(), (home.GetPreferences() + "/Tolvane/B/global.pref").c_str());
    // The data folder comes with the component; nothing creates it.
    EXPECT_FALSE(fs::exists(data));
}

TEST(DataPaths, CreateTheSettingsFoldersForOwnerOnly)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    // The umask is cleared while the paths are built, so the 0700 checked below comes from how the
    // folders are created, not from the process umask. The mask is restored straight afterwards.
    const mode_t savedMask = umask(0);
    const CAudioPluginDllFilePaths paths("/opt/HalvexStereo.so");
    umask(savedMask);
    const std::string preferences = home.GetPreferences();
    for (const std::string& folder :
         {preferences, preferences + "/Tolvane", preferences + "/Tolvane/HalvexStereo"})
    {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(ModeOf(folder), 0700);
    }
    EXPECT_STREQ(paths.GetGlobalSettingsPath(), (preferences + "/Tolvane/HalvexStereo/global.pref").c_str());
    // Constructing the paths makes only the folders; the settings file itself waits for a later
    // save.
    EXPECT_FALSE(fs::exists(paths.GetGlobalSettingsPath()));
}

TEST(DataPaths, SecondConstructionChangesNothingOnDisk)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    const std::string preferences = home.GetPreferences();
    // A preferences folder that already exists with mode 0755 must keep that mode. A settings file
    // written after the first construction must survive the second construction unchanged.
    fs::create_directory(preferences);
    fs::permissions(preferences, fs::perms(0755));
    const CAudioPluginDllFilePaths first("/opt/B");
    std::ofstream(first.GetGlobalSettingsPath()) << "<GlobalSettings/>";

    const CAudioPluginDllFilePaths second("/opt/B");
    EXPECT_STREQ(second.GetGlobalSettingsPath(), first.GetGlobalSettingsPath());
    EXPECT_EQ(ModeOf(preferences), 0755);
    std::ifstream file(second.GetGlobalSettingsPath());
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "<GlobalSettings/>");
}

TEST(DataPaths, ComponentsWithOtherNamesHaveSeparateFolders)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    const CAudioPluginDllFilePaths stereo("/opt/HalvexStereo.so");
    const CAudioPluginDllFilePaths mono("/opt/HalvexMono.so");
    EXPECT_STRNE(stereo.GetGlobalSettingsPath(), mono.GetGlobalSettingsPath());
    EXPECT_STRNE(stereo.GetDefaultSkinPath(), mono.GetDefaultSkinPath());
    // Each image's title gives it its own settings folder, so two components never share one
    // global.pref.
    EXPECT_TRUE(fs::is_directory(home.GetPreferences() + "/Tolvane/HalvexMono"));
}

// Without a user folder the settings would be made relative to the current folder: instead there
// is no settings path, and nothing is created anywhere.
TEST(DataPaths, WithoutAHomeThereIsNoSettingsPathAndNoFolderIsCreated)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    unsetenv("HOME");
    char previous[PATH_MAX] = {};
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // The test runs inside the temporary home, so any folder created relative to the current
    // folder would appear there and fail the last two checks.
    ASSERT_EQ(chdir(home.GetPath().c_str()), 0);

    const CAudioPluginDllFilePaths paths("/opt/B");
    char sentinel = '\0';
    // The sentinel gives the pointer a non-null starting value, so the later null check proves the
    // function wrote null rather than leaving the pointer untouched.
    char* settingsFolder = &sentinel;
    GetPluginSettingsFolder(kMakerFolderName, "/opt/B", &settingsFolder);

    EXPECT_EQ(chdir(previous), 0);
    EXPECT_STREQ(paths.GetGlobalSettingsPath(), "");
    // Paths inside the data folder do not depend on HOME, so they are still given.
    EXPECT_STREQ(paths.GetDefaultSkinPath(), "/opt/B data/Skins/default.xml");
    EXPECT_EQ(settingsFolder, nullptr);
    EXPECT_FALSE(fs::exists(home.Join("Tolvane")));
    EXPECT_FALSE(fs::exists(home.Join("Library/Preferences")));
}

// A Linux home usually has no Library folder: the preferences folder is made whole, so settings
// can be saved there.
TEST(DataPaths, AHomeWithoutLibraryGetsItsPreferencesFolderMade)
{
    CTestHome home(false);
    ASSERT_TRUE(home.IsReady());
    const CAudioPluginDllFilePaths paths("/opt/B");
    EXPECT_STREQ(paths.GetGlobalSettingsPath(), (home.GetPreferences() + "/Tolvane/B/global.pref").c_str());
    EXPECT_TRUE(fs::is_directory(home.GetPreferences() + "/Tolvane/B"));
}

TEST(MakeFolderPath, JoinsAndCreatesTheThreeLevels)
{
    CTestHome home;
    ASSERT_TRUE(home.IsReady());
    char* path = nullptr;
    // The base folder does not exist yet; all three levels are created in one call.
    MakeFolderPath(home.Join("base").c_str(), "first", "second", &path);
    EXPECT_EQ(Take(path), home.Join("base/first/second"));
    EXPECT_TRUE(fs::is_directory(home.Join("base/first/second")));

    char sentinel = '\0';
    path = &sentinel;
    // A null base yields a null result. The last call passes no place for the result, and the test
    // only requires that it returns.
    MakeFolderPath(nullptr, "first", "second", &path);
    EXPECT_EQ(path, nullptr);
    MakeFolderPath(home.Join("base").c_str(), "first", "second", nullptr);
}

} // namespace
