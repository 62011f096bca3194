// NSNumber: an int, a double or a BOOL, read back as any of them and compared by value.
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

#include <climits>
#include <cmath>

namespace Zindel::Platform::Foundation
{

namespace
{

// Per-instance value: ints and BOOLs go in integer, doubles in real, and isDouble says which field
// is live.
struct CNumberState
{
    static constexpr const char* kClassName = "NSNumber";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    // Integers (ints and BOOLs) compare exactly; a double makes the comparison one of doubles.
    bool isDouble = false;
    long integer = 0;
    double real = 0.0;

    double AsDouble() const { return isDouble ? real : static_cast<double>(integer); }
};

const CNumberState* NumberOf(id self)
{
    return GetState<CNumberState>(self);
}

// Allocates from cls, the receiver, then fills the state of the already autoreleased number.
id MakeNumber(id cls, bool isDouble, long integer, double real)
{
    const id number = NewAutoreleased(cls);
    if (CNumberState* state = GetState<CNumberState>(number))
    {
        state->isDouble = isDouble;
        state->integer = integer;
        state->real = real;
    }
    return number;
}

id NumberWithInt(id cls, SEL, int value)
{
    return MakeNumber(cls, false, value, 0.0);
}

id NumberWithDouble(id cls, SEL, double value)
{
    return MakeNumber(cls, true, 0, value);
}

id NumberWithBool(id cls, SEL, BOOL value)
{
    // Any non-zero BOOL is stored as 1, so numberWithBool:YES compares equal to numberWithInt:1.
    return MakeNumber(cls, false, value != NO ? 1 : 0, 0.0);
}

int IntValue(id self, SEL)
{
    const CNumberState* state = NumberOf(self);
    if (state == nullptr)
    {
        return 0;
    }
    if (!state->isDouble)
    {
        // Only ints and BOOLs reach here, and both fit in an int.
        return static_cast<int>(state->integer);
    }
    // Converting a double that int cannot hold is undefined; such values are clamped instead.
    const double value = std::trunc(state->real);
    if (std::isnan(value))
    {
        return 0;
    }
    // Example: 3e9 truncates to 3000000000 and clamps to INT_MAX; -2.7 truncates to -2.
    return value <= INT_MIN ? INT_MIN : value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

double DoubleValue(id self, SEL)
{
    const CNumberState* state = NumberOf(self);
    return state != nullptr ? state->AsDouble() : 0.0;
}

float FloatValue(id self, SEL)
{
    // Goes through the double, so an int too large for float to hold exactly comes back rounded.
    return static_cast<float>(DoubleValue(self, nullptr));
}

BOOL BoolValue(id self, SEL)
{
    const CNumberState* state = NumberOf(self);
    if (state == nullptr)
    {
        return NO;
    }
    // A double counts as true when not 0.0, so 0.5 gives YES, and so does NaN, which compares
    // unequal to 0.
    return (state->isDouble ? state->real != 0.0 : state->integer != 0) ? YES : NO;
}

// Two integers compare exactly; if either is a double both become doubles, so 2 equals 2.0, while
// NaN equals nothing, itself included. Anything without number state gives NO.
BOOL IsEqualToNumber(id self, SEL, id other)
{
    const CNumberState* mine = NumberOf(self);
    const CNumberState* theirs = NumberOf(other);
    if (mine == nullptr || theirs == nullptr)
    {
        return NO;
    }
    if (!mine->isDouble && !theirs->isDouble)
    {
        return mine->integer == theirs->integer ? YES : NO;
    }
    return mine->AsDouble() == theirs->AsDouble() ? YES : NO;
}

void CNumberState::AddMethods(Class cls)
{
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, Sel("numberWithInt:"), ZindelIMP(&NumberWithInt), "@@:i");
    class_addMethod(meta, Sel("numberWithDouble:"), ZindelIMP(&NumberWithDouble), "@@:d");
    class_addMethod(meta, Sel("numberWithBool:"), ZindelIMP(&NumberWithBool), "@@:c");
    class_addMethod(cls, Sel("intValue"), ZindelIMP(&IntValue), "i@:");
    class_addMethod(cls, Sel("doubleValue"), ZindelIMP(&DoubleValue), "d@:");
    class_addMethod(cls, Sel("floatValue"), ZindelIMP(&FloatValue), "f@:");
    class_addMethod(cls, Sel("boolValue"), ZindelIMP(&BoolValue), "c@:");
    class_addMethod(cls, Sel("isEqualToNumber:"), ZindelIMP(&IsEqualToNumber), "c@:@");
    // isEqual: shares this implementation, so NSArray's indexOfObject: and removeObject: compare
    // numbers by value.
    class_addMethod(cls, Sel("isEqual:"), ZindelIMP(&IsEqualToNumber), "c@:@");
}

} // namespace

void BuildNumberClass()
{
    GetStateClass<CNumberState>();
}

} // namespace Zindel::Platform::Foundation
