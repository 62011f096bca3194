// Tests of the plug-in model's skin models: the shared-model cache, the shared thread, the state section
// and the relayed change events.
#include "support/CTempFolder.h"
#include "support/PluginConnectionsFixture.h"
#include "support/ThreadTestSupport.h"

#include "core/serialization/CXmlDataObject.h"
#include "plugin/paths/CAudioPluginFilePathsBase.h"
#include "plugin_gui/CAudioPluginModel.h"
#include "skin/model/TypedObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{

using ThreadTestSupport::CCountingCommand;
using ThreadTestSupport::CSignal;
using Zindel::Audio::Plugin::CAudioPluginModel;
using Zindel::SkinEngine::GetTypedObject;
using Zindel::SkinEngine::ISkinModel;
using Zindel::SkinEngine::TParam;

// "level" is exposed, so instance models can import it as "shared.level", and persistent.
constexpr const char* kSharedModel =
    R"(<MODEL id="shared"><PARAM id="level" max="10" exposed="true" persistent="true"/></MODEL>)";
// The model's id "gains" is the element name the state section stores it under.
constexpr const char* kInstanceModel =
    R"(<MODEL id="gains"><PARAM id="gain" max="10" persistent="true"/></MODEL>)";

int SharedThreadUsers()
{
    // Counts the models currently holding the shared thread; TearDown expects this to be zero.
    return CAudioPluginModel::CSharedThread::GetReferenceCount();
}

// The data folder's two model files inside a temporary folder.
class CModelFolder : public Zindel::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CModelFolder()
    {
        // Creates the Model subfolder so the model files can be written into it later; until a
        // test writes a file, its path names nothing.
        mkdir(m_folder.Join("Model").c_str(), 0700);
        m_modelPath = m_folder.Join("Model/model.model").c_str();
        m_sharedModelPath = m_folder.Join("Model/shared.model").c_str();
    }

    // Each call replaces the file's previous contents.
    void WriteModel(const std::string& text) const { std::ofstream(m_modelPath.GetCString()) << text; }
    void WriteShared(const std::string& text) const { std::ofstream(m_sharedModelPath.GetCString()) << text; }

private:
    CTempFolder m_folder;
};

// Runs the action on the thread of the model's skin models and waits for it.
void OnModelThread(ISkinModel& model, std::function<void()> action)
{
    CCountingCommand command([&](int) { action(); });
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(model.GetThreadInvoker()->Invoke(&command, false));
}

TParam* FindParam(ISkinModel& model, const char* id)
{
    // Returns null when the id is not in the model's dictionary.
    return GetTypedObject<TParam>(model.GetObjectsDictionary(), id, false);
}

class PluginModel : public ::testing::Test
{
protected:
    // The data path points at the temporary folder before any model connects, so connecting finds
    // the files the test wrote.
    PluginModel() { m_plugin.Record().SetDataPath(&m_folder); }
    // Every model made in a test must be gone by now, so none still holds the shared thread.
    void TearDown() override { EXPECT_EQ(SharedThreadUsers(), 0); }

    std::unique_ptr<CAudioPluginModel> Connected()
    {
        auto model = std::make_unique<CAudioPluginModel>();
        // Connecting is what loads the model files from the folder.
        model->SetConnections(&m_plugin.Record());
        return model;
    }

    // The model's state section as XML text below the root "model".
    static std::string StateText(const CAudioPluginModel& model)
    {
        Zindel::Serialization::CXmlDataObject xml("model",
                                                  Zindel::Serialization::CXmlDataObject::kElementNames);
        EXPECT_TRUE(model.Serialize(xml));
        char* text = nullptr;
        // On failure the text is replaced by a marker, so a test's message still shows something.
        if (!xml.SaveToText(text))
        {
            return "<none>";
        }
        // The returned string is built from the buffer before owned frees it with delete[] at
        // scope end.
        const std::unique_ptr<char[]> owned(text);
        return text;
    }

    static bool ReadStateText(CAudioPluginModel& model, const std::string& text)
    {
        Zindel::Serialization::CXmlDataObject xml("model",
                                                  Zindel::Serialization::CXmlDataObject::kElementNames);
        // DeSerialize runs only if the text parsed.
        return xml.LoadFromText(text.c_str(), static_cast<int>(text.size())) && model.DeSerialize(xml);
    }

    CModelFolder m_folder;
    ZindelTesting::CFakePlugin m_plugin{2, 0, 0, 0, 0, false};
};

TEST_F(PluginModel, InstancesShareOneParsedSharedModelUntilTheLastLetsItGo)
{
    m_folder.WriteShared(kSharedModel);
    auto first = Connected();
    auto second = Connected();
    ISkinModel* shared = first->GetSharedModel();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->GetSharedModel(), shared);
    EXPECT_EQ(first->CountCachedSharedModels(), 1);
    // Only the shared file exists, so there is a shared model but no instance model.
    EXPECT_EQ(first->GetModel(), nullptr);

    first.reset();
    // The shared model outlives the first instance because the second still uses it.
    EXPECT_EQ(second->GetSharedModel(), shared);
    EXPECT_STREQ(shared->GetName(), "shared");
    EXPECT_EQ(second->CountCachedSharedModels(), 1);
    second.reset();
    EXPECT_EQ(SharedThreadUsers(), 0);

    // A new instance runs on a new thread and finds the cache empty.
    CAudioPluginModel third;
    EXPECT_EQ(third.CountCachedSharedModels(), 0);
}

