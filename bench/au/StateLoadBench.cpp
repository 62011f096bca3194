// Time of loading the stereo component's own state: the checks that come before parsing (well-formed
// UTF-8 and the depth the parser would nest) against the whole parse, and against a host's restore; and of
// saving a state whose editor section holds as many parameters as a reader accepts.
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/StreamItems.h"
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

// The stereo state with n parameters in its editor section, which a unit keeps and saves again whether
// its editor was opened or not.
std::string StateWithEditorParameters(const std::string& text, int count)
{
    const std::string empty = "<paramStates><paramCount>0</paramCount></paramStates>";
    const size_t at = text.find(empty);
    if (at == std::string::npos)
    {
        return {};
    }
    std::string parameters = "<paramStates><paramCount>" + std::to_string(count) + "</paramCount>";
    for (int i = 0; i < count; ++i)
    {
        const std::string item = "param" + std::to_string(i);
        parameters +=
            "<" + item + "><name>p" + std::to_string(i) + "</name><value>0.5</value></" + item + ">";
    }
    return std::string(text).replace(at, empty.size(), parameters + "</paramStates>");
}

void SaveAStateWhoseEditorHoldsManyParameters(benchmark::State& state)
{
    CStereoState& stereo = Stereo();
    const std::string text = StateWithEditorParameters(stereo.text, static_cast<int>(state.range(0)));
    CAudioUnitInstance unit(stereo.library);
    if (text.empty() || unit.Open() != noErr ||
        unit.RestoreState(TestSupport::WithPluginStateBytes(stereo.state, text).Get()) != noErr)
    {
        state.SkipWithError("no state to save");
        return;
    }
    CCFObject saved;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(unit.SaveState(saved));
    }
    // The unit saves what it restored.
    if (TestSupport::PluginStateBytes(saved) != text)
    {
        state.SkipWithError("the saved state differs from the restored one");
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SaveAStateWhoseEditorHoldsManyParameters)
    ->Arg(65536)
    ->Arg(Zindel::Serialization::kMaxStoredCount)
    ->Unit(benchmark::kMillisecond);

} // namespace
