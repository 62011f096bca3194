// The cost of reading a pushable widget's state pictures again and again from one film strip and its
// state variants, once its files are in the caches.
#include "core/log/CMemMessageLog.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/CResourcesManager.h"
#include "platform/ImageIO/CGImageSource.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/SkinBuildSteps.h"
#include "support/CTempFolder.h"
#include "support/SkinParserFixture.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::SkinEngine;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;

class CState : public Zindel::Core::TIConstValue<PushableWidget::EStateValue>
{
public:
    PushableWidget::EStateValue GetValue() const override { return PushableWidget::EStateValue(1); }
    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }

private:
    Zindel::Core::CEventProvider m_changed;
};

bool WritePng(const std::string& path, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0x80);
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// Budget: 2 ms for the 200 calls that follow the first.
void BM_LoadStateImagesOfAFilmStrip(benchmark::State& state)
{
    constexpr int kCalls = 200;
    const CTempFolder folder;
    // A strip of 64 frames of 48 x 48, with hover and pushed variants and a mask; disabled and focus fall
    // back to the strip itself.
    const char* files[] = {"strip.png", "strip_hover.png", "strip_pushed.png", "strip_mask.png"};
    for (const char* file : files)
    {
        if (!WritePng(folder.Join(file), 48, 48 * 64))
        {
            state.SkipWithError("the strip could not be written");
            return;
        }
    }
    const std::string skin = folder.Join("skin.xml");
    std::ofstream(skin, std::ios::binary) << R"(<S><PROBE image="strip.png"/></S>)";

    Zindel::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CGUISkinData data(nullptr, nullptr, &log);
    Zindel::GUI::CResourcesManager resources;
    CSkinUIElementsHandler handler(&log, parser, data, resources, nullptr);
    CState widgetState;
    const long decodesBefore = ZindelCGImageSourceDecodeCount();
    // File attributes resolve against the skin's folder during a parse, so the calls run inside one.
    parser.RegisterStartHandler(
        "PROBE",
        new ZindelTesting::CFunctionStartHandler(
            [&](const Zindel::Containers::IConstNamedAttributes& attributes)
            {
                Zindel::DataModel::GUIWidgets::CPushableImageWidgetGraphics first(widgetState);
                LoadStateImages(handler, first, attributes);
                for (auto _ : state)
                {
                    for (int i = 0; i < kCalls; ++i)
                    {
                        Zindel::DataModel::GUIWidgets::CPushableImageWidgetGraphics graphics(widgetState);
                        benchmark::DoNotOptimize(LoadStateImages(handler, graphics, attributes));
                    }
                }
                return true;
            }));
    if (!parser.ParseFile(skin.c_str()))
    {
        state.SkipWithError("the skin did not parse");
        return;
    }
    // Each file is decoded once in the whole run, and the cache holds the three pictures, the mask and
    // their one combination per picture.
    state.counters["decodes"] = static_cast<double>(ZindelCGImageSourceDecodeCount() - decodesBefore);
    state.counters["cachedImages"] = resources.GetGraphicResources().GetImageEntryCount();
    state.counters["cachedMasks"] = resources.GetGraphicResources().GetBitmapEntryCount();
    handler.Clear();
    data.Clear();
}
BENCHMARK(BM_LoadStateImagesOfAFilmStrip)->Unit(benchmark::kMillisecond);

} // namespace
