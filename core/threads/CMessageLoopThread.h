// A message loop that runs from construction to destruction.
#pragma once

#include "core/threads/CMessageLoop.h"

namespace Zindel::System
{

class CMessageLoopThread : public CMessageLoop
{
public:
    // The clock must outlive the loop.
    explicit CMessageLoopThread(const IHostClock& clock = CPreciseCPUWatch::DefaultClock());
    ~CMessageLoopThread() override = default;
};

} // namespace Zindel::System
