// Reading the gui command's options into the editor host's request: the changes, the script's steps with
// their modifier keys, and the outputs.
#include "host/command/GuiOptions.h"
#include "host/command/CCommandLine.h"
#include "host/editor/NumberText.h"
#include "platform/AppKit/NSAlert.h"

#include <sstream>

namespace Zindel::Host
{

namespace
{

// Each modifier word maps to its AppKit mask. Several words share one mask ("ctrl" and "control",
// "alt" and "option", "cmd" and "command"), and words match exactly, case included.
const struct
{
    const char* name;
    unsigned long mask;
} kModifiers[] = {
    {"shift", NSShiftKeyMask},      {"control", NSControlKeyMask}, {"ctrl", NSControlKeyMask},
    {"option", NSAlternateKeyMask}, {"alt", NSAlternateKeyMask},   {"command", NSCommandKeyMask},
    {"cmd", NSCommandKeyMask},
};

// "x,y" and the like: exactly `count` numbers separated by commas.
bool ParseNumbers(const std::string& text, size_t count, std::vector<double>& numbers)
{
    // Cleared first because the caller passes in a step's vector, and the count check below needs
    // only this text's numbers in it.
    numbers.clear();
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, ','))
    {
        double value = 0;
        if (!ParseNumber(field, value))
        {
            return false;
        }
        numbers.push_back(value);
    }
    // getline drops an empty last field, so "10,20," yields two fields just as "10,20" does, and
    // only the trailing-comma test refuses it. The text must not be empty, because back() reads
    // its last character; the caller checks this.
    return numbers.size() == count && text.back() != ',';
}

// A menu choice: captions or "#<index>" separated by "/", none of them empty.
bool IsCaptionPath(const std::string& text)
{
    std::stringstream stream(text);
    std::string step;
    size_t steps = 0;
    while (std::getline(stream, step, '/'))
    {
        ++steps;
        // An index step is "#" followed by digits only. "File/#2" passes, but "File/#" and
        // "File/#x" fail, and "a//b" fails on its empty step.
        const bool index = !step.empty() && step[0] == '#';
        if (step.empty() ||
            (index && (step.size() == 1 || step.find_first_not_of("0123456789", 1) != std::string::npos)))
        {
            return false;
        }
    }
    // The steps > 0 test comes first, so empty text never reaches back(). The trailing "/" test
    // catches "File/", whose empty last step getline drops.
    return steps > 0 && text.back() != '/';
}

// "shift+option": words joined by "+"; false for an empty word or one that names no modifier.
bool ParseModifiers(const std::string& text, unsigned long& mask)
{
    mask = 0;
    std::stringstream stream(text);
    std::string word;
    size_t words = 0;
    while (std::getline(stream, word, '+'))
    {
        ++words;
        // The loop does not stop at the first match. A repeated word such as "shift+shift" ORs the
        // same bit again and is accepted.
        bool known = false;
        for (const auto& modifier : kModifiers)
        {
            if (word == modifier.name)
            {
                mask |= modifier.mask;
                known = true;
            }
        }
        if (!known)
        {
            return false;
        }
    }
    // As in the caption path, words > 0 guards back() on empty text, and "shift+" is refused only
    // by the trailing "+" test.
    return words > 0 && text.back() != '+';
}

} // namespace

