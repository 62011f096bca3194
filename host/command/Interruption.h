// Ctrl-C and termination requests turned into a flag that long jobs check, so they stop through their
// ordinary failure path and remove their unfinished output files.
#pragma once

namespace Zindel::Host
{

// Catches SIGINT and SIGTERM from now on.
void CatchInterruptions();
bool IsInterrupted();

} // namespace Zindel::Host
