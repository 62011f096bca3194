// Tests of the link, connection and multi-link elements of a model.
#include "datamodel/objects/IConstCurveInfo.h"
#include "math/functions/IFunction.h"
#include "skin/model/TimedModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

namespace
{

using namespace Zindel;
using namespace Zindel::SkinEngine;
using ZindelTesting::CTimedModel;

// Parameters a, b (0 to 10, at 2 and 6) and c, d (0 to 100, at 0).
const std::string kParams =
    R"(<PARAM id="a" min="0" max="10" default="2"/><PARAM id="b" min="0" max="10" default="6"/>)"
    R"(<PARAM id="c" min="0" max="100"/><PARAM id="d" min="0" max="100"/>)";

// Each row parses the parameters plus one link element into a fresh model, applies its change and
// checks the target. The curve row needs no change, since the link copies the default of 4 at
// once.
TEST(LinkElements, EachElementCarriesItsKindOfValue)
{
    struct CCase
    {
        const char* model;
        std::function<void(CTimedModel&)> change;
        std::function<void(CTimedModel&)> check;
    } const cases[] = {
        {R"(<PARAM_LINK from="a" to="c"/>)", [](CTimedModel& m) { m.Param("a").SetValue(7); },
         [](CTimedModel& m) { EXPECT_EQ(m.Value("c"), 7); }},
        {R"(<PARAM_CONNECTION id1="a" id2="c"/>)", [](CTimedModel& m) { m.Param("c").SetValue(9); },
         [](CTimedModel& m) { EXPECT_EQ(m.Value("a"), 9); }},
        {R"(<STRING id="s" default="x"/><STRING id="t"/><STRING_LINK from="s" to="t"/>)",
         [](CTimedModel& m) { m.Find<TString>("s")->SetValue("hello"); },
         [](CTimedModel& m) { EXPECT_STREQ(m.Find<TString>("t")->GetValue(), "hello"); }},
        {R"(<STRING id="t"/><PARAM_TO_STRING_LINK from="a" to="t" value_format=".2"/>)",
         [](CTimedModel& m) { m.Param("a").SetValue(3); },
         [](CTimedModel& m)
         { EXPECT_EQ(std::string(m.Find<TString>("t")->GetValue()).substr(0, 4), "3.00"); }},
        {R"(<CURVE id="k" y_min="0" y_max="10" y_default="4"/><CURVE id="l" y_min="0" y_max="10"/>)"
         R"(<CURVE_LINK from="k" to="l"/>)",
         [](CTimedModel&) {},
         [](CTimedModel& m) { EXPECT_EQ(m.Find<TConstCurve>("l")->GetValue().GetValue(0.5), 4); }},
        // The animated link glides over its duration (on the real clock), in steps of the manual timer.
        {R"(<PARAM_ANIMATED_LINK from="a" to="c" duration_ms="20"/>)",
         [](CTimedModel& m)
         {
             m.Param("a").SetValue(5);
             // The glide advances with real elapsed time; firing the manual timer only lets it
             // take a step. The loop stops when c reaches 5 or after 500 ticks of 2 ms.
             for (int tick = 0; tick < 500 && m.Value("c") != 5; ++tick)
             {
                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                 m.timers.Fire();
             }
         },
         [](CTimedModel& m) { EXPECT_EQ(m.Value("c"), 5); }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.model);
        CTimedModel m;
        // The recorded problems are printed when parsing fails.
        ASSERT_TRUE(m.Parse(kParams + c.model)) << m.Problems();
        c.change(m);
        c.check(m);
    }
}

// The default link leaves c at 4. "diff" adds a's change of 2 to 50, giving 52. Normalized maps 4
// of 10 to 40 of 100. Reverse gives 96, which is 100 minus 4. Disabled leaves 50. Each capitalised
// spelling behaves like the default, giving 4.
TEST(LinkElements, OnlyTheExactTextsSwitchModes)
{
    struct CCase
    {
        const char* attributes;
        float c;
    } const cases[] = {
        // a goes from 2 to 4 after the link has copied 2 into c (already at 50 for diff mode to show).
        {R"(mode="diff")", 52},      {R"(mode="Diff")", 4},     {R"(normalized="true")", 40},
        {R"(normalized="True")", 4}, {R"(reverse="true")", 96}, {R"(reverse="TRUE")", 4},
        {R"(enabled="false")", 50},  {R"(enabled="False")", 4},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTimedModel m;
        ASSERT_TRUE(m.Parse(kParams + R"(<PARAM_LINK from="a" to="c" )" + c.attributes + "/>"));
        m.Param("c").SetValue(50);
        m.Param("a").SetValue(4);
        EXPECT_FLOAT_EQ(m.Value("c"), c.c);
    }
}

TEST(LinkElements, OnlyFalseLiftsAConnectionsConstraint)
{
    // Only the exact text "false" lifts the constraint; "False" and an absent attribute keep it.
    for (const auto& [attribute, d] :
         {std::pair{"", 10.0f}, {R"(constraint="False")", 10.0f}, {R"(constraint="false")", 10.0f}})
    {
        SCOPED_TRACE(attribute);
        CTimedModel m;
        // a (0 to 10) receives 60 from d: it clamps to 10, and with the constraint d follows back.
        ASSERT_TRUE(m.Parse(kParams + R"(<PARAM_CONNECTION id1="d" id2="a" )" + attribute + "/>"));
        m.Param("d").SetValue(60);
        EXPECT_EQ(m.Value("a"), d);
        // With the constraint, d follows a's clamped 10 back. Without it, d keeps 60.
        EXPECT_EQ(m.Value("d"), std::string(attribute) == R"(constraint="false")" ? 60 : 10);
    }
}

TEST(LinkElements, ModifyTriggerKeepsTheTargetUntilTheSourceChanges)
{
    CTimedModel m;
    // The link names its source before that parameter is declared. With the "modify" trigger, c
    // keeps its own default of 30 instead of copying a's 2 at parse.
    ASSERT_TRUE(m.Parse(std::string(R"(<PARAM id="c" min="0" max="100" default="30"/>)") +
                        R"(<PARAM_LINK from="a" to="c" trigger_condition="modify"/>)"
                        R"(<PARAM id="a" min="0" max="10" default="2"/>)"));
    EXPECT_EQ(m.Value("c"), 30);
    m.Param("a").SetValue(3);
    // A change of a is carried at once: c becomes 3.
    EXPECT_EQ(m.Value("c"), 3);
}

TEST(LinkElements, FormulaBeatsTheResponseCurveAndABadOneFallsBackToIdentity)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(kParams +
                        R"(<PARAM_LINK from="a" to="c" formula="v*3" variable="v" response_curve="exp"/>)"));
    m.Param("a").SetValue(4);
    // The formula is used and the response curve ignored: 4*3 = 12.
    EXPECT_EQ(m.Value("c"), 12);

    CTimedModel bad;
    EXPECT_FALSE(bad.Parse(kParams +
                           R"(<PARAM_LINK id="l" from="a" to="c" formula="3*(" response_curve="exp"/>)"
                           R"(<PARAM id="user" default="0"/><PARAM_LINK from="l.mode" to="user"/>)"));
    // Parsing reports both the bad formula and the unresolved "l.mode". The link still exists and
    // carries a unchanged, so c becomes 4.
    EXPECT_EQ(bad.Problems(), "Cannot create curve for link, invalid formula.\n"
                              "l.mode: Unknown identifier (object does not exist).\n"
                              "Fatal error: model parsing failed\n");
    bad.Param("a").SetValue(4);
    EXPECT_EQ(bad.Value("c"), 4);
}

