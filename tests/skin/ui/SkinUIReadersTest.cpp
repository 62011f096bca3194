// Tests of the attribute readers the element handlers share: fonts and text style, text layout, pen
// styles, cursors, images with their masks and state pictures, image binding and LOAD_FONT.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/capture/TValue.h"
#include "core/log/CMemMessageLog.h"
#include "graphics/CFontDescription.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "graphics/CTextDrawer.h"
#include "gui/CResourcesManager.h"
#include "gui/ICursor.h"
#include "platform/ImageIO/CGImageSource.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ImageBinding.h"
#include "skin/ui/SkinBuildSteps.h"
#include "support/AttributesOf.h"
#include "support/CTempFolder.h"
#include "support/DrawerTestSupport.h"
#include "support/SkinParserFixture.h"
#include "support/WindowHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zindel::Containers::CNamedAttributes;
using Zindel::Containers::IConstNamedAttributes;
using Zindel::Core::C2DSize;
using Zindel::Core::IMessageLog;
using Zindel::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Zindel::Graphics::CFontDescription;
using Zindel::Graphics::ISharedBitmap;
using Zindel::Graphics::ISharedImage;
using Zindel::SkinEngine::ApplyFontAttributes;
using Zindel::SkinEngine::CNameParts;
using Zindel::SkinEngine::CSkinUIElementsHandler;
using Zindel::SkinEngine::GetPenStyle;
using Zindel::SkinEngine::GetSystemCursorKind;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;

using TValues = TAttributeValues;

// Builds the name parts a reader walks: the first text is the attribute name and each later one a
// suffix, as in {"image", "_hover"}. The pointers go in order into a part list sized to match.
CNameParts MakeParts(const std::vector<const char*>& texts)
{
    CNameParts parts;
    parts.SetSize(static_cast<int>(texts.size()), true);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        parts[static_cast<int>(i)] = texts[i];
    }
    return parts;
}

// Every field the font readers may change, in one line.
std::string Describe(const Zindel::Graphics::IFontDescription& font)
{
    // 160 bytes hold the line for short face names. snprintf cuts anything longer instead of
    // writing past the buffer, so an overlong description would simply differ from the expected
    // text.
    char text[160];
    // The base font prints as "Base 10x20 weight 555 quality 9 turn 0", width before height. The
    // two flags appear only when set, and %g shows an escapement of 45.5 as "45.5" and 0 as "0".
    std::snprintf(text, sizeof text, "%s %dx%d weight %d quality %d%s%s turn %g", font.GetFaceName(),
                  font.GetWidth(), font.GetHeight(), font.GetWeight(), font.GetQuality(),
                  font.IsItalic() ? " italic" : "", font.IsUnderline() ? " underline" : "",
                  static_cast<double>(font.GetEscapement()));
    return text;
}

// Remembers the font files the handler hands over, and still keeps them as the skin data does.
class CFontRecordingSkinData : public Zindel::SkinEngine::CGUISkinData
{
public:
    // Only the message log is passed on; the other two constructor arguments are null.
    explicit CFontRecordingSkinData(IMessageLog* log) : CGUISkinData(nullptr, nullptr, log) {}
    void AddFontFile(const char* path) override
    {
        // Recorded first, so the list holds every path handed over, in call order. The LOAD_FONT
        // test clears it and compares it per case.
        fontFiles.emplace_back(path);
        CGUISkinData::AddFontFile(path);
    }

    std::vector<std::string> fontFiles;
};

// A handler of its own over a fresh resource cache. Readers that resolve files run inside a parse, as
// they do for real elements: the skin's "PROBE" elements call the probe with their attributes.
class SkinUIReaders : public ::testing::Test
{
protected:
    using TProbe = std::function<bool(const IConstNamedAttributes&)>;

    // Members are built in declaration order (folder, log, parser, resources, data, then handler),
    // so every object passed to the handler already exists when it is built. Its last argument is
    // null.
    SkinUIReaders() : parser(&log), data(&log), handler(&log, parser, data, resources, nullptr) {}
    ~SkinUIReaders() override
    {
        // The handler is cleared before the skin data while both are still alive. The members are
        // then destroyed in reverse order, handler first and folder last.
        handler.Clear();
        data.Clear();
    }

    // Parses "<S>" + body + "</S>"; the parse's result.
    bool Probe(const std::string& body, TProbe probe)
    {
        // Each call registers a fresh start handler around this call's probe, so each parse runs
        // the probe it was given. A body without a PROBE element never calls it, which is how the
        // LOAD_FONT test can pass none.
        parser.RegisterStartHandler("PROBE", new CFunctionStartHandler(std::move(probe)));
        const std::string path = folder.Join("skin.xml");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ParseFile opens the same path. Each call overwrites skin.xml, and the expected
        // messages built with folder.Join show that relative names in attributes resolve beside
        // it.
        std::ofstream(path, std::ios::binary) << "<S>" << body << "</S>";
        return parser.ParseFile(path.c_str());
    }
    // One probe element with the attributes.
    bool ProbeOne(const std::string& attributes, TProbe probe)
    {
        // ProbeOne(R"(image="b.png")", p) parses "<S><PROBE image="b.png"/></S>", and an empty
        // attribute string gives "<PROBE />".
        return Probe("<PROBE " + attributes + "/>", std::move(probe));
    }

