// The bar drawer of sliders and linear meters: an empty look and a filled look cut at a position.
#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"

namespace Zindel::DataModel::GUIWidgets
{

// Both catalogs show the same entry; each part of the bar shows the same area of its catalog's image, so
// the two images are drawn over the drawer as if laid on top of each other. A horizontal bar fills from the
// left, a vertical one from the bottom; the margin before is at the start (left or bottom).
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer() = default;

    // The filled length follows the position even outside 0 to 1, but no part reaches beyond the bar, and a
    // position that is not a number draws as 0.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // The side of the position the point lies on picks the catalog; margins and reversal play no part.
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() const override;

    // The empty look.
    Graphics::CDynamicImageCatalog& GetFirstCatalog() { return m_first; }
    // The filled look.
    Graphics::CDynamicImageCatalog& GetSecondCatalog() { return m_second; }

    void SetHorizontal(bool horizontal) { SetAndRedraw(m_horizontal, horizontal); }
    // Exchanges the two looks.
    void SetReversed(bool reversed) { SetAndRedraw(m_reversed, reversed); }
    void SetImageIndex(int index) { SetAndRedraw(m_imageIndex, index); }
    // Stored as given; two positions that are not numbers count as equal.
    void SetPosition(float position);
    void SetMarginBefore(int margin) { SetAndRedraw(m_marginBefore, margin); }
    void SetMarginAfter(int margin) { SetAndRedraw(m_marginAfter, margin); }
    float GetPosition() const { return m_position; }
    int GetImageIndex() const { return m_imageIndex; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsReversed() const { return m_reversed; }
    int GetMarginBefore() const { return m_marginBefore; }
    int GetMarginAfter() const { return m_marginAfter; }
    // The largest width and the largest height over the entries of both catalogs.
    void FitSizeToImages();

    // The filled part of a bar of the length at the position, rounded, within 0 to the length.
    static int FilledLength(int length, float position);

private:
    void DrawPart(const Graphics::CImageCatalog& catalog, Graphics::IDrawSurface& surface,
                  const Core::C2DRectangle& part) const;

    Graphics::CDynamicImageCatalog m_first{0};
    Graphics::CDynamicImageCatalog m_second{0};
    float m_position = 0.0f;
    int m_imageIndex = 0;
    bool m_reversed = false;
    bool m_horizontal = false;
    int m_marginBefore = 0;
    int m_marginAfter = 0;
};

} // namespace Zindel::DataModel::GUIWidgets
