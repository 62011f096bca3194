// The UI factory's cost: both passes over a generated skin whose MODEL holds 500 parameters, and its build.
#include "GeneratedSkins.h"
#include "core/events/CEventProvider.h"
#include "core/log/CMemMessageLog.h"
#include "gui/CCustomWidget.h"
#include "gui/CResourcesManager.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/ISkinWindow.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using namespace Zindel::SkinEngine;

// A window that takes what SKIN sets and keeps only the background.
class CBenchSkinWindow : public Zindel::GUI::CCustomWidget, public virtual ISkinWindow
{
public:
    explicit CBenchSkinWindow(ISkinUI& skinUI) : m_skinUI(skinUI) {}
    void SetAuthor(const char*) override {}
    void SetComment(const char*) override {}
    void SetName(const char*) override {}
    void SetLanguageVersion(const char*) override {}
    void SetEngineVersion(const char*) override {}
    void ShowInfo(bool) override {}
    void ShowWarnings(bool) override {}
    ISkinUI& GetSkinUI() override { return m_skinUI; }
    void SetRefreshPriority(int) override {}
    bool IsLoaded() const override { return false; }
    Zindel::Core::IEventProvider& GetLoadedChangedEvent() override { return m_loadedChanged; }
    void SetBackground(Zindel::Graphics::I2DGraphics* graphics) override { m_background.reset(graphics); }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }

private:
    ISkinUI& m_skinUI;
    Zindel::Core::CEventProvider m_loadedChanged;
    std::unique_ptr<Zindel::Graphics::I2DGraphics> m_background;
};

// Budget: 20 ms for 500 parameters.
void BM_SkinUIFactoryBothPassesAndBuild(benchmark::State& state)
{
    const CTempFolder folder;
    const std::string path = SkinBench::WriteParametersSkin(folder, static_cast<int>(state.range(0)), "skin");
    Zindel::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CGUISkinData data(nullptr, nullptr, &log);
    CBenchSkinWindow window(data);
    CSkinUIFactory factory(&log, parser, window, Zindel::GUI::CResourcesManager::GetInstance());
    for (auto _ : state)
    {
        const bool built = factory.PreParse(path.c_str()) && factory.Parse(path.c_str());
        state.PauseTiming();
        if (!built)
        {
            state.SkipWithError("the skin did not build");
            break;
        }
        factory.Reset();
        parser.ResetHandlers();
        data.Clear();
        log.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SkinUIFactoryBothPassesAndBuild)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
