// The count of every allocation made by the benchmark program, so a benchmark can show that it makes none.
#pragma once

namespace MathBench
{

long CountedAllocations();

} // namespace MathBench
