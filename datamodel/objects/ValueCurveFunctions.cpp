// The response curve kinds and the pair of functions of one variable each kind stands for.
#include "datamodel/objects/ValueCurveFunctions.h"

#include "math/functions/TFunction.h"

namespace Zindel::DataModel::Objects
{

namespace
{

using Math::IFunction;
using Math::TFunction;
namespace Library = Math::FunctionsLibrary;

// One row per curve kind: a display name and two accessors, one for the forward function and one
// for its inverse, both called on each lookup.
struct CCurveEntry
{
    const char* name;
    const IFunction* (*forward)();
    const IFunction* (*inverse)();
};

// A plain function for each library function, so a table row can store it as a function pointer.
template <Math::UnaryLibraryFunction F>
const IFunction* Shared()
{
    return TFunction<F>::GetInstance();
}

// In kind order.
const CCurveEntry kCurves[kValueCurveCount] = {
    {"Log3", &Shared<&Library::NormLog3>, &Shared<&Library::NormExp3>},
    {"Log2", &Shared<&Library::NormLog2>, &Shared<&Library::NormExp2>},
    {"Log1", &Shared<&Library::NormLog1>, &Shared<&Library::NormExp1>},
    {"Log0", &Shared<&Library::Identity>, &Shared<&Library::Identity>},
    {"Square Root", &Shared<&Library::SquareRoot>, &Shared<&Library::Square>},
    {"Log", &Shared<&Library::NormLog>, &Shared<&Library::NormExp>},
    {"Linear", &Shared<&Library::Identity>, &Shared<&Library::Identity>},
    {"Exp", &Shared<&Library::NormExp>, &Shared<&Library::NormLog>},
    {"Square", &Shared<&Library::Square>, &Shared<&Library::SquareRoot>},
    {"Exp0", &Shared<&Library::Identity>, &Shared<&Library::Identity>},
    {"Exp1", &Shared<&Library::NormExp1>, &Shared<&Library::NormLog1>},
    {"Exp2", &Shared<&Library::NormExp2>, &Shared<&Library::NormLog2>},
    {"Exp3", &Shared<&Library::NormExp3>, &Shared<&Library::NormLog3>},
};

// Rejects negative kinds and any kind from kValueCurveCount up; both lookups check this before
// indexing kCurves.
bool IsKnown(int kind)
{
    return kind >= 0 && kind < kValueCurveCount;
}

} // namespace

void GetValueCurveFunctions(int kind, const IFunction*& forward, const IFunction*& inverse)
{
    // An unknown kind, such as -1, gets the functions of the kCurveLinear row instead of failing,
    // so both outputs are always set.
    const CCurveEntry& entry = kCurves[IsKnown(kind) ? kind : kCurveLinear];
    forward = entry.forward();
    inverse = entry.inverse();
}

const char* GetValueCurveName(int kind)
{
    // Unlike GetValueCurveFunctions, an unknown kind gives null here rather than the linear row's
    // name.
    return IsKnown(kind) ? kCurves[kind].name : nullptr;
}

} // namespace Zindel::DataModel::Objects
