// What drawer tests watch: a drawer's size changes and redraw requests, and a 32-bit bitmap to draw on.
#pragma once

#include "support/GeometryFields.h"
#include "support/Listener.h"

#include "core/events/TArgCommand.h"
#include "core/graphics/I2DGraphics.h"
#include "graphics/CBitmap.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ZindelTesting
{

// Counts size changes and keeps every rectangle asked to be redrawn; leaves both events when it goes, so it
// must go before the drawer.
class CDrawerEvents : public Zindel::Core::TIArgCommand<const Zindel::Core::C2DRectangle&>
{
public:
    explicit CDrawerEvents(Zindel::Graphics::I2DGraphics& drawer) : m_drawer(drawer)
    {
        m_drawer.GetSizeChangedEvent().Connect(m_sizeListener);
        m_drawer.GetRedrawRequestEvent().Connect(*this);
    }
    CDrawerEvents(const CDrawerEvents&) = delete;
    CDrawerEvents& operator=(const CDrawerEvents&) = delete;
    ~CDrawerEvents() override
    {
        m_drawer.GetSizeChangedEvent().Disconnect(m_sizeListener);
        m_drawer.GetRedrawRequestEvent().Disconnect(*this);
    }

    void Execute(const Zindel::Core::C2DRectangle& rectangle) override
    {
        redraws.push_back(Fields(rectangle));
    }

    int sizeChanges = 0;
    std::vector<TRectangleFields> redraws;

private:
    Zindel::Graphics::I2DGraphics& m_drawer;
    CListener m_sizeListener{[this] { ++sizeChanges; }};
};

// A 32-bit bitmap cleared to 0 with a surface over it; pixels read as 0xAARRGGBB.
class CDrawingTarget
{
public:
    explicit CDrawingTarget(const Zindel::Core::C2DSize& size)
        : m_bitmap(size, 32), m_surface(m_bitmap.CreateSurface())
    {
    }

    Zindel::Graphics::IDrawSurface& Surface() { return *m_surface; }
    Zindel::Graphics::CDIBBitmap& Bitmap() { return m_bitmap; }
    uint32_t Pixel(int x, int y) const
    {
        return static_cast<const uint32_t*>(m_bitmap.GetBits())[y * m_bitmap.GetSize().width + x];
    }
    // The rectangle of pixels that differ from 0: (0, 0, 0, 0) when none does.
    TRectangleFields PaintedBounds() const
    {
        const Zindel::Core::C2DSize size = m_bitmap.GetSize();
        int left = size.width, top = size.height, right = -1, bottom = -1;
        for (int y = 0; y < size.height; ++y)
        {
            for (int x = 0; x < size.width; ++x)
            {
                if (Pixel(x, y) != 0)
                {
                    left = x < left ? x : left;
                    right = x > right ? x : right;
                    top = y < top ? y : top;
                    bottom = y > bottom ? y : bottom;
                }
            }
        }
        return right < 0 ? TRectangleFields{0, 0, 0, 0}
                         : TRectangleFields{left, top, right - left + 1, bottom - top + 1};
    }

private:
    Zindel::Graphics::CDIBBitmap m_bitmap;
    std::unique_ptr<Zindel::Graphics::IDrawSurface> m_surface;
};

// A 32-bit image whose pixel (x, y) is pixel(x, y), stored as 0xAARRGGBB.
inline std::unique_ptr<Zindel::Graphics::ISharedImage>
MakeImage(const Zindel::Core::C2DSize& size, const std::function<uint32_t(int, int)>& pixel)
{
    Zindel::Graphics::CDIBBitmap bitmap(size, 32);
    auto* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int y = 0; y < size.height; ++y)
    {
        for (int x = 0; x < size.width; ++x)
        {
            bits[y * size.width + x] = pixel(x, y);
        }
    }
    return std::unique_ptr<Zindel::Graphics::ISharedImage>(bitmap.CreateImage());
}

// A 32-bit mask of the size that hits only inside the rectangle (white there, black elsewhere).
inline std::unique_ptr<Zindel::Graphics::CDIBBitmap> MakeMask(const Zindel::Core::C2DSize& size,
                                                              const Zindel::Core::C2DRectangle& hitting)
{
    auto mask = std::make_unique<Zindel::Graphics::CDIBBitmap>(size, 32);
    std::unique_ptr<Zindel::Graphics::IDrawSurface> surface(mask->CreateSurface());
    surface->SetFillColor(Zindel::Graphics::CColor(255, 255, 255));
    surface->FillRectangle(hitting);
    return mask;
}

} // namespace ZindelTesting
