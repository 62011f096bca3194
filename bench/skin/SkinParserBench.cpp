// Throughput of the skin parser's preprocessor, of cached variant look-ups, of REPEAT as it grows, and of
// a long formula set in every play of a REPEAT.
#include "core/serialization/CMemDataObject.h"
#include "skin/document/CSkinParser.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using Zindel::Containers::IConstNamedAttributes;
using Zindel::SkinEngine::CNameParts;
using Zindel::SkinEngine::CSkinParser;

class CCountingHandler : public Zindel::SkinEngine::TStartHandler
{
public:
    explicit CCountingHandler(long& count) : m_count(&count) {}
    bool Execute(const IConstNamedAttributes&) override
    {
        ++*m_count;
        return true;
    }

private:
    long* m_count;
};

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// 50 templates of 4 elements each and 20 definitions; 2,500 uses of them give 10,000 elements.
std::string MakeGeneratedSkin()
{
    std::string skin = "<SKIN><DEFINE>";
    for (int d = 0; d < 20; ++d)
    {
        skin += "<DEF" + std::to_string(d) + " base_type='KNOB' size='" + std::to_string(d) +
                "' color='#102030'/>";
    }
    skin += "</DEFINE><VARIABLE id='w' value='10'/>";
    for (int t = 0; t < 50; ++t)
    {
        skin += "<TEMPLATE id='T" + std::to_string(t) +
                "' a='1' b='2'><PANEL x='$a$' y='$b$' w='$w$px'>"
                "<DEF" +
                std::to_string(t % 20) +
                " v='$a$'/><LABEL text='item $b$'/><TEMPLATE_INNER_CONTENT/>"
                "</PANEL></TEMPLATE>";
    }
    for (int i = 0; i < 2500; ++i)
    {
        skin += "<T" + std::to_string(i % 50) + " a='" + std::to_string(i) + "'><KNOB/></T" +
                std::to_string(i % 50) + ">";
    }
    return skin + "</SKIN>";
}

void BM_PreprocessGeneratedSkin(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path = folder.Join("skin.xml");
    WriteFile(path, MakeGeneratedSkin());
    long elements = 0;
    CSkinParser parser(nullptr);
    for (const char* name : {"SKIN", "PANEL", "KNOB", "LABEL"})
    {
        parser.RegisterStartHandler(name, new CCountingHandler(elements));
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(parser.ParseFile(path.c_str()));
    }
    state.counters["elements"] = static_cast<double>(elements) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(elements);
}
BENCHMARK(BM_PreprocessGeneratedSkin)->Unit(benchmark::kMillisecond);

// The product's default skin through the preprocessor, its widgets counted instead of built: what a
// load of that skin costs the parser, twice per load (the model's pre-parse and the widget pass).
void BM_PreprocessDefaultSkin(benchmark::State& state)
{
    long elements = 0;
    CSkinParser parser(nullptr);
    for (const char* name : {"SKIN", "COLUMN", "ROW", "CELL", "TEXT", "IMAGE_ACTION_BUTTON",
                             "IMAGE_PARAM_BUTTON", "IMAGE_PARAM_KNOB", "PARAM_TOOLTIP", "LAYER_STACK",
                             "CURVE_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE"})
    {
        parser.RegisterStartHandler(name, new CCountingHandler(elements));
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(parser.ParseFile(ZINDEL_DEFAULT_SKIN_PATH));
    }
    state.counters["elements"] = static_cast<double>(elements) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(elements);
}
BENCHMARK(BM_PreprocessDefaultSkin)->Unit(benchmark::kMicrosecond);

// 1,000 look-ups over 100 images; arg 0 clears the cache before each pass, arg 1 keeps it.
void BM_VariantLookups(benchmark::State& state)
{
    const CTempFolder folder;
    Zindel::Serialization::CMemDataObject stored;
    stored.WriteString("rootFilePath", (folder.GetPath() + "/").c_str());
    stored.WriteString("currentFile", "");
    CSkinParser parser(nullptr);
    parser.GetPublicState().DeSerialize(stored);
    std::vector<Zindel::Containers::CNamedAttributes> images(100);
    for (int i = 0; i < 100; ++i)
    {
        const std::string name = "knob" + std::to_string(i);
        images[i].SetValue("image", (name + ".png").c_str());
        WriteFile(folder.Join(name + ".png"), "");
        if (i % 2 == 0)
        {
            WriteFile(folder.Join(name + "_mask.png"), "");
        }
    }
    CNameParts parts;
    parts.SetSize(1, true);
    parts[0] = "image";
    CNameParts suffixes;
    suffixes.SetSize(2, true);
    suffixes[0] = "_mouse";
    suffixes[1] = "_mask";
    const bool cold = state.range(0) == 0;
    for (auto _ : state)
    {
        if (cold)
        {
            parser.ClearFileCache();
        }
        for (int i = 0; i < 1000; ++i)
        {
            const std::unique_ptr<char[]> found(parser.FindFileVariantPath(images[i % 100], parts, suffixes));
            benchmark::DoNotOptimize(found.get());
        }
    }
    state.SetItemsProcessed(1000 * state.iterations());
}
BENCHMARK(BM_VariantLookups)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Repeat(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path = folder.Join("skin.xml");
    std::string skin = "<SKIN><REPEAT count='" + std::to_string(state.range(0)) + "'>";
    for (int e = 0; e < 10; ++e)
    {
        skin += "<KNOB i='$index$'/>";
    }
    WriteFile(path, skin + "</REPEAT></SKIN>");
    long elements = 0;
    CSkinParser parser(nullptr);
    parser.RegisterStartHandler("KNOB", new CCountingHandler(elements));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(parser.ParseFile(path.c_str()));
    }
    state.SetItemsProcessed(elements);
}
// Arg 0 is the fixed cost of a parse (the library's start and end), to subtract from the others.
BENCHMARK(BM_Repeat)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A VARIABLE set in every play of a REPEAT to a sum of 10,000 terms: the text is compiled once per parse,
// so the time per play stays flat as the plays grow.
void BM_RepeatedLongFormulaVariable(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path = folder.Join("skin.xml");
    std::string sum = "1";
    for (int i = 1; i < 10000; ++i)
    {
        sum += "+1";
    }
    WriteFile(path, "<SKIN><REPEAT count='" + std::to_string(state.range(0)) +
                        "'><VARIABLE id='v' override='true' formula='" + sum + "'/></REPEAT></SKIN>");
    CSkinParser parser(nullptr);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(parser.ParseFile(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RepeatedLongFormulaVariable)->Arg(1)->Arg(100)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
