// Tests of the GUI object as the host's view drives it: opening, showing, sizing, closing, the skin
// fallbacks and the actions a skin binds.
#include "SkinGUIFixture.h"

#include "core/paths/FileFunctions.h"
#include "datamodel/capture/CBool.h"
#include "skin/model/TypedObjects.h"
#include "support/Listener.h"

namespace
{

using namespace ZindelTesting;
using SkinGUI = CSkinGUITest;

// The editor's own alert text when a skin fails to load. GUIAlerts cuts off the "First error"
// part, so the tests compare against exactly this text.
const char* const kCouldNotLoadSkin = "Could not load skin. Please choose a valid skin file.";

// Looks up an action by id in the skin model's object dictionary. A null result is how the binding
// test sees an action that was not bound.
Zindel::DataModel::Objects::IConstAction* Action(Zindel::SkinEngine::CSkinModel& model, const char* id)
{
    return Zindel::SkinEngine::GetTypedObject<Zindel::DataModel::Objects::IConstAction>(
        model.GetObjectsDictionary(), id, false);
}

// The alerts of the GUI itself, without the parse reports that a broken skin also shows, and without the
// first error that a failed load's alert names (the bad-input table checks those).
std::vector<CShown> GUIAlerts()
{
    // The alerts are copied by value so each text can be trimmed without touching the list the
    // hooks recorded.
    std::vector<CShown> shown;
    for (CShown alert : CSkinGUITest::Alerts())
    {
        // An rfind at position 0 is a prefix test, so any title starting with "Skin Parsing" is
        // dropped, whether it is an error or a warning.
        if (alert.title.rfind("Skin Parsing", 0) != 0)
        {
            // When there is no suffix, find returns npos and substr(0, npos) keeps the whole text.
            // "Could not load skin. ...\n\nFirst error: x" becomes "Could not load skin. ...".
            alert.text = alert.text.substr(0, alert.text.find("\n\nFirst error: "));
            shown.push_back(alert);
        }
    }
    return shown;
}

TEST_F(SkinGUI, OpensTheGlobalSkinHiddenAtTheOriginAndClosesKeepingTheChoice)
{
    const std::string skin = WriteSkin("global.xml", 120, 80);
    SetGlobalSkin(skin);
    gui->SetConnections(&record());
    // Without a parent view the open fails and no view handle exists yet.
    EXPECT_FALSE(gui->Open(nullptr));
    EXPECT_EQ(gui->GetSystemHandle(), nullptr);

    ASSERT_TRUE(Open());
    ASSERT_NE(gui->GetSystemHandle(), nullptr);
    // The editor takes its size from the skin (120 x 80) and sits at the origin, hidden until
    // Show.
    EXPECT_EQ(gui->GetSize(), Zindel::Core::C2DSize(120, 80));
    EXPECT_EQ(gui->GetIsolationWidget().GetSize(), Zindel::Core::C2DSize(120, 80));
    EXPECT_EQ(gui->GetIsolationWidget().GetPosition(), Zindel::Core::C2DPoint(0, 0));
    EXPECT_FALSE(gui->GetIsolationWidget().IsVisible());
    EXPECT_STREQ(gui->GetName(), "");
    // The first open reads the state into the history once. The second-open test relies on this
    // count staying 1.
    EXPECT_EQ(history.updates, 1);
    // Every opening on the global skin stores it and writes the settings file.
    EXPECT_TRUE(Zindel::System::FileExists(dataPath.GetGlobalSettingsPath()));
    EXPECT_EQ(StoredGlobalSkin(), skin);
    EXPECT_TRUE(GUIAlerts().empty());

    gui->Show(true);
    EXPECT_TRUE(gui->GetIsolationWidget().IsShown());
    // The bounds are left, top, right, bottom. The position becomes (10, 20) and the size becomes
    // 110 - 10 = 100 by 70 - 20 = 50.
    gui->SetBounds(10, 20, 110, 70);
    EXPECT_EQ(gui->GetIsolationWidget().GetPosition(), Zindel::Core::C2DPoint(10, 20));
    EXPECT_EQ(gui->GetSize(), Zindel::Core::C2DSize(100, 50));

    gui->Close();
    EXPECT_EQ(gui->GetSystemHandle(), nullptr);
    // Closing keeps the choice of the global skin and its path, so a later open or save still sees
    // them.
    EXPECT_TRUE(gui->IsUsingGlobalSkin());
    EXPECT_EQ(gui->GetSkinPath(), skin);
}

TEST_F(SkinGUI, ASecondOpenMovesTheEditorWithoutReloadingTheSkin)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    // The value is changed here so that a reload would show up as a reset of "gain".
    auto* gain = Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(
        gui->GetSkinWindow().GetSkinData().GetSkinModel().GetObjectsDictionary(), "gain", false);
    ASSERT_NE(gain, nullptr);
    gain->SetValue(0.25f);
    void* const view = gui->GetSystemHandle();

