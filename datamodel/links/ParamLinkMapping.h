// The mapping by which parameter links and connections turn one parameter's value into another's.
#pragma once

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

class IConstParamInfo;

// The value that the receiving parameter is given for the sending parameter's value x, through the
// response function f. Ranges are read from both descriptions at each call.
// - Normalized: p = f(x normalised in the sender's range), 1 - p when reversed, clamped to [0, 1] (NaN
//   gives 0), then spread over the receiver's range.
// - Not normalized: y = f(x); reversed, receiver minimum + (receiver maximum - y). Nothing is clamped:
//   the receiver's SetValue applies its own range.
// A range whose minimum lies above its maximum is taken as it is (it runs downwards). Callers map no
// NaN value and write no NaN result (a range with an infinite or NaN bound, or an f that gives NaN
// without normalisation, yields one).
float MapLinkedParamValue(float x, const Math::IFunction& f, bool normalized, bool reversed,
                          const IConstParamInfo& sender, const IConstParamInfo& receiver);

} // namespace Zindel::DataModel::Objects
