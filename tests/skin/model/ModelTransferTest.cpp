// Tests of the functions that bring one skin model's objects into another: through proxies across
// threads, by import and by removal, and of the plain loading of a model file.
#include "support/CTempFolder.h"
#include "support/Listener.h"

#include "core/log/CMemMessageLog.h"
#include "core/threads/CMessageLoop.h"
#include "core/timers/CManualTimerProvider.h"
#include "core/timers/CThreadInvokerSerializer.h"
#include "datamodel/actions/CAction.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/params/CCaptureParam.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/ModelTransfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::SkinEngine;
using Zindel::DataModel::Objects::CCaptureParam;

// A source model on a message-loop thread that exposes a writable parameter "p", a read-only view "c", a
// string "s", a curve "k" and an action "a"; the target lives on the test thread and runs its posted
// commands on its manual timers.
class ModelTransfer : public ::testing::Test
{
protected:
    // Both threads are started first: OnSource needs the loop running, and the target's posted
    // work goes through m_reading. Each object is then added and exposed, so with no filter every
    // one of the five ids can be transferred.
    ModelTransfer()
    {
        m_loop.Start();
        m_reading.Start();
        // Raising the maximum to 10 keeps the values these tests set on p (4, 6, 0 to 9 and 9.5)
        // from being limited.
        m_p->GetParamInfo().SetMax(10.0f);
        m_source.AddParam("p", m_p, 1, 1);
        m_source.AddReadOnlyParam("c", static_cast<TConstParam*>(new CCaptureParam), 1, 1);
        m_source.AddString("s", static_cast<TString*>(new Zindel::DataModel::Objects::CCaptureString), 1, 1);
        m_source.AddCurve("k", static_cast<TCurve*>(new Zindel::DataModel::Objects::CCaptureCurve), 1, 1);
        m_source.AddAction("a", new Zindel::DataModel::Objects::CAction(nullptr, 0), 1);
        for (const char* id : {"p", "c", "s", "k", "a"})
        {
            m_source.Expose(id);
        }
    }
    ~ModelTransfer() override
    {
        // The proxies leave the source on its thread before the source goes.
        m_target.reset();
        // Stopping the loop here, before the members are destroyed in reverse order, means
        // m_source is destroyed after its thread has stopped.
        m_loop.Stop();
    }

    template <class I>
    I* Find(const char* id)
    {
        return GetTypedObject<I>(m_target->GetObjectsDictionary(), id, false);
    }
    bool Has(const char* id) { return m_target->GetObjectsDictionary().GetObject(id) != nullptr; }
    // Runs a function on the source's thread and returns once it ran.
    void OnSource(std::function<void()> action)
    {
        ZindelTesting::CListener command(std::move(action));
        // ASSERT_TRUE in a helper only returns from OnSource; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(m_loop.Invoke(&command, false));
    }

    Zindel::System::CMessageLoop m_loop;
    Zindel::System::CManualTimerProvider m_timers;
    Zindel::System::CThreadInvokerSerializer m_reading{nullptr, &m_timers, 50};
    Zindel::CoreUtilities::CMemMessageLog m_log;
    // The pointer is kept after AddParam hands the object to m_source, so tests can set and read
    // the source value directly on the source thread.
    CCaptureParam* m_p = new CCaptureParam;
    CSkinModel m_source{nullptr, &m_loop, nullptr};
    // Held in a unique_ptr so a test can replace the target, or destroy it while updates are still
    // queued.
    std::unique_ptr<CSkinModel> m_target = std::make_unique<CSkinModel>(&m_timers, &m_reading, &m_log);
};

TEST_F(ModelTransfer, WithoutFilterEveryValueObjectGetsAProxyOfItsOwnKind)
{
    // With a model name each id gets that name and a dot in front, e.g. m.p; with an empty name
    // the ids stay bare.
    const struct
    {
        const char* modelName;
        const char* param;
        const char* info;
        const char* constParam;
        const char* string;
        const char* curve;
        const char* action;
    } cases[] = {{"m", "m.p", "m.p.info", "m.c", "m.s", "m.k", "m.a"},
                 {"", "p", "p.info", "c", "s", "k", "a"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modelName);
        // A fresh target for each pass, since ids left from the previous pass would be taken names
        // and make the add fail.
        m_target = std::make_unique<CSkinModel>(&m_timers, &m_reading, &m_log);
        m_source.SetName(c.modelName);
        EXPECT_TRUE(AddModelMTProxies(*m_target, m_source, nullptr));
        EXPECT_NE(Find<TParam>(c.param), nullptr);
        EXPECT_TRUE(Has(c.info));
        EXPECT_NE(Find<TConstParam>(c.constParam), nullptr);
        // The read-only view c gets only a read-only proxy, so it is not found as a writable
        // parameter; the action a gets no proxy at all.
        EXPECT_EQ(Find<TParam>(c.constParam), nullptr);
        EXPECT_NE(Find<TString>(c.string), nullptr);
        EXPECT_NE(Find<TCurve>(c.curve), nullptr);
        EXPECT_FALSE(Has(c.action));
    }
}

TEST_F(ModelTransfer, TheFilterPublishesOnlyWhatTheSkinReferences)
{
    m_source.SetName("m");
    CSkinModelExposure filter;
    // Referencing m.p.info publishes that companion alone: neither m.p nor m.p.default comes with
    // it.
    filter.Reference("m.p.info");
    filter.Reference("m.s");
    EXPECT_TRUE(AddModelMTProxies(*m_target, m_source, &filter));
    const struct
    {
        const char* id;
        bool present;
    } cases[] = {{"m.p", false}, {"m.p.info", true}, {"m.p.default", false}, {"m.s", true},
                 {"m.c", false}, {"m.k", false},     {"m.a", false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Has(c.id), c.present) << c.id;
    }
}

