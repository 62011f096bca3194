// "halvex-host gui" scripting the stereo component's dialogs and pointer: the settings dialog driven to its
// Ok and Cancel, the dialog steps' mistakes, signals and the time limit inside a modal run, the pictures of
// every window, the pointer's rows and the buttons, modifiers and keys of the script.
#include "BackgroundHost.h"
#include "EditorSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace EffectTests;
using namespace Zindel::Host::Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{

// The menu item that opens the settings dialog, given to --menu before the click that opens the
// menu, so the answer is waiting when the menu shows.
constexpr const char* kGlobalSettings = "Global Settings...";

// Formats a point in the script's "x,y" form with the stream's default formatting, so Point(10.5,
// 20) gives "10.5,20" and whole numbers carry no decimals.
std::string Point(double x, double y)
{
    std::ostringstream text;
    text << x << "," << y;
    return text.str();
}

// The scripts name the menu item with --menu first and only then click here to open the menu.
std::string ScriptMenuButtonCentre()
{
    // The centre is the rectangle's origin plus half its size; for a button at x 10, width 20, x
    // comes out as 20.
    const Zindel::Core::C2DRectangle button = Skin::MenuButtonRectangle();
    return Point(button.x + button.width / 2, button.y + button.height / 2);
}

// A control of a dialog as --controls lists it: "control    <kind> "<text>" x,y w x h".
struct SControl
{
    // The kind is everything between the label and the opening quote, so a kind with a space such
    // as "text field" is kept whole.
    std::string kind;
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // Used as a click target, so a step aimed at a listed control lands inside it rather than on
    // an edge row.
    std::string Centre() const { return Point(x + width / 2, y + height / 2); }
};

// Only lines that begin with the label are read. A line such as `control    button "Cancel" 10,20
// 80 x 24` gives the kind "button", the text "Cancel", x 10, y 20, width 80 and height 24.
std::vector<SControl> ListedControls(const std::string& out)
{
    std::vector<SControl> controls;
    std::istringstream lines(out);
    std::string line;
    const std::string label = "control    ";
    while (std::getline(lines, line))
    {
        // Comparing at position 0 also rejects lines shorter than the label, because their shorter
        // prefix compares unequal.
        if (line.compare(0, label.size(), label) != 0)
        {
            continue;
        }
        SControl control;
        const size_t open = line.find('"');
        // The text is taken between the first and the last quote, so quotes inside a control's
        // text stay part of it.
        const size_t close = line.rfind('"');
        // The length stops one before the quote, which leaves out the space between the kind and
        // the text.
        control.kind = line.substr(label.size(), open - 1 - label.size());
        control.text = line.substr(open + 1, close - open - 1);
        // These only absorb the ',' between x and y and the 'x' between width and height; their
        // values are never read.
        char comma = 0;
        char by = 0;
        std::istringstream place(line.substr(close + 1));
        // The stream skips the spaces around the numbers, so " 10,20 80 x 24" reads in this one
        // chain.
        place >> control.x >> comma >> control.y >> control.width >> by >> control.height;
        controls.push_back(control);
    }
    return controls;
}

// The CC field of a parameter's row in the MIDI Input pane: the fields are the "All Parameters" channel,
// then each row's channel and CC, the rows in the order of the input parameters (Bypass, Gain, ...).
SControl CCField(const std::vector<SControl>& controls, size_t row)
{
    // Only the text fields count; labels, buttons and tabs in the listing do not move the index.
    std::vector<SControl> fields;
    for (const SControl& control : controls)
    {
        if (control.kind == "text field")
        {
            fields.push_back(control);
        }
    }
    // Row 1, Gain, gives index 4: field 0 is the "All Parameters" channel, 1 and 2 are Bypass's
    // channel and CC, and 3 and 4 are Gain's.
    const size_t index = 2 + 2 * row;
    if (fields.size() <= index)
    {
        // The failure is non-fatal, so the caller gets an empty control whose zero width its own
        // assertion then catches.
        ADD_FAILURE() << "the pane lists " << fields.size() << " text fields";
        return SControl{};
    }
    return fields[index];
}

// Every run in these tests goes to the stereo component; a test only supplies the script's
// options.
class StereoScript : public EditorCommand
{
protected:
    CCommandResult Gui(std::vector<std::string> options) { return EditorCommand::Gui(kStereoPath, options); }

    // The MIDI Input pane's controls, from a run that only looks at them.
    std::vector<SControl> MIDIInputControls()
    {
        // The dialog is answered with cancel, so listing the controls changes none of the global
        // settings that the tests read afterwards.
        const CCommandResult result =
            Gui({"--controls", "--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(), "--dialog",
                 "MIDI Input", "--dialog", "cancel"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The listing is cut at the MIDI Input tab's own line, so any text fields listed before it
        // cannot shift the count that CCField relies on.
        const std::string listing = result.out.substr(result.out.find("control    tab \"MIDI Input\""));
        return ListedControls(listing);
    }
};

} // namespace

// Each case starts again from the Gain row's default controller 1. The field is clicked, the text
// replaced with 74 and committed with return, and the dialog's answer decides whether the 74 is
// stored.
TEST_F(StereoScript, AControllerSetInTheGlobalSettingsIsSavedOnOkAndLeftAsItWasOnCancel)
{
    // Row 1 is Gain, the second input parameter after Bypass.
    const SControl gain = CCField(MIDIInputControls(), 1);
    // A zero width means CCField found too few fields, and the clicks below would then miss.
    ASSERT_GT(gain.width, 0);
    ASSERT_EQ(GlobalController(1), "1") << "each row starts on the controller of its own number";
    const struct
    {
        const char* answer;
        const char* controller;
    } cases[] = {{"cancel", "1"}, {"ok", "74"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // select-all makes the typed digits replace the "1" instead of joining it, and return
        // commits the field before the dialog's answer.
        const CCommandResult result = Gui({"--menu",       kGlobalSettings,
                                           "--click",      ScriptMenuButtonCentre(),
                                           "--dialog",     "MIDI Input",
                                           "--click",      gain.Centre(),
                                           "--key",        "select-all",
                                           "--key",        "7",
                                           "--key",        "4",
                                           "--key",        "return",
                                           "--dialog",     c.answer,
                                           "--save-state", Path("s.state")});
        // The script has every step it needs, so anything other than exit code 0 means a step was
        // refused.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("menu       chose Global Settings...\n"
                                          "dialog     \"Global Settings\" shown, "));
        // The close line names the answer given, which shows that it was the --dialog step, not
        // the end of the script, that closed the dialog.
        EXPECT_THAT(result.out, HasSubstr(std::string("dialog     \"Global Settings\" closed by --dialog ") +
                                          c.answer + "\n"));
        EXPECT_EQ(GlobalController(1), c.controller);
        // The neighbours are untouched.
        EXPECT_EQ(GlobalController(0), "0");
        // Rows 0 and 2 keep their own numbers, 0 and 2, whichever answer was given.
        EXPECT_EQ(GlobalController(2), "2");
        // The preset keeps following the global settings, which hold the controller.
        EXPECT_THAT(ReadFile(Path("s.state")), HasSubstr("<MIDIInputDefault>1</MIDIInputDefault>"));
    }
}

// Each run starts with Bypass at 0, so a hit steps it to 1 and a miss reports 0.
TEST_F(StereoScript, AClickOnTheLastRowOfTheBypassButtonStepsItAndOneBelowDoesNot)
{
    // The toolkit gives a point on a light widget's left or top edge to what lies behind it, so the
    // first row that reaches the button is the one under its top edge.
    const Zindel::Core::C2DRectangle button = Skin::KnobRectangle(0);
    // The column is the knob's centre, so only the row decides whether the click hits.
    const double x = button.x + button.width / 2;
    const struct
    {
        double y;
        const char* bypass;
    } cases[] = {
        {button.y + 1.0, "1"}, {button.y + button.height - 1.0, "1"}, {button.y + button.height + 0.0, "0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        // The script is a single click with no dialog involved, and the parameter report shows
        // where it landed.
        const CCommandResult result = Gui({"--click", Point(x, c.y)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out,
                    HasSubstr(std::string("parameter  Bypass = ") + c.bypass + " (range 0 to 1)\n"));
    }
}

TEST_F(StereoScript, AClickOnTheEdgeRowsOfADialogsButtonPressesItAndOneOutsideDoesNot)
{
    // This first run only lists the settings dialog's controls to find its Cancel button, then
    // cancels.
    const CCommandResult listing = Gui(
        {"--controls", "--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(), "--dialog", "cancel"});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    SControl cancel;
    // If several controls matched, the last one listed would be used.
    for (const SControl& control : ListedControls(listing.out))
    {
        if (control.kind == "button" && control.text == "Cancel")
        {
            cancel = control;
        }
    }
    // A height above 2 keeps the first row, the last row and the middle row apart, so the cases
    // test different rows.
    ASSERT_GT(cancel.height, 2) << listing.out;
    const double left = cancel.x;
    // The last column inside is x + width - 1: for x 100 and width 80, columns 100 and 179 press
    // the button and 99 and 180 do not.
    const double right = cancel.x + cancel.width - 1;
    const double top = cancel.y;
    // Likewise for the last row: y + height - 1 is inside, and the row below it is the first one
    // outside.
    const double bottom = cancel.y + cancel.height - 1;
    const double middleX = cancel.x + cancel.width / 2;
    const double middleY = cancel.y + cancel.height / 2;
    const struct
    {
        const char* what;
        double x;
        double y;
        bool pressed;
    } cases[] = {
        {"first row", middleX, top, true},           {"last row", middleX, bottom, true},
        {"row above", middleX, top - 1, false},      {"row below", middleX, bottom + 1, false},
        {"first column", left, middleY, true},       {"last column", right, middleY, true},
        {"column before", left - 1, middleY, false}, {"column after", right + 1, middleY, false},
    };
    // No --dialog answer follows the click, so a click that misses leaves the dialog open, and the
    // end of the script reports that.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCommandResult result =
            Gui({"--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(), "--click", Point(c.x, c.y)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, c.pressed
                                    ? HasSubstr("\"Global Settings\" closed by --click")
                                    : HasSubstr("\"Global Settings\" still open at the end of the script"));
    }
}

TEST_F(StereoScript, DialogStepsThatFindNoDialogOrNoButtonAreRefusedInOneLine)
{
    const std::string menu = ScriptMenuButtonCentre();
    // Each case expects exit code 2 and one line naming the step and why it found nothing.
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        int exitCode;
        const char* message;
    } cases[] = {
        {"an answer with no dialog open", {"--dialog", "ok"}, 2, "--dialog ok: no dialog is open"},
        {"a step aimed at a dialog already closed",
         {"--menu", kGlobalSettings, "--click", menu, "--dialog", "ok", "--dialog", "cancel"},
         2,
         "--dialog cancel: no dialog is open"},
        {"a button the dialog does not have",
         {"--menu", kGlobalSettings, "--click", menu, "--dialog", "Apply"},
         2,
         "--dialog Apply: \"Global Settings\" has no such button or tab (it has \"Browse...\", \"Ok\", "
         "\"Cancel\", \"Skin\", \"MIDI Input\")"},
        {"a click outside the dialog",
         {"--menu", kGlobalSettings, "--click", menu, "--click", "700,10"},
         2,
         "--click 700,10: outside the window \"Global Settings\" ("},
        {"a move outside the editor", {"--move", "-1,10"}, 2, "--move -1,10: outside the window \"editor\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCommandResult result = Gui(c.options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // Exactly one line on stderr: the refusal is reported once and not followed by further
        // errors.
        EXPECT_EQ(result.ErrorLineCount(), 1u) << result.err;
        // With no "parameter" line in stdout, the run ended at the refused step before reporting
        // the parameters.
        EXPECT_THAT(result.out, Not(HasSubstr("parameter")));
    }
}

// The dialog is still open when the script runs out; it is cancelled, and the steps after it, here
// the state save, still run.
TEST_F(StereoScript, ADialogStillOpenAtTheEndOfTheScriptIsCancelledAndReported)
{
    const CCommandResult result = Gui({"--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(),
                                       "--dialog", "MIDI Input", "--save-state", Path("s.state")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out,
                HasSubstr("dialog     \"Global Settings\" still open at the end of the script: cancelled\n"));
    EXPECT_THAT(result.out, HasSubstr("state      saved to "));
    // Because of the cancel, the Gain row's controller stays at its default 1.
    EXPECT_EQ(GlobalController(1), "1");
}

// After escape closes the dialog, the next click goes to the editor and steps Bypass from 0 to 1.
TEST_F(StereoScript, EscapeClosesTheDialogAndTheStepsAfterItGoToTheEditor)
{
    const Zindel::Core::C2DRectangle button = Skin::KnobRectangle(0);
    const CCommandResult result =
        Gui({"--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(), "--key", "escape", "--click",
             Point(button.x + button.width / 2, button.y + button.height / 2)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("dialog     \"Global Settings\" closed by --key escape\n"));
    EXPECT_THAT(result.out, HasSubstr("parameter  Bypass = 1 (range 0 to 1)\n"));
}

TEST_F(StereoScript, ASignalDuringAModalRunEndsTheCommandAtOnceAndWritesNoFile)
{
    // Each signal is tested on its own run, with the same expected outcome.
    for (const int number : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(number);
        // The command runs in the background so that the test can signal it while the 60-second
        // wait holds the dialog open.
        CBackgroundHost host(m_folder,
                             {"gui", kStereoPath, "--menu", kGlobalSettings, "--click",
                              ScriptMenuButtonCentre(), "--wait", "60000", "--png", Path("editor.png"),
                              "--save-state", Path("s.state"), "--windows", Path("windows")});
        // The signal is sent only after the dialog is shown, so it arrives inside the modal run
        // and not before it.
        ASSERT_TRUE(host.WaitForOutput("dialog     \"Global Settings\" shown", std::chrono::seconds(60)));
        host.Signal(number);
        // Well within the time-out: the command ends its modal run and comes back at once.
        EXPECT_EQ(host.Wait(std::chrono::seconds(10)), 1);
        // The message names the files the script would have written and says that they are not
        // written.
        EXPECT_EQ(host.Err(), "halvex-host: interrupted; \"" + Path("editor.png") + "\" and \"" +
                                  Path("s.state") + "\" are not written\n");
        EXPECT_FALSE(std::filesystem::exists(Path("editor.png")));
        EXPECT_FALSE(std::filesystem::exists(Path("s.state")));
        // Whatever the windows folder holds must be complete .png pictures, with no other leftover
        // files.
        for (const auto& entry : std::filesystem::directory_iterator(Path("windows")))
        {
            EXPECT_EQ(entry.path().extension(), ".png") << "a half-written picture is left: " << entry.path();
        }
        // Clears the folder so the next signal's run starts from an empty one.
        std::filesystem::remove_all(Path("windows"));
    }
}

TEST_F(StereoScript, TheCommandGivesUpAtItsTimeLimitInsideAModalRun)
{
    // The limit counts from the command's start: long enough for a busy machine to open the dialog first.
    const CCommandResult result = Gui({"--timeout", "20", "--menu", kGlobalSettings, "--click",
                                       ScriptMenuButtonCentre(), "--wait", "60000"});
    // Exit code 1 together with the "shown" line shows that the limit fired inside the modal run.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "halvex-host: gave up after 20 s, the command's time limit (--timeout)\n");
    EXPECT_THAT(result.out, HasSubstr("dialog     \"Global Settings\" shown"));
}

// The command watches for a GUI loop that never comes to rest (10 s); a dialog the script keeps open longer
// is the script's own time, not a busy loop.
TEST_F(StereoScript, ADialogKeptOpenLongerThanTheBusyLoopWatchIsAnsweredAsUsual)
{
    // The 11000 ms wait is one second beyond the 10-second watch, and the ok after it must still
    // close the dialog normally.
    const CCommandResult result = Gui({"--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(),
                                       "--wait", "11000", "--dialog", "ok"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // An empty stderr shows that the watch did not fire.
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, HasSubstr("dialog     \"Global Settings\" closed by --dialog ok"));
}

TEST_F(StereoScript, EveryWindowShownIsWrittenInTheOrderShownWithItsTitle)
{
    // --windows writes every shown window, numbered in the order shown, into the folder.
    const CCommandResult result = Gui({"--windows", Path("windows"), "--menu", kGlobalSettings, "--click",
                                       ScriptMenuButtonCentre(), "--dialog", "MIDI Input", "--dialog", "ok"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Pictures are named with a two-digit number and the title, and the editor is always number
    // 01.
    const std::string editor = Path("windows/01-editor.png");
    EXPECT_THAT(result.out, HasSubstr("window     01 \"editor\" " + std::to_string(Skin::kSkinWidth) + " x " +
                                      std::to_string(Skin::kSkinHeight) + " written to " + editor + "\n"));
    // The main menu while it is shown, then the dialog as it opened and as it was when the script answered
    // it.
    std::vector<std::string> dialogPictures;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
    {
        // Only "window" lines whose title is the settings dialog are collected, with the path that
        // follows " written to ".
        const std::string::size_type at = line.find("\"Global Settings\" ");
        if (line.rfind("window     ", 0) == 0 && at != std::string::npos)
        {
            // Adding 12, the length of " written to ", leaves just the path.
            dialogPictures.push_back(line.substr(line.find(" written to ") + 12));
        }
    }
    // Two pictures: the dialog as it opened, and as it was when the script answered it.
    ASSERT_EQ(dialogPictures.size(), 2u) << result.out;
    EXPECT_THAT(result.out, HasSubstr("window     02 \"untitled\" ")) << "the main menu while it is shown";
    // The first picture's path appears before the close line, so it was written while the dialog
    // was still open.
    EXPECT_LT(result.out.find(dialogPictures[0]), result.out.find("dialog     \"Global Settings\" closed"));
    EXPECT_EQ(LoadPixels(editor).width, Skin::kSkinWidth);
    const SPixels first = LoadPixels(dialogPictures[0]);
    const SPixels last = LoadPixels(dialogPictures[1]);
    // These minimums describe the dialog's size; an empty or cut-off picture would fall short of
    // them.
    ASSERT_GE(first.width, 680);
    ASSERT_GE(first.height, 540);
    EXPECT_EQ(last.width, first.width);
    // The same dialog at the same width but with different pixels, because the MIDI Input tab was
    // chosen between the two pictures.
    EXPECT_NE(first.words, last.words) << "the second picture shows the MIDI Input pane";
}

TEST_F(StereoScript, AMenuChoiceInASubmenuShowsTheSubmenuBesideTheMenuWithTheWayMarked)
{
    // The colour the test expects at the sampled points of the rows on the chosen path.
    constexpr uint32_t kMark = 0xFF2864C8;
    const CCommandResult result = Gui({"--windows", Path("windows"), "--menu", "Factory Presets/Metal",
                                       "--click", ScriptMenuButtonCentre()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("menu       chose Factory Presets/Metal\n"));
    EXPECT_THAT(result.out, HasSubstr("window     02 \"untitled\" "));
    EXPECT_THAT(result.out, HasSubstr("window     03 \"Factory Presets\" "));
    // Rows of 20 pixels below a margin of 4: "Factory Presets" is the main menu's first row, "Metal" the
    // fourth of the submenu.
    const SPixels menu = LoadPixels(Path("windows/02-untitled.png"));
    const SPixels presets = LoadPixels(Path("windows/03-Factory-Presets.png"));
    // The heights ensure the sampled rows lie inside the pictures: 34 in the menu and 74 in the
    // submenu.
    ASSERT_GT(menu.height, 40);
    ASSERT_GT(presets.height, 100);
    // Pixel row 4 + 10 = 14 is the middle of the first row, "Factory Presets", and 34 is the
    // middle of the second row, which is not on the path.
    EXPECT_EQ(menu.At(3, 4 + 10), kMark);
    EXPECT_NE(menu.At(3, 4 + 20 + 10), kMark);
    // In the submenu, row 74 is the middle of the fourth row, "Metal", and 54, the third row, is
    // not marked.
    EXPECT_EQ(presets.At(3, 4 + 3 * 20 + 10), kMark);
    EXPECT_NE(presets.At(3, 4 + 2 * 20 + 10), kMark);
}

TEST_F(StereoScript, TheRightButtonAndAControlClickOpenTheMainMenu)
{
    const Zindel::Core::C2DRectangle graph = Skin::GraphRectangle();
    // Ten pixels in from the graph's corner, so the click lands well inside it.
    const std::string inside = Point(graph.x + 10, graph.y + 10);
    const struct
    {
        const char* what;
        std::vector<std::string> click;
    } cases[] = {
        {"a right click", {"--right-click", inside}},
        {"a control-click", {"--click", inside, "--with", "control"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The menu answer goes first, and then each way of opening the menu.
        std::vector<std::string> options = {"--menu", "Factory Presets/Metal"};
        options.insert(options.end(), c.click.begin(), c.click.end());
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("menu       chose Factory Presets/Metal\n"));
        // Choosing the Metal preset sets Frequency to 2400, which shows that the menu opened and
        // took the choice.
        EXPECT_THAT(result.out, HasSubstr("parameter  Frequency = 2400 (range 20 to 22000)\n"));
    }
}

TEST_F(StereoScript, AMenuAnswerThatMatchesNothingNamesTheItemsThatWereThere)
{
    // "Metl" matches no item, so the menu closes without a choice and the run still exits with 0.
    const CCommandResult result =
        Gui({"--menu", "Factory Presets/Metl", "--click", ScriptMenuButtonCentre()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out,
                HasSubstr("menu       no item \"Metl\" in \"Factory Presets\"; it held \"Guitar Speaker\", "
                          "\"High Pass\", \"Low Pass\", \"Metal\", "));
    EXPECT_THAT(result.out, HasSubstr("menu       closed without a choice\n"));

    // At the top level the submenu's name is wanted; "Presets" alone matches nothing, and the
    // message lists the main menu's items up to "About".
    const CCommandResult top = Gui({"--menu", "Presets", "--click", ScriptMenuButtonCentre()});
    ASSERT_EQ(top.exitCode, 0) << top.err;
    EXPECT_THAT(top.out, HasSubstr("menu       no item \"Presets\" in the menu; it held \"Factory Presets\", "
                                   "\"Set Preset Skin...\", "));
    EXPECT_THAT(top.out, HasSubstr("\"About\"\n"));
}

TEST_F(StereoScript, ShiftMakesADragOfAKnobFiner)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    // The knob's centre followed by 0,-10, the form in which --drag takes a start point and a
    // movement.
    const std::string drag = Point(gain.x + gain.width / 2, gain.y + gain.height / 2) + ",0,-10";
    const auto gainAfter = [&](std::vector<std::string> options)
    {
        const CCommandResult result = Gui(options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const size_t at = result.out.find("parameter  Gain = ");
        // The value starts 18 characters into the match, just past "parameter  Gain = ", and stod
        // reads the leading number. A missing line gives 0.0, which the checks below then reject.
        return at == std::string::npos ? 0.0 : std::stod(result.out.substr(at + 18));
    };
    const double plain = gainAfter({"--drag", drag});
    const double fine = gainAfter({"--drag", drag, "--with", "shift"});
    EXPECT_GT(plain, 0);
    EXPECT_GT(fine, 0);
    // With Shift, the same movement must change Gain by less than half as much.
    EXPECT_LT(fine, plain / 2) << "plain " << plain << ", with Shift " << fine;
}

TEST_F(StereoScript, AMoveOverAKnobTellsItsTooltip)
{
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const CCommandResult result =
        Gui({"--set", "Gain=-6", "--move", Point(gain.x + gain.width / 2, gain.y + gain.height / 2), "--move",
             "2,2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const size_t first = result.out.find("tooltip    \"");
    ASSERT_NE(first, std::string::npos) << result.out;
    // Only the first tooltip line is checked, the one shown while resting on the knob.
    EXPECT_THAT(result.out.substr(first, result.out.find('\n', first) - first), HasSubstr("-6"));
    // Moving off the controls reports that there is no tooltip.
    EXPECT_THAT(result.out, HasSubstr("tooltip    none\n"));
}

TEST_F(StereoScript, ATooltipShowsAsAWindowAndInTheEditorsPictureUntilTheNextClick)
{
    // The tooltip's face below the pointer: its top-left corner is 20 pixels under it.
    constexpr uint32_t kToolTipFace = 0xFFFFFBDE;
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    const double x = gain.x + gain.width / 2;
    const double y = gain.y + gain.height / 2;
    const struct
    {
        const char* what;
        std::vector<std::string> steps;
        bool shown;
    } cases[] = {
        {"resting on the knob", {"--move", Point(x, y)}, true},
        {"then clicked", {"--move", Point(x, y), "--click", Point(x, y)}, false},
        {"then moved off every control", {"--move", Point(x, y), "--move", "2,2"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case writes into an empty folder, so the tooltip is always picture 02.
        std::filesystem::remove_all(Path("windows"));
        std::vector<std::string> options = {"--set",         "Gain=-6", "--windows",
                                            Path("windows"), "--png",   Path("editor.png")};
        options.insert(options.end(), c.steps.begin(), c.steps.end());
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The tooltip is written as a window of its own when it opens, whatever comes after.
        EXPECT_THAT(result.out, HasSubstr("window     02 \"Tooltip\" "));
        const SPixels tip = LoadPixels(Path("windows/02-Tooltip.png"));
        ASSERT_GT(tip.width, 20);
        // Pixel 2,2 lies inside the tooltip, clear of its outer edge.
        EXPECT_EQ(tip.At(2, 2), kToolTipFace);
        const SPixels editor = LoadPixels(Path("editor.png"));
        ASSERT_EQ(editor.width, Skin::kSkinWidth);
        // Two pixels right of and below the tooltip's top-left corner, which sits 20 pixels under
        // the pointer. The cast truncates, so x 145.5 samples column 147.
        const uint32_t below = editor.At(static_cast<int>(x) + 2, static_cast<int>(y) + 22);
        if (c.shown)
        {
            EXPECT_EQ(below, kToolTipFace);
        }
        else
        {
            EXPECT_NE(below, kToolTipFace);
        }
    }
}

// Each field starts with the text "1". For example, home and then 2 give "21", and home, delete
// and 4 give "4".
TEST_F(StereoScript, TheEditingKeysEditTheTextOfAField)
{
    const SControl gain = CCField(MIDIInputControls(), 1);
    const struct
    {
        const char* what;
        std::vector<std::string> keys;
        const char* controller;
    } cases[] = {
        {"typed after the text", {"--key", "2"}, "12"},
        {"a backspace first", {"--key", "backspace", "--key", "5"}, "5"},
        {"all selected first", {"--key", "select-all", "--key", "3", "--key", "3"}, "33"},
        {"typed at the start after home", {"--key", "home", "--key", "2"}, "21"},
        {"deleted forward from the start", {"--key", "home", "--key", "delete", "--key", "4"}, "4"},
        {"typed at the end again after end", {"--key", "home", "--key", "end", "--key", "2"}, "12"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--menu",   kGlobalSettings, "--click", ScriptMenuButtonCentre(),
                                            "--dialog", "MIDI Input",    "--click", gain.Centre()};
        options.insert(options.end(), c.keys.begin(), c.keys.end());
        // Return commits the field, and ok stores the result.
        options.insert(options.end(), {"--key", "return", "--dialog", "ok"});
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(GlobalController(1), c.controller);
        // Removing the Library folder lets the next case start from the controller 1 again, which
        // its expected text depends on.
        std::filesystem::remove_all(Path("Library"));
    }
}

TEST_F(StereoScript, AFileDialogOpenedInsideTheSettingsDialogIsCancelledAndTheScriptGoesOnThere)
{
    // Browse... opens a file panel. With no --file, the panel is cancelled, and the steps after it
    // go back to the settings dialog.
    const CCommandResult result = Gui({"--menu", kGlobalSettings, "--click", ScriptMenuButtonCentre(),
                                       "--dialog", "Browse...", "--dialog", "MIDI Input", "--dialog", "ok"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const size_t panel = result.out.find("dialog     open \"");
    ASSERT_NE(panel, std::string::npos) << result.out;
    // The panel's line must end with "cancelled" somewhere after the point where it opened.
    EXPECT_THAT(result.out.substr(panel), HasSubstr(", cancelled\n"));
    // The steps after it still went to the settings dialog, which the last one closed.
    EXPECT_LT(panel, result.out.find("dialog     \"Global Settings\" closed by --dialog ok\n"));
}

TEST_F(StereoScript, AWindowTheEditorOpensBesideItIsWrittenWithItsTitle)
{
    // A double click on a knob opens the parameter's fine-edit window, which is not modal. It is written
    // as it shows, also when the script ends before the loop turned again.
    const Zindel::Core::C2DRectangle gain = Skin::KnobRectangle(1);
    // With the wait, the loop turns before the script ends; without it, the window must be written
    // all the same.
    for (const bool wait : {true, false})
    {
        SCOPED_TRACE(wait ? "waited" : "at once");
        // Each run writes into an empty folder, so the fine-edit window is always picture 02.
        std::filesystem::remove_all(Path("windows"));
        std::vector<std::string> options = {"--windows", Path("windows"), "--double-click",
                                            Point(gain.x + gain.width / 2, gain.y + gain.height / 2)};
        if (wait)
        {
            options.insert(options.end(), {"--wait", "100"});
        }
        const CCommandResult result = Gui(options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("window     02 \"Gain\" "));
        const SPixels picture = LoadPixels(Path("windows/02-Gain.png"));
        EXPECT_GT(picture.width, 0);
        // Counts the pixel words whose top byte is 0xFF.
        const auto opaque = std::count_if(picture.words.begin(), picture.words.end(),
                                          [](uint32_t word) { return (word >> 24) == 0xFF; });
        // Every word must have that byte, so no part of the window is left undrawn.
        EXPECT_EQ(opaque, static_cast<long>(picture.words.size())) << "the window is drawn all over";
    }
}
