// The default button of a window.
#include "gui/CDefaultButtonManager.h"

#include <algorithm>

namespace Zindel::GUI
{

CDefaultButtonManager::~CDefaultButtonManager()
{
    // Clear disconnects every command, so no button event can run one after the manager is gone.
    Clear();
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button == nullptr)
    {
        m_defaultButton = nullptr;
        return;
    }
    // Each button is registered only once, so its commands are connected once even when its focus
    // command calls back into this method.
    const bool known = std::any_of(m_items.begin(), m_items.end(),
                                   [button](const CItem& item) { return item.button == button; });
    if (!known)
    {
        CItem item{button, &button->GetFocusChangedEvent(), &button->GetDestroyedEvent(),
                   std::make_unique<CButtonFocusCommand>(*this, *button),
                   std::make_unique<CButtonDestroyedCommand>(*this, *button)};
        item.focusChangedEvent->Connect(*item.focusCommand);
        item.destroyedEvent->Connect(*item.destroyedCommand);
        m_items.push_back(std::move(item));
    }
    // The old default loses its role first; when it is the same button, it gets false and then
    // true.
    if (m_defaultButton != nullptr)
    {
        m_defaultButton->SetDefault(false);
    }
    button->SetDefault(true);
    m_defaultButton = button;
}

void CDefaultButtonManager::Clear()
{
    for (CItem& item : m_items)
    {
        // Commands are disconnected before clear destroys them, so no event keeps a pointer to a
        // freed command.
        Disconnect(item);
    }
    m_items.clear();
    m_defaultButton = nullptr;
}

void CDefaultButtonManager::Disconnect(CItem& item)
{
    // Uses the event pointers stored at registration instead of asking the button for them.
    item.focusChangedEvent->Disconnect(*item.focusCommand);
    item.destroyedEvent->Disconnect(*item.destroyedCommand);
}

void CDefaultButtonManager::Unregister(IButton& button)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&button](const CItem& item) { return item.button == &button; });
    if (found == m_items.end())
    {
        return;
    }
    // The default is only forgotten here, without calling SetDefault, because the button is being
    // destroyed.
    if (m_defaultButton == &button)
    {
        m_defaultButton = nullptr;
    }
    Disconnect(*found);
    m_items.erase(found);
}

} // namespace Zindel::GUI
