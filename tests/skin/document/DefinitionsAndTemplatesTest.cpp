// Element definitions and templates, as the skin parser applies them, and their stored forms.
#include "support/SkinParserFixture.h"

#include "core/serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZindelTesting;

namespace
{

using CEvents = std::vector<std::string>;

struct CExpansionCase
{
    const char* name;
    const char* skin;
    bool result;
    CEvents events;
    CMessages messages;
};

class Expansion : public CSkinParserTest, public ::testing::WithParamInterface<CExpansionCase>
{
};

const std::string kRecursionMessage =
    "Recursion detected: 'T has been recursively instantiated more than 256 times.";

std::vector<CExpansionCase> MakeExpansionCases()
{
    return {
        // Definitions.
        {"DefinitionDefaultsGiveWayToTheElementsOwnAttributes",
         "$D<MY_KNOB size='30'/><MY_KNOB/>",
         true,
         {"start KNOB {base_type=KNOB, size=30}", "end KNOB", "start KNOB {base_type=KNOB, size=20}",
          "end KNOB"},
         {}},
        {"RedefinitionWarnsAndReplacesTheWholeSet",
         "$D<DEFINE><MY_KNOB base_type='KNOB' color='red'/></DEFINE><MY_KNOB/>",
         true,
         {"start KNOB {base_type=KNOB, color=red}", "end KNOB"},
         {{1, "MY_KNOB: this element has already been defined. The new definition overrides the previous "
              "one."}}},
        {"DefinitionWithoutBaseTypeIsRefused",
         "<DEFINE><MY_KNOB size='1'/></DEFINE><MY_KNOB/>",
         true,
         {},
         {{0, "MY_KNOB: invalid definition, the mandatory 'base_type' attribute is not defined"},
          {2, "Skipping 'MY_KNOB': unknown tag"}}},
        {"DefinitionBasedOnItselfIsRefused",
         "<DEFINE><MY_KNOB base_type='MY_KNOB'/></DEFINE>",
         true,
         {},
         {{0, "MY_KNOB: base_type cannot be the same as the defined element name."}}},
        {"RefusedRedefinitionKeepsTheOldDefinition",
         "$D<DEFINE><MY_KNOB base_type='MY_KNOB'/></DEFINE><MY_KNOB/>",
         true,
         {"start KNOB {base_type=KNOB, size=20}", "end KNOB"},
         {{0, "MY_KNOB: base_type cannot be the same as the defined element name."}}},
        {"UndefineRemovesADefinitionAndIgnoresUnknownNames",
         "$D<UNDEFINE><MY_KNOB/><OTHER/></UNDEFINE><MY_KNOB/>",
         true,
         {},
         {{2, "Skipping 'MY_KNOB': unknown tag"}}},
        {"DefinitionNamesCompareWithCase",
         "<DEFINE><My_Knob base_type='KNOB'/></DEFINE><MY_KNOB/>",
         true,
         {},
         {{2, "Skipping 'MY_KNOB': unknown tag"}}},
        {"DefinitionBasedOnADefinitionExpandsAgain",
         "$D<DEFINE><BIG_KNOB base_type='MY_KNOB' color='red'/></DEFINE><BIG_KNOB/>",
         true,
         {"start KNOB {base_type=MY_KNOB, color=red, size=20}", "end KNOB"},
         {}},
        {"DefinitionsBasedOnEachOtherStopWithAnError",
         "<DEFINE><A base_type='B'/><B base_type='A'/></DEFINE><A/><KNOB/>",
         false,
         {"start KNOB {}", "end KNOB"},
         {{0, "A: definitions expand more than 32 times (definitions based on each other)"}}},
        {"DefinitionValuesTakeVariables",
         "<VARIABLE id='s' value='7'/><DEFINE><MY_KNOB base_type='KNOB' size='$s$'/>"
         "</DEFINE><MY_KNOB/>",
         true,
         {"start KNOB {base_type=KNOB, size=7}", "end KNOB"},
         {}},
        {"EndHandlersOfRefusedDefinitionsDoNotRun",
         "<DEFINE><KNOB base_type='P'/></DEFINE>",
         false,
         {},
         {{0,
           "KNOB: you cannot redefine reserved elements. Please choose another name for your definition"}}},
        // Templates.
        {"TemplateParametersComeFromTheElementOverTheDefaults",
         "<TEMPLATE id='T' a='1'><LABEL text='$a$-$b$'/></TEMPLATE><T a='2' b='x'/><T/>",
         true,
         {"start LABEL {text=2-x}", "end LABEL", "start LABEL {text=1-$b$}", "end LABEL"},
         {}},
        {"TemplateParametersComeBeforeVariables",
         "<VARIABLE id='a' value='v'/><VARIABLE id='c' value='w'/><TEMPLATE id='T' a='1'><LABEL "
         "text='$a$$c$'/>"
         "</TEMPLATE><T/>",
         true,
         {"start LABEL {text=1w}", "end LABEL"},
         {}},
        {"InnerContentTakesTheChildrenOfTheInstantiatingElement",
         "<TEMPLATE "
         "id='PANEL'><LAYER><TEMPLATE_INNER_CONTENT/></LAYER><LABEL/></TEMPLATE><PANEL><KNOB/></PANEL>",
         true,
         {"start LAYER {}", "start KNOB {}", "end KNOB", "end LAYER", "start LABEL {}", "end LABEL"},
         {}},
        {"WithoutInnerContentTheChildrenFollowThePlay",
         "<TEMPLATE id='PANEL'><LAYER/></TEMPLATE><PANEL><KNOB/></PANEL>",
         true,
         {"start LAYER {}", "end LAYER", "start KNOB {}", "end KNOB"},
         {}},
        {"SecondInnerContentMarkWarnsAndIsAnOrdinaryElement",
         "<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T><KNOB/></T>",
         true,
         {"start KNOB {}", "end KNOB"},
         {{1, "TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"},
          {2, "Skipping 'TEMPLATE_INNER_CONTENT': unknown tag"}}},
        {"InnerContentOfANestedTemplateBelongsToIt",
         "<TEMPLATE id='OUTER'><TEMPLATE id='INNER'><LAYER><TEMPLATE_INNER_CONTENT/></LAYER></TEMPLATE>"
         "<INNER><LABEL/></INNER></TEMPLATE><OUTER><KNOB/></OUTER>",
         true,
         {"start LAYER {}", "start LABEL {}", "end LABEL", "end LAYER", "start KNOB {}", "end KNOB"},
         {}},
        {"TemplateWithoutIdIsRefusedAndItsBodyConsumed",
         "<TEMPLATE><KNOB/></TEMPLATE><LABEL/>",
         false,
         {"start LABEL {}", "end LABEL"},
         {{0, "id attribute missing in template definition."}}},
        {"DuplicateTemplateKeepsTheFirst",
         "<TEMPLATE id='T'><KNOB/></TEMPLATE><TEMPLATE id='T'><LABEL/></TEMPLATE><T/>",
         false,
         {"start KNOB {}", "end KNOB"},
         {{0, "'T': template already defined."}}},
        {"TemplateRecursionStopsAtTheLimit",
         "<TEMPLATE id='T'><T/></TEMPLATE><T/><KNOB/>",
         false,
         {"start KNOB {}", "end KNOB"},
         {{0, kRecursionMessage}}},
        {"TemplateRecursionAfterTheMarkStopsAtTheLimit",
         "<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><T/></TEMPLATE><T/><KNOB/>",
         false,
         {"start KNOB {}", "end KNOB"},
         {{0, kRecursionMessage}}},
        {"TemplatesDefinedInTemplatesAreUsableAfterThePlay",
         "<TEMPLATE id='T'><TEMPLATE id='U'><KNOB/></TEMPLATE></TEMPLATE><T/><U/>",
         true,
         {"start KNOB {}", "end KNOB"},
         {}},
    };
}

} // namespace

