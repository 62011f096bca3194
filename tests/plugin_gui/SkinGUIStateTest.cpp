// Tests of the GUI object's state section, its preset files, skin choice and About box.
#include "SkinGUIFixture.h"

#include "core/paths/FileFunctions.h"
#include "core/serialization/CXmlDataObject.h"
#include "plugin/paths/PluginFolders.h"
#include "skin/model/TypedObjects.h"

#include <sys/stat.h>

namespace
{

using namespace ZindelTesting;
using Zindel::Serialization::CXmlDataObject;
using SkinGUIState = CSkinGUITest;
using SkinGUIPresets = CSkinGUITest;

std::string DataFolder()
{
    char* text = nullptr;
    Zindel::Audio::Plugin::GetPluginDataFolder(&text);
    const std::unique_ptr<char[]> owned(text);
    return text;
}

std::string Text(const CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToText(text))
    {
        return "";
    }
    const std::unique_ptr<char[]> owned(text);
    return text;
}

// The "GUI" section of a preset that names its own skin.
std::unique_ptr<CXmlDataObject> PresetSkin(const std::string& skinFile)
{
    auto xml = std::make_unique<CXmlDataObject>("GUI", CXmlDataObject::kElementNames);
    xml->WriteBool("useDefault", false);
    xml->WriteString("skinFile", skinFile.c_str());
    return xml;
}

Zindel::SkinEngine::TParam* Gain(Zindel::Audio::Plugin::CAudioPluginSkinGUI& gui)
{
    return Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(
        gui.GetSkinWindow().GetSkinData().GetSkinModel().GetObjectsDictionary(), "gain", false);
}

TEST_F(SkinGUIState, APresetSkinIsStoredRelativeInsideTheDataFolderAndAbsoluteOutside)
{
    const std::string data = DataFolder();
    const struct
    {
        std::string read;
        std::string path;
        std::string written;
    } cases[] = {
        {"Skins/custom.xml", data + "/Skins/custom.xml", "Skins/custom.xml"},
        {"/elsewhere/custom.xml", "/elsewhere/custom.xml", "/elsewhere/custom.xml"},
        // A path that climbs out of the data folder is read against it and written back as it was read.
        {"../custom.xml", data + "/../custom.xml", "../custom.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.read);
        EXPECT_TRUE(gui->DeSerialize(*PresetSkin(c.read)));
        EXPECT_FALSE(gui->IsUsingGlobalSkin());
        EXPECT_EQ(gui->GetSkinPath(), c.path);
        CXmlDataObject out("GUI", CXmlDataObject::kElementNames);
        EXPECT_TRUE(gui->Serialize(out));
        EXPECT_NE(Text(out).find("<GUI><useDefault>0</useDefault><skinFile>" + c.written +
                                 "</skinFile><version>2</version><state>"),
                  std::string::npos)
            << Text(out);
    }
}

TEST_F(SkinGUIState, ARestoreWhileClosedShowsAtTheNextOpenAndOneOfTheOpenSkinReloadsNothing)
{
    const std::string global = WriteSkin("global.xml", 60, 40);
    const std::string own = WriteSkin("own.xml", 90, 70);
    SetGlobalSkin(global);
    gui->SetConnections(&record());

    // Closed: only the choice and the saved state change.
    EXPECT_TRUE(gui->DeSerialize(*PresetSkin(own)));
    EXPECT_EQ(gui->GetSystemHandle(), nullptr);
    ASSERT_TRUE(Open());
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), own);
    EXPECT_EQ(gui->GetSize(), Zindel::Core::C2DSize(90, 70));
    // A preset skin is not stored as the global one.
    EXPECT_NE(StoredGlobalSkin(), own);

    // Open, and the same skin: the values come back without a reload.
    ASSERT_NE(Gain(*gui), nullptr);
    Gain(*gui)->SetValue(0.75f);
    CXmlDataObject saved("GUI", CXmlDataObject::kElementNames);
    EXPECT_TRUE(gui->Serialize(saved));
    auto* const before = Gain(*gui);
    before->SetValue(0.1f);
    EXPECT_TRUE(gui->DeSerialize(saved));
    EXPECT_EQ(Gain(*gui), before);
    EXPECT_EQ(Gain(*gui)->GetValue(), 0.75f);

    // Open, and back to the global skin: it loads at once, without messages.
    CXmlDataObject useGlobal("GUI", CXmlDataObject::kElementNames);
    useGlobal.WriteBool("useDefault", true);
    EXPECT_TRUE(gui->DeSerialize(useGlobal));
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), global);
    EXPECT_TRUE(Alerts().empty());
}

