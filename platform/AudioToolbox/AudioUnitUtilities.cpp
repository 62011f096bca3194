// The process-wide list of parameter-event listeners and the delivery of events to them.
#include "platform/AudioToolbox/AudioUnitUtilities.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

struct AUEventListenerRecord
{
    AUEventListenerProc proc;
    void* userData;
    AudioUnit unit;
    bool removed;
};

namespace
{

// Deliveries hold the (recursive) lock while listeners run, so a removal from another thread waits for
// them; a removal during a delivery on the same thread only marks the entry, and the outermost delivery
// sweeps it afterwards.
class CListenerRegistry
{
public:
    static CListenerRegistry& Get()
    {
        static CListenerRegistry registry;
        return registry;
    }

    AUEventListenerRef Add(AUEventListenerProc proc, void* userData, AudioUnit unit)
    {
        std::lock_guard lock(m_mutex);
        m_listeners.push_back(
            std::make_unique<AUEventListenerRecord>(AUEventListenerRecord{proc, userData, unit, false}));
        return m_listeners.back().get();
    }

    bool Remove(AUEventListenerRef listener)
    {
        std::lock_guard lock(m_mutex);
        const auto it =
            std::find_if(m_listeners.begin(), m_listeners.end(),
                         [&](const auto& entry) { return entry.get() == listener && !entry->removed; });
        if (it == m_listeners.end())
        {
            return false;
        }
        if (m_depth > 0)
        {
            (*it)->removed = true;
        }
        else
        {
            m_listeners.erase(it);
        }
        return true;
    }

    void Notify(AUEventListenerRef sender, void* sendingObject, const AudioUnitEvent& event,
                AudioUnitParameterValue value)
    {
        std::lock_guard lock(m_mutex);
        ++m_depth;
        // By index: listeners added during the delivery are appended and reached too.
        for (size_t i = 0; i < m_listeners.size(); ++i)
        {
            AUEventListenerRecord& entry = *m_listeners[i];
            if (entry.removed || &entry == sender || (entry.unit && entry.unit != event.parameter.audioUnit))
            {
                continue;
            }
            entry.proc(entry.userData, sendingObject, &event, value);
        }
        if (--m_depth == 0)
        {
            m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                             [](const auto& entry) { return entry->removed; }),
                              m_listeners.end());
        }
    }

    long Count()
    {
        std::lock_guard lock(m_mutex);
        return static_cast<long>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                               [](const auto& entry) { return !entry->removed; }));
    }

private:
    std::recursive_mutex m_mutex;
    int m_depth = 0;
    std::vector<std::unique_ptr<AUEventListenerRecord>> m_listeners;
};

} // namespace

OSStatus AUEventListenerAdd(AUEventListenerProc proc, void* userData, AudioUnit unit,
                            AUEventListenerRef* outListener)
{
    if (!proc || !outListener)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    *outListener = CListenerRegistry::Get().Add(proc, userData, unit);
    return noErr;
}

OSStatus AUEventListenerRemove(AUEventListenerRef listener)
{
    return CListenerRegistry::Get().Remove(listener) ? noErr : kAudioUnitErr_InvalidParameter;
}

OSStatus AUEventListenerNotify(AUEventListenerRef sendingListener, void* sendingObject,
                               const AudioUnitEvent* event)
{
    if (!event)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    AudioUnitParameterValue value = 0;
    // Read before the registry's lock is taken: the unit may be busy on another thread that sends too.
    if (event->eventType == kAudioUnitEvent_ParameterValueChange &&
        AudioUnitGetParameter(event->parameter.audioUnit, event->parameter.parameterID,
                              event->parameter.scope, event->parameter.element, &value) != noErr)
    {
        value = 0;
    }
    CListenerRegistry::Get().Notify(sendingListener, sendingObject, *event, value);
    return noErr;
}

long ZindelAUEventListenerCount()
{
    return CListenerRegistry::Get().Count();
}