    // A PNG of one colour (0xRRGGBB, opaque).
    void WriteImage(const std::string& name, C2DSize size, uint32_t rgb = 0xFFFFFF) const
    {
        // Each pixel carries full alpha in the top byte, so rgb 0x404040 becomes 0xFF404040, and a
        // 2 x 2 image holds four of them. A failed write ends only this helper, through
        // ASSERT_TRUE, and marks the test failed.
        const std::vector<uint32_t> pixels(static_cast<size_t>(size.width * size.height), 0xFF000000u | rgb);
        ASSERT_TRUE(WritePremultipliedPng(folder.Join(name), pixels, size.width, size.height));
    }
    void WriteText(const std::string& name, const std::string& text = "not an image") const
    {
        // Gives a file that exists but holds no image, as opposed to a file that is missing.
        std::ofstream(folder.Join(name), std::ios::binary) << text;
    }

    std::vector<std::string> Messages(int type) const
    {
        // Keeps only messages of the given type, in log order, as plain strings so a test can
        // compare whole vectors.
        std::vector<std::string> texts;
        for (const auto& message : log.GetMessages())
        {
            if (message.type == type)
            {
                texts.emplace_back(message.text.GetCString());
            }
        }
        return texts;
    }

    // Declared first so the temporary folder is destroyed after every other member.
    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::GUI::CResourcesManager resources;
    CFontRecordingSkinData data;
    CSkinUIElementsHandler handler;
};

// Each case starts from the same base font and checks the whole description, so a reader that
// changed an unrelated field fails too. An absolute size sets the height and zeroes the width:
// "12" gives 0x12. A signed size adds to the height and stops at zero: "+4" gives 0x24, "-30"
// gives 0x0. A percentage scales: 150% turns 10x20 into 15x30, "+50%" on the height takes 20 to 30
// and "-5%" takes it to 19. Unknown words, case variants such as "Bold", and NaN or infinite
// escapements leave the field unchanged.
TEST(SkinUIFontAttributes, ChangeWhatTheyReadAndKeepTheRest)
{
    struct SCase
    {
        TValues attributes;
        std::string expected;
    };
    // Every case starts from face "Base", 10 x 20, weight 555, quality 9, neither italic nor underlined.
    const SCase cases[] = {
        {{}, "Base 10x20 weight 555 quality 9 turn 0"},
        {{{"font_face", "Serif"}}, "Serif 10x20 weight 555 quality 9 turn 0"},
        {{{"font_size", "150%"}}, "Base 15x30 weight 555 quality 9 turn 0"},
        {{{"font_size", "12"}}, "Base 0x12 weight 555 quality 9 turn 0"},
        {{{"font_size", "+4"}}, "Base 0x24 weight 555 quality 9 turn 0"},
        {{{"font_size", "-30"}}, "Base 0x0 weight 555 quality 9 turn 0"},
        {{{"font_size", "big"}}, "Base 10x20 weight 555 quality 9 turn 0"},
        // A percentage that overflows 32 bits on the way still comes out exact.
        {{{"font_size", "2147483647%"}}, "Base 214748364x429496729 weight 555 quality 9 turn 0"},
        {{{"font_height", "50%"}}, "Base 10x10 weight 555 quality 9 turn 0"},
        {{{"font_height", "+5"}}, "Base 10x25 weight 555 quality 9 turn 0"},
        {{{"font_height", "-5"}}, "Base 10x15 weight 555 quality 9 turn 0"},
        {{{"font_height", "+50%"}}, "Base 10x30 weight 555 quality 9 turn 0"},
        {{{"font_width", "200%"}}, "Base 20x20 weight 555 quality 9 turn 0"},
        // A percent sign counts only when it ends the text right after the number, a sign only in front.
        {{{"font_size", "150%x"}}, "Base 0x150 weight 555 quality 9 turn 0"},
        {{{"font_size", " 150 %"}}, "Base 15x30 weight 555 quality 9 turn 0"},
        {{{"font_height", "5-"}}, "Base 10x5 weight 555 quality 9 turn 0"},
        {{{"font_height", "-5%"}}, "Base 10x19 weight 555 quality 9 turn 0"},
        {{{"font_width", "7"}, {"font_height", "8"}}, "Base 7x8 weight 555 quality 9 turn 0"},
        {{{"font_weight", "bold"}}, "Base 10x20 weight 700 quality 9 turn 0"},
        {{{"font_weight", "normal"}}, "Base 10x20 weight 400 quality 9 turn 0"},
        {{{"font_weight", "Bold"}}, "Base 10x20 weight 555 quality 9 turn 0"},
        {{{"text_decoration", "underline"}}, "Base 10x20 weight 555 quality 9 underline turn 0"},
        {{{"text_decoration", "overline"}}, "Base 10x20 weight 555 quality 9 turn 0"},
        {{{"font_style", "italic"}}, "Base 10x20 weight 555 quality 9 italic turn 0"},
        {{{"font_quality", "cleartype"}}, "Base 10x20 weight 555 quality 2 turn 0"},
        {{{"font_quality", "anti_alias"}}, "Base 10x20 weight 555 quality 1 turn 0"},
        {{{"font_quality", "no_anti_alias"}}, "Base 10x20 weight 555 quality 3 turn 0"},
        {{{"font_quality", "default"}}, "Base 10x20 weight 555 quality 0 turn 0"},
        {{{"font_quality", "best"}}, "Base 10x20 weight 555 quality 9 turn 0"},
        {{{"font_escapement", "45.5"}}, "Base 10x20 weight 555 quality 9 turn 45.5"},
        {{{"font_escapement", "nan"}}, "Base 10x20 weight 555 quality 9 turn 0"},
        {{{"font_escapement", "-inf"}}, "Base 10x20 weight 555 quality 9 turn 0"},
    };
    // A fresh font per case, so no setting carries over from the case before.
    for (const SCase& c : cases)
    {
        CFontDescription font;
        font.SetFaceName("Base");
        font.SetWidth(10);
        font.SetHeight(20);
        font.SetWeight(555);
        font.SetQuality(9);
        font.SetItalic(false);
        font.SetUnderline(false);
        const CNamedAttributes attributes = Attributes(c.attributes);
        // Traced by the expected text, so a failure names its case.
        SCOPED_TRACE(c.expected);
        // For the largest percentage the expected text follows from 10 x 21474836.47 = 214748364.7
        // and 20 x 21474836.47 = 429496729.4, each truncated toward zero.
        ApplyFontAttributes(font, attributes);
        EXPECT_EQ(c.expected, Describe(font));
    }
    // The switches that clear a setting.
    CFontDescription font;
    // Both flags are set first, so the check shows the two words turning them off rather than
    // leaving them off.
    font.SetItalic(true);
    font.SetUnderline(true);
    ApplyFontAttributes(font, Attributes({{"font_style", "normal"}, {"text_decoration", "none"}}));
    EXPECT_FALSE(font.IsItalic());
    EXPECT_FALSE(font.IsUnderline());
}

