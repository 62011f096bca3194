// The font and line objects inside the CoreText stand-in.
#pragma once

#include "platform/CoreFoundation/CFRuntime.h"
#include "platform/CoreText/CTFaces.h"
#include "platform/CoreText/CTFont.h"

struct CTFont final : Zindel::Platform::CF::CObject
{
    static constexpr CFTypeID kTypeID = Zindel::Platform::CF::kFontTypeID;

    CTFont(const Zindel::Platform::CT::CFace& face, CGFloat size) : CObject(kTypeID), face(face), size(size)
    {
    }

    // Faces are unique per catalogue entry, so comparing face addresses compares file and index,
    // and the sizes must also be equal.
    bool EqualsSameType(const CObject& other) const override
    {
        const auto& that = static_cast<const CTFont&>(other);
        return &face == &that.face && size == that.size;
    }

    // A reference, not ownership, is enough here because every face lives for the process.
    const Zindel::Platform::CT::CFace& face;
    const CGFloat size;
};
