// The saved state of a skin model: its format, versions, round trips, restore rules and damaged stores.
#include "skin/model/CSkinModel.h"

#include "core/serialization/CXmlDataObject.h"
#include "math/constants/CConstantBinaryFunction.h"
#include "math/constants/CConstantFunction.h"
#include "support/EventLog.h"
#include "support/FakeModelObjects.h"
#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Zindel::SkinEngine;
using TestSupport::CReader;
using TestSupport::CWriter;
using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::CCaptureSurface;
using Zindel::Math::CConstantBinaryFunction;
using Zindel::Math::CConstantFunction;
using Zindel::Serialization::CXmlDataObject;
using Zindel::Serialization::IReadDataStream;
using Zindel::Serialization::IWriteDataStream;
using namespace ZindelTesting;

namespace
{

// The argument does not matter for the constant functions these tests store; any point gives their
// value.
float ConstantOf(const Zindel::Math::IFunction& function)
{
    return function.GetValue(123.0f);
}

// A model with one persistent object of each kind: gain (0..10, default 2), eq (a curve), map (a
// surface), label (a string, default "none") and items (a collection).
class SkinModelState : public ::testing::Test
{
protected:
    // All five objects are made persistent; the store and restore tests rely on each of them being
    // in the state.
    SkinModelState()
    {
        gain = new CCaptureParam;
        gain->GetParamInfo().SetMax(10.0f);
        gain->GetParamInfo().SetDefault(2.0f);
        eq = new CCaptureCurve;
        // The curve's Y description holds the default that a reset brings back, read as 0.75 by
        // the restore test.
        eq->GetCurveInfo().SetYInfo(
            Zindel::DataModel::Objects::CParamInfo(2, "", "", "", nullptr, 0, 1, 0.75f, true));
        map = new CCaptureSurface;
        label = new CCaptureString;
        label->GetStringInfo().SetDefault("none");
        items = new CFakeCollection;
        model.AddParam("gain", gain, Reference::kId, 1);
        model.AddCurve("eq", eq, Reference::kId, 1);
        model.RegisterObject<TSurface>("map", map, 1, Reference::kId);
        model.AddString("label", static_cast<TString*>(label), Reference::kId, 1);
        model.AddCollection("items", items, 1);
        for (const char* id : {"gain", "eq", "map", "label", "items"})
        {
            model.MakePersistent(id, true);
        }
    }

    // Sets all five objects at once, so a test can tell a restored value from one left untouched.
    void SetValues(float param, float curve, float surface, const char* text, int count)
    {
        gain->SetValue(param);
        eq->SetValue(CConstantFunction(curve));
        map->SetValue(CConstantBinaryFunction(surface));
        label->SetValue(text);
        items->SetCount(count);
    }

    // Serializes into a fresh XML object and returns its text; a failed Serialize is recorded, but
    // the text is still returned.
    std::string Saved() const
    {
        CXmlDataObject xml("model", 0);
        EXPECT_TRUE(model.Serialize(xml));
        return TestSupport::ToText(xml);
    }

    // Parses the text into a fresh XML object and returns only the model's DeSerialize result; a
    // parse failure is a separate expectation.
    bool Load(const std::string& text)
    {
        CXmlDataObject xml("model", 0);
        EXPECT_TRUE(TestSupport::Load(xml, text));
        return model.DeSerialize(xml);
    }

    CSkinModel model{nullptr, nullptr, nullptr};
    CCaptureParam* gain;
    CCaptureCurve* eq;
    CCaptureSurface* map;
    CCaptureString* label;
    CFakeCollection* items;
};

} // namespace

