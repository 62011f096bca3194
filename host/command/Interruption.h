// Ctrl-C and termination requests. The first SIGINT or SIGTERM sets a flag that long jobs check between
// steps, so they stop through their ordinary failure path and remove their unfinished output files. A job
// inside a call that cannot stop (a library reading a file it may never finish) cannot look at the flag:
// a signal during such a call, or a second signal at any time, ends the process at once. It then removes
// the unfinished files itself, says so on stderr and exits with 128 + the signal's number (130 or 143).
#pragma once

#include <string>

namespace Zindel::Host
{

// Catches SIGINT and SIGTERM from now on.
void CatchInterruptions();
bool IsInterrupted();

// While one lives, on any thread, a SIGINT or SIGTERM ends the process at once; one that came before it
// ends the process as it starts. For calls that may block or loop beyond the job's reach.
class CAbandonableCall
{
public:
    CAbandonableCall();
    ~CAbandonableCall();
    CAbandonableCall(const CAbandonableCall&) = delete;
    CAbandonableCall& operator=(const CAbandonableCall&) = delete;
};

// A file written under `temporaryPath` on its way to `finalPath`: if a signal ends the process, the
// temporary file is removed and the final path named as not written. Returns a key for
// ForgetUnfinishedFile, or -1 when too many files are pending (the file is then left to its owner alone).
int NoteUnfinishedFile(const std::string& temporaryPath, const std::string& finalPath);
// The file was completed or removed by its owner; -1 does nothing.
void ForgetUnfinishedFile(int key);

} // namespace Zindel::Host
