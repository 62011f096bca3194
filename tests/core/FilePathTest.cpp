// Tests of path texts, folder creation and file tests.
#include "support/CTempFolder.h"

#include "core/paths/CFilePath.h"
#include "core/paths/FileFunctions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using Zindel::System::CFilePath;

// Takes a new[] text handed out by a path operation.
std::string Take(char* text)
{
    // Takes ownership before the check, so the new[] buffer is freed on every path. A null result
    // turns into <null>, which fails visibly against the expected text.
    const std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

TEST(FilePath, NullAndEmptyAreTheEmptyPath)
{
    // Both a null and an empty input give an empty text, not a null one.
    EXPECT_STREQ(CFilePath(nullptr).GetCString(), "");
    EXPECT_STREQ(CFilePath("").GetCString(), "");
}

TEST(FilePath, AppendInsertsOneSeparatorWhereNeeded)
{
    struct Case
    {
        const char* path;
        const char* component;
        const char* expected;
    };
    // A slash is added only when the path is non-empty and does not already end in one. An empty
    // component still adds the slash, and a null one adds nothing.
    const Case cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"", "b", "b"},
        {"/", "b", "/b"},  {"a", "", "a/"},    {"a", nullptr, "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " + " + (c.component ? c.component : "null"));
        CFilePath path(c.path);
        path.Append(c.component);
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
}

TEST(FilePath, NormalizeUsesSlashesAndDropsEmptyComponents)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    // Backslashes become slashes and runs of separators collapse to one. Dot components are kept
    // as text, not resolved.
    const Case cases[] = {
        {"a\\b//c/", "a/b/c/"},
        {"//x", "/x"},
        {"name.xml", "name.xml"},
        {"C:\\x\\y", "C:/x/y"},
        {"x", "x"},
        {"", ""},
        {"/", "/"},
        {"////", "/"},
        {"\\\\", "/"},
        {"a/./../b", "a/./../b"},
        {"/a//b\\\\c", "/a/b/c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        path.Normalize();
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
}

TEST(FilePath, NormalizeHandlesAVeryLongPath)
{
    std::string text;
    std::string expected;
    // The input reaches 55008 characters with doubled backslashes. After normalizing, MakeParent
    // must drop only the final slash and file.xml.
    for (int i = 0; i < 5000; ++i)
    {
        text += "component\\\\";
        expected += "component/";
    }
    text += "file.xml";
    expected += "file.xml";
    CFilePath path(text.c_str());
    path.Normalize();
    EXPECT_EQ(path.GetCString(), expected);
    path.MakeParent();
    EXPECT_EQ(std::string(path.GetCString()) + "/file.xml", expected);
}

TEST(FilePath, MakeParentRemovesTheLastComponent)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    // A trailing slash is kept: a/b/c/ loses c/ to leave a/b/, while a/b/c loses /c. /a becomes
    // empty, but /a/ keeps its root slash, and / and /// become empty.
    const Case cases[] = {
        {"a/b/c/", "a/b/"}, {"a/b/c", "a/b"}, {"/a", ""}, {"a", ""}, {"", ""},
        {"a\\b\\c", "a/b"}, {"/a/", "/"},     {"a/", ""}, {"/", ""}, {"///", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        path.MakeParent();
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
}

TEST(FilePath, SplitsIntoDirectoryFileNameAndTitle)
{
    struct Case
    {
        const char* path;
        const char* directory;
        const char* fileName;
        const char* title;
    };
    // The title drops only the file name's last extension, and a dot in the directory, as in
    // dir.d, is ignored. The getters return new texts and leave the path unchanged.
    const Case cases[] = {
        {"a/b.c.xml", "a/", "b.c.xml", "b.c"},
        {"a/b", "a/", "b", "b"},
        {"file", "", "file", "file"},
        {"a/b/", "a/b/", "", ""},
        {"/x.png", "/", "x.png", "x"},
        {"dir.d/name", "dir.d/", "name", "name"},
        {"", "", "", ""},
        {"/", "/", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CFilePath path(c.path);
        EXPECT_EQ(Take(path.GetDirectory()), c.directory);
        EXPECT_EQ(Take(path.GetFileName()), c.fileName);
        EXPECT_EQ(Take(path.GetFileTitle()), c.title);
        EXPECT_STREQ(path.GetCString(), c.path);
    }
}

TEST(FilePath, InsertBeforeExtensionCountsOnlyTheFileNamesDot)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    // .png has an empty title, so the insertion lands at the start. skin.d/knob has no extension
    // and stays unchanged.
    const Case cases[] = {
        {"skin/knob.png", "skin/knob_hover.png"},
        {"skin/knob.big.png", "skin/knob.big_hover.png"},
        {"skin.d/knob", "skin.d/knob"},
        {"knob", "knob"},
        {"", ""},
        {".png", "_hover.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        path.InsertBeforeExtension("_hover");
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
    CFilePath path("a.png");
    // A null insertion leaves the path as it is.
    path.InsertBeforeExtension(nullptr);
    EXPECT_STREQ(path.GetCString(), "a.png");
}

TEST(FilePath, MakeRelativeToKeepsTheRestInsideTheBase)
{
    struct Case
    {
        const char* path;
        const char* base;
        bool relative;
        const char* expected;
    };
    // Matching ignores case and separator style, and the base must end at a component boundary, so
    // skinsextra is outside skins. A path equal to the base fails and stays unchanged. A failing
    // path still comes back normalized, as a//b becomes a/b.
    const Case cases[] = {
        {"/users/me/skins/default.xml", "/Users/Me/Skins", true, "default.xml"},
        {"/Users/Me/Skins/Sub/A.xml", "/users/me/skins/", true, "Sub/A.xml"},
        {"\\users\\me//skins\\x.xml", "/users/me/skins", true, "x.xml"},
        {"/other/x", "/Users/Me/Skins", false, "/other/x"},
        {"/users/me/skinsextra/x", "/users/me/skins", false, "/users/me/skinsextra/x"},
        {"/users/me/skins", "/users/me/skins", false, "/users/me/skins"},
        {"a//b", "/users", false, "a/b"},
        {"", "/users", false, ""},
        {"/a/b", "/", true, "a/b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " in " + c.base);
        CFilePath path(c.path);
        EXPECT_EQ(path.MakeRelativeTo(c.base), c.relative);
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
}

TEST(FilePath, MakeAbsoluteJoinsOnlyRelativePaths)
{
    struct Case
    {
        const char* path;
        const char* base;
        bool changed;
        const char* expected;
    };
    // A relative path is joined onto the normalized base, and an empty path yields the base with a
    // trailing slash. An absolute path is left alone and reports no change.
    const Case cases[] = {
        {"file.xml", "/base", true, "/base/file.xml"},
        {"file.xml", "\\base\\\\data\\", true, "/base/data/file.xml"},
        {"/abs/file.xml", "/base", false, "/abs/file.xml"},
        {"", "/base", true, "/base/"},
        {"file.xml", nullptr, true, "file.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        EXPECT_EQ(path.MakeAbsolute(c.base), c.changed);
        EXPECT_STREQ(path.GetCString(), c.expected);
    }
}

TEST(FilePath, DetachAndAttachHandOverTheBuffer)
{
    CFilePath path("a/b");
    // Detach hands the buffer to the caller, who frees it with delete[], and leaves the path
    // empty.
    const std::unique_ptr<char[]> text(path.Detach());
    EXPECT_STREQ(text.get(), "a/b");
    EXPECT_STREQ(path.GetCString(), "");

    char* buffer = new char[4]{'x', '/', 'y', '\0'};
    // Attach keeps the given buffer itself rather than a copy, as the pointer comparison shows.
    path.Attach(buffer);
    EXPECT_EQ(path.GetCString(), buffer);
}

class FileFunctions : public ::testing::Test
{
protected:
    // Stops each test early if the temporary folder could not be made, since every path below is
    // joined onto it.
    void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }

    CTempFolder m_folder;
};

TEST_F(FileFunctions, MakeDirectoryCreatesOneLevelAndAcceptsAnExistingFolder)
{
    const std::string folder = m_folder.Join("new");
    EXPECT_FALSE(Zindel::System::FileExists(folder.c_str()));
    EXPECT_TRUE(Zindel::System::MakeDirectory(folder.c_str()));
    EXPECT_TRUE(Zindel::System::FileExists(folder.c_str()));
    EXPECT_TRUE(Zindel::System::MakeDirectory(folder.c_str()));

    const std::string orphan = m_folder.Join("missing/child");
    // Only one level is made: a child of a missing folder fails and leaves nothing behind.
    EXPECT_FALSE(Zindel::System::MakeDirectory(orphan.c_str()));
    EXPECT_FALSE(Zindel::System::FileExists(orphan.c_str()));
}

TEST_F(FileFunctions, MakeDirectoriesCreatesEveryMissingLevel)
{
    // A double slash and a trailing slash are accepted, and a second call on levels that already
    // exist still succeeds.
    const std::string folder = m_folder.Join("a//b/c/");
    EXPECT_TRUE(Zindel::System::MakeDirectories(folder.c_str()));
    EXPECT_TRUE(Zindel::System::FileExists(m_folder.Join("a/b/c").c_str()));
    EXPECT_TRUE(Zindel::System::MakeDirectories(folder.c_str()));

    const std::string file = m_folder.Join("plain");
    std::ofstream(file) << "x";
    // A plain file in the way makes the call fail, as do empty and null paths.
    EXPECT_FALSE(Zindel::System::MakeDirectories((file + "/below").c_str()));
    EXPECT_FALSE(Zindel::System::MakeDirectories(""));
    EXPECT_FALSE(Zindel::System::MakeDirectories(nullptr));
}

TEST_F(FileFunctions, MakeDirectoryFailsWhereAFileStands)
{
    const std::string file = m_folder.Join("plain");
    std::ofstream(file) << "x";
    ASSERT_TRUE(Zindel::System::FileExists(file.c_str()));
    EXPECT_FALSE(Zindel::System::MakeDirectory(file.c_str()));
}

TEST_F(FileFunctions, BadPathsFail)
{
    EXPECT_FALSE(Zindel::System::MakeDirectory(nullptr));
    EXPECT_FALSE(Zindel::System::MakeDirectory(""));
    EXPECT_FALSE(Zindel::System::FileExists(nullptr));
    EXPECT_FALSE(Zindel::System::FileExists(""));
    // A 5000-character component is expected to fail in both calls, instead of being created or
    // found.
    const std::string tooLong = m_folder.Join(std::string(5000, 'a'));
    EXPECT_FALSE(Zindel::System::MakeDirectory(tooLong.c_str()));
    EXPECT_FALSE(Zindel::System::FileExists(tooLong.c_str()));
}

} // namespace
