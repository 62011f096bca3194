// Records which events fired, in order, as tags.
#pragma once

#include "support/Listener.h"

#include "core/events/IEventProvider.h"

#include <list>
#include <string>
#include <utility>

namespace ZindelTesting
{

// Each watched event appends its tag when it fires; the log leaves every event when it goes, so it must
// go before the events it watches (or call LeaveAll first).
class CEventLog
{
public:
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;
    ~CEventLog() { LeaveAll(); }

    void Watch(Zindel::Core::IEventProvider& event, const std::string& tag)
    {
        m_watches.push_back(SWatch{&event, CListener([this, tag] { m_log += tag; })});
        event.Connect(m_watches.back().listener);
    }
    void Watch(Zindel::Core::IEventProvider& event, char tag) { Watch(event, std::string(1, tag)); }

    // The gesture and value events of a capture object, tagged with a prefix: "B", "V", "E".
    template <class TObject>
    void WatchObject(TObject& object, const std::string& prefix = "")
    {
        Watch(object.GetBeginCaptureEvent(), prefix + "B");
        Watch(object.GetValueChangedEvent(), prefix + "V");
        Watch(object.GetEndCaptureEvent(), prefix + "E");
    }

    // Stops watching every event, before one of them goes.
    void LeaveAll()
    {
        for (SWatch& watch : m_watches)
        {
            watch.event->Disconnect(watch.listener);
        }
        m_watches.clear();
    }

    // What was logged since the last call.
    std::string Take() { return std::exchange(m_log, ""); }

private:
    struct SWatch
    {
        Zindel::Core::IEventProvider* event;
        CListener listener;
    };

    // A list, so that a listener stays where its event knows it.
    std::list<SWatch> m_watches;
    std::string m_log;
};

} // namespace ZindelTesting
