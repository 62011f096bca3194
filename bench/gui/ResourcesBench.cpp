// Timings of the image cache: a request for an image that is already loaded.
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/IImage.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Zindel::Graphics::CGraphicResourcesManager;
using Zindel::Graphics::ISharedImage;

// A cache hit hands out a new share of the loaded image, which the caller gives back by deleting it. The
// path is as long as a skin's image paths usually are, and the cache holds 50 other images.
void BM_ImageCacheHit(benchmark::State& state)
{
    CTempFolder folder;
    std::vector<uint8_t> rgb(16 * 16 * 3, 128);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 16;
    image.height = 16;
    image.format = PNG_FORMAT_RGB;
    CGraphicResourcesManager cache;
    std::string path;
    for (int i = 0; i < 51; ++i)
    {
        path = folder.Join("skin_images_knob_" + std::to_string(i) + ".png");
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
        delete cache.GetImage(path.c_str());
    }
    for (auto _ : state)
    {
        ISharedImage* shared = cache.GetImage(path.c_str());
        benchmark::DoNotOptimize(shared);
        delete shared;
    }
    if (cache.GetImageEntryCount() != 51)
    {
        state.SkipWithError("the images were not cached");
    }
}
BENCHMARK(BM_ImageCacheHit)->Unit(benchmark::kNanosecond);

} // namespace
