// The GUI object connected to a fake plug-in, with global settings, a history and a state of its own,
// opened in a harness window over skins written to a temporary folder; alerts and panels scripted.
#pragma once

#include "support/CTempFolder.h"
#include "support/LiveObjects.h"
#include "support/PluginConnectionsFixture.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include "core/events/CEventProvider.h"
#include "core/runtime/CProductInfo.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/ISerializable.h"
#include "core/undo/IHistoryManager.h"
#include "graphics/CFont.h"
#include "gui/CResourcesManager.h"
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
#include "plugin/paths/IAudioPluginDataPath.h"
#include "plugin/settings/CAudioPluginDefaultSettings.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{

// The files of the plug-in's data folder, inside the temporary folder.
class CFakeDataPath : public Zindel::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CFakeDataPath(const CTempFolder& folder)
        : m_settings(folder.Join("global.pref")), m_default(folder.Join("default.xml"))
    {
    }
    const char* GetModelPath() const override { return ""; }
    const char* GetSharedModelPath() const override { return ""; }
    const char* GetManualPath() const override { return ""; }
    const char* GetGlobalSettingsPath() const override { return m_settings.c_str(); }
    const char* GetDefaultSkinPath() const override { return m_default.c_str(); }
    const char* GetFactoryPresetsPath() const override { return ""; }

private:
    std::string m_settings;
    std::string m_default;
};

// Counts what the GUI asks of the history.
class CFakeHistory : public Zindel::Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return canRedo; }
    bool CanUndo() const override { return canUndo; }
    void Redo() override { ++redos; }
    void Undo() override { ++undos; }
    void SaveState() override
    {
        ++snapshots;
        if (onSave)
        {
            onSave();
        }
    }
    void UpdateState() override { ++updates; }
    void Reset() override {}
    Zindel::Core::IEventProvider& GetCanRedoChangedEvent() override { return m_event; }
    Zindel::Core::IEventProvider& GetCanUndoChangedEvent() override { return m_event; }

    bool canUndo = true;
    bool canRedo = false;
    int undos = 0;
    int redos = 0;
    int snapshots = 0;
    int updates = 0;
    // Runs at each snapshot, to see the state it would take.
    std::function<void()> onSave;

private:
    Zindel::Core::CEventProvider m_event;
};

// A plug-in state of one number, "value"; reading fails without it.
class CFakeState : public Zindel::Serialization::ISerializable
{
public:
    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("value", value);
    }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("value", value);
    }
    int value = 0;
};

// One shown alert or panel, as the tests compare them.
struct CShown
{
    std::string title;
    std::string text;
    bool operator==(const CShown& other) const { return title == other.title && text == other.text; }
};
inline std::ostream& operator<<(std::ostream& out, const CShown& shown)
{
    return out << "{\"" << shown.title << "\", \"" << shown.text << "\"}";
}

class CSkinGUITest : public ::testing::Test
{
public:
    static std::vector<CShown> Alerts()
    {
        std::vector<CShown> shown;
        ZindelAppKitShownAlert alert{};
        for (NSUInteger i = 0; ZindelAppKitGetShownAlert(i, &alert); ++i)
        {
            shown.push_back({alert.messageText ? alert.messageText : "",
                             alert.informativeText ? alert.informativeText : ""});
        }
        return shown;
    }

protected:
    void SetUp() override
    {
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
        RunUntilIdle();
        Zindel::GUI::CResourcesManager::GetInstance().ReleaseResources(false);
        // The default font is made on the first text drawn and kept for the process.
        Zindel::Graphics::CFont::GetDefaultFont();
        m_liveObjects = LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{400, 300});
        record().SetDefaultSettings(&settings);
        record().SetHistoryManager(&history);
        record().SetPluginState(&state);
        record().SetProductInfo(&product);
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
    }
    void TearDown() override
    {
        gui.reset();
        harness.reset();
        RunUntilIdle();
        ZindelAppKitResetAlerts();
        ZindelAppKitResetPanels();
        Zindel::GUI::CResourcesManager::GetInstance().ReleaseResources(false);
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    Zindel::Audio::Plugin::CGUIConnections& record() { return plugin.Record(); }

    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = folder.Join(name);
        std::ofstream(path) << content;
        return path;
    }
    // A skin of the given size with one persistent parameter "gain".
    std::string WriteSkin(const std::string& name, int width = 60, int height = 40,
                          const std::string& body = "")
    {
        return Write(name, "<SKIN width=\"" + std::to_string(width) + "\" height=\"" +
                               std::to_string(height) +
                               "\"><MODEL><PARAM id=\"gain\" min=\"0\" max=\"1\" default=\"0\" "
                               "persistent=\"true\"/></MODEL>" +
                               body + "</SKIN>");
    }
    // Ways to read a collection item's object from outside the collection: a PARAM_LINK closing the model
    // (to the plug-in's input 1), or a widget after it.
    static constexpr const char* kItemReaders[] = {
        R"(<PARAM_LINK from="c[0].g" to="dsp.input1"/></MODEL>)",
        R"(</MODEL><PARAM_TEXT param_id="c[0].g"/>)",
    };
    // Opens the editor over a global skin whose model holds a collection of one item with a parameter "g"
    // (default 7), read by one of kItemReaders; a link is checked to work while the editor is open.
    bool OpenItemsSkin(const std::string& reader)
    {
        SetGlobalSkin(
            Write("items.xml", std::string(R"(<SKIN width="100" height="40"><MODEL>)") +
                                   R"(<COLLECTION id="c" count="1"><PARAM id="$item_id$.g" min="0" )"
                                   R"(max="10" default="7"/></COLLECTION>)" +
                                   reader + "</SKIN>"));
        if (!Open())
        {
            return false;
        }
        harness->RunCycle();
        if (reader.find("PARAM_LINK") != std::string::npos)
        {
            EXPECT_EQ(plugin.Input(1).GetValue(), 7.0f) << "the link works while the editor is open";
        }
        return true;
    }
    void SetGlobalSkin(const std::string& path) { settings.SetSkinFile(path.c_str()); }
    // Alerts answered OK and panels cancelled unless scripted otherwise.
    void ScriptPanels(const std::vector<const char*>& answers)
    {
        ZindelAppKitScriptPanelAnswers(answers.data(), answers.size());
    }
    bool Open()
    {
        const bool opened = gui->Open(harness->ContentView());
        RunUntilIdle();
        return opened;
    }
    static std::vector<std::string> PanelTitles()
    {
        std::vector<std::string> titles;
        ZindelAppKitShownPanel panel{};
        for (NSUInteger i = 0; ZindelAppKitGetShownPanel(i, &panel); ++i)
        {
            titles.emplace_back(panel.title ? panel.title : "");
        }
        return titles;
    }
    std::string StoredGlobalSkin() const
    {
        char* text = nullptr;
        settings.GetSkinFile(&text);
        const std::unique_ptr<char[]> owned(text);
        return text ? text : "";
    }

    CTempFolder folder;
    CFakeDataPath dataPath{folder};
    Zindel::Audio::Plugin::CAudioPluginDefaultSettings settings{dataPath};
    CFakeHistory history;
    CFakeState state;
    Zindel::DataModel::Objects::CProductInfo product{"Probe", "1.2", "", "http://maker.example"};
    CFakePlugin plugin{3, 1, 0, 2, 1};
    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<Zindel::Audio::Plugin::CAudioPluginSkinGUI> gui;

private:
    long m_liveObjects = 0;
};

} // namespace ZindelTesting
