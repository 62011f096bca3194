// Time of loading the stereo component's own state: the checks that come before parsing (well-formed
// UTF-8 and the depth the parser would nest) against the whole parse, and against a host's restore.
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/XmlChecks.h"
#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "plugin/CTestHome.h"
#include "support/PluginStateEntry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CCFObject;
using Zindel::Host::CComponentLibrary;
using namespace Zindel::Serialization;

// One instance in a home of its own, a preset chosen so that no value is at its default, and its state.
struct CStereoState
{
    CStereoState()
    {
        std::string error;
        library = CComponentLibrary::Load(ZINDEL_HALVEX_STEREO_PATH, error);
        unit = std::make_unique<CAudioUnitInstance>(library);
        if (unit->Open() == noErr && unit->SetPresentPreset(3) == noErr && unit->SaveState(state) == noErr)
        {
            text = TestSupport::PluginStateBytes(state);
        }
    }

    PluginTests::CTestHome home;
    std::shared_ptr<CComponentLibrary> library;
    std::unique_ptr<CAudioUnitInstance> unit;
    CCFObject state;
    std::string text;
};

CStereoState& Stereo()
{
    static CStereoState stereo;
    return stereo;
}

void CheckTheStateBeforeParsing(benchmark::State& state)
{
    const std::string& text = Stereo().text;
    state.counters["text_bytes"] = static_cast<double>(text.size());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(IsXmlDocumentText(text) && IsWithinXmlDepth(text, kMaxXmlDepth));
    }
}
BENCHMARK(CheckTheStateBeforeParsing);

void LoadTheStateIntoAnXmlDataObject(benchmark::State& state)
{
    const std::string& text = Stereo().text;
    for (auto _ : state)
    {
        CXmlDataObject xml("Preset", CXmlDataObject::kElementNames);
        benchmark::DoNotOptimize(xml.LoadFromText(text.c_str(), static_cast<int>(text.size())));
    }
}
BENCHMARK(LoadTheStateIntoAnXmlDataObject);

void RestoreTheStateIntoTheUnit(benchmark::State& state)
{
    CStereoState& stereo = Stereo();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(stereo.unit->RestoreState(stereo.state.Get()));
    }
}
BENCHMARK(RestoreTheStateIntoTheUnit);

} // namespace
