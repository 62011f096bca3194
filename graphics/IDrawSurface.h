// The drawing surface every drawer draws through: integer user space with y down, RGB colours, UTF-8 text.
#pragma once

#include "core/geometry/C2DFloatPoint.h"
#include "core/geometry/C2DPoint.h"
#include "core/geometry/C2DRectangle.h"
#include "core/geometry/C2DSize.h"
#include "core/graphics/CColor.h"
#include "platform/Quartz/CGContext.h"

namespace Zindel::Graphics
{

class IBitmap;
class IFont;
class IImage;

// A layer as the layer operations read it: its native layer and its size.
class ILayer
{
public:
    virtual CGLayerRef GetNativeLayer() const = 0;
    virtual CGLayerRef GetNativeLayer() = 0;
    virtual Zindel::Core::C2DSize GetSize() const = 0;
    virtual ~ILayer() = default;
};

// Text format: flags (bit 0 single line, bit 1 word break), vertical alignment (0 top, 1 centre, 2 bottom),
// horizontal alignment (0 left, 1 centre, 2 right). Text in a rectangle is handled only with bit 0 set.
class IDrawSurface
{
public:
    using C2DPoint = Zindel::Core::C2DPoint;
    using C2DFloatPoint = Zindel::Core::C2DFloatPoint;
    using C2DSize = Zindel::Core::C2DSize;
    using C2DRectangle = Zindel::Core::C2DRectangle;

    virtual CGContextRef GetNativeContext() = 0;
    virtual void SetPenColor(const CColor& color) = 0;
    virtual void SetPenStyle(int style) = 0;
    virtual void DrawLine(const C2DPoint& from, const C2DPoint& to) = 0;
    virtual void DrawPolyline(const C2DPoint* points, int count) = 0;
    virtual void SetPixel(const C2DPoint& point) = 0;
    virtual void SetPixels(const C2DPoint* points, int count) = 0;
    virtual void DrawRectangle(const C2DRectangle& rectangle) = 0;
    virtual void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) = 0;
    virtual void DrawPolyline(const C2DFloatPoint* points, int count) = 0;
    virtual void SetPixel(const C2DFloatPoint& point) = 0;
    virtual void SetPixels(const C2DFloatPoint* points, int count) = 0;
    virtual void SetFillColor(const CColor& color) = 0;
    virtual void FillRectangle(const C2DRectangle& rectangle) = 0;
    virtual void DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                           const C2DSize& size) = 0;
    virtual void DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                           const C2DSize& size, unsigned char opacity) = 0;
    virtual void StretchImage(const IImage& image, const C2DRectangle& source,
                              const C2DRectangle& destination) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                            const C2DSize& size) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                            const C2DSize& size, unsigned char opacity) = 0;
    virtual void StretchBitmap(const IBitmap& bitmap, const C2DRectangle& source,
                               const C2DRectangle& destination) = 0;
    virtual void DrawLayer(const ILayer& layer, const C2DPoint& destination) = 0;
    virtual void DrawLayer(const ILayer& layer, const C2DPoint& destination, unsigned char opacity) = 0;
    virtual void StretchLayer(const ILayer& layer, const C2DRectangle& destination) = 0;
    virtual void DrawText(const char* text, const C2DPoint& position) = 0;
    virtual void DrawText(const char* text, const C2DRectangle& area, const int format[3]) = 0;
    virtual void SelectFont(const IFont& font) = 0;
    virtual void SetTransparentBackground(bool transparent) = 0;
    virtual C2DSize GetTextSize(const char* text) = 0;
    virtual C2DSize GetTextSize(const char* text, const int format[3], int widthLimit) = 0;
    virtual void Translate(const C2DPoint& offset) = 0;
    virtual C2DPoint GetOrigin() = 0;
    virtual C2DRectangle GetClipBox() = 0;
    virtual void ClipToRectangle(const C2DRectangle& rectangle) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    // A view of the surface's pixels that the surface keeps owning; null without pixel memory.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetBitmap() const = 0;
    virtual ~IDrawSurface() = default;
};

class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Hands the context back to the caller and leaves the surface without one.
    virtual CGContextRef DetachNativeContext() = 0;
};

// A surface over a context, which it takes over: a bitmap surface for a bitmap context with pixel memory.
// Null for null.
IAdaptedDrawSurface* CreateDrawSurface(CGContextRef context);

} // namespace Zindel::Graphics
