// Tests of the file dialogs over scripted panels: what the panel is given, and the path handed back.
#include "support/LiveObjects.h"

#include "gui/osx/CFileDialog.h"
#include "platform/AppKit/AppKit.h"
#include "platform/CoreFoundation/CFBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Zindel::GUI::Dialogs::CFileDialog;
using Zindel::GUI::Dialogs::CFileOpenDialog;
using Zindel::GUI::Dialogs::CFileSaveDialog;

// Panels are reset before and after each test. TearDown fails the test if any CoreFoundation
// object made during it is still alive.
class FileDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZindelAppKitResetPanels();
        m_baseline = ZindelTesting::LiveObjectsBaseline();
    }
    void TearDown() override
    {
        ZindelAppKitResetPanels();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_baseline);
    }

    // Queues one answer for the next panel shown. A null path scripts a cancel, as
    // CancelAnswersFalseAndNoPath relies on.
    static void Script(const char* path) { ZindelAppKitScriptPanelAnswers(&path, 1); }

    // Shows the dialog and answers the path handed back, "<none>" when the show answered false.
    static std::string ShowAnswer(CFileDialog& dialog)
    {
        // Show hands back a heap array owned by the caller, so it is freed with delete[] through
        // the unique_ptr. The path must be non-null exactly when Show answers true.
        char* path = nullptr;
        const bool chosen = dialog.Show(nullptr, &path);
        const std::unique_ptr<char[]> owned(path);
        EXPECT_EQ(chosen, path != nullptr);
        return chosen ? std::string(path) : std::string("<none>");
    }

    // Reads the most recently shown panel. If none was shown, the expectation fails and a zeroed
    // record is returned.
    static ZindelAppKitShownPanel LastPanel()
    {
        ZindelAppKitShownPanel shown{};
        EXPECT_TRUE(ZindelAppKitGetShownPanel(ZindelAppKitShownPanelCount() - 1, &shown));
        return shown;
    }

    long m_baseline = 0;
};

TEST_F(FileDialog, ADefaultExtensionIsAddedOnlyToAFileNameWithoutOne)
{
    struct Case
    {
        const char* chosen;
        const char* expected;
    };
    // The extension is added only when the last path component has no dot. The dot in "My.Presets"
    // belongs to a folder, so "Bright" still gets ".preset", while ".old" is kept.
    const Case cases[] = {
        {"/home/u/Presets/Bright", "/home/u/Presets/Bright.preset"},
        {"/home/u/Presets/Bright.preset", "/home/u/Presets/Bright.preset"},
        {"/home/u/Presets/Bright.old", "/home/u/Presets/Bright.old"},
        {"/home/u/My.Presets/Bright", "/home/u/My.Presets/Bright.preset"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        CFileSaveDialog dialog;
        dialog.SetDefaultExtension("preset");
        Script(c.chosen);
        EXPECT_EQ(ShowAnswer(dialog), c.expected);
    }
    // Without a default extension (or a null one) the chosen name stays as it is.
    for (const char* extension : {static_cast<const char*>(nullptr), ""})
    {
        CFileSaveDialog dialog;
        dialog.SetDefaultExtension(extension);
        Script("/home/u/Bright");
        EXPECT_EQ(ShowAnswer(dialog), "/home/u/Bright");
    }
}

TEST_F(FileDialog, AnInitialPathAloneOpensItsFolderWithItsNameProposed)
{
    struct Case
    {
        const char* initialPath;
        const char* directory;
        const char* file;
    };
    const Case cases[] = {
        {"/skins/dark/skin.xml", "/skins/dark/", "skin.xml"},
        {"\\skins\\dark\\skin.xml", "/skins/dark/", "skin.xml"},
        {"//skins//dark/skin.xml", "/skins/dark/", "skin.xml"},
        {"skin.xml", "", "skin.xml"},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.initialPath != nullptr ? c.initialPath : "<null>");
        for (const bool open : {true, false})
        {
            std::unique_ptr<CFileDialog> dialog;
            dialog.reset(open ? static_cast<CFileDialog*>(new CFileOpenDialog())
                              : static_cast<CFileDialog*>(new CFileSaveDialog()));
            dialog->SetInitialPath("/somewhere/else.xml");
            dialog->SetInitialPath(c.initialPath);
            Script("/chosen.xml");
            EXPECT_EQ(ShowAnswer(*dialog), "/chosen.xml");
            const ZindelAppKitShownPanel shown = LastPanel();
            EXPECT_EQ(shown.isOpenPanel, open);
            EXPECT_STREQ(shown.directory, c.directory);
            EXPECT_STREQ(shown.file, c.file);
            // Both the open panel and the save panel treat packages as directories.
            EXPECT_EQ(shown.treatsFilePackagesAsDirectories, YES);
        }
    }
}