// A restored preset that names another skin takes the open skin down while the editor stays open: what
// reads an object of a collection's item (a link to the plug-in, a widget) lets go of it before the item
// goes, and the new skin shows.
TEST_F(SkinGUIState, ARestoredSkinReplacesAnOpenSkinWhoseCollectionItemIsReadFromOutside)
{
    const std::string own = WriteSkin("own.xml", 90, 70);
    for (const char* reader : kItemReaders)
    {
        SCOPED_TRACE(reader);
        ASSERT_TRUE(OpenItemsSkin(reader));
        EXPECT_TRUE(gui->DeSerialize(*PresetSkin(own)));
        harness->RunCycle();
        EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), own);
        EXPECT_TRUE(gui->GetSkinWindow().IsLoaded());
        EXPECT_EQ(gui->GetSize(), Zindel::Core::C2DSize(90, 70));
        EXPECT_NE(Gain(*gui), nullptr);
        gui->Close();
        EXPECT_TRUE(Alerts().empty());
    }
}

TEST_F(SkinGUIState, ARestoredSkinThatDoesNotLoadLeavesTheEditorEmptyWithoutMessages)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    ZindelAppKitResetAlerts();
    EXPECT_TRUE(gui->DeSerialize(*PresetSkin(folder.Join("missing.xml"))));
    EXPECT_FALSE(gui->GetSkinWindow().IsLoaded());
    for (const CShown& alert : Alerts())
    {
        EXPECT_EQ(alert.title.rfind("Skin Parsing", 0), 0u) << alert;
    }
    EXPECT_EQ(PanelTitles().size(), 0u);
}

