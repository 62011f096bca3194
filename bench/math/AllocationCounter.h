// The counts of every allocation and release made by the benchmark program, so a benchmark can show that it
// makes none.
#pragma once

namespace MathBench
{

long CountedAllocations();
// Releases of non-null blocks, so a benchmark can also show what it keeps.
long CountedReleases();

} // namespace MathBench
