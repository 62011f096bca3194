// Tests of the file panels as browsers: what they list, the path a typed name stands for, what they refuse
// and say, and the keys and clicks that move through folders.
#include "host/editor/input/CWindowInput.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "support/CFHolder.h"
#include "support/CTempFolder.h"
#include "support/ModalScript.h"
#include "support/ObjCMessages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{

using ZindelTesting::Send;

// Opening and closing quote marks that the panel's alert messages put around a name; Quoted joins
// a text between them, so the expected alert strings match byte for byte.
constexpr const char* kLeftQuote = "\xE2\x80\x9C";
constexpr const char* kRightQuote = "\xE2\x80\x9D";

// What one panel run answered and said.
struct SRun
{
    // Stays Cancel unless the modal run itself answers otherwise.
    NSModalResponse answer = NSModalResponseCancel;
    std::string filename;
    // shownFolder and listing come from the record of the last panel shown, so after browsing they
    // describe the folder the panel ended in, not the one it started in.
    std::string shownFolder;
    // One entry per row, each ending in a newline: folders carry a trailing slash and files of
    // other types are wrapped in parentheses, as the listing test expects.
    std::string listing;
    std::vector<std::string> alerts;
};

// A folder of presets: two of the accepted type, one of another, a hidden one, a subfolder with one preset,
// and a preset whose name is not UTF-8.
class FilePanel : public ::testing::Test
{
protected:
    // Both resets run here and again in TearDown, so the alert and panel records that Run indexes
    // start from the state the reset leaves and do not carry over from an earlier test.
    void SetUp() override
    {
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
        std::filesystem::create_directory(m_folder.Join("sub"));
        for (const char* name : {"Bright.preset", "Zeta.preset", "notes.txt", ".hidden.preset",
                                 "sub/Inner.preset", "caf\xE9.preset"})
        {
            // Every file gets the same small body; only the names and extensions matter to the
            // panel tests.
            std::ofstream(m_folder.Join(name)) << "<Preset/>";
        }
        // HOME is pointed at "sub", so every expectation of the home folder in these tests is
        // Path("sub"); the old value is kept so TearDown can put it back, and an absent HOME is
        // remembered as nullopt.
        const char* home = std::getenv("HOME");
        m_home = home != nullptr ? std::optional<std::string>(home) : std::nullopt;
        setenv("HOME", m_folder.Join("sub").c_str(), 1);
    }
    void TearDown() override
    {
        // Restores HOME exactly as SetUp found it: set back to the saved text, or removed again if
        // there was none.
        if (m_home)
        {
            setenv("HOME", m_home->c_str(), 1);
        }
        else
        {
            unsetenv("HOME");
        }
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
    }

    std::string Path(const std::string& relative) const { return m_folder.Join(relative); }

    // Runs an open or save panel for presets in the folder (nil for null), proposing the file (nil for none),
    // with the names typed in turn; the hook, when given, acts on each window shown.
    SRun Run(bool isOpen, const char* folder, const std::vector<const char*>& typed,
             const std::function<void(id window)>& onWindow = nullptr, const char* file = nullptr)
    {
        // The panel, its type string and the one-element type array are held for the whole run,
        // since the array is passed both to setAllowedFileTypes: and, for an open panel, to the
        // run call itself.
        const ZindelTesting::TCFHolder<id> panel(ZindelTesting::New(isOpen ? "NSOpenPanel" : "NSSavePanel"));
        const ZindelTesting::TCFHolder<id> type(ZindelTesting::NewString("preset"));
        const ZindelTesting::TCFHolder<id> types(
            ZindelTesting::SendClass<id>("NSArray", "arrayWithObject:", type.Get()));
        Send(panel.Get(), "setAllowedFileTypes:", types.Get());
        // The typed names are scripted before the run starts; each one answers one prompt for a
        // name in turn, which is how a refused name followed by an accepted one can be tested in a
        // single run.
        ZindelAppKitScriptPanelTyping(typed.data(), typed.size());
        // Taken before the run, so the loop after it copies only the alerts this run raised.
        const NSUInteger alertsBefore = ZindelAppKitShownAlertCount();
        SRun run;
        {
            // The script lives only inside this block, so its hook is bound to the windows of this
            // run, and its scope has ended before the results are read.
            const ZindelTesting::CModalScript script(
                [&](id window, NSUInteger)
                {
                    if (onWindow)
                    {
                        onWindow(window);
                    }
                });
            // A null folder or file becomes a nil argument, which is how tests reach the "no
            // folder" and "no proposed name" cases.
            const ZindelTesting::TCFHolder<id> start(folder != nullptr ? ZindelTesting::NewString(folder)
                                                                       : nullptr);
            const ZindelTesting::TCFHolder<id> proposed(file != nullptr ? ZindelTesting::NewString(file)
                                                                        : nullptr);
            // An open panel takes the type array as a third argument; a save panel relies on the
            // allowed types set above.
            run.answer =
                isOpen
                    ? Send<NSInteger>(panel.Get(), "runModalForDirectory:file:types:", start.Get(),
                                      proposed.Get(), types.Get())
                    : Send<NSInteger>(panel.Get(), "runModalForDirectory:file:", start.Get(), proposed.Get());
        }
        // Read after the modal run returns; when the run is cancelled the tests expect this to be
        // empty.
        run.filename = ZindelTesting::Text(Send<id>(panel.Get(), "filename"));
        ZindelAppKitShownPanel shown{};
        // The shown-panel record is looked up at count minus one, the most recent panel, which is
        // the one this run showed.
        EXPECT_TRUE(ZindelAppKitGetShownPanel(ZindelAppKitShownPanelCount() - 1, &shown));
        run.shownFolder = shown.shownFolder;
        run.listing = shown.listing;
        // Copies the message text of each alert shown since alertsBefore, in the order they were
        // shown.
        for (NSUInteger i = alertsBefore; i < ZindelAppKitShownAlertCount(); ++i)
        {
            ZindelAppKitShownAlert alert{};
            EXPECT_TRUE(ZindelAppKitGetShownAlert(i, &alert));
            run.alerts.push_back(alert.messageText);
        }
        return run;
    }

