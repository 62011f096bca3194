// The skin model registry: its fallback objects, lists, persistence, exposure, removal and clearing.
#include "skin/model/CSkinModel.h"

#include "core/log/CMemMessageLog.h"
#include "core/utilities/TDestroyAdapter.h"
#include "support/EventLog.h"
#include "support/FakeModelObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zindel::SkinEngine;
using Zindel::CoreUtilities::CMemMessageLog;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::IConstParamInfo;
using namespace ZindelTesting;

namespace
{

// Each test gets a fresh fixture. `messages` is declared before `model` so it already exists when
// its address is handed over. `events` is declared last, so it is destroyed first and stops
// watching before the model goes.
class SkinModel : public ::testing::Test
{
protected:
    // A parameter from 0 to 10, filed under the id.
    CCaptureParam* AddParam(const char* id, int flags = Reference::kId)
    {
        // The new parameter is handed over to the model (last argument 1), so the test must not
        // delete it; `Clear` or the model's destruction takes care of it.
        auto* param = new CCaptureParam;
        // The fallback parameter has a maximum of 0; raising it to 10 leaves room for the values
        // 3, 4 and 5 that the tests write.
        param->GetParamInfo().SetMax(10.0f);
        // This is `EXPECT_TRUE` and not `ASSERT_TRUE` because gtest's ASSERT macros return void
        // and cannot be used in a helper that returns a pointer.
        EXPECT_TRUE(model.AddParam(id, param, flags, 1));
        return param;
    }

    // Collects whatever the model logs; tests count its messages to prove that a call reported
    // nothing, or exactly one thing.
    CMemMessageLog messages;
    // No timer provider and no thread invoker: `NameAndProvidersAreKept` checks that both getters
    // then answer null.
    CSkinModel model{nullptr, nullptr, &messages};
    // Records one letter per watched event. `Take` hands back the letters gathered since the
    // previous `Take`, which is why an empty string proves that nothing fired in between.
    CEventLog events;
};

} // namespace

// The enabled-changed event must fire only when the state really flips, including the implicit
// switch-off done by `DisconnectAll`.
TEST_F(SkinModel, StartsDisabledAndReportsOnlyRealChanges)
{
    EXPECT_FALSE(model.IsEnabled());
    events.Watch(model.GetEnabledChangedEvent(), 'e');
    // The model already starts disabled, so disabling it again is no change and records nothing.
    model.SetEnabled(false);
    EXPECT_EQ("", events.Take());
    model.SetEnabled(true);
    // The second `true` is no change, so the two calls together leave a single "e".
    model.SetEnabled(true);
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_EQ("e", events.Take());
    // `DisconnectAll` also disables the model; that counts as a real change and fires once more.
    model.DisconnectAll();
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ("e", events.Take());
}

// Lookups that fail are given these objects: empty ranges, "?" for names and units, and a comment
// naming the kind of object that is missing.
TEST_F(SkinModel, FallbackObjectsDescribeWhatIsMissingAndAreNeverFiled)
{
    const IConstParamInfo& param = model.GetFallbackParam().GetInfo();
    EXPECT_EQ(0.0f, model.GetFallbackParam().GetValue());
    EXPECT_EQ(0.0f, param.GetMin());
    EXPECT_EQ(0.0f, param.GetMax());
    EXPECT_EQ(2, param.GetKind());
    EXPECT_STREQ("?", param.GetName());
    EXPECT_STREQ("?", param.GetUnit());
    EXPECT_STREQ("Parameter not found", param.GetComment());

    const auto& curve = model.GetFallbackCurve().GetInfo();
    EXPECT_STREQ("?", curve.GetName());
    EXPECT_STREQ("Curve not found", curve.GetComment());
    EXPECT_STREQ("?", curve.GetXInfo().GetUnit());
    EXPECT_STREQ("?", curve.GetYInfo().GetName());
    // Only the top-level description says what is missing; the axis description keeps an empty
    // comment.
    EXPECT_STREQ("", curve.GetYInfo().GetComment());

    const auto& surface = model.GetFallbackSurface().GetInfo();
    EXPECT_STREQ("?", surface.GetName());
    EXPECT_STREQ("Surface not found", surface.GetComment());
    EXPECT_STREQ("?", surface.GetZAxisInfo().GetUnit());

    EXPECT_STREQ("?", model.GetFallbackString().GetValue());
    EXPECT_STREQ("?", model.GetFallbackString().GetInfo().GetName());
    EXPECT_STREQ("String not found", model.GetFallbackString().GetInfo().GetComment());

    EXPECT_STREQ("?", model.GetFallbackAction().GetInfo().GetName());
    EXPECT_STREQ("Action not found", model.GetFallbackAction().GetInfo().GetComment());

    // Iterating the whole dictionary and landing on the end at once proves that no fallback was
    // filed under any id.
    std::unique_ptr<Zindel::Containers::TIConstIterator<Zindel::Runtime::IDynamicObject>> all(
        model.GetObjectsDictionary().CreateConstIterator());
    all->First();
    EXPECT_TRUE(all->IsEnd());
}

