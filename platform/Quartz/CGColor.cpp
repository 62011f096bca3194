// Colour space and colour objects.
#include "platform/Quartz/CGColor.h"
#include "platform/CoreFoundation/CFRuntime.h"

#include <algorithm>

using Zindel::Platform::CF::As;
using Zindel::Platform::CF::CObject;

// Equality compares only the model, so two separately created device RGB spaces are equal. The
// downcast is valid only when `other` is a CGColorSpace.
struct CGColorSpace final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kColorSpaceTypeID;

    explicit CGColorSpace(CGColorSpaceModel model) : CObject(kTypeID), model(model) {}

    bool EqualsSameType(const CObject& other) const override
    {
        return model == static_cast<const CGColorSpace&>(other).model;
    }

    const CGColorSpaceModel model;
};

struct CGColor final : CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kColorTypeID;

    CGColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : CObject(kTypeID), components{Clamp(red), Clamp(green), Clamp(blue), Clamp(alpha)}
    {
    }

    // Values above 0 are capped at 1. Everything else becomes 0, including NaN, because NaN > 0 is
    // false. For example, 1.5 gives 1 and -0.2 gives 0.
    static CGFloat Clamp(CGFloat value) { return value > 0 ? std::min<CGFloat>(value, 1) : 0; }

    bool EqualsSameType(const CObject& other) const override
    {
        // Compares the four stored components exactly. Because they were clamped on construction,
        // red 1.3 and red 1.0 compare equal.
        return std::equal(components, components + 4, static_cast<const CGColor&>(other).components);
    }

    const CGFloat components[4];
};

CFTypeID CGColorSpaceGetTypeID()
{
    return CGColorSpace::kTypeID;
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray()
{
    return new CGColorSpace(kCGColorSpaceModelMonochrome);
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    return new CGColorSpace(kCGColorSpaceModelRGB);
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space)
{
    const CGColorSpace* object = As<CGColorSpace>(space);
    // Null, or a reference that As does not accept as a colour space, reports the unknown model.
    return object ? object->model : kCGColorSpaceModelUnknown;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (space)
    {
        CFRelease(space);
    }
}

CFTypeID CGColorGetTypeID()
{
    return CGColor::kTypeID;
}

CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return new CGColor(red, green, blue, alpha);
}

size_t CGColorGetNumberOfComponents(CGColorRef color)
{
    // Every colour here holds red, green, blue and alpha, so any colour gives 4.
    return As<CGColor>(color) ? 4 : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color)
{
    const CGColor* object = As<CGColor>(color);
    return object ? object->components : nullptr;
}

void CGColorRelease(CGColorRef color)
{
    if (color)
    {
        CFRelease(color);
    }
}
