// Bitmap surfaces and their rasterisers: integer lines clipped with outcodes then Bresenham, and drawing with
// coverage at float positions.
#include "graphics/CBitmapSurface.h"

#include "graphics/QuartzUtilities.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Zindel::Graphics
{

CDrawSurface* CreateBitmapSurface(CGContextRef context)
{
    if (!AsBitmapContext(context))
    {
        return nullptr;
    }
    switch (GetBitmapContextBitsPerPixel(context))
    {
    case 8:
        // The same context is both the view and the drawing target: the view only borrows it,
        // while the surface owns it.
        return new TDIBSurface<CDIB8MonoIterator>(context, context);
    case 16:
        return new TDIBSurface<CDIB16BGRIterator>(context, context);
    case 24:
        return new TDIBSurface<CDIB24BGRIterator>(context, context);
    case 32:
        return new TDIBSurface<CDIB32BGRIterator>(context, context);
    default:
        // Depths without an iterator still get a surface, and Quartz does all of its drawing.
        return new CBitmapSurface(context, context);
    }
}

CBitmapSurface::CBitmapSurface(CGContextRef viewContext, CGContextRef drawContext)
    : CDrawSurface(nullptr), m_bitmapView(viewContext)
{
    // The base was built with null, so attaching takes the drawing context over with nothing to
    // release first.
    AttachNativeContext(drawContext);
}

CBitmapSurface::~CBitmapSurface()
{
    // The view borrowed the context, so it is detached before its own destructor runs, and the
    // base destructor releases the context once.
    m_bitmapView.DetachNativeBitmap();
}

Zindel::Core::C2DPoint CBitmapSurface::GetOrigin()
{
    const CGAffineTransform t = CGContextGetCTM(GetNativeContext());
    // Quartz counts y upwards, so y is the height minus the rounded y translation. Example: height
    // 100, tx 12.4, ty 70.2 gives (12, 30).
    return {static_cast<int>(t.tx + 0.5), m_bitmapView.GetSize().height - static_cast<int>(t.ty + 0.5)};
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return &m_bitmapView;
}
const IBitmap* CBitmapSurface::GetBitmap() const
{
    return &m_bitmapView;
}

// Bits, width and height are read once here; direct drawing relies on them, and
// DetachNativeContext clears the bits. The pen starts black.
template <class TIterator>
TDIBSurface<TIterator>::TDIBSurface(CGContextRef viewContext, CGContextRef drawContext)
    : CBitmapSurface(viewContext, drawContext), m_bits(GetBitmapContextData(drawContext)),
      m_width(GetBitmapContextSize(drawContext).width), m_height(GetBitmapContextSize(drawContext).height),
      m_pen(TIterator::Encode(CColor(0, 0, 0)))
{
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPenColor(const CColor& color)
{
    CDrawSurface::SetPenColor(color);
    // Quartz's stroke colour and the encoded pen are kept in step, so direct and Quartz drawing
    // use the same colour.
    m_pen = TIterator::Encode(color);
}

template <class TIterator>
void TDIBSurface<TIterator>::RestoreState()
{
    CDrawSurface::RestoreState();
    // The pen colour restored from the base's saved stack is encoded again for direct writes.
    m_pen = TIterator::Encode(GetPenColor());
}

template <class TIterator>
CGContextRef TDIBSurface<TIterator>::DetachNativeContext()
{
    // Cleared first, so any later direct drawing stops at BeginDrawing instead of writing to
    // memory the surface no longer owns.
    m_bits = nullptr;
    return CDrawSurface::DetachNativeContext();
}

template <class TIterator>
bool TDIBSurface<TIterator>::BeginDrawing()
{
    if (!m_bits)
    {
        return false;
    }
    m_origin = GetOrigin();
    const C2DRectangle box = GetClipBox();
    // The clip never reaches beyond the memory, whatever Quartz answers.
    const int64_t left = std::max<int64_t>(0, int64_t{box.x} + m_origin.x);
    const int64_t top = std::max<int64_t>(0, int64_t{box.y} + m_origin.y);
    const int64_t right = std::min<int64_t>(m_width, int64_t{box.x} + m_origin.x + box.width);
    const int64_t bottom = std::min<int64_t>(m_height, int64_t{box.y} + m_origin.y + box.height);
    // Example: width 100, origin (0, 0), clip box x -10, width 50: left 0, right 40, so columns 0
    // to 39 can be drawn.
    if (right <= left || bottom <= top)
    {
        return false;
    }
    // The 64-bit bounds were clamped to 0..width and 0..height, so they fit back into int.
    m_clip = C2DRectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                          static_cast<int>(bottom - top));
    return true;
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPixel(const C2DPoint& point)
{
    SetPixels(&point, 1);
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPixels(const C2DPoint* points, int count)
{
    // Each call reads the origin and clip again, so translations and clips set between calls take
    // effect.
    if (!points || count <= 0 || !BeginDrawing())
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        // Points are moved by the origin in 64 bits, so a point near the int limits cannot
        // overflow before the test.
        const int64_t x = int64_t{points[i].x} + m_origin.x;
        const int64_t y = int64_t{points[i].y} + m_origin.y;
        // The test is half-open: a point at clip.x + width or clip.y + height is outside.
        if (x >= m_clip.x && y >= m_clip.y && x < int64_t{m_clip.x} + m_clip.width &&
            y < int64_t{m_clip.y} + m_clip.height)
        {
            Plot(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawPolyline(const C2DPoint* points, int count)
{
    if (!points || count < 2 || !BeginDrawing())
    {
        return;
    }
    // Each segment is drawn whole, so a shared vertex is plotted twice, with the same colour both
    // times.
    for (int i = 0; i + 1 < count; ++i)
    {
        RasteriseLine(int64_t{points[i].x} + m_origin.x, int64_t{points[i].y} + m_origin.y,
                      int64_t{points[i + 1].x} + m_origin.x, int64_t{points[i + 1].y} + m_origin.y);
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawLine(const C2DPoint& from, const C2DPoint& to)
{
    const C2DPoint points[] = {from, to};
    DrawPolyline(points, 2);
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPixel(const C2DFloatPoint& point)
{
    SetPixels(&point, 1);
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPixels(const C2DFloatPoint* points, int count)
{
    if (!points || count <= 0 || !BeginDrawing())
    {
        return;
    }
    // One writer carries the bits, clip and pen for the whole batch.
    TDIBCoverageWriter<TIterator> writer = CoverageWriter();
    for (int i = 0; i < count; ++i)
    {
        const C2DFloatPoint p = ToDevice(points[i]);
        writer.Point(p.x, p.y);
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawPolyline(const C2DFloatPoint* points, int count)
{
    if (!points || count < 2 || !BeginDrawing())
    {
        return;
    }
    TDIBCoverageWriter<TIterator> writer = CoverageWriter();
    // Each end is converted once and then reused as the start of the next segment.
    C2DFloatPoint from = ToDevice(points[0]);
    for (int i = 1; i < count; ++i)
    {
        const C2DFloatPoint to = ToDevice(points[i]);
        writer.Line(from.x, from.y, to.x, to.y);
        from = to;
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to)
{
    const C2DFloatPoint points[] = {from, to};
    DrawPolyline(points, 2);
}

namespace
{

enum : int
{
    kBelow = 1,
    kAbove = 2,
    kRight = 4,
    kLeft = 8,
};

struct SClipBounds
{
    // The bounds are inclusive: right and bottom are the last column and row that can be drawn.
    int64_t left, right, top, bottom;
};

int Outcode(int64_t x, int64_t y, const SClipBounds& b)
{
    // Rows grow downwards, so "below" means y past the bottom row.
    int code = y > b.bottom ? kBelow : y < b.top ? kAbove : 0;
    code |= x > b.right ? kRight : x < b.left ? kLeft : 0;
    return code;
}

// Moves the end point 0 of a segment outside the bounds onto them; products are taken in 64 bits, so
// coordinates anywhere in the int range clip correctly.
void MoveOntoBoundary(int code, int64_t& x, int64_t& y, int64_t ox, int64_t oy, const SClipBounds& b)
{
    if (code & (kBelow | kAbove))
    {
        const int64_t edge = (code & kBelow) ? b.bottom : b.top;
        // oy differs from y here, because an end level with this one would share the above or
        // below bit and the segment would already have been rejected. Integer division truncates
        // toward zero.
        x = x + (edge - y) * (ox - x) / (oy - y);
        y = edge;
    }
    else
    {
        const int64_t edge = (code & kRight) ? b.right : b.left;
        // Example: end (-10, 0), other end (10, 20), left edge 0: y = 0 + 10 * 20 / 20 = 10, so
        // the end moves to (0, 10).
        y = y + (edge - x) * (oy - y) / (ox - x);
        x = edge;
    }
}

} // namespace

template <class TIterator>
void TDIBSurface<TIterator>::RasteriseLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    const SClipBounds b{m_clip.x, int64_t{m_clip.x} + m_clip.width - 1, m_clip.y,
                        int64_t{m_clip.y} + m_clip.height - 1};
    int code0 = Outcode(x0, y0, b);
    int code1 = Outcode(x1, y1, b);
    // Each move puts an end on an edge; a segment still outside after a few moves misses the clip.
    for (int moves = 0; code0 | code1; ++moves)
    {
        // Sharing an outside bit means both ends lie past the same edge, so nothing of the segment
        // shows.
        if ((code0 & code1) || moves == 8)
        {
            return;
        }
        // End 0 is moved while it is outside; end 1 is moved only once end 0 is inside.
        if (code0)
        {
            MoveOntoBoundary(code0, x0, y0, x1, y1, b);
            code0 = Outcode(x0, y0, b);
        }
        else
        {
            MoveOntoBoundary(code1, x1, y1, x0, y0, b);
            code1 = Outcode(x1, y1, b);
        }
    }
    // Swapping the axes makes the loop always step along the longer one; a tie counts as shallow.
    const bool steep = std::llabs(x1 - x0) < std::llabs(y1 - y0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // The ends are ordered so that the major coordinate grows.
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t d = x1 - x0;
    const int64_t m = std::llabs(y1 - y0);
    const int64_t step = y1 > y0 ? 1 : -1;
    // Starting the error at half the run centres the steps. Example: (0, 0) to (4, 2): d 4, m 2,
    // pixels (0,0), (1,0), (2,1), (3,1), (4,2).
    int64_t error = d / 2;
    int64_t minor = y0;
    // Both ends are inside the clip after the loop above, and every pixel lies between them, so
    // every plot stays in memory.
    for (int64_t major = x0; major <= x1; ++major)
    {
        if (steep)
        {
            Plot(static_cast<int>(minor), static_cast<int>(major));
        }
        else
        {
            Plot(static_cast<int>(major), static_cast<int>(minor));
        }
        error -= m;
        if (error < 0)
        {
            minor += step;
            error += d;
        }
    }
}

// Instantiated for the four iterators that CreateBitmapSurface picks.
template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

} // namespace Zindel::Graphics