TEST_F(ModelTransfer, ATakenNameFailsItsAddAndTheWalkGoesOn)
{
    m_source.SetName("m");
    m_target->AddParam("m.p", new CCaptureParam, 1, 1);
    // The add that collides with m.p makes the whole call return false, but the other objects
    // still get their proxies.
    EXPECT_FALSE(AddModelMTProxies(*m_target, m_source, nullptr));
    EXPECT_NE(Find<TString>("m.s"), nullptr);
    EXPECT_NE(Find<TConstParam>("m.c"), nullptr);
}

TEST_F(ModelTransfer, ProxiesCarryValuesBothWaysBetweenTheThreads)
{
    ASSERT_TRUE(AddModelMTProxies(*m_target, m_source, nullptr));
    TParam* proxy = Find<TParam>("p");
    ASSERT_NE(proxy, nullptr);

    OnSource([this] { m_p->SetValue(4.0f); });
    // A change made on the source reaches the proxy only when the test fires the manual timers
    // that run the target's posted commands.
    m_timers.Fire();
    EXPECT_EQ(proxy->GetValue(), 4.0f);

    // This direction needs no timers: the value written on the proxy is already on the source when
    // OnSource reads it there.
    proxy->SetValue(6.0f);
    float seen = 0.0f;
    OnSource([&] { seen = m_p->GetValue(); });
    EXPECT_EQ(seen, 6.0f);
}

TEST_F(ModelTransfer, TargetGoesCleanlyWhileItsProxiesHaveCommandsPosted)
{
    ASSERT_TRUE(AddModelMTProxies(*m_target, m_source, nullptr));
    OnSource(
        [this]
        {
            for (int i = 0; i < 50; ++i)
            {
                m_p->SetValue(static_cast<float>(i % 10));
            }
        });
    // Fifty values from 0 to 9 are queued when the target is destroyed; the test has no
    // expectations and passes if the later firing and source change do not fail.
    m_target.reset();
    // The posted updates are dropped or find nothing; the source no longer reaches any proxy.
    m_timers.Fire();
    OnSource([this] { m_p->SetValue(9.5f); });
    m_timers.Fire();
}

TEST_F(ModelTransfer, WithoutAThreadInvokerNothingIsPublished)
{
    CSkinModel lonely(nullptr, nullptr, nullptr);
    // The target has no thread invoker, so the call fails and adds no proxy.
    EXPECT_FALSE(AddModelMTProxies(lonely, m_source, nullptr));
    EXPECT_EQ(lonely.GetObjectsDictionary().GetObject("p"), nullptr);
}

TEST_F(ModelTransfer, ExportFilesTheExposedObjectsUnownedUnderPrefixedNames)
{
    m_source.SetName("shared");
    m_target->AddParam("shared.c", new CCaptureParam, 1, 1);
    // Export files the source's own objects: shared.p is m_p itself, the action is included, and
    // the taken shared.c makes the call return false without stopping the rest.
    EXPECT_FALSE(ExportExposedObjects(*m_target, m_source, nullptr));
    EXPECT_EQ(Find<TParam>("shared.p"), static_cast<TParam*>(m_p));
    EXPECT_TRUE(Has("shared.a"));

    CSkinModel filtered(nullptr, nullptr, nullptr);
    CSkinModelExposure filter;
    filter.Reference("shared.s");
    EXPECT_TRUE(ExportExposedObjects(filtered, m_source, &filter));
    EXPECT_NE(filtered.GetObjectsDictionary().GetObject("shared.s"), nullptr);
    EXPECT_EQ(filtered.GetObjectsDictionary().GetObject("shared.p"), nullptr);
}

TEST_F(ModelTransfer, RemoveForgetsTheSourcesIdsAndIgnoresTheOthers)
{
    m_target->AddParam("p", new CCaptureParam, 1, 1);
    m_target->AddParam("own", new CCaptureParam, 1, 1);
    // The source has no name here, so its ids are bare; the target's p matches one and is removed,
    // while own is left.
    RemoveModelObjects(*m_target, m_source);
    EXPECT_FALSE(Has("p"));
    EXPECT_TRUE(Has("own"));
}

TEST(LoadSkinModel, BuildsTheFileAloneAndReportsAFailure)
{
    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    const struct
    {
        const char* text;
        bool loaded;
    } cases[] = {{R"(<MODEL><PARAM id="p" min="0" max="1" exposed="true"/></MODEL>)", true},
                 {R"(<MODEL><PARAM_LINK from="x"/></MODEL>)", false},
                 {"<MODEL>", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string path = folder.GetPath() + "/model.xml";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before it is loaded; each pass overwrites the same file.
        std::ofstream(path) << c.text;
        CSkinModel model(nullptr, nullptr, &log);
        // The second text links from x, which the file never defines, and the third is cut off;
        // both must fail and leave p absent, and no pass adds midi.last_message.
        EXPECT_EQ(LoadSkinModel(path.c_str(), model, &log), c.loaded);
        EXPECT_EQ(model.GetObjectsDictionary().GetObject("p") != nullptr, c.loaded);
        EXPECT_EQ(model.GetObjectsDictionary().GetObject("midi.last_message"), nullptr);
    }
}

} // namespace
