// The interface of an item that couples objects it does not own and can let go of them or pause.
#pragma once

#include "core/events/IDisconnect.h"

namespace Zindel::DataModel
{

class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    // A paused item keeps listening but writes nothing; resuming re-synchronises what it couples.
    virtual void SetPaused(bool paused) = 0;
    ~IDisconnectAndPause() override = default;
};

} // namespace Zindel::DataModel
