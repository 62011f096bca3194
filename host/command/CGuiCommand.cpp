// The gui subcommand: the component's editor in a borderless window of the headless screen, driven as the
// outside view would drive it, scripted with mouse and key events (in the dialogs it opens too), and drawn
// to PNG files.
#include "host/command/CGuiCommand.h"
#include "core/events/ICommand.h"
#include "graphics/PremultipliedPng.h"
#include "host/command/CGuiWatchdog.h"
#include "host/command/CHostedUnit.h"
#include "host/command/CommandResult.h"
#include "host/command/GuiRequest.h"
#include "host/command/NumberText.h"
#include "host/command/UnitChanges.h"
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/NSToolTip.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"
#include "platform/CoreFoundation/CFRunLoop.h"
#include "platform/Foundation/Foundation.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"
#include "plugin/gui/IPluginGUI.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

using Clock = std::chrono::steady_clock;

// The property through which an outside view reaches the effect's GUI object.
constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;
// Longer than one refresh tick of the editor's timers, so that a host write shows in what is drawn.
constexpr double kRefreshMs = 60.0;
// The editor's picture is written once it stood still this many refreshes in a row, waiting at most the
// time after: a change reaches the plug-in, its curves and the editor's batch over a few ticks of timers on
// other threads, later still on a busy machine. An editor that never rests is written at the time.
constexpr int kQuietRefreshes = 3;
constexpr auto kPictureSettleTime = std::chrono::seconds(3);
// A GUI loop that never settles is given up after this long.
constexpr int kWatchdogMs = 10000;
constexpr int kDragSteps = 10;

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

CFStringRef ModalMode()
{
    return ZindelNSStringGetCFString(NSModalPanelRunLoopMode);
}

