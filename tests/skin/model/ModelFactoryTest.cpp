// Tests of the model factory's two passes, the MODEL element and the attribute readers it shares.
#include "core/attributes/CNamedAttributes.h"
#include "core/events/CEnable.h"
#include "core/ownership/TOwnership.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/objects/CParamValueToText.h"
#include "datamodel/objects/ValueCurveFunctions.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TFunctionsOperation.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/ModelElementSets.h"
#include "support/AttributesOf.h"
#include "support/ModelFactoryFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel;
using namespace Zindel::SkinEngine;
using Containers::CNamedAttributes;
using ZindelTesting::Attributes;
using ZindelTesting::CTypedMessages;
using ZindelTesting::Model;

using ModelPasses = ZindelTesting::CModelFactoryTest;

// Shared by the pass tests. "kept" is persistent, "shown" is exposed, and "source" and
// "destination" are link ends, so each of these is referenced by the file. Nothing refers to
// "unused".
const std::string kPassModel = Model(R"(
    <PARAM id="unused"/>
    <PARAM id="kept" persistent="true"/>
    <PARAM id="shown" exposed="true"/>
    <PARAM id="source"/>
    <PARAM id="destination"/>
    <PARAM_LINK from="source" to="destination"/>)");

TEST_F(ModelPasses, PreParsingBuildsOnlyWhatTheFileRefersTo)
{
    // The second argument asks Parse to run its own pre-parse first, which records the references
    // that the build pass then follows.
    ASSERT_TRUE(Parse(kPassModel, true));
    EXPECT_FALSE(Has("unused"));
    for (const char* id : {"kept", "shown", "source", "destination"})
    {
        EXPECT_TRUE(Has(id)) << id;
    }
    // Messages(true) includes the level-2 progress messages, so both pass announcements can be
    // found.
    const CTypedMessages infos = Messages(true);
    EXPECT_NE(
        std::find(infos.begin(), infos.end(), CTypedMessages::value_type{2, "Pre-Parsing the model..."}),
        infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), CTypedMessages::value_type{2, "Parsing the model..."}),
              infos.end());
}

// In both rows every element is built. The exposure then answers "referenced" even for an id that
// no element names.
TEST_F(ModelPasses, WithoutItsOwnPreParseEverythingIsBuilt)
{
    struct CCase
    {
        const char* name;
        bool preParseFirst;
        bool preParse;
    } const cases[] = {{"no pre-parse asked", false, false}, {"pre-parsed by the caller", true, true}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelTesting::CCaseModel fresh(*this);
        if (c.preParseFirst)
        {
            // The caller's own PreParse must succeed before the Parse call of that row.
            ASSERT_TRUE(fresh.PreParse(kPassModel));
        }
        ASSERT_TRUE(fresh.Parse(kPassModel, c.preParse));
        EXPECT_TRUE(fresh.Has("unused"));
        EXPECT_TRUE(fresh.model.GetExposure().IsReferenced("anything"));
    }
}

// Wrong roots, text that is not XML, and an element refused during the pre-parse all end the log
// with the same level-0 fatal error.
TEST_F(ModelPasses, FailedPassesReportTheFatalError)
{
    struct CCase
    {
        const char* name;
        std::string content;
        bool preParse;
    } const cases[] = {
        {"wrong root", "<SKIN><PARAM id=\"a\"/></SKIN>", false},
        {"wrong root in the pre-parse", "<SKIN/>", true},
        {"not XML", "this is not a model", false},
        {"refused element in the pre-parse", Model("<PARAM_LINK from=\"a\"/>"), true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZindelTesting::CCaseModel fresh(*this);
        EXPECT_FALSE(fresh.Parse(c.content, c.preParse));
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), (CTypedMessages::value_type{0, "Fatal error: model parsing failed"}));
    }
}

using ModelPreParse = ZindelTesting::CModelFactoryTest;

