// Typed registration and lookup: the members each kind of object is filed with, the lookup errors, and
// the companions that publish descriptions.
#include "skin/model/CSkinModel.h"

#include "core/log/CMemMessageLog.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/curves/CConstCaptureCurve.h"
#include "datamodel/params/CConstantToCaptureParamAdapter.h"
#include "datamodel/surfaces/CConstCaptureSurface.h"
#include "support/FakeModelObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Zindel::SkinEngine;
using Zindel::Core::IRefreshTime;
using Zindel::Core::IValueChangedEventProvider;
using Zindel::CoreUtilities::CMemMessageLog;
using Zindel::DataModel::ICollection;
using Zindel::DataModel::IConstCollection;
using Zindel::DataModel::Objects::CAction;
using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::CCaptureSurface;
using Zindel::DataModel::Objects::IConstAction;
using Zindel::DataModel::Objects::IConstParamInfo;
using Zindel::Runtime::TIdOf;
using namespace ZindelTesting;

namespace
{

// Each test gets a model that logs into `log`, so lookups and refusals can be checked by their
// messages.
class TypedObjects : public ::testing::Test
{
protected:
    // Returns every logged text in order. Any message of a type or level other than 0 fails the
    // test on the spot.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const auto& message : log.GetMessages())
        {
            EXPECT_EQ(0, message.type);
            EXPECT_EQ(0u, message.level);
            texts.emplace_back(message.text.GetCString());
        }
        return texts;
    }

    CMemMessageLog log;
    CSkinModel model{nullptr, nullptr, &log};
};

// The ids of every interface a dynamic object may be asked for, with a short name each.
const std::vector<std::pair<std::string, const char*>>& AllInterfaces()
{
    // Each interface id is paired with a short name, so `MembersOf` can report an object's members
    // as a readable set.
    static const std::vector<std::pair<std::string, const char*>> all = {
        {"changed", TIdOf<IValueChangedEventProvider>::kId},
        {"ro param", TIdOf<TConstParam>::kId},
        {"param", TIdOf<TParam>::kId},
        {"refresh", TIdOf<IRefreshTime>::kId},
        {"ro curve", TIdOf<TConstCurve>::kId},
        {"curve", TIdOf<TCurve>::kId},
        {"ro surface", TIdOf<TConstSurface>::kId},
        {"surface", TIdOf<TSurface>::kId},
        {"ro string", TIdOf<TConstString>::kId},
        {"string", TIdOf<TString>::kId},
        {"ro collection", TIdOf<IConstCollection>::kId},
        {"collection", TIdOf<ICollection>::kId},
        {"action", TIdOf<IConstAction>::kId},
        {"info", TIdOf<IConstParamInfo>::kId},
    };
    return all;
}

// Gives an empty set for an id that is not filed; otherwise the names of all interfaces for which
// the object's `GetMember` answers non-null.
std::set<std::string> MembersOf(ISkinDynamicObjectsDictionary& dictionary, const char* id)
{
    std::set<std::string> members;
    Zindel::Runtime::IDynamicObject* object = dictionary.GetObject(id);
    if (object != nullptr)
    {
        for (const auto& [name, interfaceId] : AllInterfaces())
        {
            if (object->GetMember(interfaceId) != nullptr)
            {
                members.insert(name);
            }
        }
    }
    return members;
}

} // namespace

TEST(TypedObjectIds, InterfacesCarryTheirIdsAndTypeWords)
{
    struct CCase
    {
        const char* id;
        const char* word;
        const char* expectedId;
        const char* expectedWord;
    };
    const CCase cases[] = {
        {TIdOf<TParam>::kId, TTypeWordOf<TParam>::kWord, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}",
         "parameter"},
        {TIdOf<TCurve>::kId, TTypeWordOf<TCurve>::kWord, "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}", "curve"},
        {TIdOf<TSurface>::kId, TTypeWordOf<TSurface>::kWord, "{98B642F9-935C-4f63-94FD-66A23E6E11B2}",
         "surface"},
        {TIdOf<TString>::kId, TTypeWordOf<TString>::kWord, "{1D41C51D-D802-4836-BFC9-14D33EDE6974}",
         "string"},
        {TIdOf<ICollection>::kId, TTypeWordOf<ICollection>::kWord, "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}",
         "collection"},
        {TIdOf<TConstParam>::kId, TTypeWordOf<TConstParam>::kWord, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}",
         "read only parameter"},
        {TIdOf<TConstCurve>::kId, TTypeWordOf<TConstCurve>::kWord, "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}",
         "read only curve"},
        {TIdOf<TConstSurface>::kId, TTypeWordOf<TConstSurface>::kWord,
         "{72BCFC64-1048-4321-BA13-3A56808BD2F3}", "read only surface"},
        {TIdOf<TConstString>::kId, TTypeWordOf<TConstString>::kWord, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}",
         "read only string"},
        {TIdOf<IConstCollection>::kId, TTypeWordOf<IConstCollection>::kWord,
         "{678763D0-382C-4946-A1B9-5F13ACD72127}", "read only collection"},
        {TIdOf<IConstParamInfo>::kId, TTypeWordOf<IConstParamInfo>::kWord,
         "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}", "parameter info"},
        {TIdOf<IConstAction>::kId, TTypeWordOf<IConstAction>::kWord, "{4C631B07-8FDD-4987-9124-736B79C0F3E0}",
         "action"},
        {TIdOf<IValueChangedEventProvider>::kId, "", "{DC3A7CEB-F679-4717-9E05-43AA308C0208}", ""},
        {TIdOf<IRefreshTime>::kId, "", "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}", ""},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.expectedId);
        EXPECT_STREQ(c.expectedId, c.id);
        EXPECT_STREQ(c.expectedWord, c.word);
    }
}

