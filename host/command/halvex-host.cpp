// The halvex-host command: runs a component's instance as a host would, to inspect it and render audio.
#include "host/command/Interruption.h"
#include "host/editor/CommandResult.h"
#include "host/modules/CommandModule.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace
{

// The usage text, a raw string so its quotes and line breaks stand as written. Run prints it to
// stderr when no command is given and to stdout when help is asked for.
constexpr const char* kUsage =
    R"(usage: halvex-host info <component>
       halvex-host render <component> <in> <out> [options]
       halvex-host make-signal <out.wav> [seconds] [--rate <hz>] [--channels <count>]
       halvex-host gui <component> [options] [script]
       halvex-host --version

info         prints the component's version, channels, parameters (id, name, unit, range, default,
             value, to six significant digits) and factory presets (number, name).
render       renders a sound file through the component into a file of the input's rate and
             channels, in the format of the output's extension: .wav, .aiff or .aif, .flac, .caf;
             "-" as <in> reads a sound file from standard input, as <out> writes a WAV stream to
             standard output (what it did then goes to stderr). It prints what it did and the
             output's peak, and warns when a fixed-point format had to clip samples and when the
             input holds fewer frames than its header names (it renders what is there).
make-signal  writes a test signal: a sine sweep on channels 1, 3, ... and white noise on 2, 4, ...
             (default 3 seconds, 48000 Hz, 2 channels).
gui          opens the component's editor in a window of the headless screen, applies the changes,
             runs the script and prints the editor's size, the menus, alerts and dialogs it showed
             (alerts answered with their first button, file dialogs cancelled), the gestures the
             host saw and the parameters' values with their ranges.
--version    prints the host's version (info gives the component's).

render options:
  --set <name>=<value>      sets a parameter by name or id (repeatable); the value may carry a
                            unit prefix (k M G T m µ n) and a unit word: 1k, 650Hz, -6 dB;
                            Bypass is 0 or 1
  --bits 16|24|32|float     the output's samples (default float, 24 for FLAC, which holds no
                            float); 16 bits are dithered (triangular, the same each run)
  --overwrite-input         lets the output replace the input file (refused otherwise)
  --preset <name|number>    chooses a factory preset
  --bypass                  sets the parameter "Bypass" to 1: the unit starts bypassed and
                            the output is the input from its first frame
  --block <frames>          frames per slice, 1 to the unit's maximum (default 512)
  --cc <s>:<ch>:<cc>:<v>    sends a MIDI control change (channel 1-16, controller and value
                            0-127) before the slice that holds time <s> in seconds (repeatable);
                            the report names the MIDI settings file and tells which
                            parameters each one moved
  --load-state <file>       restores a state saved with --save-state before rendering
  --save-state <file>       saves the unit's state after rendering
  --progress                shows progress on stderr even when it is not a terminal
  --quiet                   prints nothing but errors and warnings
Changes apply in this order: the loaded state, the preset, the --set values, bypass.
Output files are written under a temporary name and renamed when complete.

gui options (changes apply in the order state, preset, --set values; then the script, in order):
  --set, --preset, --load-state, --save-state   as for render
  --png <file>              writes what the editor's window shows, with a tooltip shown over it
  --windows <folder>        writes each window shown (the editor, dialogs, alerts, menus,
                            tooltips) as "<number>-<title>.png", in the order shown
  --controls                lists each dialog's controls with their places when it shows
  --window                  shows the editor in a window on the X display ($DISPLAY) until
                            the window is closed or the command interrupted; saves and exits 0.
                            Menus, dialogs, alerts and file panels opened there, those of the
                            editor's opening too (a skin that does not load), wait for clicks
                            and keys on their own windows (Escape cancels)
  --timeout <seconds>       gives up after that long (default 60; none with --window)
  --menu <path>             answers the next pop-up menu: captions or #index from the top
                            menu down, joined by / (for example "Factory Presets/Metal")
  --file <name>             answers the next file panel: types the name (a path, "~/..." or a
                            name in the folder shown) and presses its default button; a folder
                            is entered and the next --file goes on in it (repeatable)