TEST_F(SkinUIReaders, TextStyleReachesNestedElementsAndNotSiblings)
{
    // BOX stands for any widget element: style pushed at its start, popped at its end.
    std::vector<std::string> seen;
    // Logs the element's name with the handler's current colour and font, so each entry is a
    // snapshot of the style in force at that point of the parse.
    const auto record = [&](const char* what)
    {
        char color[16];
        const auto c = handler.GetCurrentTextColor();
        // Formats the colour as #RRGGBB; 16 bytes fit its 7 characters and the terminator.
        std::snprintf(color, sizeof color, "#%02X%02X%02X", c.r, c.g, c.b);
        seen.push_back(std::string(what) + " " + color + " " + Describe(handler.GetCurrentFont()));
    };
    parser.RegisterStartHandler("BOX", new CFunctionStartHandler(
                                           [&](const IConstNamedAttributes& attributes)
                                           {
                                               // Pushed before record runs, so the entry shows this
                                               // element's attributes applied on top of its
                                               // parents' style.
                                               handler.PushTextStyle(attributes);
                                               record(attributes.GetValue("name"));
                                               return true;
                                           }));
    parser.RegisterEndHandler("BOX", new CFunctionEndHandler(
                                         [&]
                                         {
                                             // Popping at the end makes a style last from an
                                             // element's start to its end. The self-closing inner
                                             // BOX pops at once.
                                             handler.PopTextStyle();
                                             return true;
                                         }));
    record("before");
    // The PROBE handler goes unused here, since the body holds only BOX elements.
    ASSERT_TRUE(Probe(R"(<BOX name="outer" text_color="#FF0000" font_height="30" font_face="Serif">)"
                      R"(<BOX name="inner" font_weight="bold"/></BOX><BOX name="sibling"/>)",
                      [](const IConstNamedAttributes&) { return true; }));
    record("after");
    // The base style is taken from the "before" entry rather than spelled out, so the test does
    // not depend on the handler's default font. After the parse the style must be back to it.
    const std::string base = seen.front().substr(std::string("before ").size());
    // Outer sets neither weight 400 nor quality 1, so both come from the style beneath it. Inner
    // adds only weight 700. Sibling and after match the base because outer's style was popped at
    // its end.
    EXPECT_THAT(seen, ElementsAre("before " + base, "outer #FF0000 Serif 0x30 weight 400 quality 1 turn 0",
                                  "inner #FF0000 Serif 0x30 weight 700 quality 1 turn 0", "sibling " + base,
                                  "after " + base));
}