    CWindowHarness other(NSSize{300, 200});
    // Opening over another parent view reuses the same view and only moves it there. The superview
    // check confirms the move, and the unchanged gain and update count show the skin was not
    // reloaded.
    ASSERT_TRUE(gui->Open(other.ContentView()));
    EXPECT_EQ(gui->GetSystemHandle(), view);
    EXPECT_EQ(ZindelSend<id>(static_cast<id>(view), sel_registerName("superview")), other.ContentView());
    EXPECT_EQ(gain->GetValue(), 0.25f);
    EXPECT_EQ(history.updates, 1);
}

TEST_F(SkinGUI, ASkinThatDoesNotLoadFallsBackWithItsMessages)
{
    const struct
    {
        const char* name;
        bool globalLoads;
        bool defaultLoads;
        // When set, the global skin path is the default file itself, so a broken default is also a
        // broken global skin.
        bool defaultIsGlobal;
        // When set, a preset names a missing skin, so the preset skin fails first and the chain
        // starts one step earlier.
        bool presetSkin;
        std::vector<CShown> alerts;
        // "global", "default" or "" for the skin loaded and stored as the global skin.
        const char* loaded;
        const char* stored;
    } cases[] = {
        {"broken preset skin, global loads",
         true,
         true,
         false,
         true,
         {{"Error", kCouldNotLoadSkin}, {"Information", "Loading global skin."}},
         "global",
         "global"},
        {"broken preset and global skins",
         false,
         true,
         false,
         true,
         {{"Error", kCouldNotLoadSkin},
          {"Information", "Loading global skin."},
          {"Error", "Could not load global skin. Loading factory default skin instead."}},
         "default",
         "default"},
        {"broken global skin",
         false,
         true,
         false,
         false,
         {{"Error", kCouldNotLoadSkin}},
         "default",
         "default"},
        {"global is the broken default",
         false,
         false,
         true,
         false,
         {{"Error", kCouldNotLoadSkin},
          {"Error", "Could not load factory default skin. Please reinstall the software."}},
         "",
         "global"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelAppKitResetAlerts();
        const std::string good = "<SKIN width=\"50\" height=\"30\"></SKIN>";
        // "<SKIN><broken" does not parse. This is how a case makes the default skin fail.
        const std::string defaultPath = Write("default.xml", c.defaultLoads ? good : "<SKIN><broken");
        const std::string globalPath =
            c.defaultIsGlobal ? defaultPath : Write("global.xml", c.globalLoads ? good : "not xml at all");
        SetGlobalSkin(globalPath);
        // A new GUI for each case, so nothing is left loaded from the case before.
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        if (c.presetSkin)
        {
            Zindel::Serialization::CXmlDataObject preset("GUI", 0);
            preset.WriteBool("useDefault", false);
            preset.WriteString("skinFile", folder.Join("missing.xml").c_str());
            gui->DeSerialize(preset);
        }
        EXPECT_TRUE(Open());
        EXPECT_EQ(GUIAlerts(), c.alerts);
        // The file dialog came between the first error and the rest, and was cancelled.
        EXPECT_EQ(PanelTitles().size(), 1u);
        // Maps the case's label to a path. "" means no skin is loaded at all.
        const std::string loaded = std::string(c.loaded) == "global"    ? globalPath
                                   : std::string(c.loaded) == "default" ? defaultPath
                                                                        : "";
        EXPECT_EQ(gui->GetSkinWindow().IsLoaded(), !loaded.empty());
        if (!loaded.empty())
        {
            EXPECT_EQ(gui->GetSkinWindow().GetSkinFile(), loaded);
        }
        // In the "global is the broken default" case nothing loads, yet the stored path is still
        // the global one, which there is the default file.
        EXPECT_EQ(StoredGlobalSkin(), std::string(c.stored) == "global" ? globalPath : defaultPath);
        ZindelAppKitResetPanels();
    }
}

TEST_F(SkinGUI, TheSkinDialogRepeatsUntilAChosenFileLoads)
{
    // The global skin does not exist, so the first open goes straight to the file dialog.
    SetGlobalSkin(folder.Join("missing.xml"));
    gui->SetConnections(&record());
    const std::string broken = Write("broken.xml", "<SKIN><");
    const std::string good = WriteSkin("chosen.xml");
    // The first panel answers with the broken file, whose load fails with an alert. The second
    // panel answers with the good file, so there are two panels and two alerts, and the good file
    // is stored.
    ScriptPanels({broken.c_str(), good.c_str()});
    ASSERT_TRUE(Open());
    EXPECT_EQ(PanelTitles(), (std::vector<std::string>{"Choose global skin", "Choose global skin"}));
    EXPECT_EQ(GUIAlerts(), (std::vector<CShown>{{"Error", kCouldNotLoadSkin}, {"Error", kCouldNotLoadSkin}}));
    EXPECT_TRUE(gui->GetSkinWindow().IsLoaded());
    EXPECT_EQ(StoredGlobalSkin(), good);
}

TEST_F(SkinGUI, ActionsAreBoundOnlyWhereTheSkinRefersToThemAndTheRecordHasTheirObjects)
{
    // Every action id the test probes. The order here is also the order expected in each case's
    // bound list.
    const char* const all[] = {"OpenMenu",    "DisplayAbout", "OpenManual",
                               "OpenWebsite", "Undo",         "Redo",
                               "LoadPreset",  "SavePreset",   "ResetPresetMIDISettings"};
    const struct
    {
        const char* name;
        bool history;
        bool state;
        std::vector<std::string> bound;
    } cases[] = {
        {"everything",
         true,
         true,
         {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo", "LoadPreset", "SavePreset",
          "ResetPresetMIDISettings"}},
        {"no history, no state",
         false,
         false,
         {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "ResetPresetMIDISettings"}},
    };
    // Referred to without a widget: a button bound to an action that is not there would fail the skin.
    std::string ids;
    for (const char* id : all)
    {
        // Joins the ids with ';', e.g. "OpenMenu;DisplayAbout;...;ResetPresetMIDISettings".
        ids += std::string(ids.empty() ? "" : ";") + id;
    }
    const std::string references = "<MODEL><EXPOSED_OBJECTS object_ids=\"" + ids + "\"/></MODEL>";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The record is changed before the GUI is made, so the new GUI binds its actions from what
        // the record holds for this case.
        record().SetHistoryManager(c.history ? &history : nullptr);
        record().SetPluginState(c.state ? &state : nullptr);
        SetGlobalSkin(WriteSkin("actions.xml", 60, 40, references));
        gui = std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
        gui->SetConnections(&record());
        ASSERT_TRUE(Open());
        auto& model = gui->GetSkinWindow().GetSkinData().GetSkinModel();
        std::vector<std::string> bound;
        for (const char* id : all)
        {
            if (Action(model, id) != nullptr)
            {
                bound.emplace_back(id);
            }
        }
        EXPECT_EQ(bound, c.bound);
    }
}

