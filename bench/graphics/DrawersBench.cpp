// Benchmarks of the drawers that skins redraw on every tick: a film-strip frame, a two-look bar, and the
// measurement of a label's text.
#include "graphics/CBitmap.h"
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/CTextDrawer.h"

#include "core/capture/TValue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace Zindel::Graphics;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;

namespace
{

std::unique_ptr<ISharedImage> MakeImage(const C2DSize& size, uint32_t seed)
{
    CDIBBitmap bitmap(size, 32);
    auto* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < size.width * size.height; ++i)
    {
        bits[i] = 0xFF000000u | (seed * 2654435761u + static_cast<uint32_t>(i) * 40503u) >> 8;
    }
    return std::unique_ptr<ISharedImage>(bitmap.CreateImage());
}

// One 64 x 64 frame of a strip of 64 stacked frames, into a 32-bit bitmap; the frame changes every time.
void FilmStripFrame(benchmark::State& state)
{
    const std::unique_ptr<ISharedImage> strip = MakeImage(C2DSize(64, 64 * 64), 1);
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(1);
    drawer.GetCatalog().SetImage(0, *strip, nullptr);
    drawer.SetFrameCount(64);
    drawer.FitSizeToFrame();
    CDIBBitmap target(C2DSize(64, 64), 32);
    const std::unique_ptr<IDrawSurface> surface(target.CreateSurface());
    int frame = 0;
    for (auto _ : state)
    {
        drawer.SetFrame(frame);
        frame = (frame + 1) % 64;
        drawer.Draw(*surface, nullptr);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(FilmStripFrame)->Unit(benchmark::kMicrosecond);

// One horizontal bar of 200 x 20 with margins, into a 32-bit bitmap; the position changes every time.
void LinearBar(benchmark::State& state)
{
    const std::unique_ptr<ISharedImage> empty = MakeImage(C2DSize(200, 20), 2);
    const std::unique_ptr<ISharedImage> filled = MakeImage(C2DSize(200, 20), 3);
    CMultiBitmapLinearDrawer drawer;
    drawer.GetFirstCatalog().SetCount(1);
    drawer.GetSecondCatalog().SetCount(1);
    drawer.GetFirstCatalog().SetImage(0, *empty, nullptr);
    drawer.GetSecondCatalog().SetImage(0, *filled, nullptr);
    drawer.SetHorizontal(true);
    drawer.SetMarginBefore(6);
    drawer.SetMarginAfter(6);
    drawer.FitSizeToImages();
    CDIBBitmap target(C2DSize(200, 20), 32);
    const std::unique_ptr<IDrawSurface> surface(target.CreateSurface());
    int step = 0;
    for (auto _ : state)
    {
        drawer.SetPosition(static_cast<float>(step) / 100.0f);
        step = (step + 1) % 101;
        drawer.Draw(*surface, nullptr);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(LinearBar)->Unit(benchmark::kMicrosecond);

// A 40-character label measured single line with word break, as an automatic-size drawer measures it.
void TextSizeWithWordBreak(benchmark::State& state)
{
    Zindel::Core::TValue<const char*> text("Low shelf gain at 120 Hz, quality 0.7071");
    CTextDrawer drawer(text);
    const int format[3] = {3, 1, 1};
    drawer.SetTextFormat(format);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(drawer.GetTextSize(0));
    }
}
BENCHMARK(TextSizeWithWordBreak)->Unit(benchmark::kMicrosecond);

} // namespace