// The alignment codes run left 0, middle 1, right 2 and top 0, middle 1, bottom 2, with 1 when
// nothing or an unknown word such as "Top" is given. The flags value is 1 by default, 0 with
// multiline, 3 with word_break and 2 with both. "yes" is not read as true.
TEST_F(SkinUIReaders, TextAttributesSetTheCurrentStyleAndTheLayout)
{
    struct SCase
    {
        TValues attributes;
        // Flags, vertical, horizontal.
        int format[3];
    };
    const SCase cases[] = {
        {{}, {1, 1, 1}},
        {{{"multiline", "true"}}, {0, 1, 1}},
        {{{"multiline", "yes"}}, {1, 1, 1}},
        {{{"word_break", "true"}}, {3, 1, 1}},
        {{{"multiline", "true"}, {"word_break", "true"}}, {2, 1, 1}},
        {{{"text_h_align", "left"}}, {1, 1, 0}},
        {{{"text_h_align", "right"}}, {1, 1, 2}},
        {{{"text_h_align", "middle"}}, {1, 1, 1}},
        {{{"text_v_align", "top"}}, {1, 0, 1}},
        {{{"text_v_align", "bottom"}, {"text_h_align", "right"}}, {1, 2, 2}},
        {{{"text_v_align", "Top"}}, {1, 1, 1}},
    };
    // One style is pushed for all cases and popped after the loop. Its colour #102030 comes back
    // from the drawer as 0x302010, with red in the lowest byte, and its height 17 as the drawer's
    // font height.
    handler.PushTextStyle(Attributes({{"text_color", "#102030"}, {"font_height", "17"}}));
    for (const SCase& c : cases)
    {
        Zindel::Core::TValue<const char*> text("text");
        // A new drawer per case, so the format starts from the drawer's own defaults each time.
        Zindel::Graphics::CTextDrawer drawer(text);
        SCOPED_TRACE(::testing::PrintToString(c.format));
        EXPECT_TRUE(ApplyTextAttributes(handler, drawer, Attributes(c.attributes)));
        EXPECT_THAT(std::vector<int>(drawer.GetTextFormat(), drawer.GetTextFormat() + 3),
                    ElementsAre(c.format[0], c.format[1], c.format[2]));
        EXPECT_EQ(0x302010u, drawer.GetTextColor());
        // The drawer returns its font through a more general type, and the cast reaches the
        // description to read its height. A reference dynamic_cast throws std::bad_cast if the
        // font is not one.
        EXPECT_EQ(17, dynamic_cast<const Zindel::Graphics::IFontDescription&>(drawer.GetFont()).GetHeight());
        EXPECT_TRUE(drawer.IsTransparent());
    }
    handler.PopTextStyle();
}

// Only exact lowercase words map to styles 1 to 4. "solid", a capitalised word, an empty value and
// a missing attribute all give 0.
TEST(SkinUIPenStyles, KnownWordsAndZeroOtherwise)
{
    const std::pair<const char*, int> cases[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}, {"solid", 0}, {"Dash", 0}, {"", 0},
    };
    for (const auto& [text, style] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(style, GetPenStyle(Attributes({{"line", text}}), "line"));
    }
    EXPECT_EQ(0, GetPenStyle(Attributes({{"other", "dash"}}), "line"));
}

// Names must match exactly, case included: "Ibeam" gives 12 while "ibeam" gives -1. A trailing
// space also gives -1, as does a null name.
TEST(SkinUICursors, StandardNamesGiveTheirKinds)
{
    const std::pair<const char*, int> cases[] = {
        {"normal", 0}, {"hand", 1},     {"cross", 2},  {"wait", 3},         {"up", 4},
        {"size", 5},   {"size_h", 6},   {"size_v", 7}, {"size_up_left", 8}, {"size_up_right", 9},
        {"no", 10},    {"working", 11}, {"Ibeam", 12}, {"open_hand", 13},   {"Hand", -1},
        {"ibeam", -1}, {"", -1},        {"hand ", -1},
    };
    for (const auto& [name, kind] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(kind, GetSystemCursorKind(name));
    }
    EXPECT_EQ(-1, GetSystemCursorKind(nullptr));
}