    // For example, Quoted("Bright.preset") gives the name between the two quote marks, as the
    // panel's alert messages print it.
    static std::string Quoted(const std::string& text) { return kLeftQuote + text + kRightQuote; }

    // The temporary folder holds the presets made in SetUp; Path joins a relative name onto it.
    CTempFolder m_folder;
    std::optional<std::string> m_home;
};

// The panel's file list and name field, found among the content view's subviews.
id FindView(id window, const char* className)
{
    // Walks only the direct subviews of the content view, so a control nested deeper is not found.
    const id views = Send<id>(Send<id>(window, "contentView"), "subviews");
    for (NSUInteger i = 0; i < Send<NSUInteger>(views, "count"); ++i)
    {
        const id view = Send<id>(views, "objectAtIndex:", i);
        // For NSTextField the view must also be editable, so labels such as the folder line are
        // passed over and the name field is the one returned; the first match wins, and nullptr
        // tells the hooks that a window has no such view and should be skipped.
        if (Send<BOOL>(view, "isKindOfClass:", objc_getClass(className)) != NO &&
            (std::string(className) != "NSTextField" || Send<BOOL>(view, "isEditable") != NO))
        {
            return view;
        }
    }
    return nullptr;
}

// Presses the first direct subview that is an NSButton with exactly this title; when no button
// matches, the test is marked failed but keeps running.
void PressButton(id window, const char* title)
{
    const id views = Send<id>(Send<id>(window, "contentView"), "subviews");
    for (NSUInteger i = 0; i < Send<NSUInteger>(views, "count"); ++i)
    {
        const id view = Send<id>(views, "objectAtIndex:", i);
        if (Send<BOOL>(view, "isKindOfClass:", objc_getClass("NSButton")) != NO &&
            ZindelTesting::Text(Send<id>(view, "title")) == title)
        {
            // performClick: with a nil sender behaves like a user click, so the button's action
            // runs inside the modal loop.
            Send(view, "performClick:", (id) nullptr);
            return;
        }
    }
    ADD_FAILURE() << "no button " << title;
}

void PostKey(id window, const char* characters, unsigned short keyCode)
{
    // Goes through the window's input path rather than calling the control directly, so focus and
    // the default button decide where the key lands; the expectation checks that the key was
    // taken.
    EXPECT_TRUE(Zindel::Host::CWindowInput(window).KeyDown(keyCode, characters));
}

// Clicks in the middle of a row of the panel's list: one, or two for a double click.
void ClickRow(id window, int row, NSInteger clicks)
{
    const id list = FindView(window, "ZindelFilePanelList");
    // ASSERT in a void helper returns from it, so no click is posted when the list is missing.
    ASSERT_NE(list, nullptr);
    // As the user's panel is: a first click into a window that is not key would only make it key.
    Send(window, "makeKeyWindow");
    const NSRect bounds = Send<NSRect>(list, "bounds");
    // The list's y axis runs up from the bottom: rows are 20 points tall under a 1-point top edge,
    // and the point aims at a row's middle; for a list 201 points tall, row 2 gives y = 201 - 1 -
    // 2.5 * 20 = 150.
    const NSPoint inList{40, bounds.size.height - 1 - (row + 0.5) * 20};
    // Converting to nil gives window coordinates, which is what the posted mouse events carry.
    const NSPoint inWindow = Send<NSPoint>(list, "convertPoint:toView:", inList, (id) nullptr);
    // Each press and release pair carries its running count, so with clicks 2 the second pair has
    // count 2 and is taken as a double click.
    for (NSInteger count = 1; count <= clicks; ++count)
    {
        const Zindel::Host::CWindowInput input(window);
        EXPECT_TRUE(input.Post(NSLeftMouseDown, inWindow, 0, count));
        EXPECT_TRUE(input.Post(NSLeftMouseUp, inWindow, 0, count));
    }
}

TEST_F(FilePanel, ListsFoldersFirstThenFilesWithOtherTypesInBracketsAndNamesOfAnyEncodingShown)
{
    // An open panel with nothing typed ends in Cancel, which still leaves a shown-panel record to
    // inspect.
    const SRun run = Run(true, m_folder.GetPath().c_str(), {});
    EXPECT_EQ(run.answer, NSModalResponseCancel);
    EXPECT_EQ(run.shownFolder, m_folder.GetPath());
    // The hidden preset is left out and the subfolder's file is not shown; names are sorted
    // without regard to case, since in byte order "Zeta" would come before the lowercase names;
    // the Latin-1 name appears with its bad byte replaced by the sequence expected here.
    EXPECT_EQ(run.listing, "sub/\nBright.preset\ncaf\xEF\xBF\xBD.preset\n(notes.txt)\nZeta.preset\n");
}

