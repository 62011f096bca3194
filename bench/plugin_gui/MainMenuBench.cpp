// Building, showing (dismissed) and destroying the GUI object's main menu with eleven factory presets.
#include "platform/AppKit/AppKit.h"
#include "platform/AppKit/NSMenu.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/presets/IPreset.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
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

class CDataPath : public Zindel::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CDataPath(const CTempFolder& folder) : m_settings(folder.Join("global.pref")) {}
    const char* GetModelPath() const override { return ""; }
    const char* GetSharedModelPath() const override { return ""; }
    const char* GetManualPath() const override { return ""; }
    const char* GetGlobalSettingsPath() const override { return m_settings.c_str(); }
    const char* GetDefaultSkinPath() const override { return ""; }
    const char* GetFactoryPresetsPath() const override { return ""; }

private:
    std::string m_settings;
};

// The pop-up is dismissed at once: the time is that of building, showing and destroying the menus.
void BM_MainMenuWithElevenFactoryPresets(benchmark::State& state)
{
    CTempFolder folder;
    const std::string skin = folder.Join("skin.xml");
    std::ofstream(skin) << "<SKIN width=\"400\" height=\"300\"></SKIN>";
    CPresets presets;
    for (int i = 0; i < 11; ++i)
    {
        presets.items.emplace_back("Preset " + std::to_string(i));
    }
    CDataPath dataPath(folder);
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings settings(dataPath);
    settings.SetSkinFile(skin.c_str());
    Zindel::Audio::Plugin::CGUIConnections record;
    record.SetDefaultSettings(&settings);
    record.SetPresets(&presets);
    Zindel::Audio::Plugin::CAudioPluginSkinGUI gui;
    gui.SetConnections(&record);
    const id view = ZindelSend<id>(
        ZindelSend<id>(reinterpret_cast<id>(objc_getClass("NSView")), sel_registerName("alloc")),
        sel_registerName("initWithFrame:"), NSRect{{0, 0}, {400, 300}});
    gui.Open(view);
    if (!gui.GetSkinWindow().IsLoaded())
    {
        state.SkipWithError("the skin did not load");
    }
    for (auto _ : state)
    {
        gui.ShowMenu();
        state.PauseTiming();
        ZindelAppKitResetMenus();
        state.ResumeTiming();
    }
    gui.Close();
    ZindelSend<void>(view, sel_registerName("release"));
}
BENCHMARK(BM_MainMenuWithElevenFactoryPresets)->Unit(benchmark::kMicrosecond);

} // namespace
