// Timing of a 400 x 300 image group box drawn whole from nine images.
#include "skin/widgets/CImageGroupBoxGraphics.h"

#include "support/DrawerTestSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{

using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CImageGroupBoxGraphics;

// Corners of 16 x 16, edges 16 thick and a centre tile of 32 x 32, as a skin's frame would have them; the
// edges and the centre are tiled over most of the box.
void BM_ImageGroupBoxDraw400x300(benchmark::State& state)
{
    const std::array<C2DSize, CImageGroupBoxGraphics::kPartsCount> sizes = {
        C2DSize(16, 16), C2DSize(16, 16), C2DSize(16, 16), C2DSize(16, 16), C2DSize(32, 16),
        C2DSize(16, 32), C2DSize(16, 32), C2DSize(32, 16), C2DSize(32, 32)};
    std::array<std::unique_ptr<Zindel::Graphics::ISharedImage>, CImageGroupBoxGraphics::kPartsCount> images;
    CImageGroupBoxGraphics box;
    for (int i = 0; i < CImageGroupBoxGraphics::kPartsCount; ++i)
    {
        images[i] = ZindelTesting::MakeImage(
            sizes[i], [i](int x, int y)
            { return 0xFF000000u | static_cast<unsigned>((i * 37 + x * 5 + y * 3) & 0xFF) << 8; });
        box.SetImage(i, *images[i], nullptr);
    }
    box.SetSize(C2DSize(400, 300));
    ZindelTesting::CDrawingTarget target(C2DSize(400, 300));
    for (auto _ : state)
    {
        box.Draw(target.Surface(), nullptr);
        benchmark::DoNotOptimize(target.Pixel(200, 150));
    }
    if (target.Pixel(0, 0) == 0 || target.Pixel(200, 150) == 0 || target.Pixel(399, 299) == 0)
    {
        state.SkipWithError("the box left pixels unpainted");
    }
}
BENCHMARK(BM_ImageGroupBoxDraw400x300)->Unit(benchmark::kMicrosecond);

} // namespace