std::string Utf8(id string)
{
    const char* text = string != nullptr ? ZindelSend<const char*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

bool IsKind(id object, const char* className)
{
    return ZindelSend<BOOL>(object, Sel("isKindOfClass:"), objc_getClass(className)) != NO;
}

bool IsOpen(id window)
{
    return ZindelSend<BOOL>(window, Sel("isVisible")) != NO;
}

NSSize ContentSize(id window)
{
    return ZindelSend<NSRect>(ZindelSend<id>(window, Sel("contentView")), Sel("frame")).size;
}

std::string SizeText(NSSize size)
{
    return FormatNumber(size.width) + " x " + FormatNumber(size.height);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A window's title as a part of a file name: letters, digits, "." and "-" kept, every other run "-".
std::string FileNamePart(const std::string& title)
{
    std::string part;
    for (const char c : title)
    {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
        if (kept)
        {
            part += c;
        }
        else if (!part.empty() && part.back() != '-')
        {
            part += '-';
        }
    }
    while (!part.empty() && (part.back() == '-' || part.back() == '.'))
    {
        part.pop_back();
    }
    return part.empty() ? "window" : part;
}

// Every view below `view` that is shown, depth first in the order the views were added.
void CollectShownViews(id view, std::vector<id>& found)
{
    const id subviews = ZindelSend<id>(view, Sel("subviews"));
    const auto count = ZindelSend<NSUInteger>(subviews, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id child = ZindelSend<id>(subviews, Sel("objectAtIndex:"), i);
        if (ZindelSend<BOOL>(child, Sel("isHiddenOrHasHiddenAncestor")) != NO)
        {
            continue;
        }
        found.push_back(child);
        CollectShownViews(child, found);
    }
}

std::vector<id> ShownViews(id window)
{
    std::vector<id> found;
    CollectShownViews(ZindelSend<id>(window, Sel("contentView")), found);
    return found;
}

// Draws the window `over` on the pixels of `under` (rows top first, `width` a row, the whole frame) where
// their frames meet, as the screen shows one window in front of another; premultiplied source-over.
void DrawOver(std::vector<uint32_t>& pixels, NSUInteger width, id under, id over)
{
    NSUInteger overWidth = 0;
    NSUInteger overHeight = 0;
    const uint32_t* top = ZindelAppKitWindowPixels(over, &overWidth, &overHeight);
    if (top == nullptr || width == 0)
    {
        return;
    }
    const NSUInteger height = pixels.size() / width;
    const NSRect a = ZindelSend<NSRect>(under, Sel("frame"));
    const NSRect b = ZindelSend<NSRect>(over, Sel("frame"));
    const long left = std::lround(b.origin.x - a.origin.x);
    const long down = std::lround((a.origin.y + a.size.height) - (b.origin.y + b.size.height));
    for (NSUInteger row = 0; row < overHeight; ++row)
    {
        const long y = down + static_cast<long>(row);
        if (y < 0 || y >= static_cast<long>(height))
        {
            continue;
        }
        for (NSUInteger column = 0; column < overWidth; ++column)
        {
            const long x = left + static_cast<long>(column);
            if (x < 0 || x >= static_cast<long>(width))
            {
                continue;
            }
            const uint32_t source = top[row * overWidth + column];
            uint32_t& target = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
            const uint32_t keep = 255 - (source >> 24);
            uint32_t blended = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const uint32_t channel =
                    ((source >> shift) & 0xFF) + (((target >> shift) & 0xFF) * keep + 127) / 255;
                blended |= std::min<uint32_t>(channel, 255) << shift;
            }
            target = blended;
        }
    }
}

// Why a menu choice took nothing: the step that matched no item and the items there were, or what the
// item it names is.
std::string DescribeMissedChoice(NSUInteger menu, const std::string& choice)
{
    std::vector<ZindelAppKitShownMenuItem> items;
    ZindelAppKitShownMenuItem item{};
    for (NSUInteger i = 0; ZindelAppKitGetShownMenuItem(menu, i, &item); ++i)
    {
        items.push_back(item);
    }
    size_t begin = 0;
    size_t end = items.size();
    NSUInteger depth = 0;
    std::string walked;
    size_t from = 0;
    while (from <= choice.size())
    {
        const size_t slash = std::min(choice.find('/', from), choice.size());
        const std::string step = choice.substr(from, slash - from);
        from = slash + 1;
        // The items of this menu level, and the one the step names.
        std::vector<size_t> level;
        for (size_t i = begin; i < end; ++i)
        {
            if (items[i].depth == depth)
            {
                level.push_back(i);
            }
        }
        size_t found = items.size();
        if (step[0] == '#')
        {
            long long index = -1;
            if (ParseInteger(step.substr(1), index) && index >= 0 &&
                static_cast<size_t>(index) < level.size())
            {
                found = level[static_cast<size_t>(index)];
            }
        }
        else
        {
            for (const size_t i : level)
            {
                if (!items[i].separator && items[i].title != nullptr && step == items[i].title)
                {
                    found = i;
                    break;
                }
            }
        }
        if (found == items.size())
        {
            std::string names;
            for (const size_t i : level)
            {
                if (!items[i].separator)
                {
                    names += (names.empty() ? "\"" : ", \"") + std::string(items[i].title) + "\"";
                }
            }
            return "no item \"" + step + "\" in " + (walked.empty() ? "the menu" : "\"" + walked + "\"") +
                   "; it held " + (names.empty() ? "nothing" : names);
        }
        walked += (walked.empty() ? "" : "/") + std::string(items[found].title);
        if (from > choice.size())
        {
            if (items[found].separator)
            {
                return "\"" + choice + "\" is a separator";
            }
            return "\"" + walked + "\" " + (!items[found].enabled ? "is disabled" : "holds a submenu");
        }
        // Into the submenu: the items after this one that stand deeper.
        begin = found + 1;
        end = begin;
        while (end < items.size() && items[end].depth > depth)
        {
            ++end;
        }
        ++depth;
    }
    return "\"" + choice + "\" took nothing";
}

class CEditorSession
{
public:
    CEditorSession(SGuiRequest request, CGuiWatchdog& watchdog)
        : m_request(std::move(request)), m_watchdog(watchdog)
    {
    }
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    ~CEditorSession()
    {
        ZindelAppKitSetModalHook(nullptr, nullptr);
        ZindelAppKitX11SetHook(nullptr, nullptr);
        ZindelAppKitX11Disconnect();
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
             {&CEditorSession::ConnectDisplay, &CEditorSession::Open, &CEditorSession::OpenEditor,
              &CEditorSession::LoadState, &CEditorSession::ApplyPreset, &CEditorSession::ApplySettings,
              &CEditorSession::RunScript, &CEditorSession::ServeWindow, &CEditorSession::WritePng,
              &CEditorSession::SaveState})
        {
            int code = (this->*step)();
            if (code == kExitDone)
            {
                code = Failure();
            }
            if (code != kExitDone)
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
            Print("parameter", parameter.name + " = " + FormatReadable(value) + " (range " +
                                   FormatReadable(parameter.minValue) + " to " +
                                   FormatReadable(parameter.maxValue) + ")");
        }
        return m_windowEnd;
    }

private:
    static void Print(const std::string& label, const std::string& text)
    {
        // Each line as it happens, so that whoever watches the command sees where the script is.
        std::cout << label << std::string(label.size() < 11 ? 11 - label.size() : 1, ' ') << text
                  << std::endl;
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

    // Not done once a step inside a modal run failed, a signal came or the time is up; the reason is told
    // once.
    int Failure()
    {
        if (m_failure == kExitDone && !m_windowDone && m_watchdog.ShouldStop())
        {
            std::string unwritten;
            for (const std::string* path : {&m_request.png, &m_request.saveState})
            {
                if (!path->empty())
                {
                    unwritten += (unwritten.empty() ? "" : " and ") + ("\"" + *path + "\"");
                }
            }
            const bool several = unwritten.find(" and ") != std::string::npos;
            m_failure = Fail(
                m_watchdog.GetStopReason() +
                (unwritten.empty() ? "" : "; " + unwritten + (several ? " are" : " is") + " not written"));
            m_watchdog.MarkReported();
        }
        return m_failure;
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

    // With --window, the X display is reached before anything else, so that a missing one is told at once.
    int ConnectDisplay()
    {
        const char* reason = nullptr;
        if (m_request.window && !ZindelAppKitX11Connect(nullptr, &reason))
        {
            return Fail(reason);
        }
        return kExitDone;
    }

    static void OnWindowHook(id window, void* self)
    {
        auto& session = *static_cast<CEditorSession*>(self);
        (window == nullptr ? session.m_displayLost : session.m_windowClosed) = true;
        session.EndServing();
    }

    // The window's run ends: a modal run that waits for the user meanwhile (a menu, a dialog, and the runs
    // around it, each at its next pass) is aborted, and the window's own run stops once it is back.
    void EndServing()
    {
        if (ZindelSend<id>(NSApp, Sel("modalWindow")) != nullptr)
        {
            AbortModal();
            ZindelCFRunLoopPerform(
                CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
                [](void* self)
                {
                    if (!static_cast<CEditorSession*>(self)->m_windowDone)
                    {
                        CFRunLoopStop(CFRunLoopGetCurrent());
                    }
                },
                [](void*) {}, this);
        }
        CFRunLoopStop(CFRunLoopGetCurrent());
    }

    // The editor's window on the X display, served until it is closed, the display goes or a signal comes.
    // Then the command goes on to write and save what it was asked to: a person closing the window, or
    // interrupting the command, is its normal end.
    int ServeWindow()
    {
        if (!m_request.window)
        {
            return kExitDone;
        }
        ZindelAppKitX11SetHook(&CEditorSession::OnWindowHook, this);
        if (!ZindelAppKitX11ShowWindow(m_window))
        {
            return Fail("the X display went away");
        }
        Print("window", "shown on the X display");
        m_serving = true;
        while (!m_windowClosed && !m_displayLost && !m_watchdog.ShouldStop())
        {
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, kNoTimeLimit, false);
        }
        m_serving = false;
        ZindelAppKitX11SetHook(nullptr, nullptr);
        m_windowDone = true;
        if (m_displayLost)
        {
            m_windowEnd = Fail("the X display went away");
        }
        else if (m_windowClosed)
        {
            Print("window", "closed");
        }
        else
        {
            m_watchdog.MarkReported();
            Print("window", m_watchdog.GetStopReason());
        }
        ZindelAppKitX11Disconnect();
        return kExitDone;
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
        if (!m_request.windowsFolder.empty())
        {
            std::error_code made;
            std::filesystem::create_directories(m_request.windowsFolder, made);
            if (!std::filesystem::is_directory(m_request.windowsFolder))
            {
                return Fail("cannot make the folder \"" + m_request.windowsFolder + "\"");
            }
        }
        AUEventListenerAdd(&CEditorSession::OnEvent, this, Instance().GetAudioUnit(), &m_listener);
        std::vector<const char*> choices;
        for (const std::string& choice : m_request.menuChoices)
        {
            choices.push_back(choice.c_str());
        }
        ZindelAppKitScriptMenuChoices(choices.data(), choices.size());
        std::vector<const char*> names;
        for (const std::string& name : m_request.panelNames)
        {
            names.push_back(name.c_str());
        }
        ZindelAppKitScriptPanelTyping(names.data(), names.size());
        ZindelAppKitSetModalHook(&CEditorSession::OnModalPass, this);
        return kExitDone;
    }

    // The skin came up when the editor has a size and its view holds the skin window's view: a skin whose
    // widgets could not be made leaves its size but no view.
    bool SkinShown() const
    {
        const Core::C2DSize size = m_gui->GetSize();
        const auto view = static_cast<id>(m_gui->GetSystemHandle());
        if (size.width <= 0 || size.height <= 0 || view == nullptr)
        {
            return false;
        }
        return ZindelSend<NSUInteger>(ZindelSend<id>(view, Sel("subviews")), Sel("count")) > 0;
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
        // The product's name, as the component's file has it.
        const std::string product = std::filesystem::path(m_request.componentPath).stem().string();
        ZindelSend<void>(
            m_window, Sel("setTitle:"),
            ZindelSend<id>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), product.c_str()));
        ZindelSend<void>(m_window, Sel("makeKeyAndOrderFront:"), (id) nullptr);
        const id content = ZindelSend<id>(m_window, Sel("contentView"));
        m_opened = m_gui->Open(content);
        if (!m_opened)
        {
            return Fail("the editor does not open in our window");
        }
        const Core::C2DSize size = m_gui->GetSize();
        Print("skin", SkinShown() ? "loaded" : "not loaded");
        if (size.width > 0 && size.height > 0)
        {
            ZindelSend<void>(m_window, Sel("setContentSize:"),
                             NSSize{static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)});
            m_gui->SetBounds(0, 0, size.width, size.height);
        }
        m_gui->Show(true);
        Print("editor", std::to_string(size.width) + " x " + std::to_string(size.height));
        m_gui->GetSizeChangedEvent().Connect(m_sizeFollower);
        const int code = Settle();
        CaptureWindows();
        return code;
    }

    // The editor took another size (another skin loaded, from a state or a menu): the window follows, as a
    // host's view does, so that what is drawn is the new editor and nothing of the old one.
    void FollowEditorSize()
    {
        const Core::C2DSize size = m_gui->GetSize();
        const NSSize shown = ContentSize(m_window);
        if (size.width <= 0 || size.height <= 0 || (shown.width == size.width && shown.height == size.height))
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

    // The run-loop mode of the innermost run: a modal one while a dialog is driven.
    CFStringRef Mode() const { return m_dialogs.empty() ? kCFRunLoopDefaultMode : ModalMode(); }

    // Runs the thread's ready performs and due timers until none is left; false (with the failure set)
    // when the loop was still busy at the watchdog's time or the command must stop.
    bool PumpUntilIdle()
    {
        CFRunLoopRef runLoop = CFRunLoopGetCurrent();
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWatchdogMs);
        while (Clock::now() < deadline)
        {
            if (Failure() != kExitDone)
            {
                return false;
            }
            const size_t driven = m_dialogsDriven;
            const CFRunLoopRunResult result = CFRunLoopRunInMode(Mode(), 0.0, true);
            if (result != kCFRunLoopRunHandledSource && ZindelCFRunLoopIsIdle(runLoop, Mode()))
            {
                return Failure() == kExitDone;
            }
            // A dialog the script drove in that turn took the script's own time, as long as its steps
            // wait: the watch for a busy loop starts after it.
            if (m_dialogsDriven != driven)
            {
                deadline = Clock::now() + std::chrono::milliseconds(kWatchdogMs);
            }
        }
        // A modal run nested in the last turn may have ended for a reason of its own (the time limit, a
        // signal): that reason stands, the loop was not found busy.
        if (Failure() != kExitDone)
        {
            return false;
        }
        m_failure = Fail("the editor's GUI loop does not settle");
        return false;
    }

    // The GUI loop for `ms` of real time, then one display of every window. Between performs and timers
    // the thread sleeps until the next one is due, or until the watchdog stops the run.
    bool RunFor(double ms)
    {
        const Clock::time_point end =
            Clock::now() + std::chrono::microseconds(static_cast<long long>(std::llround(ms * 1000.0)));
        if (!PumpUntilIdle())
        {
            return false;
        }
        for (Clock::time_point now = Clock::now(); now < end; now = Clock::now())
        {
            if (Failure() != kExitDone)
            {
                return false;
            }
            CFRunLoopRunInMode(Mode(), std::chrono::duration<double>(end - now).count(), false);
        }
        const bool settled = PumpUntilIdle();
        ZindelAppKitDisplayWindows();
        return settled;
    }

    int Settle() { return RunFor(kRefreshMs) ? kExitDone : Failure(); }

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

    // The window the script's steps go to: the innermost dialog driven, else the editor's.
    id Target() const { return m_dialogs.empty() ? m_window : m_dialogs.back(); }

    std::string TitleOf(id window) const
    {
        if (window == m_window)
        {
            return "editor";
        }
        const std::string title = Utf8(ZindelSend<id>(window, Sel("title")));
        return title.empty() ? "untitled" : title;
    }

    // A point of a window's content (x right, y down from its top-left corner) in its base coordinates,
    // where the toolkit reads row y back as (height - 1) - y.
    static NSPoint ToBase(id window, double x, double y)
    {
        return NSPoint{x, ContentSize(window).height - 1.0 - y};
    }

    bool Post(id window, NSEventType type, NSPoint point, NSUInteger modifiers, NSInteger clicks = 0,
              const char* characters = nullptr, unsigned short keyCode = 0, CGFloat deltaY = 0) const
    {
        ZindelAppKitEventFields fields{};
        fields.type = type;
        fields.locationInWindow = point;
        fields.modifierFlags = modifiers;
        fields.characters = characters;
        fields.charactersIgnoringModifiers = characters;
        fields.keyCode = keyCode;
        fields.clickCount = clicks;
        fields.window = window;
        fields.deltaY = deltaY;
        return ZindelAppKitPostEvent(&fields);
    }

    // Refuses a pointer step whose point is outside the window it goes to.
    int CheckPoint(const SGuiStep& step, id window) const
    {
        const NSSize size = ContentSize(window);
        const double x = step.numbers[0];
        const double y = step.numbers[1];
        if (x >= 0 && y >= 0 && x < size.width && y < size.height)
        {
            return kExitDone;
        }
        return Refuse(step.option + ": outside the window \"" + TitleOf(window) + "\" (" + SizeText(size) +
                      ")");
    }

    void PostKey(id window, const SGuiStep& step, NSUInteger modifiers)
    {
        const SGuiKey* named = FindGuiKey(step.text);
        if (named != nullptr && std::string(named->name) == "select-all")
        {
            // What the Select All item of a menu bar does: the focused control's own action.
            const id responder = ZindelSend<id>(window, Sel("firstResponder"));
            for (const char* action : {"selectAll:", "selectText:"})
            {
                if (responder != nullptr &&
                    ZindelSend<BOOL>(responder, Sel("respondsToSelector:"), Sel(action)) != NO)
                {
                    ZindelSend<void>(responder, Sel(action), (id) nullptr);
                    return;
                }
            }
            modifiers |= NSCommandKeyMask;
        }
        const unsigned short code = named != nullptr ? named->code : 0;
        const char* characters = named != nullptr ? named->characters : step.text.c_str();
        Post(window, NSKeyDown, NSPoint{}, modifiers, 0, characters, code);
        Post(window, NSKeyUp, NSPoint{}, modifiers, 0, characters, code);
    }

    int RunStep(const SGuiStep& step)
    {
        const id window = Target();
        const std::vector<double>& n = step.numbers;
        const bool pointer =
            step.kind != EGuiStep::Key && step.kind != EGuiStep::Wait && step.kind != EGuiStep::Dialog;
        if (pointer)
        {
            if (const int code = CheckPoint(step, window); code != kExitDone)
            {
                return code;
            }
        }
        const NSUInteger modifiers = step.modifiers;
        // Held keys are pressed before the step and let go after it, as a keyboard does.
        if (modifiers != 0)
        {
            Post(window, NSFlagsChanged, pointer ? ToBase(window, n[0], n[1]) : NSPoint{}, modifiers);
        }
        switch (step.kind)
        {
        case EGuiStep::Click:
        case EGuiStep::DoubleClick:
        case EGuiStep::RightClick:
        {
            const NSPoint point = ToBase(window, n[0], n[1]);
            const bool right = step.kind == EGuiStep::RightClick;
            const int clicks = step.kind == EGuiStep::DoubleClick ? 2 : 1;
            for (int click = 1; click <= clicks; ++click)
            {
                Post(window, right ? NSRightMouseDown : NSLeftMouseDown, point, modifiers, click);
                Post(window, right ? NSRightMouseUp : NSLeftMouseUp, point, modifiers, click);
            }
            break;
        }
        case EGuiStep::Drag:
        case EGuiStep::RightDrag:
        {
            const bool right = step.kind == EGuiStep::RightDrag;
            Post(window, right ? NSRightMouseDown : NSLeftMouseDown, ToBase(window, n[0], n[1]), modifiers,
                 1);
            for (int i = 1; i <= kDragSteps; ++i)
            {
                const double t = static_cast<double>(i) / kDragSteps;
                Post(window, right ? NSRightMouseDragged : NSLeftMouseDragged,
                     ToBase(window, n[0] + n[2] * t, n[1] + n[3] * t), modifiers);
            }
            Post(window, right ? NSRightMouseUp : NSLeftMouseUp, ToBase(window, n[0] + n[2], n[1] + n[3]),
                 modifiers, 1);
            break;
        }
        case EGuiStep::Wheel:
            Post(window, NSMouseMoved, ToBase(window, n[0], n[1]), modifiers);
            Post(window, NSScrollWheel, ToBase(window, n[0], n[1]), modifiers, 0, nullptr, 0, n[2]);
            break;
        case EGuiStep::Move:
        {
            const NSPoint point = ToBase(window, n[0], n[1]);
            Post(window, NSMouseMoved, point, modifiers);
            const id text = ZindelAppKitCopyToolTipAtWindowPoint(window, point);
            Print("tooltip", text != nullptr ? "\"" + Utf8(text) + "\"" : std::string("none"));
            if (text != nullptr)
            {
                CFRelease(text);
            }
            break;
        }
        case EGuiStep::Key:
            PostKey(window, step, modifiers);
            break;
        case EGuiStep::Wait:
            return RunFor(n[0]) ? kExitDone : Failure();
        case EGuiStep::Dialog:
            return PressInDialog(step);
        }
        if (modifiers != 0 && IsOpen(window))
        {
            Post(window, NSFlagsChanged, pointer ? ToBase(window, n[0], n[1]) : NSPoint{}, 0);
        }
        return kExitDone;
    }

    // --dialog: the button of that title (ok and cancel also in other cases), else the tab of that label;
    // "cancel" closes a dialog without such a button.
    int PressInDialog(const SGuiStep& step)
    {
        if (m_dialogs.empty())
        {
            return Refuse(step.option + ": no dialog is open");
        }
        const id window = m_dialogs.back();
        const std::vector<id> views = ShownViews(window);
        std::vector<id> buttons;
        std::vector<id> tabs;
        for (const id view : views)
        {
            if (IsKind(view, "NSButton") && !IsKind(view, "NSPopUpButton"))
            {
                buttons.push_back(view);
            }
            else if (IsKind(view, "NSTabView"))
            {
                tabs.push_back(view);
            }
        }
        const auto matches = [&](const std::string& name, bool exact)
        { return exact ? name == step.text : Lower(name) == Lower(step.text); };
        for (const bool exact : {true, false})
        {
            for (const id button : buttons)
            {
                if (!matches(Utf8(ZindelSend<id>(button, Sel("title"))), exact))
                {
                    continue;
                }
                if (ZindelSend<BOOL>(button, Sel("isEnabled")) == NO)
                {
                    return Refuse(step.option + ": the button is disabled");
                }
                ZindelSend<void>(button, Sel("performClick:"), (id) nullptr);
                return kExitDone;
            }
            for (const id tabView : tabs)
            {
                const auto count = ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems"));
                for (NSInteger i = 0; i < count; ++i)
                {
                    const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), i);
                    if (matches(Utf8(ZindelSend<id>(item, Sel("label"))), exact))
                    {
                        ZindelSend<void>(tabView, Sel("selectTabViewItem:"), item);
                        return kExitDone;
                    }
                }
            }
        }
        if (Lower(step.text) == "cancel")
        {
            ZindelSend<void>(window, Sel("close"));
            return kExitDone;
        }
        std::string names;
        for (const id button : buttons)
        {
            const std::string title = Utf8(ZindelSend<id>(button, Sel("title")));
            if (!title.empty())
            {
                names += (names.empty() ? "\"" : ", \"") + title + "\"";
            }
        }
        for (const id tabView : tabs)
        {
            const auto count = ZindelSend<NSInteger>(tabView, Sel("numberOfTabViewItems"));
            for (NSInteger i = 0; i < count; ++i)
            {
                const id item = ZindelSend<id>(tabView, Sel("tabViewItemAtIndex:"), i);
                names += (names.empty() ? "\"" : ", \"") + Utf8(ZindelSend<id>(item, Sel("label"))) + "\"";
            }
        }
        return Refuse(step.option + ": \"" + TitleOf(window) + "\" has no such button or tab (it has " +
                      (names.empty() ? "none" : names) + ")");
    }

    // The native controls of a dialog, each with its rectangle in the dialog (from its top-left corner).
    void ListControls(id window)
    {
        if (!m_request.listControls)
        {
            return;
        }
        const NSSize size = ContentSize(window);
        for (const id view : ShownViews(window))
        {
            std::string kind;
            std::string text;
            if (IsKind(view, "NSPopUpButton"))
            {
                kind = "pop-up";
                text = Utf8(ZindelSend<id>(ZindelSend<id>(view, Sel("selectedItem")), Sel("title")));
            }
            else if (IsKind(view, "NSButton"))
            {
                kind = "button";
                text = Utf8(ZindelSend<id>(view, Sel("title")));
            }
            else if (IsKind(view, "NSTextField"))
            {
                kind = ZindelSend<BOOL>(view, Sel("isEditable")) != NO ? "text field" : "text";
                text = Utf8(ZindelSend<id>(view, Sel("stringValue")));
            }
            else if (IsKind(view, "NSTabView"))
            {
                kind = "tab";
                text = Utf8(ZindelSend<id>(ZindelSend<id>(view, Sel("selectedTabViewItem")), Sel("label")));
            }
            else
            {
                continue;
            }
            const NSRect bounds = ZindelSend<NSRect>(view, Sel("bounds"));
            const NSRect frame = ZindelSend<NSRect>(view, Sel("convertRect:toView:"), bounds, (id) nullptr);
            const double top = size.height - (frame.origin.y + frame.size.height);
            Print("control", kind + " \"" + text + "\" " + FormatNumber(frame.origin.x) + "," +
                                 FormatNumber(top) + " " + SizeText(frame.size));
        }
    }

    static void OnModalPass(id window, NSUInteger pass, void* self)
    {
        static_cast<CEditorSession*>(self)->DriveModal(window, pass);
    }

    static void AbortModal() { ZindelSend<void>(NSApp, Sel("abortModal")); }

    // Inside a modal run: the script's next steps go to its window until one closes it; a window still
    // open when the script ends is cancelled. A run that is not a window's (an alert's, a panel's) is
    // only pictured: its own script answers it.
    void DriveModal(id window, NSUInteger pass)
    {
        if (m_serving)
        {
            WaitForUser(window, pass);
            return;
        }
        if (Failure() != kExitDone)
        {
            AbortModal();
            return;
        }
        if (pass == 0)
        {
            ZindelAppKitDisplayWindows();
            CaptureWindows();
        }
        if (ZindelSend<id>(NSApp, Sel("modalWindow")) != window)
        {
            return;
        }
        if (pass != 0)
        {
            // A window driven here has been closed by its script; a run that goes on after it would wait
            // for ever.
            AbortModal();
            return;
        }
        const std::string title = TitleOf(window);
        if (!IsOpen(window))
        {
            Print("dialog", "\"" + title + "\" closed while it was made");
            AbortModal();
            return;
        }
        // What led here first: the menu that opened the dialog.
        ReportDialogs();
        Print("dialog", "\"" + title + "\" shown, " + SizeText(ContentSize(window)));
        CFRetain(window);
        m_dialogs.push_back(window);
        ++m_dialogsDriven;
        bool stepped = false;
        if (PumpUntilIdle())
        {
            ZindelAppKitDisplayWindows();
            CaptureWindows();
            ListControls(window);
        }
        while (Failure() == kExitDone && IsOpen(window))
        {
            if (m_next >= m_request.script.size())
            {
                if (stepped)
                {
                    WriteWindow(window);
                }
                Print("dialog", "\"" + title + "\" still open at the end of the script: cancelled");
                ZindelSend<void>(window, Sel("close"));
                break;
            }
            const SGuiStep& step = m_request.script[m_next++];
            if (step.kind == EGuiStep::Dialog && stepped)
            {
                // As it looked when the script answered it.
                WriteWindow(window);
            }
            if (const int code = RunStep(step); code != kExitDone)
            {
                m_failure = code;
                break;
            }
            stepped = true;
            if (!PumpUntilIdle())
            {
                break;
            }
            ZindelAppKitDisplayWindows();
            ReportDialogs();
            CaptureWindows();
            if (!IsOpen(window))
            {
                Print("dialog", "\"" + title + "\" closed by " + step.option);
            }
            else if (step.kind == EGuiStep::Dialog)
            {
                ListControls(window);
            }
        }
        if (IsOpen(window))
        {
            ZindelSend<void>(window, Sel("close"));
        }
        m_dialogs.pop_back();
        CFRelease(window);
        // Makes the run look at its state again: a run that the closing did not stop comes back to the
        // hook, which ends it.
        ZindelCFRunLoopPerform(
            CFRunLoopGetCurrent(), ModalMode(), [](void*) {}, [](void*) {}, nullptr);
    }

    // While the editor's window is served, a dialog, an alert, a file panel or a menu waits for the user's
    // input on its own X window; it is only told, and pictured when asked. The window's end ends it.
    void WaitForUser(id window, NSUInteger pass)
    {
        if (m_windowClosed || m_displayLost || m_watchdog.ShouldStop())
        {
            EndServing();
            return;
        }
        if (pass != 0)
        {
            return;
        }
        ZindelAppKitDisplayWindows();
        CaptureWindows();
        if (ZindelSend<id>(NSApp, Sel("modalWindow")) == window && window != nullptr)
        {
            Print("dialog",
                  "\"" + TitleOf(window) + "\" waits for the user, " + SizeText(ContentSize(window)));
        }
    }

    int RunScript()
    {
        while (m_next < m_request.script.size())
        {
            const SGuiStep& step = m_request.script[m_next++];
            if (const int code = RunStep(step); code != kExitDone)
            {
                return code;
            }
            if (!PumpUntilIdle())
            {
                return Failure();
            }
            ReportDialogs();
            CaptureWindows();
        }
        return m_request.script.empty() ? kExitDone : Settle();
    }

    // Written under a temporary name and renamed, so that an interruption never leaves half a picture.
    // With `tooltip`, a tooltip that the window shows is drawn over it where it lies on the window.
    bool WritePicture(const std::string& path, id window, bool tooltip = false)
    {
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* shown = ZindelAppKitWindowPixels(window, &width, &height);
        std::vector<uint32_t> pixels;
        if (shown != nullptr)
        {
            pixels.assign(shown, shown + width * height);
        }
        if (tooltip && ZindelAppKitShownToolTipOwner() == window)
        {
            DrawOver(pixels, width, window, ZindelAppKitShownToolTipWindow());
        }
        const std::string temporary = path + ".partial-" + std::to_string(getpid());
        m_watchdog.SetPendingFile(temporary);
        const bool written = Graphics::WritePremultipliedPng(
                                 temporary, pixels.empty() ? nullptr : pixels.data(), static_cast<int>(width),
                                 static_cast<int>(height), static_cast<int>(width)) &&
                             std::rename(temporary.c_str(), path.c_str()) == 0;
        if (!written)
        {
            std::remove(temporary.c_str());
        }
        m_watchdog.SetPendingFile("");
        return written;
    }

    // The window's pixels as they are now; empty without a picture.
    static std::vector<uint32_t> PixelsOf(id window)
    {
        NSUInteger width = 0;
        NSUInteger height = 0;
        const uint32_t* shown = ZindelAppKitWindowPixels(window, &width, &height);
        return shown != nullptr ? std::vector<uint32_t>(shown, shown + width * height)
                                : std::vector<uint32_t>();
    }

    // Runs the GUI loop until the window's picture stands still (see kQuietRefreshes).
    bool SettlePicture()
    {
        const Clock::time_point end = Clock::now() + kPictureSettleTime;
        std::vector<uint32_t> last = PixelsOf(m_window);
        for (int quiet = 0; quiet < kQuietRefreshes && Clock::now() < end;)
        {
            if (!RunFor(kRefreshMs))
            {
                return false;
            }
            std::vector<uint32_t> now = PixelsOf(m_window);
            quiet = now == last ? quiet + 1 : 0;
            last = std::move(now);
        }
        return true;
    }

    int WritePng()
    {
        if (m_request.png.empty())
        {
            return kExitDone;
        }
        if (!SettlePicture())
        {
            return Failure();
        }
        if (!WritePicture(m_request.png, m_window, true))
        {
            return Fail("cannot write \"" + m_request.png + "\"");
        }
        Print("png", "written to " + m_request.png);
        return kExitDone;
    }

    // One more picture for --windows, numbered in the order written.
    void WriteWindow(id window)
    {
        if (m_request.windowsFolder.empty() || m_failure != kExitDone)
        {
            return;
        }
        ++m_windowsWritten;
        char number[16];
        std::snprintf(number, sizeof number, "%02u", m_windowsWritten);
        const std::string title = TitleOf(window);
        const std::string path =
            (std::filesystem::path(m_request.windowsFolder) / (number + ("-" + FileNamePart(title)) + ".png"))
                .string();
        NSUInteger width = 0;
        NSUInteger height = 0;
        if (ZindelAppKitWindowPixels(window, &width, &height) == nullptr)
        {
            Print("window", std::string(number) + " \"" + title + "\" has no picture");
            return;
        }
        if (!WritePicture(path, window))
        {
            m_failure = Fail("cannot write \"" + path + "\"");
            return;
        }
        Print("window", std::string(number) + " \"" + title + "\" " + std::to_string(width) + " x " +
                            std::to_string(height) + " written to " + path);
    }

    // Each window that came in front since the last look is written once, the earliest first.
    void CaptureWindows()
    {
        if (m_request.windowsFolder.empty())
        {
            return;
        }
        std::vector<id> shown;
        for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
        {
            shown.push_back(ZindelAppKitOrderedWindowAt(i));
        }
        // A window that went is forgotten: another may come at its address.
        m_seenWindows.erase(
            std::remove_if(m_seenWindows.begin(), m_seenWindows.end(),
                           [&](id seen)
                           { return std::find(shown.begin(), shown.end(), seen) == shown.end(); }),
            m_seenWindows.end());
        for (auto window = shown.rbegin(); window != shown.rend(); ++window)
        {
            if (std::find(m_seenWindows.begin(), m_seenWindows.end(), *window) == m_seenWindows.end())
            {
                m_seenWindows.push_back(*window);
                WriteWindow(*window);
            }
        }
    }

    int SaveState() { return SaveStateFile(m_unit, m_request.saveState, &CEditorSession::Print); }

    // Each item of a shown menu on a line of its own, a submenu's items indented under the item that holds
    // it, then the path of the item chosen, which the record marks; a queued answer that took nothing is
    // told with the items that were there.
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
        if (chosen.empty() && index < m_request.menuChoices.size())
        {
            Print("menu", DescribeMissedChoice(index, m_request.menuChoices[index]));
        }
        Print("menu", chosen.empty() ? std::string("closed without a choice") : "chose " + chosen);
    }

    // Alerts are answered with their first button and file dialogs take the names queued with --file;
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
                                    (panel.title != nullptr ? panel.title : "") + "\" in " +
                                    panel.shownFolder +
                                    (panel.answer == NSModalResponseOK ? ", chosen" : ", cancelled"));
            }
        }
        m_panelsReported = ZindelAppKitShownPanelCount();
    }

    SGuiRequest m_request;
    CGuiWatchdog& m_watchdog;
    CHostedUnit m_unit;
    Audio::Plugin::IPluginGUI* m_gui = nullptr;
    bool m_opened = false;
    id m_window = nullptr;
    AUEventListenerRef m_listener = nullptr;
    NSUInteger m_alertsReported = 0;
    NSUInteger m_panelsReported = 0;
    NSUInteger m_menusReported = 0;
    CSizeFollower m_sizeFollower{*this};
    // The next step of the script, wherever it runs: in the editor or inside a dialog's modal run.
    size_t m_next = 0;
    // The dialogs being driven, innermost last; each retained while it is.
    std::vector<id> m_dialogs;
    // Dialogs driven so far.
    size_t m_dialogsDriven = 0;
    // Not done once the command must end, told already.
    int m_failure = kExitDone;
    std::vector<id> m_seenWindows;
    unsigned m_windowsWritten = 0;
    // How the X window ended, and what the command then returns.
    bool m_windowClosed = false;
    bool m_displayLost = false;
    bool m_windowDone = false;
    int m_windowEnd = kExitDone;
    // The editor's window is being served: modal runs wait for the user's input.
    bool m_serving = false;
};

} // namespace

int CGuiCommand::Run(const std::vector<std::string>& arguments)
{
    SGuiRequest request;
    std::string error;
    if (!ParseGuiRequest(arguments, request, error))
    {
        return FailUsage("gui: " + error);
    }
    // Watches the whole command, the closing of the editor included.
    CGuiWatchdog watchdog(request.timeoutSeconds);
    CEditorSession session(std::move(request), watchdog);
    return session.Run();
}

} // namespace Zindel::Host
