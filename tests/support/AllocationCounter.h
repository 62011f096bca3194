// The counts of every allocation and release made by the test or benchmark program, so a test or a
// benchmark can show that a path makes none. Linking the source in replaces the program's global
// allocation operators.
#pragma once

namespace ZindelTesting
{

// By every thread.
long CountedAllocations();
// Releases of non-null blocks, so a benchmark can also show what it keeps.
long CountedReleases();
// By the calling thread only: work that other threads do meanwhile (a timer, a message loop) is not
// counted against it.
long ThreadAllocations();

// Makes the calling thread's allocation after the next count ones throw std::bad_alloc, once, so a test
// can fail each allocation of a path in turn; a negative count turns it off.
void FailThreadAllocationAfter(long count);

} // namespace ZindelTesting