TEST_F(SkinGUI, PostedActionsRunAfterTheEventAndNotAfterTheObjectIsGone)
{
    SetGlobalSkin(WriteSkin("global.xml", 60, 40, R"(<INVISIBLE_ACTION_BUTTON action_id="Undo"/>)"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    auto* undo = Action(gui->GetSkinWindow().GetSkinData().GetSkinModel(), "Undo");
    ASSERT_NE(undo, nullptr);
    // Execute only posts the call. Undo runs when the run loop is pumped, so the count is 0 before
    // the pump and 1 after it.
    undo->Execute();
    EXPECT_EQ(history.undos, 0);
    RunUntilIdle();
    EXPECT_EQ(history.undos, 1);

    // With canUndo false the action reports itself disabled, and an Execute followed by a pump
    // leaves the count at 1.
    history.canUndo = false;
    EXPECT_FALSE(undo->IsEnabled());
    undo->Execute();
    RunUntilIdle();
    EXPECT_EQ(history.undos, 1);

    // Reconnecting replaces the action; a call it posted before runs as nothing.
    history.canUndo = true;
    undo->Execute();
    // Reconnecting while an Undo is still queued: the pump that follows leaves undos at 1.
    gui->SetConnections(&record());
    RunUntilIdle();
    EXPECT_EQ(history.undos, 1);
}

} // namespace

namespace
{

using namespace ZindelTesting;
using SkinGUIEvents = CSkinGUITest;

TEST_F(SkinGUIEvents, ASkinResizeResizesTheEditorAndPostsTheSizeEventWhichDiesWithTheObject)
{
    SetGlobalSkin(WriteSkin("global.xml"));
    gui->SetConnections(&record());
    ASSERT_TRUE(Open());
    int sizeEvents = 0;
    CListener listener([&] { ++sizeEvents; });
    gui->GetSizeChangedEvent().Connect(listener);

    // The isolation widget takes the new size at once. The size event is only posted, so it is
    // counted after the pump, not before.
    gui->GetSkinWindow().SetSize(Zindel::Core::C2DSize(140, 90));
    EXPECT_EQ(gui->GetIsolationWidget().GetSize(), Zindel::Core::C2DSize(140, 90));
    EXPECT_EQ(sizeEvents, 0);
    RunUntilIdle();
    EXPECT_EQ(sizeEvents, 1);

    // A notification still queued when the object goes runs as nothing.
    gui->GetSkinWindow().SetSize(Zindel::Core::C2DSize(150, 95));
    gui->GetSizeChangedEvent().Disconnect(listener);
    gui.reset();
    RunUntilIdle();
    EXPECT_EQ(sizeEvents, 1);
}

TEST_F(SkinGUIEvents, OnlyEditsThroughTheSkinGiveThePresetItsOwnMIDISettings)
{
    // Both "default" flags start true. The test checks which of them a change clears.
    Zindel::DataModel::CBool inputDefault(true);
    Zindel::DataModel::CBool outputDefault(true);
    record().SetMIDIInputDefault(&inputDefault);
    record().SetMIDIOutputDefault(&outputDefault);
    SetGlobalSkin(WriteSkin("global.xml", 60, 40,
                            R"(<INVISIBLE_PARAM_BUTTON param_id="midi.input0.channel"/>)"
                            R"(<INVISIBLE_PARAM_BUTTON param_id="midi.output0.channel"/>)"));
    gui->SetConnections(&record());
    CVirtualTime time;
    ASSERT_TRUE(Open());
    auto* channel = Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TParam>(
        gui->GetSkinWindow().GetSkinData().GetSkinModel().GetObjectsDictionary(), "midi.input0.channel",
        false);
    ASSERT_NE(channel, nullptr);

    // A reset, a preset load or a restore changes the settings behind the skin's back.
    plugin.MIDI().GetInputCCSettings().GetAt(0).SetChannel(5);
    plugin.MIDI().GetOutputCCSettings().GetAt(0).SetChannel(6);
    RunFor(200);
    EXPECT_EQ(channel->GetValue(), 5.0f);
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());

    // An edit through the skin's parameter sets the plug-in's input channel and clears only the
    // input's default flag. The output flag stays true.
    channel->SetValue(3.0f);
    RunFor(200);
    EXPECT_EQ(plugin.MIDI().GetInputCCSettings().GetAt(0).GetChannel(), 3);
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());
}

} // namespace

