// The gui subcommand: the component's editor in a borderless window of the headless screen, driven as the
// outside view would drive it, scripted with mouse and key events, and drawn to a PNG file.
#include "host/command/CGuiCommand.h"
#include "core/events/ICommand.h"
#include "graphics/PremultipliedPng.h"
#include "host/command/CCommandLine.h"
#include "host/command/CHostedUnit.h"
#include "host/command/CommandResult.h"
#include "host/command/NumberText.h"
#include "host/command/UnitChanges.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"
#include "plugin/gui/IPluginGUI.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>

namespace Zindel::Host
{

namespace
{

using Clock = std::chrono::steady_clock;

// The property through which an outside view reaches the effect's GUI object.
constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;
// Longer than one refresh tick of the editor's timers, so that a host write shows in what is drawn.
constexpr double kRefreshMs = 60.0;
// A GUI loop that never settles is given up after this long.
constexpr int kWatchdogMs = 10000;
constexpr int kDragSteps = 10;

enum class EStep
{
    Click,
    DoubleClick,
    Drag,
    Wheel,
    Key,
    Wait,
};

struct SStep
{
    EStep kind;
    std::string text;
    std::vector<double> numbers;
};

struct SRequest
{
    std::string componentPath;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string preset;
    std::string loadState;
    std::string saveState;
    std::string png;
    std::vector<SStep> script;
    // The answers to the next pop-up menus, in order.
    std::vector<std::string> menuChoices;
};

// "x,y" and the like: exactly `count` numbers separated by commas.
bool ParseNumbers(const std::string& text, size_t count, std::vector<double>& numbers)
{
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
        const bool index = !step.empty() && step[0] == '#';
        if (step.empty() ||
            (index && (step.size() == 1 || step.find_first_not_of("0123456789", 1) != std::string::npos)))
        {
            return false;
        }
    }
    return steps > 0 && text.back() != '/';
}

bool ParseRequest(const std::vector<std::string>& arguments, SRequest& request, std::string& error)
{
    CCommandLine line;
    if (!line.Parse(arguments,
                    {"--set", "--preset", "--load-state", "--save-state", "--png", "--click",
                     "--double-click", "--drag", "--wheel", "--key", "--wait", "--menu"},
                    {}, error))
    {
        return false;
    }
    if (line.GetPositional().size() != 1)
    {
        error = "gui needs one component path";
        return false;
    }
    request.componentPath = line.GetPositional()[0];
    static const struct
    {
        const char* name;
        EStep kind;
        size_t numbers;
        const char* form;
    } kSteps[] = {
        {"--click", EStep::Click, 2, "x,y"},     {"--double-click", EStep::DoubleClick, 2, "x,y"},
        {"--drag", EStep::Drag, 4, "x,y,dx,dy"}, {"--wheel", EStep::Wheel, 3, "x,y,n"},
        {"--key", EStep::Key, 0, "k"},           {"--wait", EStep::Wait, 1, "ms"},
    };
    for (const COption& option : line.GetOptions())
    {
        if (option.name == "--set")
        {
            const size_t equals = option.value.find('=');
            if (equals == std::string::npos || equals == 0)
            {
                error = "--set " + option.value + ": needs <name>=<value>";
                return false;
            }
            request.settings.emplace_back(option.value.substr(0, equals), option.value.substr(equals + 1));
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
        std::string* once = option.name == "--preset"       ? &request.preset
                            : option.name == "--load-state" ? &request.loadState
                            : option.name == "--save-state" ? &request.saveState
                            : option.name == "--png"        ? &request.png
                                                            : nullptr;
        if (once != nullptr)
        {
            if (!once->empty())
            {
                error = option.name + " is given twice";
                return false;
            }
            *once = option.value;
            continue;
        }
        for (const auto& step : kSteps)
        {
            if (option.name != step.name)
            {
                continue;
            }
            SStep parsed{step.kind, option.value, {}};
            const bool valid =
                step.kind == EStep::Key
                    ? !option.value.empty()
                    : !option.value.empty() && ParseNumbers(option.value, step.numbers, parsed.numbers);
            if (!valid || (step.kind == EStep::Wait && parsed.numbers[0] < 0))
            {
                error = option.name + " " + option.value + ": needs " + step.form;
                return false;
            }
            request.script.push_back(parsed);
        }
    }
    return true;
}

// A key named on the command line: its key code and the characters it types.
struct SKey
{
    const char* name;
    unsigned short code;
    const char* characters;
};

const SKey kKeys[] = {
    {"up", 126, "\xEF\x9C\x80"},
    {"down", 125, "\xEF\x9C\x81"},
    {"left", 123, "\xEF\x9C\x82"},
    {"right", 124, "\xEF\x9C\x83"},
    {"pageup", 116, "\xEF\x9C\xAC"},
    {"pagedown", 121, "\xEF\x9C\xAD"},
    {"home", 115, "\xEF\x9C\xA9"},
    {"end", 119, "\xEF\x9C\xAB"},
    {"return", 36, "\r"},
    {"escape", 53, "\x1B"},
    {"tab", 48, "\t"},
    {"space", 49, " "},
};

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// Runs the calling thread's ready performs and due timers until none is left; false when the loop was
// still busy at the deadline.
bool PumpUntilIdle(Clock::time_point deadline)
{
    CFRunLoopRef runLoop = CFRunLoopGetCurrent();
    while (Clock::now() < deadline)
    {
        const CFRunLoopRunResult result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.0, true);
        if (result != kCFRunLoopRunHandledSource && ZindelCFRunLoopIsIdle(runLoop, kCFRunLoopDefaultMode))
        {
            return true;
        }
    }
    return false;
}

// The GUI loop for `ms` of real time, then one display of every window.
bool RunFor(double ms)
{
    const Clock::time_point end =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(std::llround(ms * 1000.0)));
    bool settled = PumpUntilIdle(Clock::now() + std::chrono::milliseconds(kWatchdogMs));
    while (settled && Clock::now() < end)
    {
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.002, true);
        settled = PumpUntilIdle(Clock::now() + std::chrono::milliseconds(kWatchdogMs));
    }
    ZindelAppKitDisplayWindows();
    return settled;
}

