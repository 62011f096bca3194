// Surfaces over bitmap contexts, and the rasteriser that draws integer lines and pixels into their memory.
#pragma once

#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/DIBCoverage.h"

namespace Zindel::Graphics
{

// A surface for a bitmap context with pixel memory, chosen by its depth; takes the context over. Null for
// null or a context without pixel memory.
CDrawSurface* CreateBitmapSurface(CGContextRef context);

class CBitmapSurface : public CDrawSurface
{
public:
    // The view shows the first context without retaining it; the surface draws on the second, taken over.
    CBitmapSurface(CGContextRef viewContext, CGContextRef drawContext);
    ~CBitmapSurface() override;

    // The accumulated translation, measured from the top-left corner.
    C2DPoint GetOrigin() override;
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;

private:
    CBitmapAdapter m_bitmapView;
};

// Lines, polylines and pixels are drawn straight into the memory, clipped to the clip box: at integer
// positions in the pen colour, at float positions with partial coverage. Everything else is drawn by
// Quartz on the same memory.
template <class TIterator>
class TDIBSurface : public CBitmapSurface
{
public:
    TDIBSurface(CGContextRef viewContext, CGContextRef drawContext);

    void SetPenColor(const CColor& color) override;
    void DrawLine(const C2DPoint& from, const C2DPoint& to) override;
    void DrawPolyline(const C2DPoint* points, int count) override;
    void SetPixel(const C2DPoint& point) override;
    void SetPixels(const C2DPoint* points, int count) override;
    // With float points, lines are anti-aliased and a point is spread over the 2 x 2 pixels around it,
    // blended with the pen by their coverage.
    void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) override;
    void DrawPolyline(const C2DFloatPoint* points, int count) override;
    void SetPixel(const C2DFloatPoint& point) override;
    void SetPixels(const C2DFloatPoint* points, int count) override;
    void RestoreState() override;
    CGContextRef DetachNativeContext() override;

private:
    // Reads the origin and clip box; false when nothing can be drawn.
    bool BeginDrawing();
    void Plot(int x, int y) { TIterator::Write(PixelAddress<TIterator>(m_bits, m_width, x, y), m_pen); }
    // End points in device pixels.
    void RasteriseLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    TDIBCoverageWriter<TIterator> CoverageWriter() const
    {
        return TDIBCoverageWriter<TIterator>(m_bits, m_width, m_clip, m_pen);
    }
    // A user point moved by the origin, as a device position.
    C2DFloatPoint ToDevice(const C2DFloatPoint& point) const
    {
        return {point.x + static_cast<float>(m_origin.x), point.y + static_cast<float>(m_origin.y)};
    }

    void* m_bits;
    int m_width;
    int m_height;
    typename TIterator::TValue m_pen;
    C2DPoint m_origin;
    C2DRectangle m_clip;
};

} // namespace Zindel::Graphics
