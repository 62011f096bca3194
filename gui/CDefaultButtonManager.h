// The default button of a window: the registered button that last gained or lost the keyboard focus.
#pragma once

#include "core/events/ICommand.h"
#include "gui/IButton.h"

#include <memory>
#include <vector>

namespace Zindel::GUI
{

class CDefaultButtonManager
{
public:
    CDefaultButtonManager() = default;
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;
    // Disconnects from every registered button.
    virtual ~CDefaultButtonManager();

    IButton* GetDefaultButton() const { return m_defaultButton; }
    // Null forgets the default without telling any button (a default button keeps its native role).
    // Otherwise registers the button once, so that its focus changes make it the default again, takes the
    // role from the current default and gives it to the button, also when it had it already.
    void SetDefaultButton(IButton* button);
    // Disconnects from every button and forgets them.
    void Clear();

    // Makes its button the manager's default when run.
    class CButtonFocusCommand : public Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button)
            : m_manager(manager), m_button(button)
        {
        }
        void Execute() override { m_manager.SetDefaultButton(&m_button); }

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
    };

private:
    // Forgets a button that is destroyed, so a button that dies first leaves nothing behind.
    class CButtonDestroyedCommand : public Core::ICommand
    {
    public:
        CButtonDestroyedCommand(CDefaultButtonManager& manager, IButton& button)
            : m_manager(manager), m_button(button)
        {
        }
        void Execute() override { m_manager.Unregister(m_button); }

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
    };

    // The events are kept as found at registration: a button being destroyed is no longer asked for them.
    struct CItem
    {
        IButton* button;
        Core::IEventProvider* focusChangedEvent;
        Core::IEventProvider* destroyedEvent;
        std::unique_ptr<CButtonFocusCommand> focusCommand;
        std::unique_ptr<CButtonDestroyedCommand> destroyedCommand;
    };

    void Disconnect(CItem& item);
    // Destroys the item's commands: called last by the destroyed command that runs it.
    void Unregister(IButton& button);

    IButton* m_defaultButton = nullptr;
    std::vector<CItem> m_items;
};

} // namespace Zindel::GUI
