// The GUI object's state section with the editor open on a skin of many persistent values, as a host
// saves it.
#include "core/serialization/CXmlDataObject.h"
#include "platform/AppKit/AppKit.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{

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

std::string WriteSkin(const CTempFolder& folder, int parameters)
{
    std::string text = "<SKIN width=\"400\" height=\"300\"><MODEL>";
    for (int i = 0; i < parameters; ++i)
    {
        text += "<PARAM id=\"p" + std::to_string(i) +
                "\" min=\"0\" max=\"1\" default=\"0.5\" persistent=\"true\"/>";
    }
    text += "</MODEL></SKIN>";
    const std::string path = folder.Join("skin.xml");
    std::ofstream(path) << text;
    return path;
}

// The whole "GUI" section written into a preset document, from the GUI thread.
void BM_SkinGUISerializeWithTheEditorOpen(benchmark::State& state)
{
    CTempFolder folder;
    CDataPath dataPath(folder);
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings settings(dataPath);
    settings.SetSkinFile(WriteSkin(folder, static_cast<int>(state.range(0))).c_str());
    Zindel::Audio::Plugin::CGUIConnections record;
    record.SetDefaultSettings(&settings);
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
        Zindel::Serialization::CXmlDataObject preset("Preset",
                                                     Zindel::Serialization::CXmlDataObject::kElementNames);
        benchmark::DoNotOptimize(preset.WriteObject("GUI", gui));
    }
    gui.Close();
    ZindelSend<void>(view, sel_registerName("release"));
}
BENCHMARK(BM_SkinGUISerializeWithTheEditorOpen)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