TEST_F(PluginModel, TheInstanceModelImportsTheSharedModelsExposedObjects)
{
    m_folder.WriteShared(kSharedModel);
    // The exposed "level" appears in the instance model as "shared.level", which the link then
    // uses.
    m_folder.WriteModel(R"(<MODEL id="gains"><PARAM id="gain" max="10"/>
        <PARAM_LINK from="shared.level" to="gain"/></MODEL>)");
    auto model = Connected();
    ASSERT_NE(model->GetModel(), nullptr);
    ASSERT_NE(model->GetSharedModel(), nullptr);
    EXPECT_EQ(FindParam(*model->GetModel(), "shared.level"), FindParam(*model->GetSharedModel(), "level"));
}

TEST_F(PluginModel, AFileThatDoesNotParseCleanlyGivesNoModelAndIsNotCached)
{
    const std::string cases[] = {
        "<MODEL><PARAM id=\"a\"",                                      // not XML to the end
        R"(<MODEL><PARAM_LINK from="nothing" to="nowhere"/></MODEL>)", // links names that do not exist
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        m_folder.WriteShared(text);
        m_folder.WriteModel(text);
        auto model = Connected();
        EXPECT_EQ(model->GetModel(), nullptr);
        EXPECT_EQ(model->GetSharedModel(), nullptr);
        // A failed parse leaves nothing in the cache, so a later instance would try the file
        // again.
        EXPECT_EQ(model->CountCachedSharedModels(), 0);
        // Without a per-instance model the section stays empty and still reads.
        const std::string state = StateText(*model);
        // The root appears, but with no opening tag followed by content, so the root element was
        // written with no children.
        EXPECT_EQ(state.find("<model>"), std::string::npos) << state;
        EXPECT_NE(state.find("<model"), std::string::npos) << state;
        EXPECT_TRUE(ReadStateText(*model, state));
    }
}

TEST_F(PluginModel, WithoutModelFilesNothingLoadsAndNoThreadIsJoined)
{
    auto model = Connected();
    EXPECT_EQ(model->GetModel(), nullptr);
    EXPECT_EQ(model->GetSharedModel(), nullptr);
    EXPECT_EQ(SharedThreadUsers(), 0);

    // Without a data path object there is no file to look for.
    CAudioPluginModel bare;
    Zindel::Audio::Plugin::CGUIConnections empty;
    bare.SetConnections(&empty);
    Zindel::Core::CCharString path("x");
    // With no data path the out parameter is cleared, not left as "x".
    bare.GetModelFile(path);
    EXPECT_STREQ(path.GetCString(), "");
    // The shared path is reported even though no file exists there.
    model->GetSharedModelFile(path);
    EXPECT_STREQ(path.GetCString(), m_folder.GetSharedModelPath());
}

TEST_F(PluginModel, TheStateHoldsTheInstanceModelUnderItsNameAndAnAbsentObjectLeavesTheValues)
{
    // A model with an id is saved under that id; one without an id is saved under "model".
    const struct
    {
        const char* file;
        const char* object;
    } cases[] = {
        {kInstanceModel, "gains"},
        {R"(<MODEL><PARAM id="gain" max="10" persistent="true"/></MODEL>)", "model"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.object);
        m_folder.WriteModel(entry.file);
        auto model = Connected();
        ASSERT_NE(model->GetModel(), nullptr);
        TParam* gain = FindParam(*model->GetModel(), "gain");
        ASSERT_NE(gain, nullptr);
        OnModelThread(*model->GetModel(), [&] { gain->SetValue(7.0f); });

        const std::string saved = StateText(*model);
        EXPECT_NE(saved.find(std::string("<") + entry.object + ">"), std::string::npos) << saved;

        OnModelThread(*model->GetModel(), [&] { gain->SetValue(2.0f); });
        // A state holding only some other element leaves gain at 2.
        EXPECT_TRUE(ReadStateText(*model, "<model><other /></model>"));
        float value = 0.0f;
        OnModelThread(*model->GetModel(), [&] { value = gain->GetValue(); });
        EXPECT_EQ(value, 2.0f);

        // Reading the saved text brings back the 7 that was in effect when it was saved.
        EXPECT_TRUE(ReadStateText(*model, saved));
        OnModelThread(*model->GetModel(), [&] { value = gain->GetValue(); });
        EXPECT_EQ(value, 7.0f);
    }
}