bool ParseGuiRequest(const std::vector<std::string>& arguments, SGuiRequest& request, std::string& error)
{
    CCommandLine line;
    if (!line.Parse(arguments, {"--set",        "--preset", "--load-state",   "--save-state",  "--png",
                                "--windows",    "--click",  "--double-click", "--right-click", "--drag",
                                "--right-drag", "--wheel",  "--move",         "--key",         "--wait",
                                "--dialog",     "--with",   "--menu",         "--file",        "--timeout"},
                    {"--controls", "--window"}, error))
    {
        return false;
    }
    // Exactly one positional argument is taken: the component path.
    if (line.GetPositional().size() != 1)
    {
        error = "gui needs one component path";
        return false;
    }
    request.componentPath = line.GetPositional()[0];
    request.listControls = line.HasFlag("--controls");
    request.window = line.HasFlag("--window");
    // Each click-like option maps to its step kind, with the count of comma-separated numbers it
    // needs and the form named in its error. Key and Dialog take 0 numbers because their value is
    // a name, checked separately.
    static const struct
    {
        const char* name;
        EGuiStep kind;
        size_t numbers;
        const char* form;
    } kSteps[] = {
        {"--click", EGuiStep::Click, 2, "x,y"},
        {"--double-click", EGuiStep::DoubleClick, 2, "x,y"},
        {"--right-click", EGuiStep::RightClick, 2, "x,y"},
        {"--drag", EGuiStep::Drag, 4, "x,y,dx,dy"},
        {"--right-drag", EGuiStep::RightDrag, 4, "x,y,dx,dy"},
        {"--wheel", EGuiStep::Wheel, 3, "x,y,n"},
        {"--move", EGuiStep::Move, 2, "x,y"},
        {"--key", EGuiStep::Key, 0, "k"},
        {"--wait", EGuiStep::Wait, 1, "ms"},
        {"--dialog", EGuiStep::Dialog, 0, "ok, cancel or a button's or tab's name"},
    };
    // Records an explicit --timeout. A second one is refused, and at the end it decides whether
    // --window lifts the time limit.
    bool timeoutGiven = false;
    for (const COption& option : line.GetOptions())
    {
        if (option.name == "--set")
        {
            if (!TakeSetting(option.value, request.settings, error))
            {
                return false;
            }
            continue;
        }
        if (option.name == "--menu")
        {
            if (!IsCaptionPath(option.value))
            {
                error = "--menu " + option.value + ": needs a caption path (captions or #index joined by /)";
                return false;
            }
            request.menuChoices.push_back(option.value);
            continue;
        }
        if (option.name == "--file")
        {
            request.panelNames.push_back(option.value);
            continue;
        }
        if (option.name == "--timeout")
        {
            double seconds = 0;
            if (timeoutGiven)
            {
                error = "--timeout is given twice";
                return false;
            }
            if (!ParseNumber(option.value, seconds) || seconds <= 0)
            {
                error = "--timeout " + option.value + ": needs seconds above 0";
                return false;
            }
            request.timeoutSeconds = seconds;
            timeoutGiven = true;
            continue;
        }
        if (option.name == "--with")
        {
            unsigned long mask = 0;
            if (!ParseModifiers(option.value, mask))
            {
                error = "--with " + option.value +
                        ": not a modifier (shift, control, option or command, joined by +)";
                return false;
            }
            // --with binds to the step already last in the script. The script's modifiers
            // therefore depend on the order in which GetOptions yields the options, and a --with
            // before any step is refused.
            SGuiStep* step = request.script.empty() ? nullptr : &request.script.back();
            if (step == nullptr || step->kind == EGuiStep::Wait || step->kind == EGuiStep::Dialog)
            {
                error = "--with " + option.value +
                        ": follows the click, drag, wheel, move or key step whose keys it holds";
                return false;
            }
            // A nonzero mask means an earlier --with already set it. Several keys go in one
            // --with, as "shift+command".
            if (step->modifiers != 0)
            {
                error = "--with " + option.value + ": " + step->option + " has its modifiers already";
                return false;
            }
            step->modifiers = mask;
            continue;
        }
        // These options take one path each. An empty string stands for unset, which is why a
        // second occurrence is caught by a non-empty target and why an empty value is refused.
        std::string* once = option.name == "--preset"       ? &request.preset
                            : option.name == "--load-state" ? &request.loadState
                            : option.name == "--save-state" ? &request.saveState
                            : option.name == "--png"        ? &request.png
                            : option.name == "--windows"    ? &request.windowsFolder
                                                            : nullptr;
        if (once != nullptr)
        {
            if (!once->empty())
            {
                error = option.name + " is given twice";
                return false;
            }
            if (option.value.empty())
            {
                error = option.name + ": needs a path";
                return false;
            }
            *once = option.value;
            continue;
        }
        // No entry matches an option handled above, and step names are distinct, so at most one
        // step is added per option.
        for (const auto& step : kSteps)
        {
            if (option.name != step.name)
            {
                continue;
            }
            // The option and its value are kept as the step's text, which the --with error above
            // names as the step.
            SGuiStep parsed{step.kind, option.name + " " + option.value, option.value, {}};
            const bool named = step.kind == EGuiStep::Key || step.kind == EGuiStep::Dialog;
            // The non-empty test comes before ParseNumbers, which reads the text's last character.
            // "--drag 5,5,10" gives three numbers where four are needed and is refused.
            const bool valid =
                named ? !option.value.empty()
                      : !option.value.empty() && ParseNumbers(option.value, step.numbers, parsed.numbers);
            // numbers[0] is read only when valid is true, and a valid Wait holds exactly one
            // number.
            if (!valid || (step.kind == EGuiStep::Wait && parsed.numbers[0] < 0))
            {
                error = option.name + " " + option.value + ": needs " + step.form;
                return false;
            }
            // A key is either one of the named keys or a single character: "a" passes, while "ab"
            // passes only if FindGuiKey knows it.
            if (step.kind == EGuiStep::Key && FindGuiKey(option.value) == nullptr && option.value.size() != 1)
            {
                error =
                    "--key " + option.value + ": not a key (one character, or one of " + GuiKeyNames() + ")";
                return false;
            }
            request.script.push_back(parsed);
        }
    }
    // With --window and no --timeout, the request has no time limit. An explicit --timeout still
    // applies.
    if (request.window && !timeoutGiven)
    {
        // A window a person uses stays as long as they like.
        request.timeoutSeconds = kNoTimeLimit;
    }
    return true;
}

} // namespace Zindel::Host
