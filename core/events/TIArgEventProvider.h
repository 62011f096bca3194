// The interfaces of an event whose listeners receive one argument.
#pragma once

#include "core/events/ICommand.h"

namespace Zindel::Core
{

template <class T>
class TIArgEventProvider
{
public:
    virtual void Connect(TIArgCommand<T>& command) = 0;
    virtual void Connect(TIArgCommand<T>* command) = 0;
    virtual void DisconnectAndDestroy(TIArgCommand<T>*& command, bool destroy) = 0;
    virtual void Disconnect(TIArgCommand<T>& command) = 0;
    virtual ~TIArgEventProvider() = default;
};

template <class T>
class TIArgNotify
{
public:
    virtual void Notify(T argument) const = 0;
    virtual ~TIArgNotify() = default;
};

} // namespace Zindel::Core