// Each row is only pre-parsed. Plain links keep "a;b" as one id, while multi-links and the object
// lists split on ';' and keep the empty id between ";;". Formula elements record the names they
// use but not their own id or input variables, unless the element is exposed. Animator-like
// elements record their sources but not their own id unless they are persistent.
TEST_F(ModelPreParse, RecordsEveryIdTheElementsReferTo)
{
    struct CCase
    {
        const char* element;
        std::vector<const char*> referenced;
        std::vector<const char*> notReferenced;
    } const cases[] = {
        {R"(<PARAM_LINK from="a;b" to="c"/>)", {"a;b", "c"}, {"a", "b"}},
        {R"(<PARAM_TO_STRING_LINK from="a" to="s"/>)", {"a", "s"}, {}},
        {R"(<PARAM_ANIMATED_LINK from="a" to="b"/>)", {"a", "b"}, {}},
        {R"(<CURVE_LINK from="a" to="b"/>)", {"a", "b"}, {}},
        {R"(<STRING_LINK from="a" to="b"/>)", {"a", "b"}, {}},
        {R"(<PARAM_MULTI_LINK from="a;;b" to="c;d"/>)", {"a", "", "b", "c", "d"}, {"a;;b"}},
        {R"(<CURVE_MULTI_LINK from="a" to="c;d"/>)", {"a", "c", "d"}, {"c;d"}},
        {R"(<STRING_MULTI_LINK from="a;b" to="c"/>)", {"a", "b", "c"}, {}},
        {R"(<PARAM_CONNECTION id1="a" id2="b"/>)", {"a", "b"}, {}},
        {R"(<PARAM_ANIMATOR id="n" param_id="a"/>)", {"a"}, {"n"}},
        {R"(<CURVE_FROM_PARAM_OVER_TIME id="n" param_id="a"/>)", {"a"}, {"n"}},
        {R"(<SURFACE_FROM_CURVE_OVER_TIME id="n" curve_id="c" persistent="true"/>)", {"c", "n"}, {}},
        {R"(<CURVE_VALUE_PARAM id="n" curve_id="c" x_param_id="x"/>)", {"c", "x"}, {"n"}},
        {R"(<SURFACE_VALUE_PARAM id="n" surface_id="s" x_param_id="x" y_param_id="y"/>)",
         {"s", "x", "y"},
         {"n"}},
        {R"x(<FORMULA_PARAM id="f" formula="2*gain + shape(gain) + map(1, 2)"/>)x",
         {"gain", "shape", "map"},
         {"f"}},
        {R"(<FORMULA_CURVE id="f" variable="t" formula="t * x + k"/>)", {"t", "k"}, {"x"}},
        {R"(<FORMULA_SURFACE id="f" formula="x * y * k" exposed="true"/>)", {"k", "f"}, {"x", "y"}},
        {R"(<PERSISTENT_PARAMS object_ids="a;b" param_ids="c"/>)", {"a", "b", "c"}, {}},
        {R"(<PERSISTENT_OBJECTS object_ids="a;;b"/>)", {"a", "", "b"}, {}},
        {R"(<EXPOSED_OBJECTS param_ids="a"/>)", {"a"}, {}},
        {R"(<PARAM id="p" persistent="true"/><CURVE id="c" exposed="true"/><STRING id="s"/>)",
         {"p", "c"},
         {"s"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZindelTesting::CCaseModel fresh(*this);
        ASSERT_TRUE(fresh.PreParse(Model(c.element)));
        for (const char* id : c.referenced)
        {
            EXPECT_TRUE(fresh.model.GetExposure().IsReferenced(id)) << '"' << id << '"';
        }
        for (const char* id : c.notReferenced)
        {
            EXPECT_FALSE(fresh.model.GetExposure().IsReferenced(id)) << '"' << id << '"';
        }
        // Pre-parsing records references but builds nothing.
        EXPECT_FALSE(fresh.Has("f"));
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(ModelPreParse, CollectionItemIdsBecomeWildcardPatterns)
{
    // Inside a COLLECTION, $item_id$ becomes the collection id followed by an index pattern. In a
    // FOREACH, $it$ does the same with the FOREACH id, and $<collection>_it$ does it with each
    // listed collection. A COLLECTION without an id leaves only the index part.
    ASSERT_TRUE(PreParse(Model(R"(
        <COLLECTION id="bands" count="3">
            <PARAM_LINK from="$item_id$.gain" to="master"/>
        </COLLECTION>
        <FOREACH id="meters" collection_id="bands;voices" item_name="it">
            <PARAM_LINK from="$bands_it$.level" to="$it$.value"/>
            <PARAM_LINK from="$voices_it$.level" to="none"/>
        </FOREACH>
        <COLLECTION><PARAM_LINK from="$item_id$.x" to="y"/></COLLECTION>)")));
    auto& exposure = model.GetExposure();
    // Any index matches, as "bands[0]" and "bands[12]" show.
    for (const char* id : {"bands[0].gain", "bands[12].gain", "master", "meters[1].value", "bands[2].level",
                           "voices[0].level", "[5].x"})
    {
        EXPECT_TRUE(exposure.IsReferenced(id)) << id;
    }
    // The pattern must match the whole id: an extra suffix, the wrong field or another collection
    // name does not match.
    for (const char* id : {"bands[0].level.x", "meters[1].gain", "other[0].gain"})
    {
        EXPECT_FALSE(exposure.IsReferenced(id)) << id;
    }
    EXPECT_TRUE(Messages().empty());
}

// The same fixture serves every row, so the log is cleared first, and each failed pre-parse must
// log exactly one level-0 error. When both ends are missing, the one reported is "to" for links
// and "id2" for connections.
TEST_F(ModelPreParse, MissingEndsAreReportedByName)
{
    struct CCase
    {
        const char* element;
        const char* message;
    } const cases[] = {
        {"<PARAM_LINK/>", "PARAM_LINK: invalid link, missing to attribute."},
        {"<CURVE_LINK from=\"a\"/>", "CURVE_LINK: invalid link, missing to attribute."},
        {"<STRING_MULTI_LINK to=\"a\"/>", "STRING_MULTI_LINK: invalid link, missing from attribute."},
        {"<PARAM_CONNECTION/>", "PARAM_CONNECTION: invalid connection, missing id2 attribute."},
        {"<PARAM_CONNECTION id2=\"b\"/>", "PARAM_CONNECTION: invalid connection, missing id1 attribute."},
        // The build pass's own errors, so that a skin refused here says why.
        {"<FORMULA_PARAM id=\"f\" formula=\"2*\"/>",
         "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {"<FORMULA_PARAM id=\"f\"/>", "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {"<FORMULA_CURVE id=\"f\" formula=\"x(\"/>",
         "FORMULA_CURVE, line 1: Cannot create curve, invalid formula."},
        {"<FORMULA_SURFACE id=\"f\" formula=\"\"/>",
         "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
        {"<FORMULA_SURFACE id=\"f\" formula=\"x +\"/>",
         "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        log.Clear();
        EXPECT_FALSE(PreParse(Model(c.element)));
        EXPECT_EQ(Messages(), (CTypedMessages{{0, c.message}}));
    }
    // A formula element without an id has nothing to record and does not fail.
    EXPECT_TRUE(PreParse(Model("<FORMULA_CURVE formula=\"2*\"/>")));
}

// An object that only has a refresh period, filed as the model files timed objects.
struct CRefreshed : Core::IRefreshTime
{
    // Stores the period it is given, so the test can read what the factory set.
    void SetRefreshTime(int ms) override { time = ms; }
    int GetRefreshTime() const override { return time; }
    // 50 marks an object the factory has not touched.
    int time = 50;
};

class ModelStart : public ZindelTesting::CModelFactoryTest
{
protected:
    // "meter" carries a refresh-time member that points at timed. "plain" has none, so applying
    // refresh times must pass over objects without one.
    ModelStart()
    {
        auto* object = new Runtime::CDynamicObject();
        object->AddMember(new Core::TOwnership<Core::IRefreshTime>(&timed, 0),
                          Runtime::InterfaceIds::kRefreshTime);
        model.GetObjectsDictionary().AddObject("meter", object, 1);
        model.GetObjectsDictionary().AddObject("plain", new Runtime::CDynamicObject(), 1);
    }
    CRefreshed timed;
};

// The model-wide refresh_time_ms applies unless "<id>_refresh_time" is given. An own value of -1
// falls back to the model's. Results are clamped to 1..1000000: 0 and -25 become 1, and 2000000000
// becomes 1000000.
TEST_F(ModelStart, RefreshTimesReachTimedObjectsWithinBounds)
{
    struct CCase
    {
        const char* label;
        CNamedAttributes attributes;
        int expected;
    } const cases[] = {
        {"none", Attributes({}), 50},
        {"model", Attributes({{"refresh_time_ms", "30"}}), 30},
        {"own over model", Attributes({{"refresh_time_ms", "30"}, {"meter_refresh_time", "20"}}), 20},
        {"own -1", Attributes({{"meter_refresh_time", "-1"}, {"refresh_time_ms", "40"}}), 40},
        {"zero", Attributes({{"meter_refresh_time", "0"}}), 1},
        {"negative", Attributes({{"meter_refresh_time", "-25"}}), 1},
        {"huge", Attributes({{"refresh_time_ms", "2000000000"}}), 1000000},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The same timed object is reused, so each row starts again from 50.
        timed.time = 50;
        EXPECT_TRUE(factory.OnModelStart(c.attributes));
        EXPECT_EQ(timed.time, c.expected);
    }
}

TEST_F(ModelStart, NamesTheModelAfterItsId)
{
    factory.OnModelStart(Attributes({{"id", "main"}}));
    EXPECT_STREQ(model.GetName(), "main");
    // A later start without an id clears the name back to empty.
    factory.OnModelStart(Attributes({}));
    EXPECT_STREQ(model.GetName(), "");
}

TEST_F(ModelStart, AliveFollowsTheModelWhenReferencedAndAlone)
{
    EXPECT_TRUE(factory.OnModelStart(Attributes({})));
    // "alive" is not published while nothing references it.
    EXPECT_FALSE(Has("alive"));

    model.GetExposure().Reference("alive");
    EXPECT_TRUE(factory.OnModelStart(Attributes({})));
    // Once referenced, "alive" is read-only, has an "alive.info" companion, and is a kind-0 value
    // from 0 to 1. It reads 0 until the model ends.
    TConstParam* alive = Find<TConstParam>("alive");
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(Find<TParam>("alive"), nullptr);
    EXPECT_TRUE(Has("alive.info"));
    EXPECT_EQ(alive->GetValue(), 0.0f);
    EXPECT_EQ(alive->GetInfo().GetKind(), 0);
    EXPECT_EQ(alive->GetInfo().GetMax(), 1.0f);
    char* text = nullptr;
    alive->GetInfo().GetValueToText()->ToText(&text, 1.0f);
    EXPECT_STREQ(text, "alive");
    delete[] text;
    // A skin starts its model at SKIN and again at its MODEL element: once published is enough.
    EXPECT_TRUE(factory.OnModelStart(Attributes({})));
    EXPECT_EQ(Find<TConstParam>("alive"), alive);
    EXPECT_EQ(log.GetMessageCount(0), 0);
    EXPECT_TRUE(factory.OnModelEnd());
    // OnModelEnd is what switches it to 1.
    EXPECT_EQ(alive->GetValue(), 1.0f);

    // A factory given this model as its shared one publishes no "alive" in its own model.
    CSkinModel item(nullptr, nullptr, &log);
    CSkinModelFactory itemFactory(&log, parser, item, &model);
    EXPECT_TRUE(itemFactory.OnModelStart(Attributes({})));
    EXPECT_EQ(item.GetObjectsDictionary().GetObject("alive"), nullptr);
}

using ModelEnd = ZindelTesting::CModelFactoryTest;

TEST_F(ModelEnd, RunsThePhasesInOrderAndEndsEnabledAndClean)
{
    // Parse fails only because "missing" is unknown. The model still runs every later phase and is
    // enabled at the end.
    ASSERT_TRUE(Parse(Model(R"(
        <PARAM id="a"/>
        <FORMULA_PARAM id="f" formula="missing + a"/>
        <PERSISTENT_PARAMS param_ids="a;;nobody;a"/>
        <EXPOSED_OBJECTS object_ids="f;ghost"/>)")) == false);
    const CTypedMessages expected = {
        {2, "Pre-Linking objects (managing dynamic collections)..."},
        {2, "Setting up collections count..."},
        {2, "Linking objects..."},
        {0, "missing: Unknown identifier (object does not exist)."},
        {2, "Storing objects information..."},
        {1, ": cannot make object persistent (already persistent or unknown object)."},
        {1, "nobody: cannot make object persistent (already persistent or unknown object)."},
        {1, "a: cannot make object persistent (already persistent or unknown object)."},
        {1, "ghost: cannot expose object (already exposed or unknown object)."},
        {2, "Cleaning..."},
    };
    CTypedMessages phases;
    bool started = false;
    // Collects the messages from the first one starting with "Pre-Linking" through "Cleaning...".
    // rfind(x, 0) == 0 tests for the prefix.
    for (const auto& message : Messages(true))
    {
        started = started || message.second.rfind("Pre-Linking", 0) == 0;
        if (started)
        {
            phases.push_back(message);
        }
        if (message.second == "Cleaning...")
        {
            break;
        }
    }
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_NE(model.GetPersistentObjectsDictionary().GetObject("a"), nullptr);
    EXPECT_NE(model.GetExposedObjectsDictionary().GetObject("f"), nullptr);

    // The factory was reset: a second MODEL end runs nothing and warns about nothing.
    log.Clear();
    EXPECT_TRUE(factory.OnModelEnd());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelEnd, SecondModelSharesEveryObjectAndItsPersistence)
{
    // The item models die after the model that shares their objects.
    CSkinModel item(nullptr, nullptr, &log);
    CSkinModel other(nullptr, nullptr, &log);
    CSkinModel owner(nullptr, nullptr, &log);
    // The item factory is given owner as the model it shares with.
    CSkinModelFactory itemFactory(&log, parser, item, &owner);
    ASSERT_TRUE(item.AddParam("gain", new Zindel::DataModel::Objects::CCaptureParam(), 1, 1));
    ASSERT_TRUE(item.AddParam("level", new Zindel::DataModel::Objects::CCaptureParam(), 1, 1));
    itemFactory.AddPersistentId("gain");
    // Ending the item publishes its objects into owner under the same pointers and applies the
    // persistent id in both models.
    EXPECT_TRUE(itemFactory.OnModelEnd());
    EXPECT_EQ(GetTypedObject<TParam>(owner.GetObjectsDictionary(), "gain", false),
              GetTypedObject<TParam>(item.GetObjectsDictionary(), "gain", false));
    EXPECT_NE(owner.GetObjectsDictionary().GetObject("level"), nullptr);
    EXPECT_NE(item.GetPersistentObjectsDictionary().GetObject("gain"), nullptr);
    EXPECT_NE(owner.GetPersistentObjectsDictionary().GetObject("gain"), nullptr);
    EXPECT_TRUE(Messages().empty());

    // Persistent in the item but refused by the shared model: the warning names it.
    CSkinModelFactory otherFactory(&log, parser, other, &owner);
    ASSERT_TRUE(other.AddParam("solo", new Zindel::DataModel::Objects::CCaptureParam(), 1, 1));
    // owner already holds its own persistent "solo", so sharing other's "solo" is refused.
    ASSERT_TRUE(owner.GetObjectsDictionary().AddObject("solo", new Runtime::CDynamicObject(), 1));
    ASSERT_TRUE(owner.MakePersistent("solo", true));
    log.Clear();
    otherFactory.AddPersistentId("solo");
    // The refusal fails the end with a level-0 duplicate-id error, followed by the persistence
    // warning for the same id.
    EXPECT_FALSE(otherFactory.OnModelEnd());
    EXPECT_EQ(
        Messages(),
        (CTypedMessages{{0, "'solo' : this object identifier already exists, use another identifier."},
                        {1, "solo: cannot make object persistent (already persistent or unknown object)."}}));
}

TEST_F(ModelEnd, DestroysQueuedCommandsUnrunOnReset)
{
    // Counts its runs through a counter owned by the test.
    struct CCountingCommand : Core::TIReturnCommand<bool>
    {
        explicit CCountingCommand(int& runs) : runs(runs) {}
        bool Execute() override { return ++runs > 0; }
        int& runs;
    };
    int runs = 0;
    factory.QueueLink(new CCountingCommand(runs));
    factory.QueuePreLink(new CCountingCommand(runs));
    // Reset drops both queued commands, so the next OnModelEnd runs neither.
    factory.Reset();
    EXPECT_TRUE(factory.OnModelEnd());
    EXPECT_EQ(runs, 0);
    factory.QueueLink(new CCountingCommand(runs));
    factory.QueuePreLink(new CCountingCommand(runs));
    EXPECT_TRUE(factory.OnModelEnd());
    // Commands queued after the reset both run at the end: one link and one pre-link.
    EXPECT_EQ(runs, 2);
}

using Readers = ZindelTesting::CModelFactoryTest;

// Only the exact lower-case names select a response curve. "log0", "exp0", "Log", the empty text
// and a missing attribute all give kCurveLinear.
TEST_F(Readers, ResponseCurveNames)
{
    using namespace DataModel::Objects;
    struct CCase
    {
        const char* text;
        int kind;
    } const cases[] = {
        {"log3", kCurveLog3},     {"log2", kCurveLog2},
        {"log1", kCurveLog1},     {"square_root", kCurveSquareRoot},
        {"log", kCurveLog},       {"exp", kCurveExp},
        {"square", kCurveSquare}, {"exp1", kCurveExp1},
        {"exp2", kCurveExp2},     {"exp3", kCurveExp3},
        {"log0", kCurveLinear},   {"exp0", kCurveLinear},
        {"Log", kCurveLinear},    {"", kCurveLinear},
        {nullptr, kCurveLinear},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(absent)");
        const CNamedAttributes attributes =
            c.text != nullptr ? Attributes({{"curve", c.text}}) : Attributes({});
        EXPECT_EQ(factory.ReadResponseCurve(attributes, "curve"), c.kind);
    }
}

TEST_F(Readers, MuxFunctionAndOperationNames)
{
    using namespace DataModel::Objects;
    // Each listed name reads to whatever FindMuxFunction returns for it.
    for (const char* name : {"max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=", "="})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadMuxFunction(Attributes({{"mux_function", name}})), FindMuxFunction(name));
    }
    EXPECT_EQ(ReadMuxFunction(Attributes({})), &MuxMean);
    // Both a missing attribute and an unknown name fall back to MuxMean.
    EXPECT_EQ(ReadMuxFunction(Attributes({{"mux_function", "median"}})), &MuxMean);

    using namespace Math;
    struct CCase
    {
        const char* name;
        const char* classId;
    } const cases[] = {
        {"+", TFunctionsOperation<&FunctionsLibrary::Sum>::kClassId},
        {"-", TFunctionsOperation<&FunctionsLibrary::Difference>::kClassId},
        {"/", TFunctionsOperation<&FunctionsLibrary::Division>::kClassId},
        {"*", TFunctionsOperation<&FunctionsLibrary::Product>::kClassId},
        {"max", nullptr},
        {"", nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // ReadOperation returns a newly built operation, held here by unique_ptr, for "+", "-",
        // "/" and "*", and null for any other name.
        const std::unique_ptr<TCurveOperation> operation(
            ReadOperation(Attributes({{"mux_function", c.name}})));
        if (c.classId == nullptr)
        {
            EXPECT_EQ(operation, nullptr);
            continue;
        }
        ASSERT_NE(operation, nullptr);
        EXPECT_STREQ(operation->GetTypeId(), c.classId);
        // A freshly built operation yields 0 at 1.
        EXPECT_EQ(operation->GetValue(1.0f), 0.0f);
    }
    EXPECT_EQ(ReadOperation(Attributes({})), nullptr);
}

TEST_F(Readers, EnabledAttribute)
{
    struct CCase
    {
        const char* label;
        CNamedAttributes attributes;
        const char* prefix;
        bool enabled;
    } const cases[] = {
        {"absent", Attributes({}), nullptr, true},
        {"false", Attributes({{"enabled", "false"}}), nullptr, false},
        {"False", Attributes({{"enabled", "False"}}), nullptr, true},
        {"0", Attributes({{"enabled", "0"}}), nullptr, true},
        {"unprefixed false", Attributes({{"enabled", "false"}}), "link_", true},
        {"prefixed false", Attributes({{"link_enabled", "false"}}), "link_", false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each object starts in the state opposite to the one expected, so every row shows the
        // reader setting the state and not just leaving it. Only the exact text "false" disables.
        // With a prefix, only "<prefix>enabled" is read.
        Core::CEnable object(!c.enabled);
        EXPECT_TRUE(factory.ReadEnabledAttribute(object, c.attributes, c.prefix));
        EXPECT_EQ(object.IsEnabled(), c.enabled);
    }
    // Without an id, nothing is published.
    EXPECT_FALSE(Has("l.enabled"));
}

TEST_F(Readers, EnabledAttributeIsPublishedWhenReferenced)
{
    // Referencing "<id>.<prefix>enabled" makes the reader publish a parameter for that attribute.
    model.GetExposure().Reference("l.link_enabled");
    Core::CEnable object(true);
    EXPECT_TRUE(
        factory.ReadEnabledAttribute(object, Attributes({{"id", "l"}, {"link_enabled", "false"}}), "link_"));
    TParam* published = Find<TParam>("l.link_enabled");
    ASSERT_NE(published, nullptr);
    // The attribute's "false" sets both the value and the default to 0, which reads as "disabled".
    EXPECT_EQ(published->GetValue(), 0.0f);
    EXPECT_EQ(published->GetInfo().GetDefault(), 0.0f);
    char* text = nullptr;
    published->GetInfo().GetValueToText()->ToText(&text, 0.0f);
    EXPECT_STREQ(text, "disabled");
    delete[] text;
    // The link goes both ways: the parameter sets the object, and the object's change shows in the
    // parameter.
    published->SetValue(1.0f);
    EXPECT_TRUE(object.IsEnabled());
    object.SetEnabled(false);
    EXPECT_EQ(published->GetValue(), 0.0f);
    // The published parameter follows the object until the model lets go of it.
    model.DisconnectAll();
}

TEST_F(Readers, ValueFormatIsAcceptedOnlyAsASafeBody)
{
    // Each row gives the text of 1.2345 under one value_format. ".2" gives "1.23", "5.1" pads to
    // width 5, "-06.1" pads on the right to width 6, and "." shows no decimals. Empty text,
    // letters, conversion characters, '#', three-digit widths or precisions, and a second dot are
    // refused.
    struct CCase
    {
        const char* format;
        const char* text; // of 1.2345, null when the format is refused
    } const cases[] = {
        {".2", "1.23"},    {"5.1", "  1.2"}, {"+.3", "+1.235"}, {"-06.1", "1.2   "}, {".", "1"},
        {"", nullptr},     {"x", nullptr},   {".2%n", nullptr}, {"1%s", nullptr},    {"100", nullptr},
        {".123", nullptr}, {"#.2", nullptr}, {".2f", nullptr},  {"2.2.2", nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The same fixture serves every row, so the log is cleared first.
        log.Clear();
        // The converter's own "%.1f" is what a refused format leaves in place.
        DataModel::Objects::CParamValueToText valueToText("%.1f", false, "{value}");
        EXPECT_TRUE(factory.ReadValueTextAttributes(valueToText, Attributes({{"value_format", c.format}})));
        char* text = nullptr;
        valueToText.ToText(&text, 1.2345f);
        if (c.text != nullptr)
        {
            EXPECT_STREQ(text, c.text);
            EXPECT_TRUE(Messages().empty());
        }
        else
        {
            EXPECT_STREQ(text, "1.2");
            // The warning begins with ", '" and has no element name, because the attributes carry
            // no id.
            EXPECT_EQ(Messages(), (CTypedMessages{{1, std::string(", '") + c.format +
                                                          "' : Invalid value format. Using default."}}));
        }
        delete[] text;
    }
}

TEST_F(Readers, ValueTextContentSuffixAndDigits)
{
    DataModel::Objects::CParamValueToText valueToText("%.1f", true, "{value}");
    // "{value}" in the content is replaced by the formatted number.
    factory.ReadValueTextAttributes(valueToText, Attributes({{"content", "<{value}>"}}));
    char* text = nullptr;
    valueToText.ToText(&text, 1500.0f);
    EXPECT_STREQ(text, "<1500.0>");
    delete[] text;
    // The second call leaves the earlier content in place, so only the attributes it names change.
    // Two significant digits with a suffix turn 1549 into "1.5k".
    factory.ReadValueTextAttributes(valueToText,
                                    Attributes({{"value_suffix", "true"}, {"significant_digits", "2"}}));
    valueToText.ToText(&text, 1549.0f);
    EXPECT_STREQ(text, "<1.5k>");
    delete[] text;
}

TEST_F(Readers, LinkEndsAndConnectionIds)
{
    Core::CCharString first;
    Core::CCharString second;
    EXPECT_TRUE(ReadLinkEnds(factory, Attributes({{"from", "a"}, {"to", "b"}}), first, second));
    EXPECT_STREQ(first.GetCString(), "a");
    EXPECT_STREQ(second.GetCString(), "b");
    // Empty ends fail and log only the missing "to", with no element name before the colon.
    EXPECT_FALSE(ReadLinkEnds(factory, Attributes({{"from", ""}, {"to", ""}}), first, second));
    EXPECT_TRUE(ReadConnectionIds(factory, Attributes({{"id1", "x"}, {"id2", "y"}}), first, second));
    EXPECT_STREQ(second.GetCString(), "y");
    // The connection ids read without any message, so the log holds only the link error.
    EXPECT_EQ(Messages(), (CTypedMessages{{0, ": invalid link, missing to attribute."}}));
}

} // namespace