class CEditorSession
{
public:
    explicit CEditorSession(SRequest request) : m_request(std::move(request)) {}
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    ~CEditorSession()
    {
        if (m_gui != nullptr && m_opened)
        {
            m_gui->GetSizeChangedEvent().Disconnect(m_sizeFollower);
            m_gui->Close();
        }
        if (m_window != nullptr)
        {
            ZindelSend<void>(m_window, Sel("close"));
            CFRelease(m_window);
        }
        if (m_listener != nullptr)
        {
            AUEventListenerRemove(m_listener);
        }
    }

    int Run()
    {
        using TStep = int (CEditorSession::*)();
        for (const TStep step :
             {&CEditorSession::Open, &CEditorSession::OpenEditor, &CEditorSession::LoadState,
              &CEditorSession::ApplyPreset, &CEditorSession::ApplySettings, &CEditorSession::RunScript,
              &CEditorSession::WritePng, &CEditorSession::SaveState})
        {
            if (const int code = (this->*step)(); code != kExitDone)
            {
                ReportDialogs();
                return code;
            }
        }
        ReportDialogs();
        // An answer that no menu took is told, not silently dropped.
        for (size_t i = ZindelAppKitShownMenuCount(); i < m_request.menuChoices.size(); ++i)
        {
            Print("menu", "no menu was shown for \"" + m_request.menuChoices[i] + "\"");
        }
        for (const CParameterInfo& parameter : m_unit.GetParameters())
        {
            AudioUnitParameterValue value = 0;
            Instance().GetParameter(parameter.id, value);
            Print("parameter", parameter.name + " = " + FormatReadable(value));
        }
        return kExitDone;
    }

private:
    static void Print(const std::string& label, const std::string& text)
    {
        std::cout << label << std::string(label.size() < 11 ? 11 - label.size() : 1, ' ') << text << '\n';
    }

    CAudioUnitInstance& Instance() { return m_unit.GetInstance(); }

    std::string ParameterName(AudioUnitParameterID id) const
    {
        for (const CParameterInfo& parameter : m_unit.GetParameters())
        {
            if (parameter.id == id)
            {
                return parameter.name;
            }
        }
        return "parameter " + std::to_string(id);
    }

