// The recursive graphics of a light widget: paints the widget and its subtree, straight or through a bitmap.
#include "gui/CLightWidget.h"

#include "graphics/CBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"

#include <cmath>

namespace Zindel::GUI
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::IDrawSurface;
using Graphics::ISimple2DRegion;

namespace
{

// The alpha byte of an opacity, clamped to 0..255; `exact` tells whether it was exactly 255 before
// clamping, the only value painted without a bitmap.
unsigned char AlphaOf(float opacity, bool& exact)
{
    // Worked values: opacity 1.0 gives 255.5, so it is exact and becomes 255. Opacity 0.5 gives
    // 128.0, so 128. Opacity 1.01 gives about 258.05, which is not exact and is clamped to 255, so
    // that widget still paints through the bitmap.
    const double alpha = static_cast<double>(opacity * 255.0f) + 0.5;
    // A NaN alpha fails both comparisons, so exact comes out false before the NaN check below.
    exact = alpha >= 255.0 && alpha < 256.0;
    // NaN, zero and negative opacities all give a fully transparent byte.
    if (std::isnan(alpha) || alpha <= 0.0)
    {
        return 0;
    }
    return alpha >= 255.0 ? 255 : static_cast<unsigned char>(alpha);
}

} // namespace

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_owner(owner), m_invalidatedCommand(*this, &CRecursiveGraphics::OnOwnerInvalidated)
{
    // Each invalidation of the owner marks the image stale. The destructor disconnects, so the
    // owner never calls into a destroyed object.
    m_owner.GetInvalidateRectEvent().Connect(m_invalidatedCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    m_owner.GetInvalidateRectEvent().Disconnect(m_invalidatedCommand);
}

void CLightWidget::CRecursiveGraphics::OnOwnerInvalidated(const C2DRectangle& rectangle)
{
    // The image is marked out of date before the request is passed on, so the redraw that follows
    // repaints the bitmap rather than reusing it.
    m_stale = true;
    m_redrawRequestEvent.Notify(rectangle);
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    return m_owner.GetGraphics().IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const C2DSize& size)
{
    m_owner.GetGraphics().SetSize(size);
}

C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_owner.GetGraphics().GetSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent()
{
    return m_owner.GetGraphics().GetSizeChangedEvent();
}

void CLightWidget::CRecursiveGraphics::SetCached(bool cached)
{
    if (cached == m_cached)
    {
        return;
    }
    m_cached = cached;
    // Turning caching off frees the bitmap. Turning it on makes nothing yet: DrawThroughImage
    // creates the bitmap at the next paint.
    if (!cached)
    {
        m_image.reset();
    }
}

void CLightWidget::CRecursiveGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region)
{
    // A hidden widget returns before SaveState, so nothing is pushed that would need restoring.
    if (!m_owner.IsVisible())
    {
        return;
    }
    const C2DRectangle whole(C2DPoint(), GetSize());
    std::unique_ptr<ISimple2DRegion> madeRegion;
    surface.SaveState();
    // With no region, or with a cache, the content is drawn over the whole widget. The clip still
    // limits the output to the requested bounds.
    if (region == nullptr || m_cached)
    {
        // A cached image always holds the whole widget, whatever part is being repainted.
        madeRegion = std::make_unique<Graphics::CSimple2DRegion>(whole);
        surface.ClipToRectangle(region == nullptr ? whole : region->GetBounds());
    }
    else
    {
        surface.ClipToRectangle(region->GetBounds());
    }
    const ISimple2DRegion& workRegion = madeRegion != nullptr ? *madeRegion : *region;

    bool opaque = false;
    const unsigned char alpha = AlphaOf(m_owner.GetOpacity(), opaque);
    // Only an uncached widget whose opacity is exactly 1 draws straight onto the surface. Every
    // cached or translucent one goes through the bitmap.
    if (!m_cached && opaque)
    {
        DrawContent(surface, workRegion);
    }
    else
    {
        DrawThroughImage(surface, region, workRegion, alpha);
    }
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawThroughImage(IDrawSurface& surface, const ISimple2DRegion* region,
                                                        const ISimple2DRegion& workRegion,
                                                        unsigned char alpha)
{
    const C2DSize size = GetSize();
    // After a resize the old bitmap is dropped. The new one is created stale, so it is always
    // drawn before use.
    if (m_image != nullptr && m_image->GetSize() != size)
    {
        m_image.reset();
    }
    if (m_image == nullptr)
    {
        m_stale = true;
        m_image = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    }
    const bool transparent = m_owner.IsTransparent();
    // An uncached translucent widget is redrawn at every paint: nothing tells it that its content is
    // unchanged.
    if (m_stale || !m_cached)
    {
        if (transparent)
        {
            // Only a transparent widget's image is cleared first, so old pixels do not show
            // through its content.
            m_image->Clear();
        }
        std::unique_ptr<IDrawSurface> imageSurface(m_image->CreateSurface());
        // If no surface can be made, m_stale stays true and the drawing is tried again at the next
        // paint.
        if (imageSurface != nullptr)
        {
            DrawContent(*imageSurface, workRegion);
            // The image surface is released here, before the bitmap is drawn onto the target
            // surface below.
            imageSurface.reset();
            m_stale = false;
        }
    }
    if (m_image->GetNativeBitmap() == nullptr)
    {
        // A bitmap without native storage is not drawn. Draw still restores the surface state.
        return;
    }
    C2DRectangle target(C2DPoint(), size);
    if (region != nullptr)
    {
        // Only the part inside the region's bounds is copied, at the same position on both sides.
        // For example, size 100x50 with bounds (80,40,50,50) gives a target of (80,40,20,10).
        target = region->GetIntersectionBounds(target);
    }
    const C2DPoint position(target.x, target.y);
    const C2DSize targetSize(target.width, target.height);
    if (transparent)
    {
        // Only a transparent widget's image is drawn with the opacity byte.
        surface.DrawBitmap(*m_image, position, position, targetSize, alpha);
    }
    else
    {
        surface.DrawBitmap(*m_image, position, position, targetSize);
    }
}

void CLightWidget::CRecursiveGraphics::DrawContent(IDrawSurface& surface, const ISimple2DRegion& region)
{
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(m_owner.CreateChildrenIterator());
    // The owner paints first and its visible children paint over it, in iterator order.
    m_owner.GetGraphics().Draw(surface, &region);
    for (children->First(); !children->IsDone(); children->Next())
    {
        ILightWidget& child = *children->GetCurrent();
        if (!child.IsVisible())
        {
            continue;
        }
        const C2DPoint position = child.GetPosition();
        // Each child gets its own copy of the region, moved into the child's coordinates and cut
        // to its size. For example, a child at (10,20) of size 30x30 with region (0,0,50,50) gets
        // (0,0,30,30).
        std::unique_ptr<ISimple2DRegion> childRegion(region.Clone());
        childRegion->Offset(C2DPoint(-position.x, -position.y));
        childRegion->Intersect(C2DRectangle(C2DPoint(), child.GetGraphics().GetSize()));
        if (!childRegion->IsEmpty())
        {
            surface.Translate(position);
            child.GetRecursiveGraphics().Draw(surface, childRegion.get());
            // Undoing the translation keeps the origin at the owner for the next child.
            surface.Translate(C2DPoint(-position.x, -position.y));
        }
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const C2DPoint& point)
{
    // The owner is tested first, then each child with the point moved into that child's
    // coordinates. The first hit answers true.
    if (m_owner.GetGraphics().HitTest(point))
    {
        return true;
    }
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(m_owner.CreateChildrenIterator());
    for (children->First(); !children->IsDone(); children->Next())
    {
        ILightWidget& child = *children->GetCurrent();
        const C2DPoint position = child.GetPosition();
        if (child.GetRecursiveGraphics().HitTest(C2DPoint(point.x - position.x, point.y - position.y)))
        {
            return true;
        }
    }
    return false;
}

} // namespace Zindel::GUI