TEST_F(SkinUIReaders, CursorsThatCannotBeMadeWarnAndFallBackToTheDefault)
{
    // A real PNG, so the last case shows a file that holds a picture still failing as a cursor.
    WriteImage("pointer.png", C2DSize(2, 2));
    const std::unique_ptr<Zindel::GUI::ICursor> hand(Zindel::GUI::CResourcesManager::CreateSystemCursor(1));
    const std::unique_ptr<Zindel::GUI::ICursor> arrow(Zindel::GUI::CResourcesManager::CreateSystemCursor(0));
    ASSERT_NE(nullptr, hand);
    // The hand and arrow cursors need different native handles, or the cases expecting one or the
    // other could not tell them apart.
    ASSERT_NE(hand->GetNativeCursor(), arrow->GetNativeCursor());
    // An absent or empty attribute gives no cursor and no warning. "system::" picks a system
    // cursor by the names GetSystemCursorKind knows. Any other value is a file beside the skin: a
    // missing file and a non-cursor file both warn with the full path and give no cursor.
    struct SCase
    {
        const char* attributes;
        // Null: the default cursor.
        const void* native;
        std::vector<std::string> warnings;
    };
    const SCase cases[] = {
        {"", nullptr, {}},
        {R"(cursor="")", nullptr, {}},
        {R"(cursor="system::hand")", hand->GetNativeCursor(), {}},
        {R"(cursor="system::normal")", arrow->GetNativeCursor(), {}},
        {R"(cursor="system::Hand")",
         nullptr,
         {"'Hand': unknown system cursor. Using default cursor instead."}},
        {R"(cursor="missing.cur")",
         nullptr,
         {"'" + folder.Join("missing.cur") + "': could not load cursor. Using default cursor instead."}},
        {R"(cursor="pointer.png")",
         nullptr,
         {"'" + folder.Join("pointer.png") + "': could not load cursor. Using default cursor instead."}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Cleared per case, so each case compares only its own warnings.
        log.Clear();
        std::unique_ptr<Zindel::GUI::ICursor> cursor;
        ASSERT_TRUE(ProbeOne(c.attributes,
                             [&](const IConstNamedAttributes& attributes)
                             {
                                 // The test takes ownership of what ReadCursor returns; null means
                                 // the default cursor.
                                 cursor.reset(ReadCursor(handler, attributes));
                                 return true;
                             }));
        // Compares native handles rather than cursor objects, since hand and arrow are separate
        // objects made above.
        EXPECT_EQ(c.native, cursor != nullptr ? cursor->GetNativeCursor() : nullptr);
        EXPECT_EQ(c.warnings, Messages(IMessageLog::kWarning));
    }
}

// With parts {"image", "_hover"} and image="b.png", b_hover.png is taken before b.png. With a
// third part, b_hover_pushed.png comes first, then b_hover.png, then b.png. The attribute named by
// the joined parts, image_hover, wins, and if its file is missing no image results rather than a
// fall back to b.png.
TEST_F(SkinUIReaders, ImagesFallBackAlongTheirNameParts)
{
    // Sizes tell the files apart: b 1 x 1, b_hover 2 x 2, c 3 x 3, b_hover_pushed 4 x 4.
    struct SCase
    {
        const char* what;
        std::vector<std::string> files;
        const char* attributes;
        std::vector<const char*> parts;
        // 0 x 0: no image.
        C2DSize expected;
    };
    const SCase cases[] = {
        {"the variant file", {"b.png", "b_hover.png"}, R"(image="b.png")", {"image", "_hover"}, {2, 2}},
        {"the plain file", {"b.png"}, R"(image="b.png")", {"image", "_hover"}, {1, 1}},
        {"the named attribute",
         {"b.png", "b_hover.png", "c.png"},
         R"(image="b.png" image_hover="c.png")",
         {"image", "_hover"},
         {3, 3}},
        {"a named attribute whose file is missing",
         {"b.png", "b_hover.png"},
         R"(image="b.png" image_hover="missing.png")",
         {"image", "_hover"},
         {0, 0}},
        {"the longest variant",
         {"b.png", "b_hover.png", "b_hover_pushed.png"},
         R"(image="b.png")",
         {"image", "_hover", "_pushed"},
         {4, 4}},
        {"a shorter variant",
         {"b.png", "b_hover.png"},
         R"(image="b.png")",
         {"image", "_hover", "_pushed"},
         {2, 2}},
        {"no attribute", {"b.png"}, R"(picture="b.png")", {"image"}, {0, 0}},
        {"a file that is not an image", {}, R"(image="notes.png")", {"image"}, {0, 0}},
    };
    const std::pair<const char*, C2DSize> sizes[] = {
        {"b.png", {1, 1}}, {"b_hover.png", {2, 2}}, {"c.png", {3, 3}}, {"b_hover_pushed.png", {4, 4}}};
    // notes.png is not in the size table, so the loop below never removes it.
    WriteText("notes.png");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& [name, size] : sizes)
        {
            // Every file in the table is removed and only this case's files are rewritten, so a
            // file from an earlier case cannot satisfy this one. Removing a file that is not there
            // just fails quietly.
            std::remove(folder.Join(name).c_str());
            if (std::find(c.files.begin(), c.files.end(), name) != c.files.end())
            {
                WriteImage(name, size);
            }
        }
        // Both caches are emptied, so nothing an earlier case loaded under the same path is found
        // again after the files changed.
        parser.ClearFileCache();
        resources.ReleaseResources(true);
        C2DSize size(0, 0);
        ASSERT_TRUE(ProbeOne(c.attributes,
                             [&](const IConstNamedAttributes& attributes)
                             {
                                 ISharedImage* image = nullptr;
                                 ISharedBitmap* mouseMask = nullptr;
                                 // LoadImage hands back raw pointers through its out parameters.
                                 // Both start null, so outputs it does not set stay null.
                                 LoadImage(handler, attributes, MakeParts(c.parts), image, mouseMask);
                                 // The test owns both results and deletes them when the probe
                                 // returns; holding null is fine for unique_ptr.
                                 const std::unique_ptr<ISharedImage> owned(image);
                                 const std::unique_ptr<ISharedBitmap> ownedMask(mouseMask);
                                 // 0 x 0 stands for no image, as in the expected sizes.
                                 size = image != nullptr ? image->GetSize() : C2DSize(0, 0);
                                 return true;
                             }));
        EXPECT_EQ(c.expected.width, size.width);
        EXPECT_EQ(c.expected.height, size.height);
    }
}