    static void OnEvent(void* self, void*, const AudioUnitEvent* event, AudioUnitParameterValue)
    {
        auto& session = *static_cast<CEditorSession*>(self);
        if (event->eventType == kAudioUnitEvent_BeginParameterChangeGesture ||
            event->eventType == kAudioUnitEvent_EndParameterChangeGesture)
        {
            const bool begin = event->eventType == kAudioUnitEvent_BeginParameterChangeGesture;
            Print("gesture", std::string(begin ? "begin " : "end ") +
                                 session.ParameterName(event->parameter.parameterID));
        }
    }

    int Open()
    {
        std::string error;
        if (!m_unit.Open(m_request.componentPath, error))
        {
            return Fail(error);
        }
        Print("component", m_unit.GetPath());
        Audio::Plugin::IPluginGUI* gui = nullptr;
        if (Instance().GetPropertyValue(kGUIObjectProperty, kAudioUnitScope_Global, 0, gui) != noErr ||
            gui == nullptr)
        {
            return Fail(m_unit.GetPath() + ": the component has no editor (no GUI object property)");
        }
        m_gui = gui;
        // Initialized as a host has its units before it shows their views: the effect's response curves
        // exist only once it knows its sample rate.
        if (const OSStatus status = Instance().Initialize(); status != noErr)
        {
            return Fail("the unit cannot be initialized: " + CHostedUnit::DescribeStatus(status));
        }
        AUEventListenerAdd(&CEditorSession::OnEvent, this, Instance().GetAudioUnit(), &m_listener);
        std::vector<const char*> choices;
        for (const std::string& choice : m_request.menuChoices)
        {
            choices.push_back(choice.c_str());
        }
        ZindelAppKitScriptMenuChoices(choices.data(), choices.size());
        return kExitDone;
    }