TEST_F(SkinModel, WrappersAndCollectionsAreDisconnectedAndProxiesUpdatedOnceFiled)
{
    // These heap objects are handed over (last argument 1), while `refused` lives on the stack.
    // The link writes one letter into `linkLog` for each call the model makes on it.
    auto* wrapper = new CFakeParamWrapper;
    auto* unfiledWrapper = new CFakeParamWrapper;
    auto* proxy = new CFakeParamProxy;
    auto* collection = new CFakeCollection;
    auto* readOnlyCollection = new CFakeCollection;
    CFakeParamWrapper refused;
    std::string linkLog;
    auto* link = new CFakeLink(&linkLog);

    // Filing "a" first makes the later registration of `refused` under "a" fail.
    model.AddParam("a", new CCaptureParam, 1, 1);
    ASSERT_TRUE(model.AddParam("wrapper", static_cast<TParamWrapper*>(wrapper), Reference::kId, 1));
    // Flags other than 0 without kId still count as a registration.
    ASSERT_TRUE(model.AddParam("unfiled", static_cast<TParamWrapper*>(unfiledWrapper), Reference::kInfo, 1));
    // The proxy is counted on `RestoreState`, not on `DisconnectAll`.
    ASSERT_TRUE(model.AddParam("proxy", static_cast<TParamProxy*>(proxy), Reference::kId, 1));
    ASSERT_TRUE(model.AddCollection("items", collection, 1));
    ASSERT_TRUE(model.AddReadOnlyCollection(
        "more", static_cast<Zindel::DataModel::IConstCollection*>(readOnlyCollection), 1));
    EXPECT_FALSE(model.AddParam("a", static_cast<TParamWrapper*>(&refused), Reference::kId, 0));
    model.AddPausable(link, true);

    // Even an empty state updates each filed proxy once and makes the link log "PR".
    model.RestoreState(CSkinModel::CState());
    EXPECT_EQ(1, proxy->updates);
    EXPECT_EQ("PR", linkLog);

    model.DisconnectAll();
    // The second call must reach nothing: each counter stays at 1 and the link adds no second "D".
    model.DisconnectAll();
    EXPECT_EQ(1, wrapper->disconnects);
    EXPECT_EQ(1, unfiledWrapper->disconnects);
    EXPECT_EQ(1, collection->disconnects);
    EXPECT_EQ(1, readOnlyCollection->disconnects);
    EXPECT_EQ(0, refused.disconnects);
    EXPECT_EQ("PRD", linkLog);
    // The objects stay filed; the lists are empty, so a restore updates nothing more.
    EXPECT_NE(nullptr, model.GetObjectsDictionary().GetObject("wrapper"));
    // Another restore after `DisconnectAll` shows that the proxy and pausable lists were emptied
    // too.
    model.RestoreState(CSkinModel::CState());
    EXPECT_EQ(1, proxy->updates);
    EXPECT_EQ("PRD", linkLog);
}

// `MakePersistent` accepts only known ids, and each id only once. Its flag decides whether the
// notified-state event accompanies the plain state event.
TEST_F(SkinModel, MakePersistentFollowsChangesOnce)
{
    CCaptureParam* gain = AddParam("gain");
    CCaptureParam* quiet = AddParam("quiet");
    events.Watch(model.GetStateChangedEvent(), 's');
    events.Watch(model.GetNotifiedStateChangedEvent(), 'n');

    EXPECT_FALSE(model.MakePersistent("unknown", true));
    EXPECT_FALSE(model.MakePersistent(nullptr, true));
    EXPECT_TRUE(model.MakePersistent("gain", true));
    // A repeated request for the same id is refused, so gain is followed only once and each change
    // gives one "s", not two.
    EXPECT_FALSE(model.MakePersistent("gain", true));
    EXPECT_TRUE(model.MakePersistent("quiet", false));
    EXPECT_EQ(0, messages.GetMessageCount());

    gain->SetValue(3.0f);
    EXPECT_EQ("sn", events.Take());
    // Writing the value it already holds is no change, so no event fires.
    gain->SetValue(3.0f);
    EXPECT_EQ("", events.Take());
    quiet->SetValue(4.0f);
    EXPECT_EQ("s", events.Take());
    EXPECT_NE(nullptr, model.GetPersistentObjectsDictionary().GetObject("gain"));
}

// A persistent collection raises the state event when its count changes. An action can be made
// persistent, but it is not expected to raise anything.
TEST_F(SkinModel, PersistentCollectionsReportTheirCountAndOthersNothing)
{
    auto* items = new CFakeCollection;
    model.AddCollection("items", items, 1);
    model.AddAction("act", new Zindel::DataModel::Objects::CAction(nullptr, 0), 1);
    events.Watch(model.GetStateChangedEvent(), 's');
    EXPECT_TRUE(model.MakePersistent("items", true));
    EXPECT_TRUE(model.MakePersistent("act", true));
    // One change of count, to 3, gives exactly one "s"; the persistent action adds nothing.
    items->SetCount(3);
    EXPECT_EQ("s", events.Take());
}