// The image mask comes from image_mask or b_mask.png, and hasMask reports whether one was used.
// The mouse mask comes from image_mouse_mask or b_mouse_mask.png, else from the image mask. When a
// named image mask is missing, hasMask is false, yet the mouse mask still comes from b_mask.png at
// 0x40.
TEST_F(SkinUIReaders, MasksGiveTheAlphaAndTheMouseMaskFallsBackToTheImageMask)
{
    // Grey levels tell the masks apart; all are 2 x 2 like the image.
    const std::pair<const char*, uint32_t> masks[] = {
        {"b_mask.png", 0x404040}, {"b_mouse_mask.png", 0x808080}, {"m.png", 0xC0C0C0}};
    struct SCase
    {
        const char* what;
        std::vector<std::string> files;
        const char* attributes;
        bool hasMask;
        // 0: no mouse mask.
        int mouseGrey;
    };
    const SCase cases[] = {
        {"no mask", {}, R"(image="b.png")", false, 0},
        {"the image mask", {"b_mask.png"}, R"(image="b.png")", true, 0x40},
        {"a mouse mask of its own", {"b_mask.png", "b_mouse_mask.png"}, R"(image="b.png")", true, 0x80},
        {"only a mouse mask", {"b_mouse_mask.png"}, R"(image="b.png")", false, 0x80},
        {"a named mouse mask",
         {"b_mask.png", "m.png"},
         R"(image="b.png" image_mouse_mask="m.png")",
         true,
         0xC0},
        {"a named image mask", {"m.png"}, R"(image="b.png" image_mask="m.png")", true, 0xC0},
        {"a named mask that is missing",
         {"b_mask.png"},
         R"(image="b.png" image_mask="gone.png")",
         false,
         0x40},
    };
    // Written once; only the mask files change between cases.
    WriteImage("b.png", C2DSize(2, 2));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& [name, grey] : masks)
        {
            std::remove(folder.Join(name).c_str());
            if (std::find(c.files.begin(), c.files.end(), name) != c.files.end())
            {
                WriteImage(name, C2DSize(2, 2), grey);
            }
        }
        parser.ClearFileCache();
        resources.ReleaseResources(true);
        bool hasMask = false;
        std::unique_ptr<ISharedImage> image;
        std::unique_ptr<ISharedBitmap> mouseMask;
        std::unique_ptr<ISharedImage> expected;
        ASSERT_TRUE(ProbeOne(c.attributes,
                             [&](const IConstNamedAttributes& attributes)
                             {
                                 ISharedImage* loaded = nullptr;
                                 ISharedBitmap* loadedMask = nullptr;
                                 // Reads the "image" attribute with its mask variants; the result
                                 // is whether an image mask was applied.
                                 hasMask =
                                     LoadImageAttribute(handler, attributes, "image", loaded, loadedMask);
                                 image.reset(loaded);
                                 mouseMask.reset(loadedMask);
                                 return true;
                             }));
        EXPECT_EQ(c.hasMask, hasMask);
        // Every case names b.png, so an image must come back even when no mask is found.
        ASSERT_NE(nullptr, image);
        // With a mask the image is the cached combination of the two files, else the plain file.
        auto& cache = resources.GetGraphicResources();
        // The mask a masked image should be built from: m.png when the attributes name image_mask,
        // else b_mask.png.
        const std::string maskFile = std::string(c.attributes).find("image_mask") != std::string::npos
                                         ? folder.Join("m.png")
                                         : folder.Join("b_mask.png");
        // Asking the cache with the same paths gives the entry the handler should have used. Equal
        // native images then show a shared cached combination, not just equal pixels. expected
        // owns the share it receives.
        expected.reset(c.hasMask ? cache.GetImage(folder.Join("b.png").c_str(), maskFile.c_str())
                                 : cache.GetImage(folder.Join("b.png").c_str()));
        EXPECT_EQ(expected->GetNativeImage(), image->GetNativeImage());
        // The masks are grey, so the red channel at (0, 0) is the grey level: 0x40, 0x80 or 0xC0,
        // with 0 for no mouse mask.
        EXPECT_EQ(c.mouseGrey,
                  mouseMask != nullptr ? Zindel::Graphics::GetBitmapPixel(*mouseMask, {0, 0}).r : 0);
    }
}

// Picture i of a pushable image widget shown in state i.
class CState : public Zindel::Core::TIConstValue<PushableWidget::EStateValue>
{
public:
    // Returns the field that tests set directly before notifying.
    PushableWidget::EStateValue GetValue() const override { return value; }
    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return changed; }

    // Starts in state 1.
    PushableWidget::EStateValue value = PushableWidget::EStateValue(1);
    // ShownPerState raises this after each change of value.
    Zindel::Core::CEventProvider changed;
};

// The colour (0xRRGGBB) of the top-left pixel that the graphics draw in each state, 0 for nothing.
std::vector<uint32_t> ShownPerState(CPushableImageWidgetGraphics& graphics, CState& state)
{
    std::vector<uint32_t> shown;
    for (int s = 0; s <= 4; ++s)
    {
        // Sets state s and raises the change event before drawing, so the draw reflects the new
        // state.
        state.value = PushableWidget::EStateValue(s);
        state.changed.Notify();
        // A fresh 8 x 8 target per state, so a picture drawn in one state cannot carry into the
        // next.
        CDrawingTarget target(C2DSize(8, 8));
        graphics.Draw(target.Surface(), nullptr);
        // The mask keeps only the colour, so red reads 0xFF0000 whatever the alpha. The result has
        // five entries, for states 0 to 4.
        shown.push_back(target.Pixel(0, 0) & 0xFFFFFF);
    }
    return shown;
}

