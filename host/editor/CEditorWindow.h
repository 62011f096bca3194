// The editor's window: a borderless window of the headless screen holding the component's editor in its
// content view, following the editor's size.
#pragma once

#include "core/events/ICommand.h"
#include "platform/AppKit/AppKit.h"
#include "plugin/gui/IPluginGUI.h"

#include <string>

namespace Zindel::Host
{

class CEditorWindow
{
public:
    CEditorWindow() = default;
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;
    ~CEditorWindow() { Close(); }

    // Makes the window titled `title` and in front, false when none can be made. It stands at the smallest
    // size until the editor gives it its own, or at `placeholder` for a window shown on a display before
    // the editor opens in it: the empty editor a person sees behind what the opening asks them, which then
    // grows to the editor's size around its centre.
    bool Make(const std::string& title, NSSize placeholder = NSSize{1, 1});
    // Opens `gui` in the window's content view and gives the window the editor's size, which it follows from
    // then on; false when the editor does not open.
    bool Open(Audio::Plugin::IPluginGUI& gui);
    // Closes the editor and the window and lets the window go.
    void Close();

    id Window() const { return m_window; }
    // "editor" for the editor's window; another window's title, or "untitled".
    std::string TitleOf(id window) const;

    // The editor shows a skin: it has a size and its view holds the skin window's view. False while closed.
    bool ShowsSkin() const;
    // The skin the editor's state names, for a message: "the skin \"<file>\"" for a skin of its own (a
    // path inside the component's data folder is relative to it), else "the global skin".
    std::string DescribeSkin() const;

private:
    // The window takes the editor's size, and gives it its bounds.
    void TakeEditorSize(const Core::C2DSize& size);
    // The editor took another size (another skin loaded, from a state or a menu): the window follows, as a
    // host's view does, so that what is drawn is the new editor and nothing of the old one.
    void FollowEditorSize();

    class CSizeFollower : public Core::ICommand
    {
    public:
        explicit CSizeFollower(CEditorWindow& window) : m_window(window) {}
        void Execute() override { m_window.FollowEditorSize(); }

    private:
        CEditorWindow& m_window;
    };

    id m_window = nullptr;
    Audio::Plugin::IPluginGUI* m_gui = nullptr;
    bool m_growsFromCentre = false;
    CSizeFollower m_sizeFollower{*this};
};

} // namespace Zindel::Host