TEST(LinkElements, EndsResolveAtModelEndWhateverTheOrder)
{
    CTimedModel m;
    // "to" names a read-only parameter: refused with its kind, while the source still connects.
    EXPECT_FALSE(m.Parse(R"(<PARAM_LINK from="a" to="f"/><PARAM_LINK from="a" to="c"/>)"
                         R"(<FORMULA_PARAM id="f" formula="1"/>)" +
                         kParams));
    EXPECT_EQ(m.Problems(), "f: Unknown parameter identifier (wrong object type).\n"
                            "Fatal error: model parsing failed\n");
    m.Param("a").SetValue(8);
    // The second link works although the first was refused: 8 reaches c.
    EXPECT_EQ(m.Value("c"), 8);
}

TEST(LinkElements, MissingEndsCreateNothing)
{
    struct CCase
    {
        // Each element lacks one end, or has it empty as id2 does. The message names the element
        // and the missing attribute.
        const char* element;
        const char* message;
    } const cases[] = {
        {R"(<PARAM_LINK from="a"/>)", "PARAM_LINK: invalid link, missing to attribute.\n"},
        {R"(<CURVE_LINK to="a"/>)", "CURVE_LINK: invalid link, missing from attribute.\n"},
        {R"(<PARAM_CONNECTION id1="a" id2=""/>)",
         "PARAM_CONNECTION: invalid connection, missing id2 attribute.\n"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CTimedModel m;
        EXPECT_FALSE(m.Parse(kParams + c.element));
        EXPECT_EQ(m.Problems(), std::string(c.message) + "Fatal error: model parsing failed\n");
    }
}

// The published settings of a link, written from another parameter through a link of the same model.
TEST(LinkElements, SettingsArePublishedOnlyWhenReferenced)
{
    // A second link writes w into the named setting with the "modify" trigger. A written 0.5 turns
    // "mode" and "reverse" on and 0 turns "enabled" off, giving the c values 52, 96 and 50.
    // Writing 0 to a "diff" link's mode brings it back to plain copying, so c is 4.
    struct CCase
    {
        const char* link;
        const char* setting;
        float written;
        float c;
    } const cases[] = {
        // a is 2 and then moves to 4, with c put at 50 in between.
        {R"(<PARAM_LINK id="l" from="a" to="c"/>)", "l.mode", 0.5f, 52},
        {R"(<PARAM_LINK id="" from="a" to="c"/>)", ".mode", 0.5f, 52},
        {R"(<PARAM_LINK id="l" from="a" to="c"/>)", "l.reverse", 0.5f, 96},
        {R"(<PARAM_LINK id="l" from="a" to="c"/>)", "l.enabled", 0, 50},
        {R"(<PARAM_LINK id="l" from="a" to="c" mode="diff"/>)", "l.mode", 0, 4},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.link) + c.setting);
        CTimedModel m;
        ASSERT_TRUE(m.Parse(kParams + c.link + R"(<PARAM id="w" max="1"/><PARAM_LINK from="w" to=")" +
                                c.setting + R"(" trigger_condition="modify"/>)",
                            true))
            << m.Problems();
        // Through 1 first, so that every written value is a change that the link carries.
        m.Param("w").SetValue(1);
        m.Param("w").SetValue(c.written);
        m.Param("c").SetValue(50);
        m.Param("a").SetValue(4);
        EXPECT_FLOAT_EQ(m.Value("c"), c.c);
    }

    // An id that nobody refers to publishes nothing, an empty one nothing but ".mode".
    CTimedModel m;
    ASSERT_TRUE(m.Parse(
        kParams + R"(<PARAM_LINK id="l" from="a" to="c"/><PARAM_LINK id="" from="a" to="d"/>)", true));
    for (const char* name : {"l.mode", "l.reverse", "l.enabled", ".reverse", ".enabled"})
    {
        // Find returns nullptr for each setting that was never published.
        EXPECT_EQ(m.Find<TParam>(name), nullptr) << name;
    }
}