namespace
{

using namespace ZindelTesting;
using SkinGUIWithoutRecord = CSkinGUITest;

TEST_F(SkinGUIWithoutRecord, OpensEmptyAfterItsMessagesAndSavesAndRestoresItsChoice)
{
    // Without a record there is no default skin path or global setting to load. Both the chosen
    // skin and the factory default fail, and the window stays empty.
    gui->SetConnections(nullptr);
    ASSERT_TRUE(Open());
    std::vector<std::string> texts;
    for (const CShown& alert : GUIAlerts())
    {
        texts.push_back(alert.text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  kCouldNotLoadSkin, "Could not load factory default skin. Please reinstall the software."}));
    EXPECT_FALSE(gui->GetSkinWindow().IsLoaded());
    Zindel::Serialization::CXmlDataObject xml("GUI", Zindel::Serialization::CXmlDataObject::kElementNames);
    // Saving and restoring the GUI's choice still succeed without a record or a loaded skin.
    EXPECT_TRUE(gui->Serialize(xml));
    EXPECT_TRUE(gui->DeSerialize(xml));
    // The posted actions find no history and no plug-in state: they do nothing.
    gui->LoadPreset();
    gui->SavePreset();
    gui->ShowAbout();
    EXPECT_EQ(Alerts().back().title, "About This Plug-in");
}

} // namespace

// Closing takes the skin's model down in order: what reads an object of a collection's item (a link to
// the plug-in, a widget) lets go of it before the item goes.
TEST_F(SkinGUI, ClosingTheEditorWhileALinkOrWidgetReadsACollectionItemLetsGoFirst)
{
    // Each reader is tried: a link out of the model and a widget after it. Closing must not fail
    // while either one still reads the collection item.
    for (const char* reader : kItemReaders)
    {
        SCOPED_TRACE(reader);
        ASSERT_TRUE(OpenItemsSkin(reader));
        gui->Close();
        EXPECT_EQ(gui->GetSystemHandle(), nullptr);
        // And the editor opens again over the same skin.
        ASSERT_TRUE(Open());
        gui->Close();
    }
}