TEST_F(SkinUIReaders, StateImagesFillEachStateAndFitTheLargest)
{
    // No picture is both widest and tallest: hover gives width 6 and pushed gives height 5, so a
    // size of 6 x 5 shows the graphics fit all of them.
    WriteImage("b.png", C2DSize(4, 3), 0xFF0000);
    WriteImage("b_hover.png", C2DSize(6, 2), 0x00FF00);
    WriteImage("p.png", C2DSize(5, 5), 0x0000FF);
    // The counter is read before loading, so the differences count only this test's decodes:
    // three, one per distinct file. b_hover.png is found by name with no attribute of its own.
    const long decodes = ZindelCGImageSourceDecodeCount();
    CState state;
    CPushableImageWidgetGraphics graphics(state);
    ASSERT_TRUE(ProbeOne(R"(image="b.png" image_pushed="p.png")", [&](const IConstNamedAttributes& attributes)
                         { return LoadStateImages(handler, graphics, attributes); }));
    // Disabled and focus have no file of their own and show the normal picture.
    EXPECT_THAT(ShownPerState(graphics, state),
                ElementsAre(0xFF0000u, 0xFF0000u, 0xFF0000u, 0x00FF00u, 0x0000FFu));
    EXPECT_EQ(6, graphics.GetSize().width);
    EXPECT_EQ(5, graphics.GetSize().height);
    EXPECT_EQ(3, ZindelCGImageSourceDecodeCount() - decodes);

    // A second widget of the same images shares them: nothing is decoded again.
    CState otherState;
    CPushableImageWidgetGraphics other(otherState);
    // Read after the first widget, so an unchanged count shows the second load added no cache
    // entry.
    const int entries = resources.GetGraphicResources().GetImageEntryCount();
    ASSERT_TRUE(ProbeOne(R"(image="b.png" image_pushed="p.png")", [&](const IConstNamedAttributes& attributes)
                         { return LoadStateImages(handler, other, attributes); }));
    EXPECT_EQ(3, ZindelCGImageSourceDecodeCount() - decodes);
    EXPECT_EQ(entries, resources.GetGraphicResources().GetImageEntryCount());
}

// Writes down what BindImage hands it.
class CRecordingHolder
{
public:
    // An opaque picture: records the index, the size and whether a mouse mask came along, as in
    // "image 4 2x2 mouse mask".
    void SetImage(int index, const ISharedImage& image, const Zindel::Graphics::IBitmap* mask)
    {
        calls.push_back("image " + std::to_string(index) + Size(image) +
                        (mask != nullptr ? " mouse mask" : ""));
    }
    // A masked picture: the same fields plus the opacity as a number, as in "alpha 4 3x3 mouse
    // mask opacity 255".
    void SetAlphaImage(int index, const ISharedImage& image, const Zindel::Graphics::IBitmap* mask,
                       unsigned char opacity)
    {
        calls.push_back("alpha " + std::to_string(index) + Size(image) +
                        (mask != nullptr ? " mouse mask" : "") + " opacity " + std::to_string(opacity));
    }

    std::vector<std::string> calls;

private:
    static std::string Size(const ISharedImage& image)
    {
        // Gives " WxH", for example " 3x3".
        return " " + std::to_string(image.GetSize().width) + "x" + std::to_string(image.GetSize().height);
    }
};

