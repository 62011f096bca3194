// The GUI object connected to global settings in a temporary folder and opened in a bare view over a skin.
#pragma once

#include "platform/AppKit/AppKit.h"
#include "plugin/gui/CGUIConnections.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace PluginGUIBench
{

// Only the global settings file lives in the folder.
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

// Fill the record, then Open with the text of the global skin; the editor closes with the fixture.
class CSkinGUIFixture
{
public:
    CSkinGUIFixture() { record.SetDefaultSettings(&settings); }
    CSkinGUIFixture(const CSkinGUIFixture&) = delete;
    CSkinGUIFixture& operator=(const CSkinGUIFixture&) = delete;
    ~CSkinGUIFixture()
    {
        gui.Close();
        if (m_view != nil)
        {
            ZindelSend<void>(m_view, sel_registerName("release"));
        }
    }

    // Writes the skin, makes it the global skin and opens the editor in a new 400 x 300 view; reports
    // an error to the benchmark when the skin does not load.
    void Open(benchmark::State& state, const std::string& skinText)
    {
        const std::string skin = folder.Join("skin.xml");
        std::ofstream(skin) << skinText;
        settings.SetSkinFile(skin.c_str());
        gui.SetConnections(&record);
        m_view = ZindelSend<id>(
            ZindelSend<id>(reinterpret_cast<id>(objc_getClass("NSView")), sel_registerName("alloc")),
            sel_registerName("initWithFrame:"), NSRect{{0, 0}, {400, 300}});
        gui.Open(m_view);
        if (!gui.GetSkinWindow().IsLoaded())
        {
            state.SkipWithError("the skin did not load");
        }
    }

    CTempFolder folder;
    CDataPath dataPath{folder};
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings settings{dataPath};
    Zindel::Audio::Plugin::CGUIConnections record;
    Zindel::Audio::Plugin::CAudioPluginSkinGUI gui;

private:
    id m_view = nil;
};

} // namespace PluginGUIBench
