// The interruption flag and the signal handler that sets it.
#include "host/command/Interruption.h"

#include <csignal>

namespace Zindel::Host
{

namespace
{

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterruption(int)
{
    g_interrupted = 1;
}

} // namespace

void CatchInterruptions()
{
    struct sigaction action
    {
    };
    action.sa_handler = &OnInterruption;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool IsInterrupted()
{
    return g_interrupted != 0;
}

} // namespace Zindel::Host