TEST_F(PluginModel, ReconnectingReloadsTheInstanceModelAndKeepsTheSharedOne)
{
    m_folder.WriteShared(kSharedModel);
    m_folder.WriteModel(kInstanceModel);
    auto model = Connected();
    ISkinModel* shared = model->GetSharedModel();
    ASSERT_NE(model->GetModel(), nullptr);
    TParam* gain = FindParam(*model->GetModel(), "gain");
    OnModelThread(*model->GetModel(), [&] { gain->SetValue(7.0f); });

    // Reconnecting reloads the instance model from its file, so gain returns to 0, while the
    // shared model and its single cache entry remain.
    model->SetConnections(&m_plugin.Record());
    EXPECT_EQ(model->GetSharedModel(), shared);
    ASSERT_NE(model->GetModel(), nullptr);
    float value = -1.0f;
    OnModelThread(*model->GetModel(), [&] { value = FindParam(*model->GetModel(), "gain")->GetValue(); });
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(model->CountCachedSharedModels(), 1);
}

TEST_F(PluginModel, ADisconnectedModelIsDestroyedWithoutTheSharedThread)
{
    m_folder.WriteShared(kSharedModel);
    m_folder.WriteModel(kInstanceModel);
    // keeper holds the shared thread so it stays alive after the model disconnects.
    CAudioPluginModel keeper;
    auto model = Connected();
    model->SetConnections(nullptr);
    EXPECT_EQ(model->GetModel(), nullptr);
    EXPECT_EQ(model->GetSharedModel(), nullptr);
    // keeper has no connections of its own, so an empty cache shows the disconnected model gave up
    // its entry.
    EXPECT_EQ(keeper.CountCachedSharedModels(), 0);

    // With the shared thread busy, a destruction that handed it work would wait.
    CSignal busy;
    CSignal release;
    CCountingCommand blocker(
        [&](int)
        {
            busy.Set();
            release.WaitFor();
        });
    // keeper's timer provider runs on the shared thread; blocker keeps that thread busy until
    // release is set.
    ASSERT_TRUE(dynamic_cast<Zindel::System::IThreadInvoker&>(keeper.GetTimerProvider())
                    .InvokeAsync(&blocker, false));
    ASSERT_TRUE(busy.WaitFor());
    // The model is destroyed on another thread so the test can time out after 2 seconds instead of
    // hanging.
    auto destroyed = std::async(std::launch::async, [&] { model.reset(); });
    const bool finished = destroyed.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Released before the final wait, so a destruction stuck behind the blocker can still finish.
    release.Set();
    destroyed.wait();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(blocker.WaitFor(1));
}

TEST_F(PluginModel, ChangeEventsRelayBothSkinModelsWhileOtherThreadsConnect)
{
    m_folder.WriteShared(kSharedModel);
    // "input" is linked to the plug-in's input 1, which the last check changes.
    m_folder.WriteModel(R"(<MODEL id="gains"><PARAM id="gain" max="10" persistent="true"/>
        <PARAM id="input" max="10"/><PARAM_LINK from="dsp.input1" to="input"/></MODEL>)");
    auto model = Connected();
    ASSERT_NE(model->GetModel(), nullptr);
    ASSERT_NE(model->GetSharedModel(), nullptr);
    CCountingCommand stateChanged;
    CCountingCommand historyChanged;
    model->GetStateChangedEvent().Connect(stateChanged);
    model->GetHistoryChangedEvent().Connect(historyChanged);

    // Another thread keeps connecting and disconnecting listeners of its own meanwhile.
    std::atomic<bool> stop{false};
    std::thread churn(
        [&]
        {
            CCountingCommand other;
            while (!stop)
            {
                model->GetStateChangedEvent().Connect(other);
                model->GetHistoryChangedEvent().Connect(other);
                model->GetStateChangedEvent().Disconnect(other);
                model->GetHistoryChangedEvent().Disconnect(other);
            }
        });

    TParam* gain = FindParam(*model->GetModel(), "gain");
    TParam* level = FindParam(*model->GetSharedModel(), "level");
    // The counts are cumulative, so the second change waits for each event's count to reach 2.
    OnModelThread(*model->GetModel(), [&] { gain->SetValue(3.0f); });
    EXPECT_TRUE(stateChanged.WaitFor(1));
    EXPECT_TRUE(historyChanged.WaitFor(1));
    // "level" belongs to the shared model, yet changing it reaches the same two events.
    OnModelThread(*model->GetModel(), [&] { level->SetValue(4.0f); });
    EXPECT_TRUE(stateChanged.WaitFor(2));
    EXPECT_TRUE(historyChanged.WaitFor(2));

    // A published plug-in value reports its change through the state event.
    const int before = stateChanged.GetCount();
    OnModelThread(*model->GetModel(), [&] { m_plugin.Input(1).SetValue(5.0f); });
    EXPECT_TRUE(stateChanged.WaitFor(before + 1));

    stop = true;
    churn.join();
    // The counters are disconnected before they go out of scope.
    model->GetStateChangedEvent().Disconnect(stateChanged);
    model->GetHistoryChangedEvent().Disconnect(historyChanged);
}

} // namespace