TEST_F(FilePanel, StartsInTheHomeFolderWhenGivenNoFolderOrOneThatIsMissing)
{
    // Nil, empty, a missing folder and a relative path all fall back to the home folder, which
    // SetUp made "sub".
    for (const char* folder : {static_cast<const char*>(nullptr), "", "/no/such/folder", "relative/folder"})
    {
        SCOPED_TRACE(folder != nullptr ? folder : "nil");
        EXPECT_EQ(Run(false, folder, {}).shownFolder, Path("sub"));
    }
}

// Each kind of panel remembers, for this process, the folder in which it last chose a file: a panel of that
// kind given no folder (or one that is missing) starts there while it is still a folder.
TEST_F(FilePanel, APanelGivenNoFolderStartsWhereItsKindLastChoseAFile)
{
    std::filesystem::create_directories(Path("Saved/Deeper"));
    // The remembered folder is the one the file was chosen in, Saved/Deeper, and not the Saved
    // folder the panel started in.
    ASSERT_EQ(Run(false, Path("Saved").c_str(), {"Deeper/Mine"}).filename, Path("Saved/Deeper/Mine.preset"));
    // Gives the open kind its own remembered folder, the test's top folder, distinct from the save
    // kind's.
    ASSERT_EQ(Run(true, m_folder.GetPath().c_str(), {"Zeta"}).filename, Path("Zeta.preset"));
    const struct
    {
        const char* what;
        bool isOpen;
        const char* folder;
        // The folder expected to be shown for that case.
        std::string shown;
    } cases[] = {
        {"a save given none", false, nullptr, Path("Saved/Deeper")},
        {"a save given a missing one", false, "/no/such/folder", Path("Saved/Deeper")},
        {"a save given one", false, m_folder.GetPath().c_str(), m_folder.GetPath()},
        {"an open given none", true, nullptr, m_folder.GetPath()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.isOpen, c.folder, {}).shownFolder, c.shown);
    }
    // Cancelled runs change nothing; a folder that has gone gives way to the home folder.
    std::filesystem::remove_all(Path("Saved"));
    // With Saved gone the remembered folder is no longer a folder, so the save falls back to HOME,
    // that is Path("sub").
    EXPECT_EQ(Run(false, nullptr, {}).shownFolder, Path("sub"));
}

TEST_F(FilePanel, ATypedNameIsTakenAsAPathOnceWithTheAcceptedExtension)
{
    // The absolute path lies in "sub" and has no extension, so the panel must add it without
    // resolving against the shown folder.
    const std::string absolute = Path("sub/Other");
    const std::string inner = Path("sub/Inner.preset");
    struct Case
    {
        const char* what;
        bool isOpen;
        std::vector<const char*> typed;
        std::string chosen;
    };
    // Each case runs a fresh panel started in the test folder: relative names resolve against it,
    // "~/" against HOME ("sub"), and the extension is added once, so "Warm.v2" becomes
    // "Warm.v2.preset" while "Warm.preset" stays as typed.
    const Case cases[] = {
        {"a name in the folder shown", false, {"Warm"}, Path("Warm.preset")},
        {"one with the extension", false, {"Warm.preset"}, Path("Warm.preset")},
        {"one with another extension", false, {"Warm.v2"}, Path("Warm.v2.preset")},
        {"an absolute path", false, {absolute.c_str()}, Path("sub/Other.preset")},
        {"a path under the home folder", false, {"~/Mine"}, Path("sub/Mine.preset")},
        {"a relative path", false, {"sub/Mine"}, Path("sub/Mine.preset")},
        {"a folder entered, then a name in it", false, {"sub", "Mine"}, Path("sub/Mine.preset")},
        {"a folder with a slash after it", false, {"sub/", "Mine"}, Path("sub/Mine.preset")},
        {"an open without the extension", true, {"Bright"}, Path("Bright.preset")},
        {"an open of a folder's file", true, {"sub", "Inner"}, Path("sub/Inner.preset")},
        {"an open by absolute path", true, {inner.c_str()}, inner},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An empty or refused name is never expected here: each case must succeed with no alert.
        const SRun run = Run(c.isOpen, m_folder.GetPath().c_str(), c.typed);
        EXPECT_EQ(run.answer, NSModalResponseOK);
        EXPECT_EQ(run.filename, c.chosen);
        EXPECT_TRUE(run.alerts.empty());
    }
}