// The dialogs the plug-in GUI shows, with their texts and filters.
TEST_F(FileDialog, ThePanelShowsTheTitleAndTheFilterExtensions)
{
    struct Case
    {
        bool open;
        const char* title;
        const char* description;
        const char* extension;
    };
    const Case cases[] = {
        {false, "Save Preset As", "Presets Files (*.preset)", "preset"},
        {true, "Load Preset", "Presets Files (*.preset)", "preset"},
        {true, "Choose global skin", "Skin Files (*.xml)", "xml"},
        {true, "Choose skin for current preset", "Skin Files (*.xml)", "xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        std::unique_ptr<CFileDialog> dialog;
        dialog.reset(c.open ? static_cast<CFileDialog*>(new CFileOpenDialog())
                            : static_cast<CFileDialog*>(new CFileSaveDialog()));
        dialog->SetTitle(c.title);
        dialog->AddFilter(c.description, c.extension);
        Script("/x");
        ShowAnswer(*dialog);
        const ZindelAppKitShownPanel shown = LastPanel();
        EXPECT_EQ(shown.isOpenPanel, c.open);
        EXPECT_STREQ(shown.title, c.title);
        // The panel receives only the extensions, not the descriptions.
        ASSERT_NE(shown.types, nullptr);
        EXPECT_STREQ(shown.types, c.extension);
    }

    // Two filters give both extensions, comma-joined in the order they were added.
    CFileOpenDialog both;
    both.AddFilter("Presets Files (*.preset)", "preset");
    both.AddFilter("Skin Files (*.xml)", "xml");
    Script("/x");
    ShowAnswer(both);
    ASSERT_NE(LastPanel().types, nullptr);
    EXPECT_STREQ(LastPanel().types, "preset,xml");
}

TEST_F(FileDialog, WithoutFiltersEveryTypeIsAccepted)
{
    // A filter with a null extension contributes no type. No types at all means the panel accepts
    // any file.
    CFileOpenDialog open;
    open.AddFilter("Nothing", nullptr);
    Script("/any/file.bin");
    EXPECT_EQ(ShowAnswer(open), "/any/file.bin");
    EXPECT_EQ(LastPanel().types, nullptr);

    CFileSaveDialog save;
    Script("/any/file.bin");
    EXPECT_EQ(ShowAnswer(save), "/any/file.bin");
    EXPECT_EQ(LastPanel().types, nullptr);
}

TEST_F(FileDialog, ANullTitleShowsAnEmptyOne)
{
    // The null title must replace "Earlier", not keep it.
    CFileSaveDialog dialog;
    dialog.SetTitle("Earlier");
    dialog.SetTitle(nullptr);
    Script("/x");
    ShowAnswer(dialog);
    EXPECT_STREQ(LastPanel().title, "");
}

TEST_F(FileDialog, CancelAnswersFalseAndNoPath)
{
    for (const bool open : {true, false})
    {
        SCOPED_TRACE(open ? "open" : "save");
        std::unique_ptr<CFileDialog> dialog;
        dialog.reset(open ? static_cast<CFileDialog*>(new CFileOpenDialog())
                          : static_cast<CFileDialog*>(new CFileSaveDialog()));
        dialog->SetDefaultExtension("preset");
        Script(nullptr);
        // The path points at a local character first, so the test shows that a cancelled Show
        // resets it to null rather than leaving it untouched.
        char sentinel = '\0';
        char* path = &sentinel;
        EXPECT_FALSE(dialog->Show(nullptr, &path));
        EXPECT_EQ(path, nullptr);
        EXPECT_EQ(LastPanel().answer, NSModalResponseCancel);
        // An empty script cancels too.
        EXPECT_EQ(ShowAnswer(*dialog), "<none>");
        // A null out-pointer is accepted and still answers false.
        EXPECT_FALSE(dialog->Show(nullptr, nullptr));
    }
}

} // namespace