TEST_F(SkinGUIPresets, SavedPresetsLoadBackAndBadFilesGiveTheLoadError)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    state.value = 42;
    const std::string saved = folder.Join("Bright");
    ScriptPanels({saved.c_str()});
    gui->SavePreset();
    EXPECT_EQ(PanelTitles(), std::vector<std::string>{"Save Preset As"});
    EXPECT_EQ(history.snapshots, 0);
    ASSERT_TRUE(Zindel::System::FileExists((saved + ".preset").c_str()));

    const std::string words = Write("text.preset", "plain words");
    const std::string declared = Write("declared.preset", "<Preset>\n<value>7<?xml x?></value></Preset>");
    const std::string missing = folder.Join("missing.preset");
    const struct
    {
        const char* name;
        std::string path;
        bool loads;
        // What the alert adds to its text when the file does not load.
        std::string reason;
    } cases[] = {
        {"saved", saved + ".preset", true, ""},
        {"not XML", words, false, "\n\n" + words + ": the document holds no element"},
        {"another root", Write("other.preset", "<Other><value>7</value></Other>"), false, ""},
        {"refused content", Write("empty.preset", "<Preset><nothing>1</nothing></Preset>"), false, ""},
        {"a declaration inside a value", declared, false,
         "\n\n" + declared +
             ": line 2: not well-formed XML (an XML declaration after the start of the document)"},
        {"missing", missing, false, "\n\n" + missing + ": the file cannot be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelAppKitResetAlerts();
        state.value = 0;
        std::vector<int> valueAtSnapshots;
        history.onSave = [&] { valueAtSnapshots.push_back(state.value); };
        ScriptPanels({c.path.c_str()});
        gui->LoadPreset();
        history.onSave = nullptr;
        // One snapshot of the state before, one of what the file left.
        EXPECT_EQ(valueAtSnapshots, (std::vector<int>{0, state.value}));
        EXPECT_EQ(state.value, c.loads ? 42 : state.value);
        if (c.loads)
        {
            EXPECT_EQ(state.value, 42);
            EXPECT_TRUE(Alerts().empty());
        }
        else
        {
            EXPECT_NE(state.value, 7);
            EXPECT_EQ(Alerts(),
                      (std::vector<CShown>{{"Load Preset Error",
                                            "Could not load preset file. Invalid preset file." + c.reason}}));
        }
    }

    // Cancelling either dialog does nothing at all.
    ZindelAppKitResetAlerts();
    const int snapshots = history.snapshots;
    ScriptPanels({nullptr, nullptr});
    gui->LoadPreset();
    gui->SavePreset();
    EXPECT_EQ(history.snapshots, snapshots);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(SkinGUIPresets, AnUnwritablePresetFolderGivesTheSaveErrorAndKeepsTheOldFile)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    const std::string locked = folder.Join("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0700), 0);
    const std::string old = locked + "/old.preset";
    Write("locked/old.preset", "<Preset><value>5</value></Preset>");
    chmod(locked.c_str(), 0500);
    ScriptPanels({old.c_str()});
    gui->SavePreset();
    chmod(locked.c_str(), 0700);
    // Root may write anywhere; the check only means something where the folder is really locked.
    if (geteuid() != 0)
    {
        EXPECT_EQ(Alerts(), (std::vector<CShown>{{"Save Preset Error", "Could not save preset file.\n\n" +
                                                                           old + ": Permission denied."}}));
        CXmlDataObject kept("Preset", CXmlDataObject::kElementNames);
        ASSERT_TRUE(kept.LoadFromFile(old.c_str()));
        int value = 0;
        EXPECT_TRUE(kept.ReadInt("value", value));
        EXPECT_EQ(value, 5);
    }
}

TEST_F(SkinGUIPresets, SetPresetSkinAndUseGlobalSkinChangeTheChoiceAndTakeSnapshotsOnlyOnAChange)
{
    const std::string global = WriteSkin("global.xml", 60, 40);
    const std::string own = WriteSkin("own.xml", 80, 50);
    const std::string broken = Write("broken.xml", "<SKIN><");
    SetGlobalSkin(global);
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());

    // Cancelled at once: nothing changes.
    ScriptPanels({nullptr});
    gui->SetPresetSkin();
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinPath(), global);
    EXPECT_EQ(PanelTitles(), std::vector<std::string>{"Choose skin for current preset"});
    EXPECT_EQ(history.snapshots, 0);

    // A broken file, then cancelled: the previous skin comes back with its flag.
    ScriptPanels({broken.c_str(), nullptr});
    gui->SetPresetSkin();
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), global);
    EXPECT_TRUE(gui->GetSkinWindow().IsLoaded());

    // A good file: the preset has its own skin, one snapshot.
    const int snapshots = history.snapshots;
    ScriptPanels({own.c_str()});
    gui->SetPresetSkin();
    EXPECT_FALSE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), own);
    EXPECT_EQ(history.snapshots, snapshots + 1);

    gui->UseGlobalSkin();
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), global);
    EXPECT_EQ(history.snapshots, snapshots + 2);
    gui->UseGlobalSkin();
    EXPECT_EQ(history.snapshots, snapshots + 2);

    // The preset's own skin being the global file: the flag is set without a reload or a snapshot.
    ASSERT_TRUE(gui->DeSerialize(*PresetSkin(global)));
    gui->UseGlobalSkin();
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(history.snapshots, snapshots + 2);
}

TEST_F(SkinGUIPresets, TheAboutBoxListsTheProductTheSkinsDeclarationsAndTheEngine)
{
    const struct
    {
        const char* name;
        std::string attributes;
        bool product;
        CShown shown;
    } cases[] = {
        {"bare skin",
         "",
         true,
         {"About Probe", "Probe (v1.2)\nby Tolvane (http://maker.example)\n\nSkinning engine version: 1.7\n\n"
                         "This software uses the Xercesc XML parser under the Apache licence,\navailable at "
                         "https://www.apache.org/licenses/LICENSE-2.0"}},
        {"declared skin, no product",
         R"(name="Night" author="A. Designer" comment="Dark" language_version="1.5")",
         false,
         {"About This Plug-in",
          "This Plug-in\nby Tolvane ()\n\nSkin: Night\nSkin design: A. Designer\nSkin comment: Dark\n"
          "Skin requires engine version: 1.5\nSkinning engine version: 1.7\n\n"
          "This software uses the Xercesc XML parser under the Apache licence,\navailable at "
          "https://www.apache.org/licenses/LICENSE-2.0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelAppKitResetAlerts();
        record().SetProductInfo(c.product ? &product : nullptr);
        SetGlobalSkin(Write("about.xml", "<SKIN " + c.attributes + "></SKIN>"));
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        ASSERT_TRUE(Open());
        gui->ShowAbout();
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0], c.shown);
    }
}

} // namespace