TEST_F(FilePanel, ANameThePanelCannotTakeIsToldAndThePanelStaysForTheNextOne)
{
    // A folder whose name ends in the accepted extension, so typing "Folder" plus the extension
    // names a folder rather than a file.
    std::filesystem::create_directory(Path("Folder.preset"));
    struct Case
    {
        const char* what;
        bool isOpen;
        const char* typed;
        std::string alert;
    };
    // Saves fail on a missing folder, with or without a trailing slash; opens fail on a missing
    // file or on a file outside the accepted types, and each alert quotes what was typed or the
    // folder it points into.
    const Case cases[] = {
        {"a save into a missing folder", false, "nowhere/Warm",
         "The folder " + Quoted(Path("nowhere")) + " does not exist."},
        {"a folder name that is missing", false, "nowhere/",
         "The folder " + Quoted(Path("nowhere")) + " does not exist."},
        {"an open of a missing file", true, "Missing", "The file " + Quoted("Missing") + " does not exist."},
        {"an open of another type", true, "notes.txt",
         Quoted("notes.txt") + " is not a file of the accepted types."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two names are scripted: the failing one, then one that succeeds, so a panel that closed
        // after the alert would leave the second name unused.
        const SRun run = Run(c.isOpen, m_folder.GetPath().c_str(), {c.typed, c.isOpen ? "Zeta" : "Fresh"});
        EXPECT_EQ(run.alerts, std::vector<std::string>{c.alert});
        // The panel stayed: the next name was taken in the same folder.
        EXPECT_EQ(run.filename, Path(c.isOpen ? "Zeta.preset" : "Fresh.preset"));
    }
    // A name that, with the extension, is a folder opens it rather than saving over it.
    const SRun intoFolder = Run(false, m_folder.GetPath().c_str(), {"Folder"});
    EXPECT_EQ(intoFolder.shownFolder, Path("Folder.preset"));
    EXPECT_EQ(intoFolder.answer, NSModalResponseCancel);
}

TEST_F(FilePanel, ASaveOverAnExistingFileAsksFirstAndOnlyReplaceReplaces)
{
    struct Case
    {
        const char* what;
        std::vector<NSModalResponse> alertAnswers;
        NSModalResponse answer;
    };
    const Case cases[] = {
        {"unanswered", {}, NSModalResponseCancel},
        {"answered with the first button, Cancel", {NSAlertFirstButtonReturn}, NSModalResponseCancel},
        {"answered with Replace", {NSAlertSecondButtonReturn}, NSModalResponseOK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The scripted answers are used by the alert that asks about replacing; with none scripted
        // the alert is left unanswered.
        ZindelAppKitScriptAlertAnswers(c.alertAnswers.data(), c.alertAnswers.size());
        const SRun run = Run(false, m_folder.GetPath().c_str(), {"Bright"});
        // Exactly one alert is expected in every case: the question is asked before any answer
        // decides the outcome.
        EXPECT_EQ(run.alerts, std::vector<std::string>{Quoted("Bright.preset") +
                                                       " already exists. Do you want to replace it?"});
        EXPECT_EQ(run.answer, c.answer);
        // Only Replace lets the save through; the other two leave filename empty.
        EXPECT_EQ(run.filename, c.answer == NSModalResponseOK ? Path("Bright.preset") : "");
    }
}

TEST_F(FilePanel, ReturnInTheNameFieldPressesTheDefaultButton)
{
    // The hook runs for each window shown, so the flag limits typing to the first window that has
    // an editable name field.
    bool typed = false;
    const SRun run =
        Run(false, m_folder.GetPath().c_str(), {},
            [&](id window)
            {
                if (typed || FindView(window, "NSTextField") == nullptr)
                {
                    return;
                }
                typed = true;
                // The field is emptied first so the posted keys make the whole name, "New".
                Send(FindView(window, "NSTextField"), "setStringValue:", ZindelTesting::String(""));
                for (const char* key : {"N", "e", "w"})
                {
                    // Character keys are posted with key code 0; only the characters are meant to
                    // matter for text entry.
                    PostKey(window, key, 0);
                }
                // Return, with the key code the kKeys table gives for "return", reaches the
                // default button, which saves "New" with the extension added.
                PostKey(window, "\r", 36);
            });
    EXPECT_EQ(run.answer, NSModalResponseOK);
    EXPECT_EQ(run.filename, Path("New.preset"));
}

// Posts the text one character at a time with key code 0, then Return, so a name typed this way is
// also submitted.
void TypeKeys(id window, const std::string& text)
{
    for (const char character : text)
    {
        PostKey(window, std::string(1, character).c_str(), 0);
    }
    PostKey(window, "\r", 36);
}

TEST_F(FilePanel, TypingReplacesTheProposedNameAndGoesOnInTheNameAfterADoubleClickEnteredAFolder)
{
    struct SCase
    {
        const char* what;
        const char* proposed;
        bool enterFirst;
        std::string typed;
        std::string chosen;
    };
    // The first two cases start with a proposed name and expect typing to replace it, not append
    // to it; the third enters "sub" by double-clicking its row first, so the typed "Inner" is
    // taken in that folder.
    const std::vector<SCase> cases{
        {"a whole path over the proposed name", "Zeta.preset", false, Path("sub/Inner.preset"),
         Path("sub/Inner.preset")},
        {"a name over the proposed name", "Zeta.preset", false, "Bright", Path("Bright.preset")},
        {"a name after entering a folder", nullptr, true, "Inner", Path("sub/Inner.preset")},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        bool done = false;
        const SRun run = Run(
            true, m_folder.GetPath().c_str(), {},
            [&](id window)
            {
                // Waits for the window that holds the file list, so alerts or other windows shown
                // do not trigger the clicks.
                if (done || FindView(window, "ZindelFilePanelList") == nullptr)
                {
                    return;
                }
                done = true;
                if (test.enterFirst)
                {
                    // Row 0 is "sub/", since folders are listed first.
                    ClickRow(window, 0, 2);
                }
                TypeKeys(window, test.typed);
            },
            test.proposed);
        EXPECT_TRUE(run.alerts.empty()) << run.alerts.front();
        EXPECT_EQ(run.answer, NSModalResponseOK);
        EXPECT_EQ(run.filename, test.chosen);
    }
}

TEST_F(FilePanel, ALongFolderShowsItsEndOnOneLineAfterAnEllipsis)
{
    // A nested path long enough that it is expected not to fit the panel's folder line; the test
    // checks that the shown text keeps the path's end.
    const std::string folder = Path("a folder whose long name has blanks in it/HalvexStereo data/Skins");
    std::filesystem::create_directories(folder);
    std::string shown;
    bool fits = false;
    Run(true, folder.c_str(), {},
        [&](id window)
        {
            const id views = Send<id>(Send<id>(window, "contentView"), "subviews");
            for (NSUInteger i = 0; i < Send<NSUInteger>(views, "count"); ++i)
            {
                const id view = Send<id>(views, "objectAtIndex:", i);
                // Only text fields are read; any other subview gives an empty string, which never
                // starts with the ellipsis.
                const std::string text =
                    Send<BOOL>(view, "isKindOfClass:", objc_getClass("NSTextField")) != NO
                        ? ZindelTesting::Text(Send<id>(view, "stringValue"))
                        : std::string();
                // rfind at position 0 only matches at the start, so this tests whether the text
                // begins with the ellipsis.
                if (text.rfind("\xE2\x80\xA6", 0) == 0)
                {
                    shown = text;
                    // fittingSize is the width the text needs; if it is no wider than the field's
                    // frame, the shortened folder shows on one line.
                    fits = Send<NSSize>(view, "fittingSize").width <= Send<NSRect>(view, "frame").size.width;
                }
            }
            // The run is ended here, since no name is typed.
            PressButton(window, "Cancel");
        });
    ASSERT_FALSE(shown.empty()) << "no folder shortened";
    // The last characters of the shown text must be the end of the real path.
    EXPECT_EQ(shown.substr(shown.size() - std::string("/HalvexStereo data/Skins").size()),
              "/HalvexStereo data/Skins");
    EXPECT_TRUE(fits) << shown;
}

TEST_F(FilePanel, ADoubleClickEntersAFolderAndChoosesAFileButNotOneWhoseNameIsNotUTF8)
{
    // The first row is the folder: entered, then its only file is chosen by a double click too.
    int step = 0;
    const SRun entered = Run(true, m_folder.GetPath().c_str(), {},
                             [&](id window)
                             {
                                 // step counts hook calls, so the two double clicks happen only in
                                 // the first window; the second click lands on row 0 of "sub",
                                 // whose only row is Inner.preset.
                                 if (step++ == 0)
                                 {
                                     ClickRow(window, 0, 2);
                                     ClickRow(window, 0, 2);
                                 }
                             });
    EXPECT_EQ(entered.answer, NSModalResponseOK);
    EXPECT_EQ(entered.filename, Path("sub/Inner.preset"));

    // The third row's name is Latin-1: listed, but paths go on as UTF-8 text, so it is refused.
    int shown = 0;
    const SRun run = Run(true, m_folder.GetPath().c_str(), {},
                         [&](id window)
                         {
                             if (shown++ == 0)
                             {
                                 // Row 2 is the file whose name holds the Latin-1 byte; the double
                                 // click is refused with an alert, and with no other action the
                                 // run ends in Cancel.
                                 ClickRow(window, 2, 2);
                             }
                         });
    EXPECT_EQ(run.answer, NSModalResponseCancel);
    EXPECT_EQ(run.alerts, std::vector<std::string>{"The name " + Quoted("caf\xEF\xBF\xBD.preset") +
                                                   " is not UTF-8 text and cannot be used."});
}

TEST_F(FilePanel, ReturnOnASelectedFolderEntersItAndUpGoesBackToItsParent)
{
    // Entered, the folder has one row: only coming back up puts "Bright.preset" second again.
    bool done = false;
    const SRun run = Run(true, m_folder.GetPath().c_str(), {},
                         [&](id window)
                         {
                             if (done || FindView(window, "ZindelFilePanelList") == nullptr)
                             {
                                 return;
                             }
                             done = true;
                             // A single click only selects the "sub/" row; Return then enters it,
                             // and Up goes back to the parent folder.
                             ClickRow(window, 0, 1);
                             PostKey(window, "\r", 36);
                             PressButton(window, "Up");
                             // Back in the parent, row 1 is "Bright.preset" again; Return chooses
                             // it, and the shown folder is the parent, not "sub".
                             ClickRow(window, 1, 1);
                             PostKey(window, "\r", 36);
                         });
    EXPECT_TRUE(run.alerts.empty());
    EXPECT_EQ(run.answer, NSModalResponseOK);
    EXPECT_EQ(run.filename, Path("Bright.preset"));
    EXPECT_EQ(run.shownFolder, m_folder.GetPath());
}

TEST_F(FilePanel, AFileThatVanishedAfterItWasListedIsToldAndDroppedFromTheList)
{
    bool removed = false;
    const SRun run = Run(true, m_folder.GetPath().c_str(), {},
                         [&](id window)
                         {
                             if (removed || FindView(window, "ZindelFilePanelList") == nullptr)
                             {
                                 return;
                             }
                             removed = true;
                             // The file is deleted after the list was built, so the row still
                             // shows it when it is double-clicked.
                             std::filesystem::remove(Path("Bright.preset"));
                             ClickRow(window, 1, 2);
                         });
    EXPECT_EQ(run.answer, NSModalResponseCancel);
    EXPECT_EQ(run.alerts,
              std::vector<std::string>{"The file " + Quoted("Bright.preset") + " does not exist."});
    // The listing is taken after the run, so it shows the list with the vanished row dropped.
    EXPECT_EQ(run.listing.find("Bright"), std::string::npos) << run.listing;
}

// The keys that browse the panel, as the keyboard gives them.
void PressKeys(id window, const std::vector<std::string>& names)
{
    // Each entry pairs a test name with the key code, characters and modifier mask that are
    // posted; shift-tab is the tab entry with the shift mask added.
    static const struct
    {
        const char* name;
        unsigned short code;
        const char* characters;
        NSUInteger modifiers;
    } kKeys[] = {
        {"tab", 48, "\t", 0},           {"shift-tab", 48, "\t", NSShiftKeyMask},
        {"up", 126, "\xEF\x9C\x80", 0}, {"down", 125, "\xEF\x9C\x81", 0},
        {"return", 36, "\r", 0},        {"space", 49, " ", 0},
    };
    for (const std::string& name : names)
    {
        // Looks up each name in turn; an unknown name fails the assertion and returns, so the keys
        // after it are not pressed.
        const auto key =
            std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return name == k.name; });
        ASSERT_NE(key, std::end(kKeys)) << name;
        // The modifiers travel with the key, which is how shift-tab differs from tab.
        EXPECT_TRUE(Zindel::Host::CWindowInput(window).KeyDown(key->code, key->characters, key->modifiers))
            << name;
    }
}

