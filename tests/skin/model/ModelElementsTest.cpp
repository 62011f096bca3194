// Tests of the MODEL elements that build parameters, strings, curves, surfaces and formulas.
#include "datamodel/objects/IConstCurveInfo.h"
#include "datamodel/objects/IConstSurfaceInfo.h"
#include "skin/model/ConnectCommands.h"
#include "support/Listener.h"
#include "support/ModelFactoryFixture.h"
#include "support/RunOnSmallStack.h"
#include "support/StreamText.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Zindel;
using namespace Zindel::SkinEngine;
using ZindelTesting::CTypedMessages;
using ZindelTesting::Model;

// Copies the text that the info's value-to-text converter writes for value into a std::string and
// frees the buffer with delete[], because ToText hands back a heap array that the caller owns; a
// null buffer gives the empty string.
std::string Text(const DataModel::Objects::IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ToText(&text, value);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

using ParamElement = ZindelTesting::CModelFactoryTest;

// Each row parses one PARAM and checks its description and starting value. For example, the row
// with min="0" max="10" default="12" keeps 12 as the default but starts the value at 10, and the
// row with min="1" max="2" and no default has default 0 and starts at 1. In these rows
// type="boolean" pairs with kind 0, "integer" with kind 1, and an absent type or "real" with kind
// 2.
TEST_F(ParamElement, DescriptionAndStartValue)
{
    struct CCase
    {
        const char* attributes;
        int kind;
        float min;
        float max;
        float defaultValue;
        float value;
    } const cases[] = {
        {R"(type="boolean")", 0, 0, 1, 0, 0},
        {R"()", 2, 0, 0, 0, 0},
        {R"(default="3")", 2, 0, 0, 3, 0},
        {R"(type="integer" min="-5" max="5" default="2")", 1, -5, 5, 2, 2},
        {R"(min="1" max="2")", 2, 1, 2, 0, 1},
        {R"(min="0" max="10" default="12")", 2, 0, 10, 12, 10},
        {R"(type="boolean" max="4" default="nan")", 0, 0, 4, 0, 0},
        // A reversed range is kept as written; the value still lands on one of its ends.
        {R"(min="5" max="1" default="3")", 2, 5, 1, 3, 5},
        {R"(type="real" min="abc" max="2e3" default="7.5")", 2, 0, 2000, 7.5f, 7.5f},
    };
    for (const CCase& c : cases)
    {
        // Every row runs in the same loop, so the trace names the attributes of the row that
        // failed.
        SCOPED_TRACE(c.attributes);
        // Each row builds into its own model, so the id "p" never meets a previous row's
        // parameter.
        ZindelTesting::CCaseModel fresh(*this);
        ASSERT_TRUE(fresh.Parse(
            Model(std::string("<PARAM id=\"p\" name=\"Gain\" unit=\"dB\" ") + c.attributes + "/>")))
            << LogText();
        auto* param = fresh.Find<TParam>("p");
        ASSERT_NE(param, nullptr);
        const auto& info = param->GetInfo();
        EXPECT_EQ(info.GetKind(), c.kind);
        EXPECT_EQ(info.GetMin(), c.min);
        EXPECT_EQ(info.GetMax(), c.max);
        EXPECT_EQ(info.GetDefault(), c.defaultValue);
        // The starting value is checked apart from the default, because clamping makes them
        // differ: default 12 against value 10.
        EXPECT_EQ(param->GetValue(), c.value);
        EXPECT_STREQ(info.GetName(), "Gain");
        EXPECT_STREQ(info.GetUnit(), "dB");
        // None of these attribute sets warns, not even the reversed range, the "nan" default or
        // the unreadable min="abc", which reads as 0.
        EXPECT_TRUE(Messages().empty());
        // Every value then clamps to the range.
        param->SetValue(1.0e6f);
        EXPECT_EQ(param->GetValue(), c.max);
    }
}

// For an enumeration, max comes from the list: min plus the count of entries minus one. So
// min="10" with three entries gives 12. A given max that disagrees, such as 5, is replaced and
// warns. An integer with a list, or an enumeration without one, keeps the given max and publishes
// no texts.
TEST_F(ParamElement, EnumerationTextsFollowTheirList)
{
    struct CCase
    {
        const char* attributes;
        float max;
        bool warns;
        bool publishesTexts;
    } const cases[] = {
        {R"(type="enumeration" min="0" enum_values="low;mid;high")", 2, false, true},
        {R"(type="enumeration" min="0" max="5" enum_values="low;mid;high")", 2, true, true},
        {R"(type="enumeration" min="0" max="2" enum_values="low;mid;high")", 2, false, true},
        {R"(type="enumeration" min="10" enum_values="low;mid;high")", 12, false, true},
        {R"(type="integer" min="0" max="5" enum_values="low;mid;high")", 5, false, false},
        {R"(type="enumeration" min="0" max="5")", 5, false, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ZindelTesting::CCaseModel fresh(*this);
        ASSERT_TRUE(fresh.Parse(Model(std::string("<PARAM id=\"e\" ") + c.attributes + "/>"))) << LogText();
        auto* param = fresh.Find<TParam>("e");
        ASSERT_NE(param, nullptr);
        // Both type="enumeration" and type="integer" report kind 1.
        EXPECT_EQ(param->GetInfo().GetKind(), 1);
        EXPECT_EQ(param->GetInfo().GetMax(), c.max);
        const CTypedMessages warning = {
            {1, "the number of values in the enumeration list is different from specified min/max range"}};
        // The mismatch warning is the only message in the log, at level 1. Rows without a mismatch
        // log nothing.
        EXPECT_EQ(Messages(), c.warns ? warning : CTypedMessages{});
        // The list is published as a string object named after the parameter with ".enum_values"
        // appended, but only for rows that are an enumeration and have a list.
        auto* texts = fresh.Find<TString>("e.enum_values");
        EXPECT_EQ(texts != nullptr, c.publishesTexts);
        if (texts == nullptr)
        {
            continue;
        }
        EXPECT_STREQ(texts->GetValue(), "low;mid;high");
        EXPECT_STREQ(texts->GetInfo().GetName(), "Enum Values");
        // Texts are indexed from min, not from zero. That is why min="10" still maps 10 to "low"
        // and 12 to "high".
        const float min = param->GetInfo().GetMin();
        EXPECT_EQ(Text(param->GetInfo(), min), "low");
        EXPECT_EQ(Text(param->GetInfo(), min + 2), "high");
        // After the published string is rewritten, min+1 reads "b". The converter follows the
        // current list, not the one it was parsed with.
        texts->SetValue("a;b");
        EXPECT_EQ(Text(param->GetInfo(), min + 1), "b");
    }
}

// 200000 semicolons make a list of 200001 empty entries on a min near the top of the float range.
// The max built from them must stay finite and not below min.
TEST_F(ParamElement, HugeEnumerationListsKeepAFiniteRange)
{
    std::string values(200000, ';');
    ASSERT_TRUE(
        Parse(Model("<PARAM id=\"e\" type=\"enumeration\" min=\"3e38\" enum_values=\"" + values + "\"/>")))
        << LogText();
    auto* param = Find<TParam>("e");
    ASSERT_NE(param, nullptr);
    EXPECT_TRUE(std::isfinite(param->GetInfo().GetMax()));
    EXPECT_GE(param->GetInfo().GetMax(), param->GetInfo().GetMin());
}

TEST_F(ParamElement, UnreferencedParametersAreNotBuilt)
{
    // Marking "used" as referenced before Build means that any element not referenced is skipped.
    model.GetExposure().Reference("used");
    // Build still succeeds when the unreferenced PARAM, STRING and CURVE are left unbuilt.
    EXPECT_TRUE(Build(Model(R"(<PARAM id="unused"/><PARAM id="used"/><STRING id="s"/><CURVE id="c"/>)")));
    EXPECT_TRUE(Has("used"));
    for (const char* id : {"unused", "s", "c"})
    {
        EXPECT_FALSE(Has(id)) << id;
    }
}

// Each row parses one element that is refused. The first logged message must be that exact level-0
// error, and no object "f" exists afterwards. Errors of formula elements that have an id carry the
// element name and line. Value parameters report themselves as curve or surface.
TEST_F(ParamElement, RefusedElementsReportWhy)
{
    // Valid but for its depth: one level of parentheses more than the limit.
    const std::string tooDeep =
        "<FORMULA_CURVE id=\"f\" formula=\"" + std::string(257, '(') + "x" + std::string(257, ')') + "\"/>";
    struct CCase
    {
        std::string element;
        const char* message;
    } const cases[] = {
        {R"(<PARAM/>)", "Cannot create parameter, id field is empty."},
        {R"(<PARAM id=""/>)", "Cannot create parameter, id field is empty."},
        {R"(<FORMULA_PARAM formula="1"/>)", "Cannot create param, id field is empty."},
        {R"(<FORMULA_PARAM id="f"/>)", "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {R"(<FORMULA_PARAM id="f" formula="1 +"/>)",
         "FORMULA_PARAM, line 1: Cannot create param, invalid formula."},
        {R"(<STRING/>)", "Cannot create string, id field is empty."},
        {R"(<CURVE/>)", "Cannot create curve, id field is empty."},
        {R"(<FORMULA_CURVE formula="x"/>)", "Cannot create curve, id field is empty."},
        {R"(<FORMULA_CURVE id="f" formula="x("/>)",
         "FORMULA_CURVE, line 1: Cannot create curve, invalid formula."},
        {R"(<FORMULA_CURVE id="f"/>)", "FORMULA_CURVE, line 1: Cannot create curve, invalid formula."},
        {R"(<FORMULA_SURFACE/>)", "Cannot create surface, id field is empty."},
        {R"(<FORMULA_SURFACE id="f"/>)", "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
        {R"(<FORMULA_SURFACE id="f" formula=""/>)",
         "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
        {R"(<FORMULA_SURFACE id="f" formula="x y"/>)",
         "FORMULA_SURFACE, line 1: Cannot create surface, invalid formula."},
        // The limit is named.
        {tooDeep, "FORMULA_CURVE, line 1: Cannot create curve, invalid formula. Its parentheses nest deeper "
                  "than 256 levels."},
        {R"(<CURVE_VALUE_PARAM/>)", "Cannot create curve, id field is empty."},
        {R"(<SURFACE_VALUE_PARAM/>)", "Cannot create surface, id field is empty."},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZindelTesting::CCaseModel fresh(*this);
        EXPECT_FALSE(fresh.Parse(Model(c.element)));
        const CTypedMessages messages = Messages();
        ASSERT_FALSE(messages.empty());
        // Only the first message is pinned; later messages, such as the fatal parse error, may
        // follow it.
        EXPECT_EQ(messages.front(), (CTypedMessages::value_type{0, c.message}));
        // This holds even for rows whose element has the id "f".
        EXPECT_FALSE(fresh.Has("f"));
    }
}

// Build is used and nothing references "f", yet the formula is still checked and Build fails. Its
// log holds only this one error, with no fatal-error line after it.
TEST_F(ParamElement, InvalidFormulaIsReportedEvenWhenUnreferenced)
{
    EXPECT_FALSE(Build(Model(R"(<FORMULA_PARAM id="f" formula="2 * (gain"/>)")));
    EXPECT_EQ(Messages(),
              (CTypedMessages{{0, "FORMULA_PARAM, line 1: Cannot create param, invalid formula."}}));
}

TEST_F(ParamElement, DuplicateIdsAreRefusedWithoutLeaks)
{
    // Every element after the first PARAM "a" reuses an id that is already taken, and the second
    // CURVE "c" reuses "c".
    EXPECT_FALSE(Parse(Model(R"(
        <PARAM id="a" type="enumeration" enum_values="x;y"/>
        <PARAM id="a" type="enumeration" enum_values="x;y"/>
        <STRING id="a"/>
        <CURVE id="a"/>
        <FORMULA_PARAM id="a" formula="b"/>
        <FORMULA_CURVE id="a" formula="x * b"/>
        <FORMULA_SURFACE id="a" formula="x * b"/>
        <CURVE_VALUE_PARAM id="a" curve_id="c" x_param_id="b"/>
        <PARAM id="b"/>
        <CURVE id="c"/>
        <CURVE id="c" exposed="true"/>)")));
    // A refused curve still asks for its id to be exposed, which the first curve of that id then is.
    EXPECT_NE(model.GetExposedObjectsDictionary().GetObject("c"), nullptr);
    // The first parameter stays as it was built.
    auto* param = Find<TParam>("a");
    ASSERT_NE(param, nullptr);
    // The enumeration x;y with the default min 0 gives max 1, which is the max of the first PARAM
    // "a".
    EXPECT_EQ(param->GetInfo().GetMax(), 1.0f);
    // No binding of a refused formula was queued: nothing reports the unknown ids.
    for (const auto& message : Messages())
    {
        EXPECT_EQ(message.second.find("Unknown"), std::string::npos) << message.second;
    }
}

// The formula "g+g+...+g" grows by two characters per step until it reaches at least 100000
// characters: 100001 characters, holding 50001 terms.
TEST_F(ParamElement, LongFormula)
{
    std::string formula = "g";
    while (formula.size() < 100000)
    {
        formula += "+g";
    }
    // g defaults to 1, so the sum equals the number of terms.
    const std::string text =
        Model(R"(<PARAM id="g" max="10" default="1"/><FORMULA_PARAM id="f" formula=")" + formula + R"("/>)");
    // Built, evaluated and destroyed (with the case's model) in loops, not a stack frame per operator: on
    // the test's own stack and on a secondary thread's small one alike.
    const auto parse = [&]
    {
        ZindelTesting::CCaseModel m(*this);
        EXPECT_TRUE(m.Parse(text)) << LogText();
        auto* sum = m.Find<TConstParam>("f");
        ASSERT_NE(sum, nullptr);
        // (size + 1) / 2 counts the g terms: (100001 + 1) / 2 = 50001. That is exact in float.
        EXPECT_EQ(sum->GetValue(), static_cast<float>((formula.size() + 1) / 2));
    };
    parse();
    // The same lambda runs again on a small secondary stack. RunOnSmallStack reports whether it
    // ran.
    ASSERT_TRUE(TestSupport::RunOnSmallStack(parse));
}

using StringElement = ZindelTesting::CModelFactoryTest;

// A STRING's default sets both its starting text and its info's default. A STRING without a
// default starts as the empty string.
TEST_F(StringElement, StartsAtItsDefaultText)
{
    ASSERT_TRUE(
        Parse(Model(R"(<STRING id="s" default="hello" name="Title" comment="shown"/><STRING id="e"/>)")));
    auto* text = Find<TString>("s");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetValue(), "hello");
    EXPECT_STREQ(text->GetInfo().GetDefault(), "hello");
    EXPECT_STREQ(text->GetInfo().GetName(), "Title");
    EXPECT_STREQ(text->GetInfo().GetComment(), "shown");
    ASSERT_NE(Find<TString>("e"), nullptr);
    EXPECT_STREQ(Find<TString>("e")->GetValue(), "");
}

// A skin can give a text any character XML allows, U+FEFF among them (the parser skips that one where a text
// starts); the saved state keeps every one and restores the text as the skin gave it.
TEST_F(StringElement, KeepsEveryCharacterOfItsTextThroughTheSavedState)
{
    // persistent="true" puts the text in the saved state. The character references are resolved by
    // the XML parser.
    ASSERT_TRUE(Parse(Model(R"(<STRING id="s" default="&#xFEFF;a&#xFEFF; &#x1F3B5;" persistent="true"/>)")));
    auto* text = Find<TString>("s");
    ASSERT_NE(text, nullptr);
    // The bytes the text must hold, compared as a std::string, so every byte counts.
    const std::string given = "\xEF\xBB\xBF"
                              "a\xEF\xBB\xBF \xF0\x9F\x8E\xB5";
    EXPECT_EQ(text->GetValue(), given);
    // The saved state is written into an XML data object named "state".
    Serialization::CXmlDataObject saved("state", Serialization::CXmlDataObject::kElementNames);
    ASSERT_TRUE(model.Serialize(saved));
    // The text is changed so that the restore has to write it back.
    text->SetValue("changed");
    Serialization::CXmlDataObject restored("state", Serialization::CXmlDataObject::kElementNames);
    // The state goes out to text and is loaded again into a new object, so the characters must
    // survive writing and reading the XML, not just an in-memory copy.
    ASSERT_TRUE(TestSupport::Load(restored, TestSupport::ToText(saved)));
    ASSERT_TRUE(model.DeSerialize(restored));
    EXPECT_EQ(text->GetValue(), given);
}

using FormulaElements = ZindelTesting::CModelFactoryTest;

// The formula is declared before "gain" and still binds to it. Its value 2*3 = 6 ignores its own
// max of 1.
TEST_F(FormulaElements, FormulaParameterFollowsItsSource)
{
    ASSERT_TRUE(Parse(Model(R"(
        <FORMULA_PARAM id="double" formula="2*gain" min="0" max="1"/>
        <PARAM id="gain" max="10" default="3"/>)")));
    auto* doubled = Find<TConstParam>("double");
    auto* gain = Find<TParam>("gain");
    ASSERT_NE(doubled, nullptr);
    ASSERT_NE(gain, nullptr);
    // Not clamped to its own description.
    EXPECT_EQ(doubled->GetValue(), 6.0f);
    // A formula parameter is only readable: it is found as TConstParam but not as TParam.
    EXPECT_EQ(Find<TParam>("double"), nullptr);
    int notifications = 0;
    ZindelTesting::CListener listener([&notifications] { ++notifications; });
    doubled->GetValueChangedEvent().Connect(listener);
    // One source change gives 2*4 = 8 and exactly one change notification.
    gain->SetValue(4.0f);
    EXPECT_EQ(doubled->GetValue(), 8.0f);
    EXPECT_EQ(notifications, 1);
    // The listener is local, so it is disconnected before it goes out of scope.
    doubled->GetValueChangedEvent().Disconnect(listener);
}

// The unknown names are logged once each, in the order the formula queues their bindings. That is
// first use, left to right, except that the argument c comes before the function name curve. The
// fatal parse error comes last.
TEST_F(FormulaElements, BindingsAreQueuedInFormulaOrder)
{
    EXPECT_FALSE(Parse(Model(R"x(<FORMULA_PARAM id="f" formula="b + a*curve(c) + b + surface(a, b)"/>)x")));
    const CTypedMessages expected = {
        {0, "b: Unknown identifier (object does not exist)."},
        {0, "a: Unknown identifier (object does not exist)."},
        {0, "c: Unknown identifier (object does not exist)."},
        {0, "curve: Unknown identifier (object does not exist)."},
        {0, "surface: Unknown identifier (object does not exist)."},
        {0, "Fatal error: model parsing failed"},
    };
    EXPECT_EQ(Messages(), expected);
    auto* formula = Find<TConstParam>("f");
    ASSERT_NE(formula, nullptr);
    // Unbound names keep their placeholders: 0 for values, the identity for curves, the mean for surfaces.
    EXPECT_EQ(formula->GetValue(), 0.0f);
}

// With variable="t", t is the curve's input and x binds to PARAM x = 2, so the curve at 3 gives
// 3*2 = 6. For the surface, u is the first input and y the second, and shape is a constant curve
// at 0.5, so the surface at (5, 2) gives 5 - 2 + 0.5 = 3.5.
TEST_F(FormulaElements, CurveVariableMakesXAnInput)
{
    ASSERT_TRUE(Parse(Model(R"x(
        <PARAM id="x" max="10" default="2"/>
        <FORMULA_CURVE id="c" variable="t" formula="t * x" x_max="5" y_name="Level"/>
        <FORMULA_SURFACE id="s" variable="u" formula="u - y + shape(u)" z_max="3"/>
        <CURVE id="shape" y_default="0.5"/>)x")));
    auto* curve = Find<TConstCurve>("c");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetValue().GetValue(3.0f), 6.0f);
    // x_max and y_name set the axis descriptions of the formula curve.
    EXPECT_EQ(curve->GetInfo().GetXInfo().GetMax(), 5.0f);
    EXPECT_STREQ(curve->GetInfo().GetYInfo().GetName(), "Level");
    // Like formula parameters, a formula curve is not found as writable.
    EXPECT_EQ(Find<TCurve>("c"), nullptr);
    auto* surface = Find<TConstSurface>("s");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetValue().GetValue(5.0f, 2.0f), 3.5f);
    EXPECT_EQ(surface->GetInfo().GetZAxisInfo().GetMax(), 3.0f);
}

using CurveElements = ZindelTesting::CModelFactoryTest;

// A CURVE gives its y_default at every x, even at 7, which lies outside the declared x range of
// -1..1. With no attributes it is 0 everywhere and its x range ends at 0.
TEST_F(CurveElements, CurveIsTheConstantAtItsYDefault)
{
    ASSERT_TRUE(Parse(Model(R"(<CURVE id="flat"/><CURVE id="half" x_min="-1" x_max="1" y_default="0.5"/>)")));
    auto* flat = Find<TCurve>("flat");
    auto* half = Find<TCurve>("half");
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(flat->GetValue().GetValue(7.0f), 0.0f);
    EXPECT_EQ(flat->GetInfo().GetXInfo().GetMax(), 0.0f);
    EXPECT_EQ(half->GetValue().GetValue(7.0f), 0.5f);
    EXPECT_EQ(half->GetInfo().GetXInfo().GetMin(), -1.0f);
}

TEST_F(CurveElements, EnumeratedAxisPublishesItsTextsUnderThePrefix)
{
    ASSERT_TRUE(Parse(Model(R"(<CURVE id="c" x_type="enumeration" x_enum_values="a;b;c"/>)")));
    // The axis texts are named from the curve id, the axis prefix "x_" and ".enum_values": "c"
    // gives "cx_.enum_values".
    auto* texts = Find<TString>("cx_.enum_values");
    ASSERT_NE(texts, nullptr);
    auto* curve = Find<TCurve>("c");
    ASSERT_NE(curve, nullptr);
    // Three values on the default min 0 give an x max of 2.
    EXPECT_EQ(curve->GetInfo().GetXInfo().GetMax(), 2.0f);
    EXPECT_EQ(Text(curve->GetInfo().GetXInfo(), 1.0f), "b");
}

// With no variable attribute, the formula's x and y are its own inputs. The value parameters feed
// the parameters' values into them: square at x = 4 is 16, diff at (4, 1) is 3. Each value
// parameter takes its name from the sampled function's y_name or z_name.
TEST_F(CurveElements, ValueParametersSampleTheirFunctions)
{
    ASSERT_TRUE(Parse(Model(R"(
        <PARAM id="x" max="10" default="4"/>
        <PARAM id="y" max="10" default="1"/>
        <FORMULA_CURVE id="square" formula="x * x" y_max="100" y_name="Squared"/>
        <FORMULA_SURFACE id="diff" formula="x - y" z_name="Difference"/>
        <CURVE_VALUE_PARAM id="cv" curve_id="square" x_param_id="x"/>
        <SURFACE_VALUE_PARAM id="sv" surface_id="diff" x_param_id="x" y_param_id="y"/>)")));
    auto* curveValue = Find<TConstParam>("cv");
    auto* surfaceValue = Find<TConstParam>("sv");
    ASSERT_NE(curveValue, nullptr);
    ASSERT_NE(surfaceValue, nullptr);
    EXPECT_EQ(curveValue->GetValue(), 16.0f);
    EXPECT_STREQ(curveValue->GetInfo().GetName(), "Squared");
    EXPECT_EQ(surfaceValue->GetValue(), 3.0f);
    EXPECT_STREQ(surfaceValue->GetInfo().GetName(), "Difference");
    // Changing x resamples both: 3*3 = 9 and 3 - 1 = 2.
    Find<TParam>("x")->SetValue(3.0f);
    EXPECT_EQ(curveValue->GetValue(), 9.0f);
    EXPECT_EQ(surfaceValue->GetValue(), 2.0f);
}

// Each row leaves out a required id. Parse fails with the missing-id error, then with an
// unknown-identifier error for each listed id, then with the fatal error. The parameter "v" is
// still built and reads 0.
TEST_F(CurveElements, MissingIdFieldsKeepTheParameterOnItsFallback)
{
    struct CCase
    {
        const char* element;
        const char* message;
        std::vector<const char*> unknown;
    } const cases[] = {
        {R"(<CURVE_VALUE_PARAM id="v" curve_id="nc"/>)",
         "Cannot create curve, an id field is missing.",
         {"nc"}},
        {R"(<CURVE_VALUE_PARAM id="v" x_param_id="nx"/>)",
         "Cannot create curve, an id field is missing.",
         {}},
        {R"(<SURFACE_VALUE_PARAM id="v" surface_id="ns" y_param_id="ny"/>)",
         "Cannot create surface, an id field is missing.",
         {"ns"}},
        {R"(<SURFACE_VALUE_PARAM id="v" surface_id="ns" x_param_id="nx"/>)",
         "Cannot create surface, an id field is missing.",
         {"ns", "nx"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZindelTesting::CCaseModel fresh(*this);
        EXPECT_FALSE(fresh.Parse(Model(c.element)));
        CTypedMessages expected = {{0, c.message}};
        for (const char* id : c.unknown)
        {
            // Each expected unknown id is logged in the row's list order.
            expected.emplace_back(0, std::string(id) + ": Unknown identifier (object does not exist).");
        }
        expected.emplace_back(0, "Fatal error: model parsing failed");
        EXPECT_EQ(Messages(), expected);
        auto* param = fresh.Find<TConstParam>("v");
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->GetValue(), 0.0f);
    }
}

} // namespace
