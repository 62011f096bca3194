// Tests of the UI factory: the model pass, the widget pass and the skin's root element.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CImageGraphics.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "support/WindowHarness.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zindel::Core::IMessageLog;

// Wraps the body in a SKIN root. The attributes are pasted right after the tag name, so they must
// start with a space. For example, Skin("<TEXT/>", " a=\"1\"") gives <SKIN a="1"><TEXT/></SKIN>.
std::string Skin(const std::string& body, const std::string& attributes = "")
{
    return "<SKIN" + attributes + ">" + body + "</SKIN>";
}

// ----- Model pass -----

TEST_F(CSkinUIFactoryTest, ModelPassRecordsTheIdsEachElementRefersTo)
{
    // One element, the ids it must mark as referenced, and the ids it must leave unreferenced.
    struct SCase
    {
        std::string element;
        std::vector<std::string> recorded;
        std::vector<std::string> ignored;
    };
    // TEXT records its string id but not its param id, and IMAGE_PARAM_KNOB does the reverse.
    // XY_ZOOM_SELECT_PAD ignores z_param_id. XY_CURVES_3D ignores a plain curve_id. A VIEW_3D with
    // persistent_viewpoint="true" records six transform ids built from its id, but not the id
    // itself. "yes" is not taken as true, and an empty id records nothing, not even
    // ".transform.tx".
    const SCase cases[] = {
        {R"(<TEXT string_id="t1" param_id="no1"/>)", {"t1"}, {"no1"}},
        {R"(<TOOLTIP string_id="t2"/>)", {"t2"}, {}},
        {R"(<IMAGE_PARAM_KNOB param_id="p1" string_id="no2"/>)", {"p1"}, {"no2"}},
        {R"(<PARAM_TOOLTIP param_id="p2"/>)", {"p2"}, {}},
        {R"(<XY_PARAM_PAD x_param_id="x1" y_param_id="y1" z_param_id="z1"/>)", {"x1", "y1", "z1"}, {}},
        {R"(<XY_ZOOM_SELECT_PAD x_param_id="a" y_param_id="b" x_zoom_param_id="c" y_zoom_param_id="d"
             x_offset_param_id="e" y_offset_param_id="f" z_param_id="no3"/>)",
         {"a", "b", "c", "d", "e", "f"},
         {"no3"}},
        {R"(<RULER param_info_id="r1"/>)", {"r1"}, {}},
        {R"(<GRID_3D x_param_info_id="g1" y_param_info_id="g2" z_param_info_id="g3"/>)",
         {"g1", "g2", "g3"},
         {}},
        {R"(<CURVE_YSCALE curve_id="c1"/>)", {"c1"}, {}},
        {R"(<XY_CURVES_3D x_curve_id="c2" y_curve_id="c3" curve_id="no4"/>)", {"c2", "c3"}, {"no4"}},
        {R"(<COLOR_SURFACE_3D surface_id="s1"/>)", {"s1"}, {}},
        {R"(<INVISIBLE_ACTION_BUTTON action_id="act1" action="act2"/>)", {"act1", "act2"}, {}},
        {R"(<VIEW_3D id="v" persistent_viewpoint="true"/>)",
         {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx", "v.transform.ry",
          "v.transform.rz"},
         {"v"}},
        {R"(<VIEW_3D id="w" persistent_viewpoint="yes"/>)", {}, {"w.transform.tx"}},
        {R"(<VIEW_3D id="" persistent_viewpoint="true"/>)", {}, {".transform.tx"}},
    };
    // The ids of every case are distinct, so that what one case records cannot pass another.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        // Each case rewrites skin.xml and pre-parses it over the same model, without a reset
        // between cases.
        ASSERT_TRUE(PreParse(Skin(c.element)));
        for (const std::string& id : c.recorded)
        {
            EXPECT_TRUE(IsReferenced(id.c_str())) << id;
        }
        for (const std::string& id : c.ignored)
        {
            EXPECT_FALSE(IsReferenced(id.c_str())) << id;
        }
    }
}