// The control that keys go to: a button by its title, "list", "name" or "none".
std::string Focused(id window)
{
    // A button is named by its title, so the focus order can be compared as titles.
    const id responder = Send<id>(window, "firstResponder");
    if (Send<BOOL>(responder, "isKindOfClass:", objc_getClass("NSButton")) != NO)
    {
        return ZindelTesting::Text(Send<id>(responder, "title"));
    }
    if (Send<BOOL>(responder, "isKindOfClass:", objc_getClass("ZindelFilePanelList")) != NO)
    {
        return "list";
    }
    // Anything else that is not the editable name field reads "none".
    return responder == FindView(window, "NSTextField") ? "name" : "none";
}

// What the window shows at a point of a view, from the view's top-left corner.
uint32_t PixelAt(id window, id view, NSPoint fromTopLeft)
{
    // Windows are drawn first, so the pixels reflect the latest focus and selection.
    ZindelAppKitDisplayWindows();
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* pixels = ZindelAppKitWindowPixels(window, &width, &height);
    const NSRect inBase =
        Send<NSRect>(view, "convertRect:toView:", Send<NSRect>(view, "bounds"), (id) nullptr);
    const auto column = static_cast<NSUInteger>(inBase.origin.x + fromTopLeft.x);
    // Window pixel rows run from the top, while view rectangles run up from the bottom: a view 200
    // tall at y 100 in a window 400 tall has its top at row 100, so fromTopLeft.y 11 reads row
    // 111.
    const auto row = static_cast<NSUInteger>(static_cast<CGFloat>(height) - inBase.origin.y -
                                             inBase.size.height + fromTopLeft.y);
    // Returns 0 when there are no pixels or the point falls outside the window.
    return pixels != nullptr && column < width && row < height ? pixels[row * width + column] : 0;
}