// Each registration call must give the filed object exactly its listed interfaces. Writable kinds
// also answer the read-only interface, timer proxies add the refresh time, and collections and
// actions have no changed event.
TEST_F(TypedObjects, EachKindIsFiledWithItsMembers)
{
    using TMembersSet = std::set<std::string>;
    struct CCase
    {
        const char* name;
        std::function<bool(CSkinModel&)> add;
        TMembersSet members;
    };
    const CCase cases[] = {
        {"read-only parameter",
         [](CSkinModel& m)
         {
             return m.AddReadOnlyParam(
                 "x", new Zindel::DataModel::Objects::CConstantToCaptureParamAdapter(nullptr, false), 1, 1);
         },
         {"changed", "ro param"}},
        {"writable parameter",
         [](CSkinModel& m)
         { return m.AddParam("x", static_cast<TParamWrapper*>(new CFakeParamWrapper), 1, 1); },
         {"changed", "ro param", "param"}},
        {"model parameter",
         [](CSkinModel& m) { return m.AddParam("x", new CCaptureParam, 1, 1); },
         {"changed", "ro param", "param"}},
        {"read-only parameter behind a timer",
         [](CSkinModel& m) {
             return m.AddReadOnlyParam("x", static_cast<TConstParamTimerProxy*>(new CFakeParamTimerProxy), 1,
                                       1);
         },
         {"changed", "ro param", "refresh"}},
        {"writable parameter behind a timer",
         [](CSkinModel& m)
         { return m.AddParam("x", static_cast<TParamTimerProxy*>(new CFakeParamTimerProxy), 1, 1); },
         {"changed", "ro param", "param", "refresh"}},
        {"read-only curve",
         [](CSkinModel& m) {
             return m.AddReadOnlyCurve(
                 "x", new Zindel::DataModel::Objects::CConstCaptureCurve(nullptr, false), 1, 1);
         },
         {"changed", "ro curve"}},
        {"writable curve",
         [](CSkinModel& m) { return m.AddCurve("x", new CCaptureCurve, 1, 1); },
         {"changed", "ro curve", "curve"}},
        {"read-only surface",
         [](CSkinModel& m)
         {
             return m.AddReadOnlySurface(
                 "x", new Zindel::DataModel::Objects::CConstCaptureSurface(nullptr, false), 1, 1);
         },
         {"changed", "ro surface"}},
        {"writable surface",
         [](CSkinModel& m) { return m.RegisterObject<TSurface>("x", new CCaptureSurface, 1, 1); },
         {"changed", "ro surface", "surface"}},
        {"read-only string",
         [](CSkinModel& m)
         { return m.AddReadOnlyString("x", static_cast<TConstString*>(new CCaptureString), 1, 1); },
         {"changed", "ro string"}},
        {"writable string",
         [](CSkinModel& m) { return m.AddString("x", static_cast<TString*>(new CCaptureString), 1, 1); },
         {"changed", "ro string", "string"}},
        {"read-only collection",
         [](CSkinModel& m)
         { return m.AddReadOnlyCollection("x", static_cast<IConstCollection*>(new CFakeCollection), 1); },
         {"ro collection"}},
        {"collection",
         [](CSkinModel& m) { return m.AddCollection("x", new CFakeCollection, 1); },
         {"ro collection", "collection"}},
        {"action", [](CSkinModel& m) { return m.AddAction("x", new CAction(nullptr, 0), 1); }, {"action"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh model with no log, so the same id "x" can be reused and failures
        // report nothing.
        CSkinModel fresh(nullptr, nullptr, nullptr);
        ASSERT_TRUE(c.add(fresh));
        // Compared as sets, so the order of `AllInterfaces` does not matter.
        EXPECT_EQ(c.members, MembersOf(fresh.GetObjectsDictionary(), "x"));
    }
}

// One object filed once must answer each of its interfaces with the matching base-class pointer.
TEST_F(TypedObjects, LookupsFindTheSameObjectThroughEveryInterfaceItHas)
{
    auto* curve = new CCaptureCurve;
    ASSERT_TRUE(model.AddCurve("eq", curve, 1, 1));
    auto& objects = model.GetObjectsDictionary();
    // The expected pointers are cast to each base, because with several bases the addresses can
    // differ from the `CCaptureCurve` pointer.
    EXPECT_EQ(static_cast<TCurve*>(curve), GetTypedObject<TCurve>(objects, "eq", true));
    EXPECT_EQ(static_cast<TConstCurve*>(curve), GetTypedObject<TConstCurve>(objects, "eq", true));
    EXPECT_EQ(static_cast<IValueChangedEventProvider*>(curve),
              static_cast<IValueChangedEventProvider*>(
                  objects.GetObject("eq")->GetMember(TIdOf<IValueChangedEventProvider>::kId)));
    EXPECT_TRUE(Errors().empty());
}

// With logging asked for, each failed lookup logs one line naming the id and the wrong type, or
// saying the object does not exist. A null id prints as empty.
TEST_F(TypedObjects, FailedLookupsLogWhy)
{
    model.AddReadOnlyParam(
        "level", new Zindel::DataModel::Objects::CConstantToCaptureParamAdapter(nullptr, false), 1, 1);
    model.AddString("name", static_cast<TString*>(new CCaptureString), 1, 1);
    auto& objects = model.GetObjectsDictionary();

    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, "level", true));
    EXPECT_NE(nullptr, GetTypedObject<TConstParam>(objects, "level", true));
    EXPECT_EQ(nullptr, GetTypedObject<TConstParam>(objects, "name", true));
    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, "missing", true));
    // A null id is looked up like an unknown one, and its message starts with an empty id.
    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, nullptr, true));
    EXPECT_EQ((std::vector<std::string>{
                  "level: Unknown parameter identifier (wrong object type).",
                  "name: Unknown read only parameter identifier (wrong object type).",
                  "missing: Unknown identifier (object does not exist).",
                  ": Unknown identifier (object does not exist).",
              }),
              Errors());

    // Starting from an empty log, the next lookups must add nothing.
    log.Clear();
    // With false, lookups fail silently whatever the reason.
    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, "level", false));
    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, "missing", false));
    // With no log set, even a lookup that asks for logging reports nothing.
    model.SetMessageLog(nullptr);
    EXPECT_EQ(nullptr, GetTypedObject<TParam>(objects, "missing", true));
    EXPECT_TRUE(Errors().empty());
}