script steps (points are x right, y down from the window's top-left corner; while a dialog
runs, the steps go to it, until one closes it):
  --click x,y               a click
  --double-click x,y        a double click
  --right-click x,y         a click of the right button
  --drag x,y,dx,dy          a press at x,y, a drag by dx,dy and the release
  --right-drag x,y,dx,dy    the same with the right button
  --wheel x,y,n             n wheel lines at a point (positive up)
  --move x,y                the pointer moves there and rests; prints the tooltip there, which
                            stays shown until a click, drag, wheel or key, or a move off it
  --key k                   a key: one character or one of up, down, left, right, pageup,
                            pagedown, home, end, return, escape, tab, space, backspace,
                            delete, select-all
  --with <keys>             holds keys during the step before: shift, control, option,
                            command, joined by + (for example --click 10,20 --with shift+option)
  --wait ms                 runs the editor for that long
  --dialog <name>           in the dialog in front: ok, cancel, or a button's or tab's name;
                            a dialog still open at the end is cancelled

exit status: 0 done, 1 the job failed, 2 the command line is wrong.
)";

// `arguments` excludes the program's name. The first is the command, and the others go on to it
// unchanged. Help and version are answered here; each other command runs in a module loaded only
// for it. The result is the process's exit status.
int Run(const std::vector<std::string>& arguments)
{
    using namespace Zindel::Host;
    // No command at all is a usage error: the text goes to stderr, not stdout.
    if (arguments.empty())
    {
        std::cerr << kUsage;
        return kExitUsage;
    }
    const std::string& command = arguments[0];
    // The arguments after the command; empty when only the command was given.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // Three spellings ask for help. It is printed to stdout with a done status, unlike the usage
    // error above.
    if (command == "--help" || command == "-h" || command == "help")
    {
        std::cout << kUsage;
        return kExitDone;
    }
    // Prints the host's own version from HALVEX_HOST_VERSION, needing no module; info gives a
    // component's.
    if (command == "--version" || command == "version")
    {
        std::cout << "halvex-host " << HALVEX_HOST_VERSION << '\n';
        return kExitDone;
    }
    // The commands run in modules beside the program, loaded only for them: the help starts without the
    // frameworks, a scan of a component without the sound file library or the window system.
    if (command == "info")
    {
        // Each call names the module's file and the entry symbol looked up in it, and passes the
        // command name and its arguments.
        return RunInCommandModule("halvex-host-info.so", "ZindelHostRunInfoCommand", command, rest);
    }
    // render and make-signal share one module, which tells them apart by the command name it is
    // passed.
    if (command == "render" || command == "make-signal")
    {
        return RunInCommandModule("halvex-host-sound.so", "ZindelHostRunSoundCommand", command, rest);
    }
    // gui gets its own module, so the other commands do not load the window system.
    if (command == "gui")
    {
        return RunInCommandModule("halvex-host-gui.so", "ZindelHostRunGuiCommand", command, rest);
    }
    // Any other first argument, a mistyped option among them, fails as a usage error naming it.
    return FailUsage("unknown command \"" + command + "\"");
}

} // namespace

// Returns whatever Run returns.
int main(int argc, char** argv)
{
    // Failures are results; this only keeps an unforeseen one from ending in a crash.
    try
    {
        // Called before Run, so whatever it sets up is in place for every command, help and
        // version included.
        Zindel::Host::CatchInterruptions();
        // argv + 1 skips the program's name; with argc of 1 the vector is empty and Run prints the
        // usage.
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::bad_alloc&)
    {
        // std::bad_alloc derives from std::exception, so it must be caught first to get its own
        // message rather than the general one below.
        return Zindel::Host::Fail("out of memory");
    }
    catch (const std::exception& exception)
    {
        // Any other standard exception is reported with its what() text; exceptions of other types
        // are not caught here.
        return Zindel::Host::Fail(std::string("unexpected failure: ") + exception.what());
    }
}
