// The drawer of a text read from an observable text value, which can size itself to the text.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TCommand.h"
#include "core/graphics/CColor.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/IFont.h"

#include <memory>

namespace Zindel::Graphics
{

class IDrawSurface;

// Repaints and re-measures itself whenever the text notifies a change; the text must outlive the drawer.
// The format is the surfaces' three ints, single line centred both ways at first. Without the single-line
// flag the text is laid out as lines (broken at line feeds, and between words at the width when word break
// is on) and the automatic size is the block's: the widest line and the lines' total height.
class CTextDrawer : public C2DGraphicsBase
{
public:
    explicit CTextDrawer(Zindel::Core::TIConstValue<const char*>& text);
    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;
    ~CTextDrawer() override;

    // The region is not used: the text is laid out in the whole area.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Zindel::Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return m_transparent; }

    // The current text in the drawer's font and format; on a scratch surface without one.
    Zindel::Core::C2DSize GetTextSize(int widthLimit, IDrawSurface* surface = nullptr) const;
    // Takes the text's measured extent along each automatic dimension and keeps the current one along the
    // others; a fixed width is the limit the text is measured against.
    void UpdateAutoSize();

    // Font and format always repaint and re-measure, even when unchanged.
    void SetFont(const IFont& font);
    void SetTextFormat(const int format[3]);
    void SetTextColor(const CColor& color) { SetAndRedraw(m_textColor, color); }
    void SetBackgroundColor(const CColor& color) { SetAndRedraw(m_backgroundColor, color); }
    // A transparent drawer paints only the glyphs.
    void SetTransparent(bool transparent) { SetAndRedraw(m_transparent, transparent); }
    void SetAutoSize(bool width, bool height);
    void SetAutoSize(bool autoSize);

    // Still the drawer's own.
    const IFont& GetFont() const { return *m_font; }
    const int* GetTextFormat() const { return m_format; }
    // Packed as R + G x 256 + B x 65536.
    unsigned int GetTextColor() const;

private:
    void OnTextChanged();

    Zindel::Core::TIConstValue<const char*>& m_text;
    std::unique_ptr<IFont> m_font;
    int m_format[3] = {1, 1, 1};
    CColor m_textColor{0, 0, 0};
    CColor m_backgroundColor{0, 0, 0};
    bool m_transparent = false;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    Zindel::Core::TCommand<CTextDrawer> m_textCommand{*this, &CTextDrawer::OnTextChanged};
};

} // namespace Zindel::Graphics