// Same search as PressButton, but hands back the first matching button or nullptr instead of
// clicking it.
id FindButton(id window, const char* title)
{
    const id views = Send<id>(Send<id>(window, "contentView"), "subviews");
    for (NSUInteger i = 0; i < Send<NSUInteger>(views, "count"); ++i)
    {
        const id view = Send<id>(views, "objectAtIndex:", i);
        if (Send<BOOL>(view, "isKindOfClass:", objc_getClass("NSButton")) != NO &&
            ZindelTesting::Text(Send<id>(view, "title")) == title)
        {
            return view;
        }
    }
    return nullptr;
}

// Expected pixel values for the ring, the list's plain edge, a selected row and a button's face,
// compared with what PixelAt reads.
constexpr uint32_t kFocusRingPixel = 0xFF4696F5;
constexpr uint32_t kEdgePixel = 0xFF969696;
constexpr uint32_t kSelectionPixel = 0xFFB2D0F5;
constexpr uint32_t kFacePixel = 0xFFFAFAFA;

TEST_F(FilePanel, TabVisitsTheButtonsTheListAndTheNameInTheirPlacesAndShiftTabGoesBack)
{
    std::vector<std::string> forwards;
    std::vector<std::string> backwards;
    bool nameSelected = false;
    Run(
        false, m_folder.GetPath().c_str(), {},
        [&](id window)
        {
            // Acts once, in the panel window; forwards being filled marks that it has already run.
            if (!forwards.empty() || FindView(window, "ZindelFilePanelList") == nullptr)
            {
                return;
            }
            // The proposed name means the name field holds the focus when the panel appears.
            forwards.push_back(Focused(window));
            for (int i = 0; i < 5; ++i)
            {
                PressKeys(window, {"tab"});
                forwards.push_back(Focused(window));
            }
            // Checked after five tabs have brought the focus back round to the name.
            nameSelected = ZindelAppKitTextFieldSelectsAll(FindView(window, "NSTextField")) != NO;
            // Five shift-tabs from the name walk the same cycle in reverse and end on the name
            // again.
            for (int i = 0; i < 5; ++i)
            {
                PressKeys(window, {"shift-tab"});
                backwards.push_back(Focused(window));
            }
        },
        "Proposed.preset");
    // Top to bottom, then left to right: "Up" at the top right, the list, the name, then the buttons.
    EXPECT_EQ(forwards, (std::vector<std::string>{"name", "Cancel", "Save", "Up", "list", "name"}));
    EXPECT_EQ(backwards, (std::vector<std::string>{"list", "Up", "Save", "Cancel", "name"}));
    EXPECT_TRUE(nameSelected) << "the name tabbed into is selected whole, so typing replaces it";
}

