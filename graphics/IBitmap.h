// Bitmaps: rectangles of pixels behind a Quartz bitmap context, shared bitmaps and per-pixel access.
#pragma once

#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DSize.h"
#include "core/graphics/CColor.h"
#include "platform/Quartz/CGContext.h"

namespace Zindel::Graphics
{

class IDrawSurface;
class ISharedImage;

// Reads and writes pixels as RGB colours; coordinates are not checked (0 <= x < width, 0 <= y < height).
class IRGBPixelAccess
{
public:
    virtual CColor GetPixel(const Zindel::Core::C2DPoint& point) const = 0;
    virtual void SetPixel(const Zindel::Core::C2DPoint& point, const CColor& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};

class IBitmap
{
public:
    virtual CGContextRef GetNativeBitmap() const = 0;
    virtual Zindel::Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual const void* GetBits() const = 0;
    virtual void* GetBits() = 0;
    // Each of these returns a new object that the caller deletes, or null.
    virtual IDrawSurface* CreateSurface() const = 0;
    virtual IDrawSurface* CreateSurface() = 0;
    virtual void Clear() = 0;
    virtual ISharedImage* CreateImage() const = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual ~IBitmap() = default;
};

class ISharedBitmap : public virtual IBitmap
{
public:
    // A new bitmap over the same pixels, owned by the caller; the pixels live while any share does.
    virtual ISharedBitmap* Share() const = 0;
    virtual ISharedBitmap* Share() = 0;
    virtual int GetShareCount() const = 0;
};

} // namespace Zindel::Graphics