// Tags with nothing to record are logged as skipped, the SKIN root among them, but their children
// are still visited. PARAM_TEXT, two levels down, is therefore recorded.
TEST_F(CSkinUIFactoryTest, ModelPassSkipsElementsWithoutRecorderButReadsTheirContent)
{
    ASSERT_TRUE(PreParse(Skin(R"(<COLUMN><IMAGE image="a.png"><PARAM_TEXT param_id="inner"/></IMAGE></COLUMN>
                                  <LOAD_FONT file="f.ttf"/>
                                  <MODEL><PARAM id="m" persistent="true"/></MODEL>)")));
    EXPECT_TRUE(IsReferenced("inner"));
    const CTypedMessages messages = Messages();
    ASSERT_FALSE(messages.empty());
    // The first line logged is the pass's own information line.
    EXPECT_EQ(CTypedMessages::value_type(IMessageLog::kInformation, "Pre-Parsing the model..."),
              messages.front());
    for (const char* tag : {"SKIN", "COLUMN", "IMAGE", "LOAD_FONT"})
    {
        // Each unknown tag is logged exactly once.
        EXPECT_EQ(1, Count(std::string("Skipping '") + tag + "': unknown tag")) << tag;
    }
    // The model pass builds nothing, not even the MODEL's objects.
    EXPECT_EQ(nullptr, data.GetSkinModel().GetObjectsDictionary().GetObject("m"));
    // Skipping is logged only as information: there are no warnings or errors.
    EXPECT_THAT(Messages(false), IsEmpty());
}

// Elements with missing attributes still pass the model pass. Only malformed XML, a missing file
// or a root other than SKIN fail it, and a failure leaves the factory not pre-parsed.
TEST_F(CSkinUIFactoryTest, ModelPassFailsOnlyWhenTheFileCannotBeParsed)
{
    EXPECT_TRUE(PreParse(Skin(R"(<TABLE_ROW/><LOAD_FONT/>)")));
    EXPECT_TRUE(factory.IsPreParsed());
    EXPECT_FALSE(PreParse("<SKIN><unclosed></SKIN>"));
    EXPECT_FALSE(factory.IsPreParsed());
    EXPECT_FALSE(factory.PreParse(folder.Join("missing.xml").c_str()));
    EXPECT_FALSE(PreParse("<MODEL/>"));
}

// ----- Widget pass -----

TEST_F(CSkinUIFactoryTest, WidgetPassRunsTheModelPassUnlessTheSameSkinWasJustPreParsed)
{
    const std::string path = Write(Skin(""));
    // Pre-parsing the same path and then parsing it logs each pass once: the widget pass reuses
    // the model pass just done.
    ASSERT_TRUE(factory.PreParse(path.c_str()));
    ASSERT_TRUE(factory.Parse(path.c_str()));
    EXPECT_EQ(1, Count("Pre-Parsing the model..."));
    EXPECT_EQ(1, Count("Parsing the skin..."));
    // Without a fresh model pass before it, each widget pass runs its own.
    factory.Reset();
    data.Clear();
    // After a reset and a clear, each Parse runs its own model pass. The counts become 1 + 1 + 1 =
    // 3 for each line.
    ASSERT_TRUE(factory.Parse(path.c_str()));
    factory.Reset();
    data.Clear();
    ASSERT_TRUE(factory.Parse(path.c_str()));
    EXPECT_EQ(3, Count("Pre-Parsing the model..."));
    EXPECT_EQ(3, Count("Parsing the skin..."));
    // A finished widget pass leaves the factory no longer pre-parsed.
    EXPECT_FALSE(factory.IsPreParsed());
}

TEST_F(CSkinUIFactoryTest, WidgetPassBuildsTheModelInsideTheSkinAndLinksItAtTheEnd)
{
    // The PARAM object exists only after the widget pass, unlike after the model pass alone.
    ASSERT_TRUE(Parse(Skin(R"(<MODEL><PARAM id="gain" persistent="true" default="0.25"/></MODEL>)")));
    EXPECT_NE(nullptr, data.GetSkinModel().GetObjectsDictionary().GetObject("gain"));
    std::vector<std::string> infos;
    for (const auto& [type, text] : Messages())
    {
        // Keeps only the pass lines, dropping the skipped-tag notes.
        if (type == IMessageLog::kInformation && text.find("Skipping") == std::string::npos)
        {
            infos.push_back(text);
        }
    }
    // The model pass, the widget pass, then SKIN's end: the model's end handling before the build.
    EXPECT_EQ("Pre-Parsing the model...", infos.front());
    EXPECT_EQ("Parsing the skin...", infos[1]);
    // "Linking objects..." is fourth from the end, so exactly two information lines come between
    // it and "Building widgets...", which is last.
    EXPECT_EQ("Linking objects...", infos[infos.size() - 4]);
    EXPECT_EQ("Building widgets...", infos.back());
    EXPECT_THAT(Messages(false), IsEmpty());
}

TEST_F(CSkinUIFactoryTest, AFailureAnywhereFailsTheWidgetPassWithOneFatalError)
{
    // The one message every failing widget pass must end with.
    const CTypedMessages::value_type fatal(IMessageLog::kError, "Fatal error: skin parsing failed");
    struct SCase
    {
        const char* what;
        std::string content;
    };
    // TABLE_ROW passes the model pass but fails in its widget handler. The other two cases fail
    // before any element is handled.
    const SCase cases[] = {
        {"an element handler", Skin("<TABLE_ROW/>")},
        {"a file that is not XML", "this is not a skin"},
        {"a root that is not SKIN", "<MODEL/>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared so that Count sees only this case's messages.
        log.Clear();
        EXPECT_FALSE(Parse(c.content));
        const CTypedMessages errors = Messages(false);
        ASSERT_FALSE(errors.empty());
        // The fatal error is the last warning or error and appears once, even when a handler has
        // already logged its own error.
        EXPECT_EQ(fatal, errors.back());
        EXPECT_EQ(1, Count(fatal.second));
        EXPECT_FALSE(factory.IsPreParsed());
        // Reset and clear between cases so that each parse starts from an empty model.
        factory.Reset();
        data.Clear();
    }
    log.Clear();
    // A missing file also ends in exactly one fatal error.
    EXPECT_FALSE(factory.Parse(folder.Join("missing.xml").c_str()));
    EXPECT_EQ(1, Count(fatal.second));
}

// ----- SKIN -----

TEST_F(CSkinUIFactoryTest, SkinWithoutAttributesGivesTheDefaults)
{
    ASSERT_TRUE(Parse(Skin("")));
    EXPECT_EQ(false, window.showInfo);
    EXPECT_EQ(true, window.showWarnings);
    // The engine version is set even when the skin gives none.
    EXPECT_EQ("1.7", window.engineVersion);
    EXPECT_EQ("<none>", window.languageVersion);
    EXPECT_EQ("<none>", window.name);
    // Without their attributes, the priority and opacity setters are never called.
    EXPECT_FALSE(window.priority.has_value());
    EXPECT_FALSE(window.opacity.has_value());
    // Light root: the background is a widget of its own in a native host, not the window's graphics.
    EXPECT_EQ(nullptr, window.background);
}

TEST_F(CSkinUIFactoryTest, SkinTextSettingsAreReadExactly)
{
    struct SCase
    {
        std::string attributes;
        bool showInfo;
        bool showWarnings;
        std::optional<int> priority;
    };
    // Booleans are read only as exact lowercase "true" and "false"; anything else keeps the
    // default: show_info off, show_warnings on. refresh_priority "normal" gives 1 and "high" gives
    // 2. Any other text, "High" and empty included, still calls the setter, with 0.
    const SCase cases[] = {
        {R"( show_warnings="false" show_info="true")", true, false, std::nullopt},
        {R"( show_warnings="no" show_info="yes")", false, true, std::nullopt},
        {R"( show_warnings="False" show_info="TRUE")", false, true, std::nullopt},
        {R"( refresh_priority="normal")", false, true, 1},
        {R"( refresh_priority="high")", false, true, 2},
        {R"( refresh_priority="High")", false, true, 0},
        {R"( refresh_priority="")", false, true, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The window outlives each parse, so the only field that may go unset is cleared first.
        // The text fields are set on every parse.
        window.priority.reset();
        ASSERT_TRUE(
            Parse(Skin("", c.attributes + R"( name="n" author="a" comment="c" language_version="2")")));
        EXPECT_EQ(c.showInfo, window.showInfo);
        EXPECT_EQ(c.showWarnings, window.showWarnings);
        EXPECT_EQ(c.priority, window.priority);
        EXPECT_EQ("n", window.name);
        EXPECT_EQ("a", window.author);
        EXPECT_EQ("c", window.comment);
        EXPECT_EQ("2", window.languageVersion);
        factory.Reset();
        data.Clear();
    }
}

TEST_F(CSkinUIFactoryTest, WindowOpacityIsReadAsFractionOrPercentAndClamped)
{
    struct SCase
    {
        const char* text;
        std::optional<float> opacity;
    };
    // "50%" is read as 0.5. "1.5" is clamped to 1 and "-2" to 0. An empty value calls no setter,
    // while "%" and "x" give 1.
    const SCase cases[] = {
        {"50%", 0.5f},      {"1.5", 1.0f}, {"-2", 0.0f}, {"0.3", 0.3f},
        {"", std::nullopt}, {"%", 1.0f},   {"x", 1.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        window.opacity.reset();
        // The attribute's name is window.opacity, dot included.
        ASSERT_TRUE(Parse(Skin("", std::string(R"( window.opacity=")") + c.text + "\"")));
        ASSERT_EQ(c.opacity.has_value(), window.opacity.has_value());
        if (c.opacity.has_value())
        {
            EXPECT_FLOAT_EQ(*c.opacity, *window.opacity);
        }
        factory.Reset();
        data.Clear();
    }
}

TEST_F(CSkinUIFactoryTest, NativeRootPutsTheBackgroundOnTheWindow)
{
    struct SCase
    {
        const char* attributes;
        bool onWindow;
    };
    // light_mode="false" or system_widget="true" each make a native root. system_widget wins even
    // with light_mode="true", and "no" is not false, so that root stays light.
    const SCase cases[] = {
        {R"( light_mode="false")", true},
        {R"( system_widget="true")", true},
        {R"( light_mode="true" system_widget="true")", true},
        {R"( light_mode="no")", false},
        {"", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The background persists across parses, so it is cleared to see whether this parse set
        // one.
        window.background.reset();
        ASSERT_TRUE(Parse(Skin("", std::string(c.attributes) + R"( background_color="#102030")")));
        ASSERT_EQ(c.onWindow, window.background != nullptr);
        if (c.onWindow)
        {
            // A background colour is put on the window as a colour drawer.
            EXPECT_NE(nullptr, dynamic_cast<Zindel::Graphics::CColorDrawer*>(window.background.get()));
            // A colour background hits everywhere, also outside its own size.
            EXPECT_TRUE(window.background->HitTest(Zindel::Core::C2DPoint(-5, 10000)));
        }
        factory.Reset();
        data.Clear();
    }
}

TEST_F(CSkinUIFactoryTest, BackgroundImageAndSizeAttributesGiveTheWindowItsSize)
{
    // A 7 by 5 image of one colour, written below the temporary folder so that
    // background_image="back.png" finds it.
    const std::vector<uint32_t> pixels(7 * 5, 0xFF336699u);
    ASSERT_TRUE(WritePremultipliedPng(folder.Join("back.png"), pixels, 7, 5));
    struct SCase
    {
        const char* attributes;
        Zindel::Core::C2DSize size;
        bool image;
    };
    using Zindel::Core::C2DSize;
    using Zindel::Graphics::CImageGraphics;
    // An image alone gives the window the image's 7 by 5 size, with or without stretch. repeat
    // with width and height gives the given size. A width alone keeps the height of 480 set before
    // the parse. A colour with only a height gives a width of 0.
    const SCase cases[] = {
        {R"( background_image="back.png")", C2DSize(7, 5), true},
        {R"( background_image="back.png" stretch="true")", C2DSize(7, 5), true},
        {R"( background_image="back.png" repeat="true" width="30" height="20")", C2DSize(30, 20), true},
        {R"( background_image="back.png" repeat="true" stretch="true" width="30" height="20")",
         C2DSize(30, 20), true},
        {R"( background_image="back.png" width="30")", C2DSize(30, 480), true},
        // A colour fills the window, so the width not given fits the (empty) content.
        {R"( background_color="#FF0000" height="40")", C2DSize(0, 40), false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Set before every parse, so any dimension the skin does not set shows up as 640 by 480.
        window.SetSize(C2DSize(640, 480));
        // light_mode="false" makes a native root, so the background lands on the window where it
        // can be checked.
        ASSERT_TRUE(Parse(Skin("", std::string(c.attributes) + R"( light_mode="false")")));
        const auto* image = dynamic_cast<const CImageGraphics*>(window.background.get());
        ASSERT_EQ(c.image, image != nullptr);
        EXPECT_EQ(c.size, window.GetSize());
        factory.Reset();
        data.Clear();
    }
}

} // namespace
} // namespace ZindelTesting