TEST(LinkElements, PublishedModeDescribesItsState)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(kParams + R"(<PARAM_LINK id="l" from="a" to="c" mode="diff" reverse="true"/>)"));
    const auto& mode = m.Param("l.mode");
    // "diff" is published as a mode of 1 with a default of 1. Reverse, given as "true", has a
    // default of 1.
    EXPECT_EQ(mode.GetValue(), 1);
    EXPECT_EQ(mode.GetInfo().GetDefault(), 1);
    EXPECT_EQ(mode.GetInfo().GetKind(), 0);
    EXPECT_EQ(m.Param("l.reverse").GetInfo().GetDefault(), 1);

    CTimedModel connection;
    ASSERT_TRUE(connection.Parse(kParams + R"(<PARAM_CONNECTION id="n" id1="a" id2="c"/>)"));
    auto& diff = connection.Param("n.mode");
    EXPECT_EQ(diff.GetValue(), 0);
    // Writing 0.5 to a connection's mode reads back as 1.
    diff.SetValue(0.5f);
    EXPECT_EQ(diff.GetValue(), 1);
}

// By default the sources 2 and 6 combine into 4 in c; "max" writes 6 to both targets. An empty
// entry in either list is reported as an unknown empty id, yet the resolved ends still link, so c
// still holds 4. The "modify" trigger and a disabled link leave the targets at 0.
TEST(MultiLinkElements, SourcesCombineIntoTheTargets)
{
    struct CCase
    {
        const char* link;
        bool result;
        float c;
        float d;
        const char* problems;
    } const cases[] = {
        {R"(<PARAM_MULTI_LINK from="a;b" to="c"/>)", true, 4, 0, ""},
        {R"(<PARAM_MULTI_LINK from="a;b" to="c;d" mux_function="max"/>)", true, 6, 6, ""},
        {R"(<PARAM_MULTI_LINK from="a;;b" to="c"/>)", false, 4, 0,
         ": Unknown identifier (object does not exist).\n"},
        {R"(<PARAM_MULTI_LINK from="a;b" to="c;"/>)", false, 4, 0,
         ": Unknown identifier (object does not exist).\n"},
        {R"(<PARAM_MULTI_LINK from="a;b" to="c" trigger_condition="modify"/>)", true, 0, 0, ""},
        {R"(<PARAM_MULTI_LINK from="a;b" to="c" enabled="false"/>)", true, 0, 0, ""},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.link);
        CTimedModel m;
        EXPECT_EQ(m.Parse(kParams + c.link), c.result);
        EXPECT_EQ(m.Value("c"), c.c);
        EXPECT_EQ(m.Value("d"), c.d);
        EXPECT_EQ(m.Problems(),
                  std::string(c.problems) + (c.result ? "" : "Fatal error: model parsing failed\n"));
    }
}

