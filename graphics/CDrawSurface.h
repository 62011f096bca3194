// The drawing surface over a Quartz context, with text laid out by CoreText.
#pragma once

#include "graphics/IDrawSurface.h"

#include <deque>
#include <memory>

namespace Zindel::Graphics
{

class CBitmapAdapter;

class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    // Takes the context over (may be null): pen black, no font, transparent background.
    explicit CDrawSurface(CGContextRef context);
    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;

    CGContextRef GetNativeContext() override;
    void SetPenColor(const CColor& color) override;
    void SetPenStyle(int style) override;
    void DrawLine(const C2DPoint& from, const C2DPoint& to) override;
    void DrawPolyline(const C2DPoint* points, int count) override;
    void SetPixel(const C2DPoint& point) override;
    void SetPixels(const C2DPoint* points, int count) override;
    void DrawRectangle(const C2DRectangle& rectangle) override;
    void DrawLine(const C2DFloatPoint& from, const C2DFloatPoint& to) override;
    void DrawPolyline(const C2DFloatPoint* points, int count) override;
    void SetPixel(const C2DFloatPoint& point) override;
    void SetPixels(const C2DFloatPoint* points, int count) override;
    void SetFillColor(const CColor& color) override;
    void FillRectangle(const C2DRectangle& rectangle) override;
    void DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                   const C2DSize& size) override;
    void DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                   const C2DSize& size, unsigned char opacity) override;
    void StretchImage(const IImage& image, const C2DRectangle& source,
                      const C2DRectangle& destination) override;
    void DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                    const C2DSize& size) override;
    void DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                    const C2DSize& size, unsigned char opacity) override;
    void StretchBitmap(const IBitmap& bitmap, const C2DRectangle& source,
                       const C2DRectangle& destination) override;
    void DrawLayer(const ILayer& layer, const C2DPoint& destination) override;
    void DrawLayer(const ILayer& layer, const C2DPoint& destination, unsigned char opacity) override;
    void StretchLayer(const ILayer& layer, const C2DRectangle& destination) override;
    void DrawText(const char* text, const C2DPoint& position) override;
    void DrawText(const char* text, const C2DRectangle& area, const int format[3]) override;
    void SelectFont(const IFont& font) override;
    void SetTransparentBackground(bool transparent) override;
    C2DSize GetTextSize(const char* text) override;
    C2DSize GetTextSize(const char* text, const int format[3], int widthLimit) override;
    void Translate(const C2DPoint& offset) override;
    C2DPoint GetOrigin() override;
    C2DRectangle GetClipBox() override;
    void ClipToRectangle(const C2DRectangle& rectangle) override;
    void SaveState() override;
    void RestoreState() override;
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;
    ~CDrawSurface() override;
    CGContextRef DetachNativeContext() override;

    // The size of the unrotated line of text.
    virtual C2DSize GetTextExtent(const char* text);

    // Releases the current context and takes another over; the bitmap view is dropped.
    void AttachNativeContext(CGContextRef context);

protected:
    const CColor& GetPenColor() const { return m_penColor; }

private:
    void DrawPicture(CGImageRef image, const C2DPoint& source, const C2DPoint& destination,
                     const C2DSize& size);
    void StretchPicture(CGImageRef image, const C2DRectangle& source, const C2DRectangle& destination);
    // Draws at the opacity between a saved and a restored state.
    template <class TDraw>
    void WithOpacity(unsigned char opacity, TDraw draw);
    void DropBitmapView() const;
    void SetTextAntialiasing();

    CGContextRef m_context;
    mutable std::unique_ptr<CBitmapAdapter> m_bitmapView;
    std::deque<CColor> m_savedPenColors;
    CColor m_penColor{0, 0, 0};
    std::unique_ptr<IFont> m_font;
    bool m_transparentBackground = true;
};

// Measures a text as a surface would draw it; without a surface, as a fresh one would in the font. The given
// surface keeps the font selected afterwards.
Zindel::Core::C2DSize MeasureText(const char* text, const int format[3], int widthLimit, const IFont* font,
                                  IDrawSurface* surface);

} // namespace Zindel::Graphics