// An empty model still writes version 2 and all five lists, each with count 0; the counts are
// joined into one string, giving "00000".
TEST_F(SkinModelState, EmptyModelWritesVersionTwoAndFiveEmptyLists)
{
    CSkinModel empty(nullptr, nullptr, nullptr);
    CXmlDataObject xml("model", 0);
    ASSERT_TRUE(empty.Serialize(xml));
    int version = 0;
    std::string counts;
    CReader state(
        [&](const IReadDataStream& stream)
        {
            stream.ReadInt("version", version);
            const std::pair<const char*, const char*> lists[] = {
                {"paramStates", "paramCount"},
                {"curveStates", "curveCount"},
                {"surfaceStates", "surfaceCount"},
                {"stringStates", "stringCount"},
                {"collectionCountStates", "collectionCount"}};
            // A lambda cannot capture a structured binding before C++20, so countName is copied
            // into an init-capture.
            for (const auto& [list, countName] : lists)
            {
                CReader reader(
                    [&, countName = countName](const IReadDataStream& inner)
                    {
                        // Starting at -1 makes a missing count show up as "-1" in the joined
                        // string.
                        int count = -1;
                        inner.ReadInt(countName, count);
                        counts += std::to_string(count);
                        return true;
                    });
                EXPECT_TRUE(stream.ReadObject(list, reader)) << list;
            }
            return true;
        });
    ASSERT_TRUE(xml.ReadObject("state", state));
    EXPECT_EQ(2, version);
    EXPECT_EQ("00000", counts);
}

TEST_F(SkinModelState, StoresEachKindUnderItsIdWithCollectionCountsNamedApart)
{
    SetValues(4.0f, 0.5f, 0.25f, "hello", 3);
    CSkinModel::CState state;
    // One entry per persistent object, filed by kind; the collection's entry is named items.count,
    // not items.
    model.StoreState(state);
    ASSERT_EQ(1u, state.params.size());
    EXPECT_STREQ("gain", state.params[0].GetName().GetCString());
    EXPECT_EQ(4.0f, state.params[0].GetValue());
    ASSERT_EQ(1u, state.curves.size());
    EXPECT_STREQ(CConstantFunction::kClassId, state.curves[0].GetObject()->GetTypeId());
    // The snapshot holds its own copy.
    EXPECT_NE(&eq->GetValue(), state.curves[0].GetObject());
    ASSERT_EQ(1u, state.surfaces.size());
    // The stored surface is constant, so any point, here (1, 2), gives 0.25.
    EXPECT_EQ(0.25f, state.surfaces[0].GetObject()->GetValue(1.0f, 2.0f));
    ASSERT_EQ(1u, state.strings.size());
    EXPECT_STREQ("hello", state.strings[0].GetValue().GetCString());
    ASSERT_EQ(1u, state.collectionCounts.size());
    EXPECT_STREQ("items.count", state.collectionCounts[0].GetName().GetCString());
    EXPECT_EQ(3, state.collectionCounts[0].GetValue());
}

TEST_F(SkinModelState, ReadOnlyObjectsAreNotStoredButStringsAlwaysAre)
{
    CSkinModel other(nullptr, nullptr, nullptr);
    auto* readOnly = new CCaptureParam;
    auto* readOnlyText = new CCaptureString;
    readOnlyText->SetValue("fixed");
    other.AddReadOnlyParam("level", static_cast<TConstParam*>(readOnly), 1, 1);
    other.AddReadOnlyString("title", static_cast<TConstString*>(readOnlyText), 1, 1);
    other.MakePersistent("level", true);
    other.MakePersistent("title", true);
    CSkinModel::CState state;
    // The read-only parameter is left out, yet the read-only string is stored with its value
    // "fixed".
    other.StoreState(state);
    EXPECT_TRUE(state.params.empty());
    ASSERT_EQ(1u, state.strings.size());
    EXPECT_STREQ("fixed", state.strings[0].GetValue().GetCString());
}

TEST_F(SkinModelState, RoundTripThroughXmlTextGivesTheSameValues)
{
    SetValues(7.5f, 0.5f, 0.125f, "saved", 4);
    const std::string text = Saved();
    EXPECT_NE(std::string::npos, text.find("<state>")) << text;
    // Values are changed and the model disabled after saving, so the load has to bring all of them
    // back.
    SetValues(1.0f, 0.0f, 0.0f, "changed", 1);
    model.SetEnabled(false);

    ASSERT_TRUE(Load(text));
    EXPECT_EQ(7.5f, gain->GetValue());
    EXPECT_STREQ(CConstantFunction::kClassId, eq->GetValue().GetTypeId());
    EXPECT_EQ(0.5f, ConstantOf(eq->GetValue()));
    EXPECT_EQ(0.125f, map->GetValue().GetValue(0.0f, 0.0f));
    EXPECT_STREQ("saved", label->GetValue());
    EXPECT_EQ(4, items->GetCount());
    // Loading also enables the model, and saving again gives exactly the same text.
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_EQ(text, Saved());
}