TEST_F(FilePanel, TheListBrowsesByUpDownAndReturnAndKeepsTheFocusInAFolderItEntered)
{
    // The rows: "sub/", "Bright.preset", the Latin-1 name, "(notes.txt)", "Zeta.preset".
    struct SCase
    {
        const char* what;
        std::vector<std::string> keys;
        std::string chosen;
    };
    // Down past the last row stays on "Zeta.preset" and Up past the first stays on "sub/"; Return
    // on "sub/" enters it and keeps the focus in the list, so Down and Return choose Inner.preset,
    // while Return on "(notes.txt)" chooses nothing and raises no alert.
    const std::vector<SCase> cases{
        {"Down selects from the first row", {"shift-tab", "down", "down", "return"}, Path("Bright.preset")},
        {"Down stops at the last row",
         {"shift-tab", "down", "down", "down", "down", "down", "down", "down", "return"},
         Path("Zeta.preset")},
        {"Up stops at the first row, a folder entered keeps the focus",
         {"shift-tab", "down", "down", "up", "up", "up", "return", "down", "return"},
         Path("sub/Inner.preset")},
        {"a file of another type is not chosen",
         {"shift-tab", "down", "down", "down", "down", "return", "down", "return"},
         Path("Zeta.preset")},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        bool done = false;
        const SRun run = Run(true, m_folder.GetPath().c_str(), {},
                             [&](id window)
                             {
                                 if (done || FindView(window, "ZindelFilePanelList") == nullptr)
                                 {
                                     return;
                                 }
                                 done = true;
                                 PressKeys(window, test.keys);
                             });
        // The streamed message names the first alert only when the check fails.
        EXPECT_TRUE(run.alerts.empty()) << run.alerts.front();
        EXPECT_EQ(run.answer, NSModalResponseOK);
        EXPECT_EQ(run.filename, test.chosen);
    }
}

