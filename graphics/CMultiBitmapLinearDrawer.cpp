// The bar drawer: the four parts of a horizontal or vertical bar and its hit test.
#include "graphics/CMultiBitmapLinearDrawer.h"

#include "graphics/CMultiImageDrawer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CImageCatalog;

namespace
{

// (int)(value + 0.5) for a product taken in single precision, held within int; not a number gives 0.
int RoundedProduct(int length, float position, int low, int high)
{
    // The product is taken in float, so a large length times a position can lose low digits before
    // rounding.
    const float product = static_cast<float>(length) * position;
    if (std::isnan(product))
    {
        return 0;
    }
    // Widened to double so that the clamp, not the cast to int, handles values beyond the int
    // range, including infinities. Adding 0.5 and truncating rounds half up only for non-negative
    // products. For example, length 7 at position 0.5 gives 3.5 + 0.5 = 4. A negative product
    // truncates toward zero, so -2.7 gives -2.2 and then -2.
    const double rounded = static_cast<double>(product) + 0.5;
    return static_cast<int>(std::clamp(rounded, static_cast<double>(low), static_cast<double>(high)));
}

} // namespace

int CMultiBitmapLinearDrawer::FilledLength(int length, float position)
{
    // The upper bound is at least 0 because std::clamp needs low <= high. A negative length, from
    // margins that overlap, therefore always fills 0.
    return RoundedProduct(length, position, 0, std::max(length, 0));
}

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    // NaN never equals itself, so this check is what makes two NaN positions count as equal. It
    // returns without storing anything or asking for a redraw.
    if (std::isnan(position) && std::isnan(m_position))
    {
        return;
    }
    SetAndRedraw(m_position, position);
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // The bar counts as transparent when either look is transparent at the shared entry.
    return m_first.IsTransparent(m_imageIndex) || m_second.IsTransparent(m_imageIndex);
}

void CMultiBitmapLinearDrawer::FitSizeToImages()
{
    const C2DSize first = Graphics::GetMaxImageSize(m_first);
    const C2DSize second = Graphics::GetMaxImageSize(m_second);
    // Width and height are maximized separately, so the size can exceed every single image.
    SetSize(C2DSize(std::max(first.width, second.width), std::max(first.height, second.height)));
}

void CMultiBitmapLinearDrawer::DrawPart(const CImageCatalog& catalog, Graphics::IDrawSurface& surface,
                                        const C2DRectangle& part) const
{
    // Margins larger than the bar, or negative, must not draw outside the drawer.
    const C2DRectangle inside = part.GetIntersection(C2DRectangle(C2DPoint(0, 0), GetSize()));
    // Parts that are empty after clipping, or that have a negative length, are skipped.
    if (inside.width > 0 && inside.height > 0)
    {
        // The source point equals the destination's top-left corner, so both looks line up pixel
        // for pixel.
        catalog.DrawImage(m_imageIndex, surface, inside, C2DPoint(inside.x, inside.y));
    }
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    // Reversal only swaps which catalog plays the empty look and which the filled look.
    const CImageCatalog& empty = m_reversed ? m_second : m_first;
    const CImageCatalog& filled = m_reversed ? m_first : m_second;
    // A position that is not a number draws as an empty bar, margins included.
    const float position = std::isnan(m_position) ? 0.0f : m_position;
    // The start margin turns filled as soon as the position is nonzero, including negative
    // positions. The end margin turns filled only at exactly 1.0, so 0.999 leaves it empty.
    const bool startFilled = position != 0.0f;
    const bool endFilled = position == 1.0f;
    const C2DSize size = GetSize();
    // Margins outside 0 to the bar's extent are nonsense from a skin; held there, no sum can overflow.
    const int extent = m_horizontal ? size.width : size.height;
    // For example, width 100 with margins 80 and 80 clamps to 80 each. The length becomes -60, so
    // the fill is 0 and the middle parts are skipped.
    const int before = std::clamp(m_marginBefore, 0, extent);
    const int after = std::clamp(m_marginAfter, 0, extent);
    if (m_horizontal)
    {
        // For example, width 100, margins 10 and 10, and position 0.5 give length 80 and fill 40.
        // The parts then span 0–10, 10–50 filled, 50–90 empty, and 90–100.
        const int length = size.width - before - after;
        const int fill = FilledLength(length, position);
        DrawPart(startFilled ? filled : empty, surface, C2DRectangle(0, 0, before, size.height));
        DrawPart(filled, surface, C2DRectangle(before, 0, fill, size.height));
        DrawPart(empty, surface, C2DRectangle(before + fill, 0, length - fill, size.height));
        DrawPart(endFilled ? filled : empty, surface,
                 C2DRectangle(size.width - after, 0, after, size.height));
    }
    else
    {
        const int length = size.height - before - after;
        const int fill = FilledLength(length, position);
        // Vertical bars put the margin after at the top and grow the fill upward from the bottom.
        // For example, height 100, before 10, after 20 and position 0.25 give length 70 and fill
        // 18. The parts then span 0–20, 20–72 empty, 72–90 filled, and 90–100.
        DrawPart(endFilled ? filled : empty, surface, C2DRectangle(0, 0, size.width, after));
        DrawPart(empty, surface, C2DRectangle(0, after, size.width, length - fill));
        DrawPart(filled, surface, C2DRectangle(0, after + length - fill, size.width, fill));
        DrawPart(startFilled ? filled : empty, surface,
                 C2DRectangle(0, size.height - before, size.width, before));
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const C2DPoint& point)
{
    const C2DSize image = m_first.GetImageSize(m_imageIndex);
    const CImageCatalog* tested = nullptr;
    if (m_horizontal)
    {
        // The split uses the first look's image width and the unclamped position, not the drawer
        // size or the margins. Points left of the split test the second catalog.
        tested = point.x < RoundedProduct(image.width, m_position, INT_MIN, INT_MAX) ? &m_second : &m_first;
    }
    else
    {
        // Points above the split row test the first catalog; all other points test the second.
        tested = point.y < RoundedProduct(image.height, m_position, INT_MIN, INT_MAX) ? &m_first : &m_second;
    }
    // The point is tested in drawer coordinates, with no offset.
    return tested->HitTest(m_imageIndex, point, C2DPoint(0, 0), Graphics::kImageHitThreshold);
}

} // namespace Zindel::DataModel::GUIWidgets
