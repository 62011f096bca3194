// What the editor host is asked to do: the changes, the script of pointer, key and dialog steps, and what
// it writes; and the keys a script names.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zindel::Host
{

enum class EGuiStep
{
    Click,
    DoubleClick,
    RightClick,
    Drag,
    RightDrag,
    Wheel,
    Move,
    Key,
    Wait,
    // Presses a button of the dialog in front, or chooses one of its tabs, by name.
    Dialog,
};

struct SGuiStep
{
    EGuiStep kind;
    // As given, for messages: "--click 10,20".
    std::string option;
    std::string text;
    std::vector<double> numbers;
    // The modifier keys held during the step (shift, control, option and command masks).
    unsigned long modifiers = 0;
};

// The time limit of a window left open without --timeout: none that a person would meet.
constexpr double kNoTimeLimit = 1.0e9;

struct SGuiRequest
{
    std::string componentPath;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string preset;
    std::string loadState;
    std::string saveState;
    std::string png;
    // The folder that receives a picture of each window shown; empty for none.
    std::string windowsFolder;
    // The native controls of each dialog are listed when it shows and after steps that keep it open.
    bool listControls = false;
    // The editor stays open in a window on the X display after the script, until it is closed.
    bool window = false;
    double timeoutSeconds = 60.0;
    std::vector<SGuiStep> script;
    // The answers to the next pop-up menus, in order.
    std::vector<std::string> menuChoices;
    // The names typed into the next file panels, in order.
    std::vector<std::string> panelNames;
};

// A key named on the command line: its key code and the characters it types.
struct SGuiKey
{
    const char* name;
    unsigned short code;
    const char* characters;
};

// The named keys; null for a name that is none of them.
const SGuiKey* FindGuiKey(const std::string& name);
// "up, down, ..." for messages.
std::string GuiKeyNames();

} // namespace Zindel::Host
