// The GUI object's state section with the editor open on a skin of many persistent values, as a host
// saves it.
#include "SkinGUIBenchFixture.h"

#include "core/serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

std::string SkinText(int parameters)
{
    std::string text = "<SKIN width=\"400\" height=\"300\"><MODEL>";
    for (int i = 0; i < parameters; ++i)
    {
        text += "<PARAM id=\"p" + std::to_string(i) +
                "\" min=\"0\" max=\"1\" default=\"0.5\" persistent=\"true\"/>";
    }
    return text + "</MODEL></SKIN>";
}

// The whole "GUI" section written into a preset document, from the GUI thread.
void BM_SkinGUISerializeWithTheEditorOpen(benchmark::State& state)
{
    PluginGUIBench::CSkinGUIFixture fixture;
    fixture.Open(state, SkinText(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        Zindel::Serialization::CXmlDataObject preset("Preset",
                                                     Zindel::Serialization::CXmlDataObject::kElementNames);
        benchmark::DoNotOptimize(preset.WriteObject("GUI", fixture.gui));
    }
}
BENCHMARK(BM_SkinGUISerializeWithTheEditorOpen)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
