// The reduce functions by which a multiple parameter link combines its sources' values into one.
#pragma once

#include "core/containers/TIConstValueIterator.h"

namespace Zindel::DataModel::Objects
{

// Each function walks the values from First, in order, and returns one number.
using TMuxFunction = float (*)(Containers::TIConstValueIterator<float>& values);

// The largest and the smallest value; a NaN value is passed over, but a NaN first value stays the
// result. 0 without values.
float MuxMax(Containers::TIConstValueIterator<float>& values);
float MuxMin(Containers::TIConstValueIterator<float>& values);
// The mean, summed in float (NaN when a value is NaN); 0 without values.
float MuxMean(Containers::TIConstValueIterator<float>& values);
float MuxNegMax(Containers::TIConstValueIterator<float>& values);
float MuxNegMin(Containers::TIConstValueIterator<float>& values);
float MuxNegMean(Containers::TIConstValueIterator<float>& values);

// Order tests: 1 when every neighbouring pair (a, b) passes, else 0; one value, or none, gives 1. A NaN
// in a pair passes "<", "<=" and "=", and fails ">" and ">=".
float MuxLess(Containers::TIConstValueIterator<float>& values);
float MuxLessEqual(Containers::TIConstValueIterator<float>& values);
float MuxGreater(Containers::TIConstValueIterator<float>& values);
float MuxGreaterEqual(Containers::TIConstValueIterator<float>& values);
float MuxEqual(Containers::TIConstValueIterator<float>& values);

// The function a skin names: "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=", "=";
// null for any other name and for null.
TMuxFunction FindMuxFunction(const char* name);

} // namespace Zindel::DataModel::Objects
