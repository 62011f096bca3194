// A message loop that runs from construction to destruction.
#include "core/threads/CMessageLoopThread.h"

namespace Zindel::System
{

CMessageLoopThread::CMessageLoopThread(const IHostClock& clock) : CMessageLoop(clock)
{
    Start();
}

} // namespace Zindel::System
