// The gui subcommand: the component's editor in a borderless window of the headless screen, driven as the
// outside view would drive it, scripted with mouse and key events (in the dialogs it opens too), and drawn
// to PNG files. The parts are the editor host's (host/editor/); this file runs them as named steps.
#include "host/command/CGuiCommand.h"
#include "host/command/CHostedUnit.h"
#include "host/command/GuiOptions.h"
#include "host/command/UnitChanges.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/CDialogDriver.h"
#include "host/editor/CDialogReport.h"
#include "host/editor/CEditorStatus.h"
#include "host/editor/CEditorWindow.h"
#include "host/editor/CGuiLoop.h"
#include "host/editor/CGuiWatchdog.h"
#include "host/editor/CInputScript.h"
#include "host/editor/CPictureWriter.h"
#include "host/editor/CWindowServer.h"
#include "host/editor/CommandResult.h"
#include "host/editor/EditorOutput.h"
#include "host/editor/NumberText.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "platform/AppKit/ZindelAppKitX11.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"
#include "plugin/gui/IPluginGUI.h"

#include <filesystem>

namespace Zindel::Host
{

namespace
{

// The property through which an outside view reaches the effect's GUI object.
constexpr AudioUnitPropertyID kGUIObjectProperty = 64000;
// The size of the editor's window on the display until the editor gives it its own: large enough to be
// seen behind the messages of an opening whose skin does not load, and to stay, closable, when none does.
constexpr NSSize kEmptyEditorSize{400, 300};
// How long the command has to come back once told to stop while its window is on the display: its end
// saves the state, after the dialogs open there and an editor still opening (whose skin still loads once
// its messages ended) have wound up, which may take a while on a busy machine.
constexpr double kWindowTimeToComeBack = 10;

class CEditorSession
{
public:
    CEditorSession(SGuiRequest request, CGuiWatchdog& watchdog)
        : m_request(std::move(request)), m_status(watchdog, m_request.png, m_request.saveState),
          m_loop(m_status), m_pictures(m_editor, m_request.windowsFolder, m_status),
          m_report(m_request.menuChoices), m_script(m_request.script, m_editor, m_loop),
          m_dialogs({m_editor, m_status, m_loop, m_pictures, m_report, m_script}, m_request.listControls),
          m_server(m_editor, m_status, m_pictures, m_report)
    {
    }
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    ~CEditorSession()
    {
        ZindelAppKitSetModalHook(nullptr, nullptr);
        ZindelAppKitX11SetHook(nullptr, nullptr);
        ZindelAppKitX11Disconnect();
        m_editor.Close();
        if (m_listener != nullptr)
        {
            AUEventListenerRemove(m_listener);
        }
    }

    int Run()
    {
        using TStep = int (CEditorSession::*)();
        // The state comes before the editor opens, as a host restores a session before the user opens a
        // unit's editor: a state whose skin does not load meets the skin fallbacks of the opening.
        const TStep steps[] = {&CEditorSession::ConnectDisplay, &CEditorSession::Open,
                               &CEditorSession::LoadState,      &CEditorSession::OpenEditor,
                               &CEditorSession::ApplyPreset,    &CEditorSession::ApplySettings,
                               &CEditorSession::RunScript,      &CEditorSession::ServeWindow,
                               &CEditorSession::WritePng,       &CEditorSession::SaveState};
        for (const TStep step : steps)
        {
            // A window the user ended while the editor opened in it goes to its end, and the command on to
            // write what it was asked to.
            if (m_status.IsWindowEnded() && step != &CEditorSession::ServeWindow &&
                step != &CEditorSession::WritePng && step != &CEditorSession::SaveState)
            {
                continue;
            }
            int code = (this->*step)();
            if (code == kExitDone)
            {
                code = m_status.Failure();
            }
            if (code != kExitDone)
            {
                m_report.ReportDialogs();
                return code;
            }
        }
        m_report.ReportDialogs();
        m_report.ReportUnusedChoices();
        ReportParameters();
        return m_server.WindowEnd();
    }

private:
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

    void ReportParameters()
    {
        for (const CParameterInfo& parameter : m_unit.GetParameters())
        {
            AudioUnitParameterValue value = 0;
            Instance().GetParameter(parameter.id, value);
            PrintLine("parameter", parameter.name + " = " + FormatValue(value) + " (range " +
                                       FormatValue(parameter.minValue) + " to " +
                                       FormatValue(parameter.maxValue) + ")");
        }
    }

    static void OnEvent(void* self, void*, const AudioUnitEvent* event, AudioUnitParameterValue)
    {
        auto& session = *static_cast<CEditorSession*>(self);
        if (event->eventType == kAudioUnitEvent_BeginParameterChangeGesture ||
            event->eventType == kAudioUnitEvent_EndParameterChangeGesture)
        {
            const bool begin = event->eventType == kAudioUnitEvent_BeginParameterChangeGesture;
            PrintLine("gesture", std::string(begin ? "begin " : "end ") +
                                     session.ParameterName(event->parameter.parameterID));
        }
    }

    // Every modal run goes through here: it waits for the user while the window is served, and is driven
    // by the script otherwise.
    static void OnModalPass(id window, NSUInteger pass, void* self)
    {
        auto& session = *static_cast<CEditorSession*>(self);
        if (session.m_server.IsServing())
        {
            session.m_server.WaitForUser(window, pass);
            return;
        }
        session.m_dialogs.Drive(window, pass);
    }

