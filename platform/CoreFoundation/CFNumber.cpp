// Number objects and their lossless-conversion checks.
#include "platform/CoreFoundation/CFNumber.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// Every number is stored either as a 64-bit integer or as a 64-bit float, chosen by isFloat; each
// constructor sets only the matching field, and the other field keeps 0.
struct CFOpaqueNumber final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kNumberTypeID;

    explicit CFOpaqueNumber(SInt64 value) : CObject(kTypeID), isFloat(false), integer(value) {}
    explicit CFOpaqueNumber(Float64 value) : CObject(kTypeID), isFloat(true), real(value) {}

    Float64 AsReal() const { return isFloat ? real : static_cast<Float64>(integer); }

    // Two integers compare exactly. When either one is a float, both are compared as Float64, so
    // integer 3 equals float 3.0.
    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CFOpaqueNumber&>(other);
        if (!isFloat && !that.isFloat)
        {
            return integer == that.integer;
        }
        return AsReal() == that.AsReal();
    }
    CFHashCode Hash() const override
    {
        const Float64 value = AsReal();
        // The Float64 value is hashed so that equal numbers in the integer and float forms hash
        // alike. The zero test maps -0.0 to 0.0, so these two, which compare equal, also hash the
        // same.
        return std::hash<Float64>()(value == 0.0 ? 0.0 : value);
    }

    const bool isFloat;
    const SInt64 integer = 0;
    const Float64 real = 0.0;
};

namespace
{

// The number is written as integer type T, clamped to T's range, and the return value says whether
// the written value equals the number exactly.
template <class T>
bool WriteInteger(const CFOpaqueNumber& number, void* out)
{
    T result = 0;
    bool exact = true;
    if (number.isFloat)
    {
        const Float64 value = number.real;
        if (std::isnan(value))
        {
            // NaN writes 0 and reports inexact.
            exact = false;
        }
        else if (value <= static_cast<Float64>(std::numeric_limits<T>::min()))
        {
            // Values at or below T's minimum clamp to it, and only the minimum itself is exact,
            // such as -2147483648.0 into SInt32.
            result = std::numeric_limits<T>::min();
            exact = value == static_cast<Float64>(result);
        }
        else if (value >= static_cast<Float64>(std::numeric_limits<T>::max()))
        {
            result = std::numeric_limits<T>::max();
            // Values at or above the maximum clamp to it and report inexact: 1e10 into SInt32
            // writes 2147483647.
            exact = false;
        }
        else
        {
            // Inside the range the cast truncates toward zero. 3.5 writes 3, and the round-trip
            // check then reports the result inexact.
            result = static_cast<T>(value);
            exact = static_cast<Float64>(result) == value;
        }
    }
    else if (number.integer < std::numeric_limits<T>::min() || number.integer > std::numeric_limits<T>::max())
    {
        // Out-of-range integers clamp by their sign: 5000000000 into SInt32 writes 2147483647 and
        // reports inexact.
        result = number.integer < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        exact = false;
    }
    else
    {
        result = static_cast<T>(number.integer);
    }
    std::memcpy(out, &result, sizeof result);
    return exact;
}

// The number is converted to float type T, and the return value says whether it round-trips.
// Integers compare through long double, so 16777217 into Float32 writes 16777216 and reports
// inexact.
template <class T>
bool WriteReal(const CFOpaqueNumber& number, void* out)
{
    const T result = number.isFloat ? static_cast<T>(number.real) : static_cast<T>(number.integer);
    std::memcpy(out, &result, sizeof result);
    if (number.isFloat)
    {
        // NaN never equals itself, so it is accepted as exact by an explicit test.
        return std::isnan(number.real) || static_cast<Float64>(result) == number.real;
    }
    return static_cast<long double>(result) == static_cast<long double>(number.integer);
}

template <class T>
T Read(const void* value)
{
    // The bytes are copied, so value need not be aligned for T.
    T result;
    std::memcpy(&result, value, sizeof result);
    return result;
}

} // namespace

CFTypeID CFNumberGetTypeID()
{
    return CFOpaqueNumber::kTypeID;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value)
{
    if (!value)
    {
        return nullptr;
    }
    // Integer types are widened to SInt64 and float types to Float64; unlisted types give null.
    switch (type)
    {
    case kCFNumberSInt32Type:
        return new CFOpaqueNumber(static_cast<SInt64>(Read<SInt32>(value)));
    case kCFNumberSInt64Type:
        return new CFOpaqueNumber(Read<SInt64>(value));
    case kCFNumberIntType:
        return new CFOpaqueNumber(static_cast<SInt64>(Read<int>(value)));
    case kCFNumberFloat32Type:
        // A Float32 widens to Float64 exactly, so reading it back as Float32 is exact.
        return new CFOpaqueNumber(static_cast<Float64>(Read<Float32>(value)));
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        return new CFOpaqueNumber(Read<Float64>(value));
    default:
        return nullptr;
    }
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value)
{
    const CFOpaqueNumber* object = As<CFOpaqueNumber>(number);
    // A null number or a null out pointer writes nothing and returns false.
    if (!object || !value)
    {
        return false;
    }
    switch (type)
    {
    case kCFNumberSInt32Type:
        return WriteInteger<SInt32>(*object, value);
    case kCFNumberSInt64Type:
        return WriteInteger<SInt64>(*object, value);
    case kCFNumberIntType:
        return WriteInteger<int>(*object, value);
    case kCFNumberFloat32Type:
        return WriteReal<Float32>(*object, value);
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        return WriteReal<Float64>(*object, value);
    default:
        return false;
    }
}

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    const CFOpaqueNumber* object = As<CFOpaqueNumber>(number);
    return object && object->isFloat;
}

// Boolean objects are built immortal, so retain and release do nothing for them and they stay out
// of the live count.
struct CFOpaqueBoolean final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kBooleanTypeID;

    explicit CFOpaqueBoolean(bool value) : CObject(kTypeID, true), value(value) {}

    const bool value;
};

namespace
{

// These are the only two boolean objects; they live for the whole program, and the constants below
// point at them.
const CFOpaqueBoolean g_true(true);
const CFOpaqueBoolean g_false(false);

} // namespace

const CFBooleanRef kCFBooleanTrue = &g_true;
const CFBooleanRef kCFBooleanFalse = &g_false;

CFTypeID CFBooleanGetTypeID()
{
    return CFOpaqueBoolean::kTypeID;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    const CFOpaqueBoolean* object = As<CFOpaqueBoolean>(boolean);
    // A null ref or a non-boolean ref gives false.
    return object && object->value;
}
