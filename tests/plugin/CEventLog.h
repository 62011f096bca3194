// Records which events fired, in order, as letters.
#pragma once

#include "core/events/ICommand.h"
#include "core/events/IEventProvider.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginTests
{

// Each followed event appends its letter when it fires; the log leaves every event when it goes, so
// it must go before the events it follows.
class CEventLog
{
public:
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;
    ~CEventLog() { LeaveAll(); }

    void Follow(Zindel::Core::IEventProvider& event, char letter)
    {
        m_listeners.push_back(std::make_unique<CAppend>(event, m_log, letter));
        event.Connect(*m_listeners.back());
    }

    // Stops following every event, before one of them goes.
    void LeaveAll()
    {
        for (const auto& listener : m_listeners)
        {
            listener->Leave();
        }
        m_listeners.clear();
    }

    // What was logged since the last call.
    std::string Take() { return std::exchange(m_log, ""); }

private:
    class CAppend : public Zindel::Core::ICommand
    {
    public:
        CAppend(Zindel::Core::IEventProvider& event, std::string& log, char letter)
            : m_event(event), m_log(log), m_letter(letter)
        {
        }
        void Execute() override { m_log += m_letter; }
        void Leave() { m_event.Disconnect(*this); }

    private:
        Zindel::Core::IEventProvider& m_event;
        std::string& m_log;
        char m_letter;
    };

    std::string m_log;
    std::vector<std::unique_ptr<CAppend>> m_listeners;
};

} // namespace PluginTests
