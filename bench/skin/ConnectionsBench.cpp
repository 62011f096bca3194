// The cost of linking the connections by id that widget elements queue: each one looks its id up in
// the model's dictionary and connects its widget.
#include "core/attributes/CNamedAttributes.h"
#include "core/events/TIConnect.h"
#include "core/log/CMemMessageLog.h"
#include "datamodel/params/CCaptureParam.h"
#include "gui/CResourcesManager.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/SkinBuildSteps.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace Zindel::SkinEngine;

// A widget's connectable part, reduced to the pointer it keeps.
class CConnector : public Zindel::Core::TIConnect<TParam>
{
public:
    void Connect(TParam* object) override { m_object = object; }
    TParam* Get() const { return m_object; }

private:
    TParam* m_object = nullptr;
};

constexpr int kParams = 200;

// Budget: 5 ms for 5,000 connections, growing linearly.
void BM_LinkQueuedConnections(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Zindel::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CGUISkinData data(nullptr, nullptr, &log);
    CSkinUIElementsHandler handler(&log, parser, data, Zindel::GUI::CResourcesManager::GetInstance(),
                                   nullptr);
    CSkinModel& model = data.GetSkinModel();
    std::vector<Zindel::Containers::CNamedAttributes> elements(kParams);
    for (int i = 0; i < kParams; ++i)
    {
        const std::string id = "param" + std::to_string(i);
        model.GetExposure().Reference(id.c_str());
        model.AddParam(id.c_str(), new Zindel::DataModel::Objects::CCaptureParam(),
                       model.GetExposure().GetParamMask(id.c_str()), 1);
        elements[i].SetValue("param_id", id.c_str());
    }
    std::vector<CConnector> connectors(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
        {
            ConnectParamById(handler, connectors[i], elements[i % kParams]);
        }
        state.ResumeTiming();
        const bool linked = handler.GetModelFactory().OnModelEnd();
        state.PauseTiming();
        if (!linked || connectors[count - 1].Get() == nullptr)
        {
            state.SkipWithError("a connection did not link");
            break;
        }
        // Drops the placeholder connections the queueing registered, and the log of the link step.
        data.Disconnect();
        log.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_LinkQueuedConnections)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