    // With --window, the X display is reached before anything else, so that a missing one is told at once.
    int ConnectDisplay() { return m_request.window ? m_server.ConnectDisplay() : kExitDone; }

    int Open()
    {
        std::string error;
        if (!m_unit.Open(m_request.componentPath, error))
        {
            return Fail(error);
        }
        PrintLine("component", m_unit.GetPath());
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
        const auto pointers = [](const std::vector<std::string>& texts)
        {
            std::vector<const char*> out;
            for (const std::string& text : texts)
            {
                out.push_back(text.c_str());
            }
            return out;
        };
        const std::vector<const char*> choices = pointers(m_request.menuChoices);
        ZindelAppKitScriptMenuChoices(choices.data(), choices.size());
        const std::vector<const char*> names = pointers(m_request.panelNames);
        ZindelAppKitScriptPanelTyping(names.data(), names.size());
        ZindelAppKitSetModalHook(&CEditorSession::OnModalPass, this);
        return kExitDone;
    }

    // The window starts at the smallest size and takes the editor's once the skin is loaded. With --window
    // it is on the display first, empty: the alerts and file panels of the opening are the user's to answer
    // there.
    int OpenEditor()
    {
        // The product's name, as the component's file has it.
        const std::string product = std::filesystem::path(m_request.componentPath).stem().string();
        // Alerts and the windows a desktop lists go by the product's name.
        ZindelAppKitSetApplicationName(product.c_str());
        if (!m_editor.Make(product, m_request.window ? kEmptyEditorSize : NSSize{1, 1}))
        {
            return Fail("no window could be made for the editor");
        }
        if (m_request.window)
        {
            if (const int code = m_server.Show(); code != kExitDone)
            {
                return code;
            }
        }
        if (!m_editor.Open(*m_gui))
        {
            return Fail("the editor does not open in our window");
        }
        // What the opening asked, a skin that did not load among it.
        m_report.ReportDialogs();
        const int code = m_loop.Settle();
        m_pictures.CaptureWindows();
        return code;
    }

    int LoadState()
    {
        return m_request.loadState.empty() ? kExitDone
                                           : Then(LoadStateFile(m_unit, m_request.loadState, &PrintLine));
    }

    int ApplyPreset()
    {
        return m_request.preset.empty() ? kExitDone
                                        : Then(ApplyFactoryPreset(m_unit, m_request.preset, &PrintLine));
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
        return m_request.settings.empty() ? kExitDone : m_loop.Settle();
    }

    // After a change that went through, the GUI loop runs so that the editor shows it.
    int Then(int code) { return code == kExitDone ? m_loop.Settle() : code; }

    int RunScript()
    {
        while (!m_script.IsOver() && !m_status.IsWindowEnded())
        {
            const SGuiStep& step = m_script.Take();
            if (const int code = m_script.RunStep(step, m_dialogs.Innermost()); code != kExitDone)
            {
                return code;
            }
            if (!m_loop.PumpUntilIdle())
            {
                return m_status.Failure();
            }
            m_report.ReportDialogs();
            m_pictures.CaptureWindows();
        }
        return m_script.IsEmpty() ? kExitDone : m_loop.Settle();
    }

    // The editor's window on the X display, served until it is closed, the display goes or a signal comes.
    // Then the command goes on to write and save what it was asked to: a person closing the window, or
    // interrupting the command, is its normal end.
    int ServeWindow() { return m_request.window ? m_server.Serve() : kExitDone; }

    int WritePng()
    {
        if (m_request.png.empty())
        {
            return kExitDone;
        }
        if (!m_loop.SettlePicture(m_editor.Window()))
        {
            return m_status.Failure();
        }
        NSUInteger width = 0;
        NSUInteger height = 0;
        if (ZindelAppKitWindowPixels(m_editor.Window(), &width, &height) == nullptr)
        {
            // A window past what a bitmap holds keeps no pixels: say so rather than blame the file.
            const NSSize size = ContentSize(m_editor.Window());
            const bool tooLarge =
                size.width > ZindelAppKitMaxPixelsSide || size.height > ZindelAppKitMaxPixelsSide;
            return Fail("cannot write \"" + m_request.png + "\": the editor's window, " + SizeText(size) +
                        " pixels, " +
                        (tooLarge ? "is larger than a picture can be (" +
                                        FormatNumber(ZindelAppKitMaxPixelsSide) + " pixels a side)"
                                  : "has no picture"));
        }
        if (!m_pictures.WritePicture(m_request.png, m_editor.Window(), true))
        {
            return Fail("cannot write \"" + m_request.png + "\"");
        }
        PrintLine("png", "written to " + m_request.png);
        return kExitDone;
    }

    int SaveState() { return SaveStateFile(m_unit, m_request.saveState, &PrintLine); }

    const SGuiRequest m_request;
    CEditorStatus m_status;
    CHostedUnit m_unit;
    Audio::Plugin::IPluginGUI* m_gui = nullptr;
    CEditorWindow m_editor;
    CGuiLoop m_loop;
    CPictureWriter m_pictures;
    CDialogReport m_report;
    CInputScript m_script;
    CDialogDriver m_dialogs;
    CWindowServer m_server;
    AUEventListenerRef m_listener = nullptr;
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
    CGuiWatchdog watchdog(request.timeoutSeconds, request.window ? kWindowTimeToComeBack : 0);
    CEditorSession session(std::move(request), watchdog);
    return session.Run();
}

} // namespace Zindel::Host