// Each case builds its skin text and parses it inside a root S element. The result, the recorded
// events and the logged messages must all match the row.
TEST_P(Expansion, ExpandsDefinitionsAndPlaysTemplates)
{
    const CExpansionCase& c = GetParam();
    // Only these four tags have handlers, so an element that reaches no handler produces no event.
    // A defined element shows up under its base type, as "start KNOB" for MY_KNOB. P is recorded
    // so that any start or end of P caused by the refused KNOB definition would appear among the
    // events.
    Record({"KNOB", "LABEL", "LAYER", "P"});
    std::string skin = c.skin;
    // find returns only the first "$D", so a skin carries at most one expanded marker.
    const auto marker = skin.find("$D");
    if (marker != std::string::npos)
    {
        // The two characters of the marker become the standard definition: MY_KNOB based on KNOB
        // with size 20. Cases that start with "$D" therefore begin with that definition already in
        // force.
        skin.replace(marker, 2, "<DEFINE><MY_KNOB base_type='KNOB' size='20'/></DEFINE>");
    }
    // The skin text is wrapped in S, so each case is parsed as the content of one root element.
    EXPECT_EQ(c.result, Parse("<S>" + skin + "</S>"));
    EXPECT_EQ(c.events, EventsInsideRoot());
    EXPECT_EQ(c.messages, MessagesInsideRoot());
}

