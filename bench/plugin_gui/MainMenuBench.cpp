// Building, showing (dismissed) and destroying the GUI object's main menu with eleven factory presets.
#include "SkinGUIBenchFixture.h"

#include "platform/AppKit/NSMenu.h"
#include "plugin/presets/IPreset.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

class CPreset : public Zindel::Audio::Plugin::IPreset
{
public:
    explicit CPreset(std::string name) : m_name(std::move(name)) {}
    const char* GetName() const override { return m_name.c_str(); }
    void Apply() const override {}

private:
    std::string m_name;
};

class CPresets : public Zindel::Audio::Plugin::IConstPresets
{
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    const Zindel::Audio::Plugin::IPreset& GetAt(int index) const override
    {
        return items[static_cast<size_t>(index)];
    }
    std::vector<CPreset> items;
};

// The pop-up is dismissed at once: the time is that of building, showing and destroying the menus.
void BM_MainMenuWithElevenFactoryPresets(benchmark::State& state)
{
    CPresets presets;
    for (int i = 0; i < 11; ++i)
    {
        presets.items.emplace_back("Preset " + std::to_string(i));
    }
    PluginGUIBench::CSkinGUIFixture fixture;
    fixture.record.SetPresets(&presets);
    fixture.Open(state, "<SKIN width=\"400\" height=\"300\"></SKIN>");
    for (auto _ : state)
    {
        fixture.gui.ShowMenu();
        state.PauseTiming();
        ZindelAppKitResetMenus();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainMenuWithElevenFactoryPresets)->Unit(benchmark::kMicrosecond);

} // namespace
