// Timing of a TEXT element's label: 40 characters sized within a width of 120 with word break, then drawn.
#include "core/attributes/CNamedAttributes.h"
#include "core/capture/TValue.h"
#include "graphics/CBitmap.h"
#include "graphics/CTextDrawer.h"
#include "graphics/IDrawSurface.h"
#include "skin/ui/TextElements.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using Zindel::Core::C2DSize;

// Every pass sizes the label as the element does (the text measured within the width) and draws it whole.
void BM_TextElementWordBreakWidth120(benchmark::State& state)
{
    Zindel::Core::TValue<const char*> text("Low shelf gain at 120 Hz, quality 0.7071");
    Zindel::Graphics::CTextDrawer drawer(text);
    Zindel::Containers::CNamedAttributes attributes;
    attributes.SetValue("width", "120");
    attributes.SetValue("word_break", "true");
    // Single line off by the word break, centred: what ApplyTextAttributes gives "word_break" "true".
    const int format[3] = {3, 1, 1};
    drawer.SetTextFormat(format);
    const C2DSize size = Zindel::SkinEngine::SizeTextToElement(drawer, attributes);
    Zindel::Graphics::CDIBBitmap target(C2DSize(120, size.height > 0 ? size.height : 1), 32);
    const std::unique_ptr<Zindel::Graphics::IDrawSurface> surface(target.CreateSurface());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Zindel::SkinEngine::SizeTextToElement(drawer, attributes));
        drawer.Draw(*surface, nullptr);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(BM_TextElementWordBreakWidth120)->Unit(benchmark::kMicrosecond);

} // namespace