TEST_F(SkinModelState, OlderSnapshotsReadWithoutCollectionCounts)
{
    for (int version : {1, 2})
    {
        SCOPED_TRACE(version);
        CXmlDataObject xml("model", 0);
        const auto emptyList = [](const char* countName)
        { return CWriter([countName](IWriteDataStream& stream) { return stream.WriteInt(countName, 0); }); };
        xml.WriteInt("version", version);
        xml.WriteObject("paramStates", emptyList("paramCount"));
        xml.WriteObject("curveStates", emptyList("curveCount"));
        xml.WriteObject("surfaceStates", emptyList("surfaceCount"));
        xml.WriteObject("stringStates", emptyList("stringCount"));
        CSkinModel::CState state;
        // Only version 1 may lack the collection-count list; a version 2 store without it fails.
        EXPECT_EQ(version == 1, state.DeSerialize(xml));
    }
}

TEST_F(SkinModelState, RestoreResetsAbsentObjectsAndClampsPresentOnes)
{
    SetValues(7.0f, 0.5f, 0.125f, "old", 2);
    CSkinModel::CState state;
    state.params.emplace_back("gain", 25.0f);
    // 25 is above gain's maximum, so the restored value is limited to 10.
    model.RestoreState(state);
    EXPECT_EQ(10.0f, gain->GetValue());
    // Absent: back to the defaults; surfaces and collections keep their values.
    EXPECT_EQ(0.75f, ConstantOf(eq->GetValue()));
    EXPECT_STREQ("none", label->GetValue());
    EXPECT_EQ(0.125f, map->GetValue().GetValue(0.0f, 0.0f));
    EXPECT_EQ(2, items->GetCount());

    // An empty state resets gain to its default 2 and leaves the model enabled.
    model.RestoreState(CSkinModel::CState());
    EXPECT_EQ(2.0f, gain->GetValue());
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(SkinModelState, RestoreSetsCountsFirstWithLinksPausedAndProxiesUpdated)
{
    std::string order;
    CFakeLink* link = new CFakeLink(&order);
    // The fake link is given order, and the listeners below append to it, so order records the
    // restore's steps one character at a time.
    model.AddPausable(link, true);
    auto* proxy = new CFakeParamProxy;
    model.AddParam("proxy", static_cast<TParamProxy*>(proxy), Reference::kId, 1);
    CListener countSet([&] { order += "C" + std::to_string(proxy->updates); });
    CListener valueSet([&] { order += "V"; });
    CListener enabled([&] { order += model.IsEnabled() ? "+" : "-"; });
    items->GetChangedEvent().Connect(countSet);
    gain->GetValueChangedEvent().Connect(valueSet);
    model.GetEnabledChangedEvent().Connect(enabled);
    // Enabling before the clear drops the + from this call, so order holds only what the restore
    // does.
    model.SetEnabled(true);
    order.clear();

    CSkinModel::CState state;
    state.params.emplace_back("gain", 5.0f);
    state.collectionCounts.emplace_back("items.count", 6);
    state.collectionCounts.emplace_back("unknown.count", 1);
    model.RestoreState(state);
    // Read as: model disabled, the link's P, the count set after one proxy update (C1), gain set
    // (V), the link's R, model enabled; unknown.count is ignored.
    EXPECT_EQ("-PC1VR+", order);
    EXPECT_EQ(6, items->GetCount());

    // An unchanged count is not set again.
    order.clear();
    model.RestoreState(state);
    // On the second restore neither the count nor gain changes, so only the disable, link and
    // enable steps remain.
    EXPECT_EQ("-PR+", order);
    // The listeners are locals that die before the fixture's model, so they are disconnected
    // first.
    items->GetChangedEvent().Disconnect(countSet);
    gain->GetValueChangedEvent().Disconnect(valueSet);
    model.GetEnabledChangedEvent().Disconnect(enabled);
    // The link logs into this test's text: let it go while the text is alive.
    model.DisconnectAll();
}

TEST_F(SkinModelState, CountNamesLoseTheirLastSixCharacters)
{
    auto* unnamed = new CFakeCollection;
    model.AddCollection("", unnamed, 1);
    model.MakePersistent("", true);
    // The last six characters are cut, whatever they are: items.count and itemsXcount both give
    // items, while names of six or fewer characters, such as .count or short, give the empty id.
    const struct
    {
        const char* name;
        int items;
        int unnamed;
    } cases[] = {
        {"items.count", 5, 0}, {"itemsXcount", 5, 0}, {"short", 0, 5}, {".count", 0, 5}, {"items", 0, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        items->SetCount(0);
        unnamed->SetCount(0);
        CSkinModel::CState state;
        state.collectionCounts.emplace_back(c.name, 5);
        model.RestoreState(state);
        EXPECT_EQ(c.items, items->GetCount());
        EXPECT_EQ(c.unnamed, unnamed->GetCount());
    }
}

TEST_F(SkinModelState, StateEntriesOfOtherKindsOrUnknownIdsAreIgnored)
{
    SetValues(3.0f, 0.5f, 0.125f, "kept", 1);
    CSkinModel::CState state;
    // A parameter entry for the string label, an unknown id, a string entry for gain and a null
    // curve for eq change nothing; eq is mentioned, so it keeps 0.5 rather than going back to its
    // default.
    state.params.emplace_back("label", 1.0f);
    state.params.emplace_back("unknown", 1.0f);
    state.strings.emplace_back("gain", Zindel::Core::CCharString("text"));
    state.strings.emplace_back("label", Zindel::Core::CCharString("kept"));
    state.curves.emplace_back("eq", nullptr);
    model.RestoreState(state);
    // gain is mentioned (as a string), so it is not reset, and no string sets it.
    EXPECT_EQ(3.0f, gain->GetValue());
    EXPECT_EQ(0.5f, ConstantOf(eq->GetValue()));
    EXPECT_STREQ("kept", label->GetValue());
}

TEST_F(SkinModelState, NonFiniteStoredValuesAreSkipped)
{
    gain->SetValue(3.0f);
    // A non-finite value is skipped outright: gain keeps 3 and is not reset to its default 2
    // either.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(bad);
        CSkinModel::CState state;
        state.params.emplace_back("gain", bad);
        model.RestoreState(state);
        EXPECT_EQ(3.0f, gain->GetValue());
    }
}

TEST_F(SkinModelState, DamagedStoresFailWithoutRestoringAnything)
{
    SetValues(6.0f, 0.5f, 0.125f, "before", 2);
    // Each case edits this good text in one place and expects the load to fail.
    const std::string good = Saved();
    const struct
    {
        const char* name;
        std::string from;
        std::string to;
    } cases[] = {
        {"huge parameter count", "<paramCount>1</paramCount>", "<paramCount>2000000000</paramCount>"},
        {"negative curve count", "<curveCount>1</curveCount>", "<curveCount>-1</curveCount>"},
        {"huge collection count", "<collectionCount>1</collectionCount>",
         "<collectionCount>2000000000</collectionCount>"},
        {"missing list", "stringStates>", "otherStates>"},
        {"curve stored as none", "<isNull>0</isNull><type>" + std::string(CConstantFunction::kClassId),
         "<isNull>1</isNull><type>" + std::string(CConstantFunction::kClassId)},
        {"unknown curve class", CConstantFunction::kClassId, "{00000000-0000-0000-0000-000000000000}"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(std::string::npos, at) << text;
        text.replace(at, c.from.size(), c.to);
        // A second occurrence (closing tags) is renamed too.
        const std::size_t again = text.find(c.from, at + c.to.size());
        if (again != std::string::npos)
        {
            text.replace(again, c.from.size(), c.to);
        }
        // The values are changed after saving and the model is disabled, so any partial restore or
        // re-enabling would show.
        SetValues(1.0f, 0.0f, 0.0f, "after", 9);
        model.SetEnabled(false);
        EXPECT_FALSE(Load(text));
        EXPECT_EQ(1.0f, gain->GetValue());
        EXPECT_EQ(0.0f, ConstantOf(eq->GetValue()));
        EXPECT_STREQ("after", label->GetValue());
        EXPECT_EQ(9, items->GetCount());
        EXPECT_FALSE(model.IsEnabled());
    }
}