// Only a timer proxy answers the refresh-time interface, and a write through that interface
// reaches the proxy.
TEST_F(TypedObjects, OnlyParametersBehindATimerAnswerTheRefreshTime)
{
    auto* proxy = new CFakeParamTimerProxy;
    model.AddParam("timed", static_cast<TParamTimerProxy*>(proxy), 1, 1);
    model.AddParam("plain", new CCaptureParam, 1, 1);
    auto* timed = static_cast<IRefreshTime*>(
        model.GetObjectsDictionary().GetObject("timed")->GetMember(TIdOf<IRefreshTime>::kId));
    ASSERT_NE(nullptr, timed);
    // The value 20 is expected to land in the fake's `refreshTime` unchanged.
    timed->SetRefreshTime(20);
    EXPECT_EQ(20, proxy->refreshTime);
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("plain")->GetMember(TIdOf<IRefreshTime>::kId));
}

// `kInfo` files descriptions as companions: "id.info" for a parameter, "id.x_info" and "id.y_info"
// for a curve, and "id.z_info" for a surface. A string gets none.
TEST_F(TypedObjects, DescriptionsArePublishedUnderTheirCompanionIds)
{
    auto* param = new CCaptureParam;
    param->GetParamInfo().SetName("Gain");
    auto* curve = new CCaptureCurve;
    curve->GetCurveInfo().SetXInfo(
        Zindel::DataModel::Objects::CParamInfo(2, "Frequency", "Hz", "", nullptr, 20, 20000, 1000, true));
    auto* surface = new CCaptureSurface;
    ASSERT_TRUE(model.AddParam("gain", param, Reference::kId | Reference::kInfo, 1));
    ASSERT_TRUE(model.AddCurve("eq", curve, Reference::kInfo, 1));
    ASSERT_TRUE(model.RegisterObject<TSurface>("map", surface, 1, Reference::kId | Reference::kInfo));
    model.AddString("text", static_cast<TString*>(new CCaptureString), Reference::kId | Reference::kInfo, 1);
    auto& objects = model.GetObjectsDictionary();

    const IConstParamInfo* info = GetTypedObject<IConstParamInfo>(objects, "gain.info", true);
    EXPECT_EQ(&param->GetInfo(), info);
    // Without kId the curve itself is not filed, but its axes are.
    EXPECT_EQ(nullptr, objects.GetObject("eq"));
    EXPECT_EQ(&curve->GetInfo().GetXInfo(), GetTypedObject<IConstParamInfo>(objects, "eq.x_info", true));
    EXPECT_EQ(&curve->GetInfo().GetYInfo(), GetTypedObject<IConstParamInfo>(objects, "eq.y_info", true));
    // Curves publish no z axis; only the surface does.
    EXPECT_EQ(nullptr, objects.GetObject("eq.z_info"));
    EXPECT_EQ(&surface->GetInfo().GetZAxisInfo(),
              GetTypedObject<IConstParamInfo>(objects, "map.z_info", true));
    // A description companion answers only the info interface: no changed event and no value.
    EXPECT_EQ((std::set<std::string>{"info"}), MembersOf(objects, "gain.info"));
    EXPECT_EQ(nullptr, objects.GetObject("text.info"));
    EXPECT_TRUE(Errors().empty());
}