// b.png has an image mask, so it is bound through SetAlphaImage at opacity 255, with that mask
// also as its mouse mask. c.png has only c_mouse_mask.png and goes through SetImage. An empty
// image_mouse_mask drops the mouse mask. A missing file or no image attribute gives false and no
// call.
TEST_F(SkinUIReaders, BindImagePutsMaskedImagesAsAlphaAndOthersAsOpaque)
{
    WriteImage("b.png", C2DSize(3, 3));
    WriteImage("b_mask.png", C2DSize(3, 3), 0x808080);
    WriteImage("c.png", C2DSize(2, 2));
    WriteImage("c_mouse_mask.png", C2DSize(2, 2), 0x808080);
    struct SCase
    {
        const char* attributes;
        bool bound;
        std::vector<std::string> calls;
    };
    const SCase cases[] = {
        {R"(image="b.png")", true, {"alpha 4 3x3 mouse mask opacity 255"}},
        {R"(image="c.png")", true, {"image 4 2x2 mouse mask"}},
        {R"(image="c.png" image_mouse_mask="")", true, {"image 4 2x2"}},
        {R"(image="missing.png")", false, {}},
        {R"(other="b.png")", false, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CRecordingHolder holder;
        bool bound = false;
        ASSERT_TRUE(ProbeOne(c.attributes,
                             [&](const IConstNamedAttributes& attributes)
                             {
                                 // The index 4 is passed through as the first argument of each
                                 // recorded call.
                                 bound = BindImage(handler, holder, attributes, MakeParts({"image"}), 4);
                                 return true;
                             }));
        EXPECT_EQ(c.bound, bound);
        EXPECT_EQ(c.calls, holder.calls);
    }
}

TEST_F(SkinUIReaders, BindImageWithoutAnImageKeepsTheEntryAndGivesBackTheMouseMask)
{
    WriteImage("b.png", C2DSize(3, 3), 0xFF0000);
    WriteImage("m.png", C2DSize(3, 3), 0x808080);
    CState state;
    CPushableImageWidgetGraphics graphics(state);
    bool results[3] = {};
    ASSERT_TRUE(Probe(R"(<PROBE image="b.png"/><PROBE image_mouse_mask="m.png"/><PROBE image="b.png"/>)",
                      [&, call = 0](const IConstNamedAttributes& attributes) mutable
                      {
                          // The first fills picture 1; the second has no image; the third names an index
                          // past the pictures.
                          const int index[3] = {1, 1, 5};
                          results[call] =
                              BindImage(handler, graphics, attributes, MakeParts({"image"}), index[call]);
                          ++call;
                          return true;
                      }));
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(results[1]);
    // The third call reports success even though index 5 lies beyond the five states drawn below,
    // so nothing of it shows.
    EXPECT_TRUE(results[2]);
    graphics.FitSizeToImages();
    // Only state 1 shows red. The second call, having no image, left picture 1 as the first call
    // set it.
    EXPECT_THAT(ShownPerState(graphics, state), ElementsAre(0u, 0xFF0000u, 0u, 0u, 0u));
    // Only the cache still holds the mouse mask.
    const std::unique_ptr<ISharedBitmap> mask(
        resources.GetGraphicResources().GetBitmap(folder.Join("m.png").c_str()));
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ(2, mask->GetShareCount());
}

TEST_F(SkinUIReaders, LoadFontReportsWhatItCannotLoadAndStillHandsThePathOver)
{
    // The file exists but does not hold a font, set apart from the missing file of the second
    // case.
    WriteText("font.ttf", "not a font");
    struct SCase
    {
        const char* attributes;
        std::vector<std::string> errors;
        std::vector<std::string> handed;
    };
    const SCase cases[] = {
        {"", {"Cannot load font. \"file\" attribute missing."}, {}},
        {R"(file="missing.ttf")",
         {"Could not load font " + folder.Join("missing.ttf")},
         {folder.Join("missing.ttf")}},
        {R"(file="font.ttf")", {"Could not load font " + folder.Join("font.ttf")}, {folder.Join("font.ttf")}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        log.Clear();
        data.fontFiles.clear();
        // The null probe is never called, since the body holds only LOAD_FONT. Every case fails
        // the parse.
        EXPECT_FALSE(Probe(std::string("<LOAD_FONT ") + c.attributes + "/>", nullptr));
        EXPECT_EQ(c.errors, Messages(IMessageLog::kError));
        // The path is handed over even when loading it fails. With no file attribute, nothing is.
        EXPECT_EQ(c.handed, data.fontFiles);
    }
}

// An image that cannot be read leaves its element empty and the skin loading, with a warning that names
// the file and the element's line, once per element that names it.
TEST_F(CSkinUIFactoryTest, ImagesThatCannotBeReadWarnWithTheirFileAndLineAndTheSkinLoads)
{
    const std::string good = folder.Join("good.png");
    // 16 opaque green pixels make a 4 x 4 image.
    ASSERT_TRUE(WritePremultipliedPng(good, std::vector<uint32_t>(16, 0xFF00FF00u), 4, 4));
    std::string bytes;
    {
        std::ifstream file(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Guarantees that halving leaves part of the PNG rather than an empty file.
    ASSERT_GT(bytes.size(), 40u);
    std::ofstream(folder.Join("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(folder.Join("notes.png"), std::ios::binary) << "not an image";
    // The temporary stream creates a zero-length file.
    std::ofstream(folder.Join("empty.png"), std::ios::binary);
    const auto warning = [this](int line, const char* element, const char* file)
    {
        // Type 1 marks a warning here, the same type the loop below keeps.
        return CTypedMessages::value_type{1, "Line " + std::to_string(line) + ", '" + element +
                                                 "': could not read the image '" + folder.Join(file) +
                                                 "'. The element is drawn without it."};
    };
    struct SCase
    {
        const char* file;
        bool readable;
    } const cases[] = {
        {"good.png", true},   {"missing.png", false}, {"cut.png", false},
        {"notes.png", false}, {"empty.png", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        log.Clear();
        data.Clear();
        const std::string image = std::string("image=\"") + c.file + "\"";
        ASSERT_TRUE(Parse("<SKIN>\n<IMAGE " + image + "/>\n<ROW><IMAGE " + image + "/></ROW></SKIN>"));
        CTypedMessages warnings;
        // The fixture's Messages yields type and text pairs, and only warnings are kept.
        for (const auto& message : Messages(false))
        {
            if (message.first == 1)
            {
                warnings.push_back(message);
            }
        }
        if (c.readable)
        {
            EXPECT_TRUE(warnings.empty());
        }
        else
        {
            // Two warnings for the same file, one per element naming it, in parse order.
            EXPECT_EQ(warnings, (CTypedMessages{warning(2, "IMAGE", c.file), warning(3, "IMAGE", c.file)}));
        }
    }
}

TEST_F(CSkinUIFactoryTest, ASkinLoadingAFontFailsItsWidgetPass)
{
    // Nothing in this test writes font.ttf, so the load fails and the whole parse fails. The font
    // error and the fatal message are each logged once.
    ASSERT_FALSE(Parse(R"(<SKIN><LOAD_FONT file="font.ttf"/></SKIN>)"));
    EXPECT_EQ(1, Count("Could not load font " + folder.Join("font.ttf")));
    EXPECT_EQ(1, Count("Fatal error: skin parsing failed"));
}

} // namespace
} // namespace ZindelTesting