// `Expose` only takes ids already filed, and each only once. The exposed dictionary holds the very
// same object, not a copy.
TEST_F(SkinModel, ExposeFilesRegisteredIdsOnce)
{
    AddParam("gain");
    EXPECT_FALSE(model.Expose("unknown"));
    EXPECT_FALSE(model.Expose(nullptr));
    EXPECT_TRUE(model.Expose("gain"));
    EXPECT_FALSE(model.Expose("gain"));
    EXPECT_EQ(model.GetObjectsDictionary().GetObject("gain"),
              model.GetExposedObjectsDictionary().GetObject("gain"));
    EXPECT_EQ(0, messages.GetMessageCount());
}

// After `RemoveObject` the id is gone from all three dictionaries. Removing it twice, or removing
// null, must not fail.
TEST_F(SkinModel, RemoveObjectForgetsTheIdEverywhereAndStopsItsEvents)
{
    CCaptureParam* gain = AddParam("gain");
    model.MakePersistent("gain", true);
    model.Expose("gain");
    events.Watch(model.GetStateChangedEvent(), 's');
    events.Watch(model.GetNotifiedStateChangedEvent(), 'n');

    model.RemoveObject("gain");
    model.RemoveObject("gain");
    model.RemoveObject(nullptr);
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("gain"));
    EXPECT_EQ(nullptr, model.GetPersistentObjectsDictionary().GetObject("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjectsDictionary().GetObject("gain"));
    // The parameter itself stays usable after removal, but its changes no longer reach the state
    // events, as the empty `Take` shows.
    gain->SetValue(5.0f);
    EXPECT_EQ(5.0f, gain->GetValue());
    EXPECT_EQ("", events.Take());
}

// `Clear` destroys handed-over objects in the reverse order of their arrival, leaves the caller's
// own objects alone, empties every dictionary and disables the model.
TEST_F(SkinModel, ClearDestroysOwnedObjectsNewestFirstAndKeepsTheOthers)
{
    std::vector<std::string> destroyed;
    CTracedParam unowned("unowned", &destroyed);
    model.AddParam("first", new CTracedParam("first", &destroyed), 1, 1);
    model.AddParam("unowned", &unowned, 1, 0);
    model.AddParam("second", new CTracedParam("second", &destroyed), 1, 1);
    // `AddOwned` takes an object without filing it under any id. As the newest arrival, "third" is
    // destroyed first.
    model.AddOwned(
        new Zindel::CoreUtilities::TDestroyAdapter<CCaptureParam>(new CTracedParam("third", &destroyed)));
    model.MakePersistent("first", true);
    model.Expose("second");
    model.SetEnabled(true);

    model.Clear();
    // "unowned" is missing from the list because it was registered with last argument 0.
    EXPECT_EQ((std::vector<std::string>{"third", "second", "first"}), destroyed);
    EXPECT_FALSE(model.IsEnabled());
    for (const char* id : {"first", "unowned", "second"})
    {
        EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject(id));
    }
    EXPECT_EQ(nullptr, model.GetPersistentObjectsDictionary().GetObject("first"));
    EXPECT_EQ(nullptr, model.GetExposedObjectsDictionary().GetObject("second"));
    // Cleared, the model takes new objects under the old ids.
    EXPECT_TRUE(model.AddParam("first", &unowned, 1, 0));
    // The second `Clear` finds only the unowned object, filed with last argument 0, so it destroys
    // nothing, and the stack object goes at the end of the test.
    model.Clear();
}

// The name survives `Clear`, and a null name reads back as an empty string.
TEST_F(SkinModel, NameAndProvidersAreKept)
{
    EXPECT_STREQ("", model.GetName());
    model.SetName("plugin");
    EXPECT_STREQ("plugin", model.GetName());
    model.Clear();
    EXPECT_STREQ("plugin", model.GetName());
    model.SetName(nullptr);
    EXPECT_STREQ("", model.GetName());
    EXPECT_EQ(nullptr, model.GetTimerProvider());
    EXPECT_EQ(nullptr, model.GetThreadInvoker());
}

// A duplicate id logs one message through the current log. `SetMessageLog` returns the log it
// replaces, and later messages go to the new one.
TEST_F(SkinModel, DuplicateIdsAreReportedThroughTheModelsLog)
{
    AddParam("gain");
    // This is refused because "gain" is already a parameter; being handed over, the string is
    // still the model's to dispose of.
    EXPECT_FALSE(model.AddString("gain", static_cast<TString*>(new CCaptureString), Reference::kId, 1));
    ASSERT_EQ(1, messages.GetMessageCount(0));
    CMemMessageLog other;
    EXPECT_EQ(&messages, model.SetMessageLog(&other));
    EXPECT_FALSE(model.AddParam("gain", new CCaptureParam, Reference::kId, 1));
    EXPECT_EQ(1, other.GetMessageCount(0));
    // Putting null back returns `other` and leaves the model with no log for the rest of the test.
    EXPECT_EQ(&other, model.SetMessageLog(nullptr));
}
