// The event provider whose listeners receive the notified argument.
#pragma once

#include "core/events/TIArgEventProvider.h"
#include "core/events/TListenerList.h"

namespace Zindel::Core
{

// The same rules as `CEventProvider`: connection order, running entries skipped by nested
// notifications, no lock, listeners not owned.
template <class T>
class TArgEventProvider : public virtual TIArgEventProvider<T>, public virtual TIArgNotify<T>
{
public:
    using TCommandType = TIArgCommand<T>;

    TArgEventProvider() = default;
    TArgEventProvider(const TArgEventProvider&) = delete;
    TArgEventProvider& operator=(const TArgEventProvider&) = delete;

    void Connect(TCommandType& command) override { m_listeners.Append(command); }

    void Connect(TCommandType* command) override
    {
        if (command != nullptr)
        {
            Connect(*command);
        }
    }

    void DisconnectAndDestroy(TCommandType*& command, bool destroy) override
    {
        if (command == nullptr)
        {
            return;
        }
        m_listeners.Remove(*command);
        if (destroy)
        {
            delete command;
            command = nullptr;
        }
    }

    void Disconnect(TCommandType& command) override { m_listeners.Remove(command); }

    ~TArgEventProvider() override = default;

    // Every listener receives the same argument; a reference argument is passed on as it came.
    void Notify(T argument) const override
    {
        m_listeners.Walk([&argument](TCommandType& command) { command.Execute(static_cast<T>(argument)); });
    }

private:
    mutable TListenerList<TCommandType> m_listeners;
};

} // namespace Zindel::Core