// When a companion id is taken, the registration stops at that companion and answers false. The
// object itself stays filed and later companions are never tried.
TEST_F(TypedObjects, AxisRefusedStopsTheChain)
{
    model.AddParam("eq.x_info", new CCaptureParam, 1, 1);
    // Clearing the log leaves only the messages from the curve's registration.
    log.Clear();
    EXPECT_FALSE(model.AddCurve("eq", new CCaptureCurve, Reference::kId | Reference::kInfo, 1));
    EXPECT_NE(nullptr, model.GetObjectsDictionary().GetObject("eq"));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("eq.y_info"));
    // Exactly one error: the chain stopped at x_info and never tried y_info.
    EXPECT_EQ(
        std::vector<std::string>{
            "'eq.x_info' : this object identifier already exists, use another identifier."},
        Errors());
}

// A handed-over object is either filed or kept until `Clear`, and a caller's own object is never
// destroyed by the model.
TEST_F(TypedObjects, OwnershipRulesHoldWhateverTheOutcome)
{
    std::vector<std::string> destroyed;
    // Flags 0: nothing refers to the object, so it goes at once and the answer is true.
    EXPECT_TRUE(model.AddParam("unused", new CTracedParam("unused", &destroyed), 0, 1));
    EXPECT_EQ(std::vector<std::string>{"unused"}, destroyed);
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("unused"));

    // A taken id: false, no companion, and the object handed over lives until the model goes.
    ASSERT_TRUE(model.AddParam("gain", new CTracedParam("first", &destroyed), 1, 1));
    // Even with flags 31, the taken id is refused before any companion is filed.
    EXPECT_FALSE(model.AddParam("gain", new CTracedParam("second", &destroyed), 31, 1));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("gain.info"));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().GetObject("gain.max"));
    EXPECT_EQ(std::vector<std::string>{"unused"}, destroyed);

    // Not handed over: the caller keeps it in every case.
    CTracedParam kept("kept", &destroyed);
    EXPECT_TRUE(model.AddParam("kept", &kept, 0, 0));
    // The id is taken, so false; the caller still owns `kept`.
    EXPECT_FALSE(model.AddParam("gain", &kept, 1, 0));
    EXPECT_TRUE(model.AddParam("kept", &kept, 1, 2));

    // Null ids and objects answer false without a crash; a handed-over object is still taken care of.
    EXPECT_FALSE(model.AddParam(nullptr, new CTracedParam("null id", &destroyed), 1, 1));
    // A null object is refused; the test passes nothing that would need disposing.
    EXPECT_FALSE(model.AddParam("nothing", static_cast<CCaptureParam*>(nullptr), 1, 1));
    EXPECT_FALSE(model.AddAction(nullptr, nullptr, 1));

    model.Clear();
    // Handed-over objects go newest first: "null id", then "second", then "first". "unused" had
    // already gone, and `kept` is absent because it was never handed over.
    EXPECT_EQ((std::vector<std::string>{"unused", "null id", "second", "first"}), destroyed);
    // The id was already dropped by `Clear`, so this removal finds nothing to remove.
    model.RemoveObject("kept");
}