TEST(MultiLinkElements, TriggerBoundsFilterSourceChanges)
{
    struct CCase
    {
        const char* attributes;
        // a = 2.5 is a quarter of a's range. A lower bound of 0.5 blocks it and passes 7.5 as 75.
        // An upper bound of 0.5 passes 25 and blocks the next change, so c stays 25.
        float quarter;
        float threeQuarters;
    } const cases[] = {
        // a runs 0 to 10 and c 0 to 100: normalized, a quarter of a's range is 25 in c.
        {R"(trigger_min="0.5" normalized="true")", 0, 75},
        {R"(trigger_max="0.5" normalized="true")", 25, 25},
        // Not a number: the lower bound is on, at 0, so nothing below 0 passes but everything here does.
        {R"(trigger_min="abc")", 2.5f, 7.5f},
    };
    // Without normalized, the values are carried as they are, 2.5 and 7.5.
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTimedModel m;
        ASSERT_TRUE(m.Parse(kParams + R"(<PARAM_MULTI_LINK from="a" to="c" trigger_condition="modify" )" +
                            c.attributes + "/>"));
        m.Param("a").SetValue(2.5f);
        EXPECT_FLOAT_EQ(m.Value("c"), c.quarter);
        m.Param("a").SetValue(7.5f);
        EXPECT_FLOAT_EQ(m.Value("c"), c.threeQuarters);
    }
}

TEST(MultiLinkElements, MissingTargetsStillConfigureTheLink)
{
    CTimedModel m;
    // The second element makes "m.reverse" a link target, so the refused first link's setting is
    // still published and reads 1.
    EXPECT_FALSE(m.Parse(kParams + R"(<PARAM_MULTI_LINK id="m" from="a" reverse="true"/>)"
                                   R"(<PARAM_MULTI_LINK from="a" to="m.reverse"/>)"));
    EXPECT_EQ(m.Problems(), "PARAM_MULTI_LINK: invalid link, missing to attribute.\n"
                            "Fatal error: model parsing failed\n");
    // The reverse setting was set and published although the ends were refused.
    EXPECT_EQ(m.Value("m.reverse"), 1);
}

TEST(MultiLinkElements, EnablingLaterCarriesTheCombination)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(kParams + R"(<PARAM_MULTI_LINK id="m" from="a;b" to="c" enabled="false"/>)"));
    m.Param("a").SetValue(4);
    EXPECT_EQ(m.Value("c"), 0);
    // Enabling carries the current combination at once, without another source change: a = 4 and b
    // = 6 give 5.
    m.Param("m.enabled").SetValue(1);
    EXPECT_EQ(m.Value("c"), 5);
}

TEST(MultiLinkElements, CurvesAndStringsCombineWithTheirSettings)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(
        R"(<CURVE id="k" y_min="0" y_max="10" y_default="4"/><CURVE id="l" y_min="0" y_max="10" y_default="3"/>)"
        R"(<CURVE id="r" y_min="-10" y_max="10"/><CURVE_MULTI_LINK from="k;l" to="r" mux_function="-"/>)"
        R"(<STRING id="s" default="x"/><STRING id="t" default="y"/><STRING id="u"/>)"
        R"(<STRING_MULTI_LINK from="s;t" to="u" separator=", "/>)"))
        << m.Problems();
    // With the "-" function, k's 4 minus l's 3 gives 1 at x = 0.
    EXPECT_EQ(m.Find<TConstCurve>("r")->GetValue().GetValue(0.0), 1);
    // The strings are joined in the order of "from", with the separator between them.
    EXPECT_STREQ(m.Find<TConstString>("u")->GetValue(), "x, y");
}

} // namespace