// The name generator turns each row's name into the test name, so every name must be unique and
// must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Cases, Expansion, ::testing::ValuesIn(MakeExpansionCases()),
                         [](const auto& info) { return info.param.name; });

// Builds template T directly through the template parser. It then checks the instance count while
// a play runs and after it, and how detaching a template works.
TEST_F(CSkinParserTest, TemplateInstanceCountIsOneInsideTheFirstPlayAndZeroAfter)
{
    std::vector<int> counts;
    // The second argument names the inner-content mark and the third is the fixture's log.
    Zindel::SkinEngine::CTemplateParser templates("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    Zindel::Containers::CNamedAttributes id;
    id.SetValue("id", "T");
    // BeginTemplate succeeds here only because the attributes carry an id. Without one it returns
    // false, as the test without a log shows.
    ASSERT_TRUE(templates.BeginTemplate(id));
    const Zindel::Containers::CNamedAttributes none;
    // The start and end calls made between BeginTemplate and EndTemplate form the template's body:
    // LAYER with the inner-content mark inside it.
    templates.StartElement("LAYER", none);
    templates.StartElement("TEMPLATE_INNER_CONTENT", none);
    templates.EndElement("TEMPLATE_INNER_CONTENT");
    templates.EndElement("LAYER");
    templates.EndTemplate();
    auto* found = templates.GetTemplates().GetTemplate("T");
    ASSERT_NE(nullptr, found);

    // A handler that records the template's instance count at every start and end it receives
    // during the play.
    struct CCounter : Zindel::SkinEngine::IParserElementHandler
    {
        Zindel::SkinEngine::IParsedTemplate* played = nullptr;
        std::vector<int>* counts = nullptr;
        bool StartElement(const char*, Zindel::Containers::INamedAttributes&) override
        {
            // played and counts must be set before the instance runs, since both pointers start as
            // null.
            counts->push_back(played->GetInstanceCount());
            return true;
        }
        bool EndElement(const char*) override
        {
            counts->push_back(played->GetInstanceCount());
            return true;
        }
    } counter;
    counter.played = found;
    counter.counts = &counts;
    // Creating the instance does not play anything yet, so the count is still 0 right after this.
    auto instance = found->CreateInstance(none, counter);
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(0, found->GetInstanceCount());
    // The play delivers only LAYER's start and end. The inner-content mark gives nothing because
    // the instance was created without children. That yields exactly two entries, each seeing a
    // count of 1.
    EXPECT_TRUE(instance->Resume());
    EXPECT_EQ((std::vector<int>{1, 1}), counts);
    EXPECT_EQ(0, found->GetInstanceCount());

    // DetachTemplate hands back the same template as a smart pointer and removes it from the set.
    // Looking it up or detaching it a second time then gives null.
    auto detached = templates.GetTemplates().DetachTemplate("T");
    EXPECT_EQ(found, detached.get());
    EXPECT_EQ(nullptr, templates.GetTemplates().GetTemplate("T"));
    EXPECT_EQ(nullptr, templates.GetTemplates().DetachTemplate("T"));
}

// Without a log the template parser still refuses a template with no id and a second template with
// an id already taken. The definition parser still refuses a definition that has no base_type.
TEST_F(CSkinParserTest, TemplatesAndDefinitionsWithoutALogStillRefuse)
{
    // Both the inner-content mark and the log are null here; only the template tag name is given.
    Zindel::SkinEngine::CTemplateParser templates("TEMPLATE", nullptr, nullptr);
    const Zindel::Containers::CNamedAttributes none;
    EXPECT_FALSE(templates.BeginTemplate(none));
    Zindel::Containers::CNamedAttributes id;
    id.SetValue("id", "T");
    EXPECT_TRUE(templates.BeginTemplate(id));
    templates.EndTemplate();
    // T was closed by EndTemplate and so exists, which makes this second BeginTemplate with the
    // same id fail.
    EXPECT_FALSE(templates.BeginTemplate(id));

    Zindel::SkinEngine::CDefineParser definitions(nullptr);
    // The attributes have no base_type, so the definition is refused and the count stays 0.
    EXPECT_FALSE(definitions.AddDefinition("A", none));
    EXPECT_EQ(0, definitions.GetCount());
}

// Two templates, each with an attribute and a small tree, are written to a memory object and read
// back into another parser.
TEST(TemplateStoredForm, WritesAndReadsTemplatesWithTheirTrees)
{
    Zindel::SkinEngine::CTemplateParser templates("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    // B is added before A, yet item0 is later read as A, so the stored order is not the order of
    // insertion.
    for (const char* name : {"B", "A"})
    {
        Zindel::Containers::CNamedAttributes attributes;
        attributes.SetValue("id", name);
        attributes.SetValue("p", "1");
        // Each template gets id and p=1, and a body of LAYER (x set to the template's id) with
        // KNOB inside it.
        templates.BeginTemplate(attributes);
        Zindel::Containers::CNamedAttributes child;
        child.SetValue("x", name);
        templates.StartElement("LAYER", child);
        templates.StartElement("KNOB", Zindel::Containers::CNamedAttributes());
        templates.EndElement("KNOB");
        templates.EndElement("LAYER");
        templates.EndTemplate();
    }
    Zindel::Serialization::CMemDataObject stored;
    // The stored form holds itemsCount and one object per template under item0, item1 and so on.
    ASSERT_TRUE(templates.GetTemplates().Serialize(stored));
    int count = 0;
    EXPECT_TRUE(stored.ReadInt("itemsCount", count));
    EXPECT_EQ(2, count);
    char* firstName = nullptr;
    // Reads only the name field of one stored item, leaving its other fields unread.
    struct CNameReader : Zindel::Serialization::IDeSerialize
    {
        char** name;
        bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override
        {
            // ReadString allocates the text and stores it through name; the test frees it with
            // delete[] once the name is checked.
            return stream.ReadString("name", *name);
        }
    } firstItem;
    firstItem.name = &firstName;
    EXPECT_TRUE(stored.ReadObject("item0", firstItem));
    EXPECT_STREQ("A", firstName);
    delete[] firstName;

    // A new parser with no inner-content mark and no log is enough to read the stored templates
    // back.
    Zindel::SkinEngine::CTemplateParser readBack("TEMPLATE", nullptr, nullptr);
    ASSERT_TRUE(readBack.GetTemplates().DeSerialize(stored));
    // Find returns the template with its attributes and its body tree, which are checked level by
    // level below.
    auto* a = readBack.GetTemplates().Find("A");
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("1", a->GetAttributes().GetValue("p"));
    ASSERT_EQ(1u, a->GetChildren().size());
    const auto& layer = *a->GetChildren()[0];
    EXPECT_EQ(layer.GetName(), "LAYER");
    EXPECT_STREQ("A", layer.GetAttributes().GetValue("x"));
    ASSERT_EQ(1u, layer.GetChildren().size());
    EXPECT_EQ(layer.GetChildren()[0]->GetName(), "KNOB");
    EXPECT_NE(nullptr, readBack.GetTemplates().Find("B"));

    // Reading adds only ids not present yet; reading without a count fails.
    EXPECT_TRUE(readBack.GetTemplates().DeSerialize(stored));
    EXPECT_EQ(2, readBack.GetTemplates().GetCount());
    EXPECT_FALSE(readBack.GetTemplates().DeSerialize(Zindel::Serialization::CMemDataObject()));
}

// Stores one definition, then reads it into a parser that already holds another definition; both
// must be present afterwards.
TEST(DefinitionStoredForm, WritesAndReadsDefinitionsWithoutReplacingExistingOnes)
{
    Zindel::SkinEngine::CDefineParser definitions(nullptr);
    Zindel::Containers::CNamedAttributes knob;
    knob.SetValue("base_type", "KNOB");
    knob.SetValue("size", "20");
    // Define stores MY_KNOB with base_type KNOB and size 20.
    definitions.Define("MY_KNOB", knob);
    Zindel::Serialization::CMemDataObject stored;
    ASSERT_TRUE(definitions.Serialize(stored));

    Zindel::SkinEngine::CDefineParser readBack(nullptr);
    Zindel::Containers::CNamedAttributes other;
    other.SetValue("base_type", "LABEL");
    readBack.Define("OTHER", other);
    // DeSerialize adds the stored definitions; OTHER, defined before, is left in place.
    ASSERT_TRUE(readBack.DeSerialize(stored));
    EXPECT_STREQ("KNOB", readBack.GetBaseType("MY_KNOB"));
    EXPECT_STREQ("LABEL", readBack.GetBaseType("OTHER"));
    Zindel::Containers::CNamedAttributes element;
    // Expand fills the empty element with the definition's attributes, so size arrives as 20.
    readBack.Expand("MY_KNOB", element);
    EXPECT_STREQ("20", element.GetValue("size"));
    // A memory object with nothing stored in it cannot be read, and the call returns false.
    EXPECT_FALSE(readBack.DeSerialize(Zindel::Serialization::CMemDataObject()));
}
