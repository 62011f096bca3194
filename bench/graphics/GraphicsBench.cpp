// Benchmarks of the graphics core: integer and anti-aliased lines on a DIB surface, a label's text and a
// bitmap draw.
#include "graphics/CBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Zindel::Graphics;
using Zindel::Core::C2DFloatPoint;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;

namespace
{

// The 512 x 512 32-bit surface that the line benchmarks draw on, with a green pen.
struct SLineTarget
{
    SLineTarget() { surface->SetPenColor(CColor(10, 200, 30)); }

    CDIBBitmap bitmap{C2DSize(512, 512), 32};
    std::unique_ptr<IDrawSurface> surface{bitmap.CreateSurface()};
};

// 10^5 lines of 100 pixels in every direction on a 512 x 512 32-bit surface.
void IntegerLines(benchmark::State& state)
{
    SLineTarget target;
    IDrawSurface* surface = target.surface.get();
    for (auto _ : state)
    {
        for (int i = 0; i < 100000; ++i)
        {
            const int x = (i * 37) % 400;
            const int y = (i * 91) % 400;
            const int dy = (i * 13) % 100;
            surface->DrawLine(C2DPoint(x, y), C2DPoint(x + 99, y + dy));
        }
        benchmark::DoNotOptimize(target.bitmap.GetBits());
    }
}
BENCHMARK(IntegerLines)->Unit(benchmark::kMillisecond);

// 10^5 anti-aliased segments of about 100 pixels between fractional positions, shallow and steep, on a
// 512 x 512 32-bit surface: one call per segment.
void FloatLines(benchmark::State& state)
{
    SLineTarget target;
    IDrawSurface* surface = target.surface.get();
    for (auto _ : state)
    {
        for (int i = 0; i < 100000; ++i)
        {
            const float x = static_cast<float>((i * 37) % 400) + 0.25f;
            const float y = static_cast<float>((i * 91) % 400) + 0.6f;
            const float d = static_cast<float>((i * 13) % 100) + 0.3f;
            const C2DFloatPoint to =
                (i & 1) ? C2DFloatPoint(x + 99.5f, y + d) : C2DFloatPoint(x + d, y + 99.5f);
            surface->DrawLine(C2DFloatPoint(x, y), to);
        }
        benchmark::DoNotOptimize(target.bitmap.GetBits());
    }
}
BENCHMARK(FloatLines)->Unit(benchmark::kMillisecond);

// The same amount as one polyline, the way a curve graph draws: 10^5 segments of about 100 pixels.
void FloatPolyline(benchmark::State& state)
{
    SLineTarget target;
    IDrawSurface* surface = target.surface.get();
    std::vector<C2DFloatPoint> points(100001);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const float x = (i & 1) ? 200.5f : 100.25f;
        points[i] = C2DFloatPoint(x, 200.4f + static_cast<float>((i * 37) % 97));
    }
    for (auto _ : state)
    {
        surface->DrawPolyline(points.data(), static_cast<int>(points.size()));
        benchmark::DoNotOptimize(target.bitmap.GetBits());
    }
}
BENCHMARK(FloatPolyline)->Unit(benchmark::kMillisecond);

void LabelTextDrawAndSize(benchmark::State& state)
{
    CDIBBitmap bitmap(C2DSize(200, 30), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface());
    surface->SelectFont(CFont::GetDefaultFont());
    const int format[3] = {1, 1, 0};
    const char* label = "Low shelf gain -3 dB";
    for (auto _ : state)
    {
        surface->DrawText(label, Zindel::Core::C2DRectangle(0, 0, 200, 30), format);
        benchmark::DoNotOptimize(surface->GetTextSize(label));
    }
}
BENCHMARK(LabelTextDrawAndSize)->Unit(benchmark::kMicrosecond);

void DrawBitmap512(benchmark::State& state)
{
    CDIBBitmap source(C2DSize(512, 512), 32);
    // Opaque pixels, so that no pixel can be skipped.
    auto* pixels = static_cast<uint32_t*>(source.GetBits());
    for (int i = 0; i < 512 * 512; ++i)
    {
        pixels[i] = 0xFF336699u;
    }
    CDIBBitmap target(C2DSize(512, 512), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateSurface());
    for (auto _ : state)
    {
        surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(512, 512));
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(DrawBitmap512)->Unit(benchmark::kMillisecond);

} // namespace