    // The window starts at the smallest size and takes the editor's once the skin is loaded.
    int OpenEditor()
    {
        const id allocated = ZindelSend<id>(objc_getClass("NSWindow"), Sel("alloc"));
        m_window = ZindelSend<id>(allocated, Sel("initWithContentRect:styleMask:backing:defer:"),
                                  NSRect{{0, 0}, {1, 1}}, (NSUInteger)NSBorderlessWindowMask,
                                  (NSBackingStoreType)NSBackingStoreBuffered, NO);
        if (m_window == nullptr)
        {
            return Fail("no window could be made for the editor");
        }
        ZindelSend<void>(m_window, Sel("setReleasedWhenClosed:"), NO);
        ZindelSend<void>(m_window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
        const id content = ZindelSend<id>(m_window, Sel("contentView"));
        m_opened = m_gui->Open(content);
        if (!m_opened)
        {
            return Fail("the editor does not open in our window");
        }
        const Core::C2DSize size = m_gui->GetSize();
        if (size.width <= 0 || size.height <= 0)
        {
            Print("skin", "none loaded");
        }
        else
        {
            Print("skin", "loaded");
            ZindelSend<void>(m_window, Sel("setContentSize:"),
                             NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
            m_gui->SetBounds(0, 0, size.width, size.height);
        }
        m_gui->Show(true);
        Print("editor", std::to_string(size.width) + " x " + std::to_string(size.height));
        m_gui->GetSizeChangedEvent().Connect(m_sizeFollower);
        return Settle();
    }

    // The editor took another size (another skin loaded, from a state or a menu): the window follows, as a
    // host's view does, so that what is drawn is the new editor and nothing of the old one.
    void FollowEditorSize()
    {
        const Core::C2DSize size = m_gui->GetSize();
        const NSRect frame = ZindelSend<NSRect>(ZindelSend<id>(m_window, Sel("contentView")), Sel("frame"));
        if (size.width <= 0 || size.height <= 0 ||
            (frame.size.width == size.width && frame.size.height == size.height))
        {
            return;
        }
        ZindelSend<void>(m_window, Sel("setContentSize:"),
                         NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
        m_gui->SetBounds(0, 0, size.width, size.height);
        Print("editor", "resized to " + std::to_string(size.width) + " x " + std::to_string(size.height));
    }

    class CSizeFollower : public Core::ICommand
    {
    public:
        explicit CSizeFollower(CEditorSession& session) : m_session(session) {}
        void Execute() override { m_session.FollowEditorSize(); }

    private:
        CEditorSession& m_session;
    };

    int Settle() { return RunFor(kRefreshMs) ? kExitDone : Fail("the editor's GUI loop does not settle"); }

    int LoadState()
    {
        return m_request.loadState.empty()
                   ? kExitDone
                   : Then(LoadStateFile(m_unit, m_request.loadState, &CEditorSession::Print));
    }

    int ApplyPreset()
    {
        return m_request.preset.empty()
                   ? kExitDone
                   : Then(ApplyFactoryPreset(m_unit, m_request.preset, &CEditorSession::Print));
    }

    int ApplySettings()
    {
        for (const auto& [name, text] : m_request.settings)
        {
            if (const int code = SetParameterByName(m_unit, name, text); code != kExitDone)
            {
                return code;
            }
        }
        return m_request.settings.empty() ? kExitDone : Settle();
    }

    // After a change that went through, the GUI loop runs so that the editor shows it.
    int Then(int code) { return code == kExitDone ? Settle() : code; }

    // A point of the editor (x right, y down from its top-left corner) in window base coordinates.
    NSPoint ToBase(double x, double y) const
    {
        const NSRect frame = ZindelSend<NSRect>(ZindelSend<id>(m_window, Sel("contentView")), Sel("frame"));
        return NSPoint{x, frame.size.height - y};
    }

    bool Post(NSEventType type, NSPoint point, NSInteger clicks = 0, const char* characters = nullptr,
              unsigned short keyCode = 0, CGFloat deltaY = 0) const
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.locationInWindow = point;
        fields.characters = characters;
        fields.charactersIgnoringModifiers = characters;
        fields.keyCode = keyCode;
        fields.clickCount = clicks;
        fields.window = m_window;
        fields.deltaY = deltaY;
        return ZindelAppKitPostEvent(&fields);
    }

    int RunStep(const SStep& step)
    {
        const std::vector<double>& n = step.numbers;
        switch (step.kind)
        {
        case EStep::Click:
        case EStep::DoubleClick:
        {
            const NSPoint point = ToBase(n[0], n[1]);
            const int clicks = step.kind == EStep::Click ? 1 : 2;
            for (int click = 1; click <= clicks; ++click)
            {
                Post(NSLeftMouseDown, point, click);
                Post(NSLeftMouseUp, point, click);
            }
            break;
        }
        case EStep::Drag:
        {
            Post(NSLeftMouseDown, ToBase(n[0], n[1]), 1);
            for (int i = 1; i <= kDragSteps; ++i)
            {
                const double t = static_cast<double>(i) / kDragSteps;
                Post(NSLeftMouseDragged, ToBase(n[0] + n[2] * t, n[1] + n[3] * t));
            }
            Post(NSLeftMouseUp, ToBase(n[0] + n[2], n[1] + n[3]), 1);
            break;
        }
        case EStep::Wheel:
            Post(NSMouseMoved, ToBase(n[0], n[1]));
            Post(NSScrollWheel, ToBase(n[0], n[1]), 0, nullptr, 0, n[2]);
            break;
        case EStep::Key:
        {
            SKey key{step.text.c_str(), 0, step.text.c_str()};
            for (const SKey& named : kKeys)
            {
                if (step.text == named.name)
                {
                    key = named;
                }
            }
            if (key.code == 0 && step.text.size() != 1)
            {
                return Refuse("--key " + step.text +
                              ": not a key (one character, or one of up, down, left, "
                              "right, pageup, pagedown, home, end, return, escape, tab, "
                              "space)");
            }
            Post(NSKeyDown, NSPoint{}, 0, key.characters, key.code);
            Post(NSKeyUp, NSPoint{}, 0, key.characters, key.code);
            break;
        }
        case EStep::Wait:
            return RunFor(n[0]) ? kExitDone : Fail("the editor's GUI loop does not settle");
        }
        return kExitDone;
    }

    int RunScript()
    {
        for (const SStep& step : m_request.script)
        {
            if (const int code = RunStep(step); code != kExitDone)
            {
                return code;
            }
            if (!PumpUntilIdle(Clock::now() + std::chrono::milliseconds(kWatchdogMs)))
            {
                return Fail("the editor's GUI loop does not settle");
            }
            ReportDialogs();
        }
        return m_request.script.empty() ? kExitDone : Settle();
    }

    int WritePng()
    {
        if (m_request.png.empty())
        {
            return kExitDone;
        }
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* pixels = ZindelAppKitWindowPixels(m_window, &width, &height);
        if (!Graphics::WritePremultipliedPng(m_request.png, pixels, static_cast<int>(width),
                                             static_cast<int>(height), static_cast<int>(width)))
        {
            return Fail("cannot write \"" + m_request.png + "\"");
        }
        Print("png", "written to " + m_request.png);
        return kExitDone;
    }

    int SaveState() { return SaveStateFile(m_unit, m_request.saveState, &CEditorSession::Print); }

    // Each item of a shown menu on a line of its own, a submenu's items indented under the item that holds
    // it, then the path of the item chosen, which the record marks.
    void ReportMenu(NSUInteger index)
    {
        std::vector<std::string> path;
        std::string chosen;
        ZindelAppKitShownMenuItem item{};
        for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(index, i, &item); ++i)
        {
            const std::string title = item.title != nullptr ? item.title : "";
            // A submenu's items follow the item that holds it: the path is the titles down to this one.
            path.resize(item.depth + 1);
            path[item.depth] = title;
            if (item.chosen)
            {
                for (const std::string& step : path)
                {
                    chosen += (chosen.empty() ? "" : "/") + step;
                }
            }
            std::string line = std::string(2 * item.depth, ' ') + (item.separator ? "-" : title);
            if (item.state == NSOnState)
            {
                line += " [checked]";
            }
            if (!item.separator && !item.enabled)
            {
                line += " [disabled]";
            }
            Print("menu", line);
        }
        Print("menu", chosen.empty() ? std::string("closed without a choice") : "chose " + chosen);
    }

    // Alerts are answered with their first button and file dialogs cancelled, as nothing scripts them;
    // menus take the answers queued with --menu, and are closed without a choice once they run out.
    void ReportDialogs()
    {
        for (NSUInteger i = m_menusReported; i < ZindelAppKitShownMenuCount(); ++i)
        {
            ReportMenu(i);
        }
        m_menusReported = ZindelAppKitShownMenuCount();
        for (NSUInteger i = m_alertsReported; i < ZindelAppKitShownAlertCount(); ++i)
        {
            ZindelAppKitShownAlert alert{};
            if (ZindelAppKitGetShownAlert(i, &alert))
            {
                Print("alert", std::string(alert.messageText != nullptr ? alert.messageText : "") + ": " +
                                   (alert.informativeText != nullptr ? alert.informativeText : ""));
            }
        }
        m_alertsReported = ZindelAppKitShownAlertCount();
        for (NSUInteger i = m_panelsReported; i < ZindelAppKitShownPanelCount(); ++i)
        {
            ZindelAppKitShownPanel panel{};
            if (ZindelAppKitGetShownPanel(i, &panel))
            {
                Print("dialog", std::string(panel.isOpenPanel ? "open " : "save ") + "\"" +
                                    (panel.title != nullptr ? panel.title : "") + "\", cancelled");
            }
        }
        m_panelsReported = ZindelAppKitShownPanelCount();
    }

    SRequest m_request;
    CHostedUnit m_unit;
    Audio::Plugin::IPluginGUI* m_gui = nullptr;
    bool m_opened = false;
    id m_window = nullptr;
    AUEventListenerRef m_listener = nullptr;
    NSUInteger m_alertsReported = 0;
    NSUInteger m_panelsReported = 0;
    NSUInteger m_menusReported = 0;
    CSizeFollower m_sizeFollower{*this};
};

} // namespace

int CGuiCommand::Run(const std::vector<std::string>& arguments)
{
    SRequest request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
    {
        return FailUsage("gui: " + error);
    }
    CEditorSession session(std::move(request));
    return session.Run();
}

} // namespace Zindel::Host
