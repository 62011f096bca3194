// The counts of every allocation and release made by the data model's benchmark program.
#pragma once

namespace DataModelBench
{

long CountedAllocations();
long CountedReleases();

} // namespace DataModelBench