TEST_F(FilePanel, DownAndUpScrollTheSelectionIntoView)
{
    std::filesystem::create_directory(Path("many"));
    // Fourteen presets, p00 to p13; the zero is padded so the names sort in number order.
    for (int i = 0; i < 14; ++i)
    {
        std::ofstream(Path("many/p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".preset"))
            << "<Preset/>";
    }
    // The list shows ten rows of 20 points below its 1-point edge; each is sampled left of its icon.
    std::vector<uint32_t> lastRowAfterDown;
    std::vector<uint32_t> firstRowAfterUp;
    bool done = false;
    const SRun run =
        Run(true, Path("many").c_str(), {},
            [&](id window)
            {
                if (done || FindView(window, "ZindelFilePanelList") == nullptr)
                {
                    return;
                }
                done = true;
                const id list = FindView(window, "ZindelFilePanelList");
                PressKeys(window, {"shift-tab"});
                // After shift-tab moves the focus into the list, the first Down selects row 0, so
                // thirteen Downs select p12, the 13th row, which the list must scroll into view.
                for (int i = 0; i < 13; ++i)
                {
                    PressKeys(window, {"down"});
                }
                for (int row = 8; row < 10; ++row)
                {
                    // Samples the middle of rows 8 and 9 of the visible area, 4 points in from the
                    // left; row 9's point is y = 1 + 180 + 10 = 191.
                    lastRowAfterDown.push_back(PixelAt(window, list, NSPoint{4, 1 + 20.0 * row + 10}));
                }
                for (int i = 0; i < 10; ++i)
                {
                    // Ten Ups from p12 select p02, the 3rd row, which must scroll back to the top
                    // of the view.
                    PressKeys(window, {"up"});
                }
                for (int row = 0; row < 2; ++row)
                {
                    firstRowAfterUp.push_back(PixelAt(window, list, NSPoint{4, 1 + 20.0 * row + 10}));
                }
                PressKeys(window, {"return"});
            });
    // Only the bottom visible row shows the selection pixel; the row above it reads 0xFFFFFFFF.
    EXPECT_EQ(lastRowAfterDown, (std::vector<uint32_t>{0xFFFFFFFF, kSelectionPixel}))
        << "the 13th row selected is the last one in view";
    EXPECT_EQ(firstRowAfterUp, (std::vector<uint32_t>{kSelectionPixel, 0xFFFFFFFF}))
        << "the 3rd row selected is the first one in view";
    EXPECT_EQ(run.filename, Path("many/p02.preset"));
}

TEST_F(FilePanel, AFocusedButtonIsPressedBySpaceOrReturnAndReturnInTheListWithoutASelectionSaves)
{
    // A save proposing "Fresh": the default button would save it.
    struct SCase
    {
        const char* what;
        std::vector<std::string> keys;
        NSModalResponse answer;
        std::string shownFolder;
    };
    // The folder the Up button should lead to from the test folder.
    const std::string parent = std::filesystem::path(m_folder.GetPath()).parent_path().string();
    // From the name field, tab goes to Cancel, then Save, then Up; shift-tab goes to the list. The
    // Up case ends in Cancel because nothing is chosen after the folder changes.
    const std::vector<SCase> cases{
        {"Return on Cancel cancels, not saves", {"tab", "return"}, NSModalResponseCancel, m_folder.GetPath()},
        {"Space on Save saves", {"tab", "tab", "space"}, NSModalResponseOK, m_folder.GetPath()},
        {"Space on Up shows the parent folder",
         {"tab", "tab", "tab", "space"},
         NSModalResponseCancel,
         parent},
        {"Return in the list with no row selected",
         {"shift-tab", "return"},
         NSModalResponseOK,
         m_folder.GetPath()},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        bool done = false;
        const SRun run = Run(
            false, m_folder.GetPath().c_str(), {},
            [&](id window)
            {
                if (done || FindView(window, "ZindelFilePanelList") == nullptr)
                {
                    return;
                }
                done = true;
                PressKeys(window, test.keys);
            },
            "Fresh");
        EXPECT_EQ(run.answer, test.answer);
        // Only the cases that save expect the proposed "Fresh" with the extension added.
        EXPECT_EQ(run.filename, test.answer == NSModalResponseOK ? Path("Fresh.preset") : "");
        EXPECT_EQ(run.shownFolder, test.shownFolder);
    }
}

TEST_F(FilePanel, TheFocusedListAndButtonWearARing)
{
    struct SSeen
    {
        uint32_t listEdge = 0;
        uint32_t firstRow = 0;
        uint32_t cancelInside = 0;
    };
    std::vector<SSeen> seen;
    Run(true, m_folder.GetPath().c_str(), {},
        [&](id window)
        {
            const id list = FindView(window, "ZindelFilePanelList");
            const id cancel = FindButton(window, "Cancel");
            // Acts once, in the first window that has both the list and the Cancel button.
            if (!seen.empty() || list == nullptr || cancel == nullptr)
            {
                return;
            }
            const NSRect listBounds = Send<NSRect>(list, "bounds");
            const NSRect cancelBounds = Send<NSRect>(cancel, "bounds");
            // Each call records one snapshot; the asserts below expect exactly three.
            const auto look = [&]
            {
                // The list's left edge halfway down, its first row left of the icon, and the Cancel button
                // just inside its edge halfway down.
                seen.push_back(SSeen{PixelAt(window, list, NSPoint{0, listBounds.size.height / 2}),
                                     PixelAt(window, list, NSPoint{4, 11}),
                                     PixelAt(window, cancel, NSPoint{3, cancelBounds.size.height / 2})});
            };
            // Pictures of the panel when ZINDEL_WINDOW_DUMPS names a folder.
            const auto dump = [&](const char* name)
            {
                // Writing pictures is optional: with the variable unset or empty, nothing is
                // written.
                const char* folder = std::getenv("ZINDEL_WINDOW_DUMPS");
                if (folder == nullptr || *folder == '\0')
                {
                    return;
                }
                ZindelAppKitDisplayWindows();
                NSUInteger width = 0;
                NSUInteger height = 0;
                const uint32_t* pixels = ZindelAppKitWindowPixels(window, &width, &height);
                // The pixels are copied whole, width times height, into the PNG named after the
                // test and the step.
                EXPECT_TRUE(ZindelTesting::WritePremultipliedPng(
                    std::string(folder) + "/FilePanel.TheFocusedListAndButtonWearARing-" + name + ".png",
                    std::vector<uint32_t>(pixels, pixels + width * height), width, height));
            };
            look();
            // Shift-tab moves the focus from the name to the list, and Down selects the first row.
            PressKeys(window, {"shift-tab", "down"});
            look();
            dump("list");
            // Two tabs go from the list through the name to Cancel, so the list loses its ring but
            // keeps its selection.
            PressKeys(window, {"tab", "tab"});
            look();
            dump("cancel");
            // One more tab moves the focus to the next button; that step is only dumped as a
            // picture, not sampled.
            PressKeys(window, {"tab"});
            dump("open");
        });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].listEdge, kEdgePixel) << "the name has the focus at first";
    EXPECT_EQ(seen[0].cancelInside, kFacePixel);
    EXPECT_EQ(seen[1].listEdge, kFocusRingPixel) << "the list focused";
    EXPECT_EQ(seen[1].firstRow, kSelectionPixel) << "the first row selected by Down";
    EXPECT_EQ(seen[2].listEdge, kEdgePixel) << "the ring went with the focus";
    EXPECT_EQ(seen[2].firstRow, kSelectionPixel) << "the selection stays";
    EXPECT_EQ(seen[2].cancelInside, kFocusRingPixel) << "Cancel focused";
}

} // namespace
