// The skin parser's file services: file attributes, the cached existence test and the variant search.
#include "support/SkinParserFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace ZindelTesting;
using Zindel::SkinEngine::CNameParts;

namespace
{

// Builds a CNameParts with as many entries as texts, in the same order; a null pointer in texts
// stays null in its part.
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

// One search: an element E with these attributes is parsed from skins/skin.xml, and its start
// handler runs the search named by parts and suffixes.
struct CSearchCase
{
    const char* name;
    // The element's attributes, written into the skin as they are.
    const char* attributes;
    // Created empty under skins/, so a search succeeds only for a name on this list.
    std::vector<std::string> files;
    // Joined to name an attribute: "image" and "_mouse" name image_mouse. When that attribute is
    // missing, the later parts act as a suffix on the value of the first.
    std::vector<const char*> parts;
    // Empty: FindFilePath; else FindFileVariantPath.
    std::vector<const char*> suffixes;
    // Relative to the root folder; "" for not found.
    std::string expected;
};

class FileSearch : public CSkinParserTest, public ::testing::WithParamInterface<CSearchCase>
{
};

// Tracing FilePathPrefersTheMouseVariant: no image_mouse attribute exists, so _mouse goes before
// the extension of knob.png, giving knob_mouse.png, which exists. In
// VariantTriesTheLongestSuffixFirst, knob_mouse_mask.png is tried before knob_mask.png.
std::vector<CSearchCase> MakeSearchCases()
{
    return {
        {"FilePathPrefersTheMouseVariant",
         "image='knob.png'",
         {"knob.png", "knob_mouse.png"},
         {"image", "_mouse"},
         {},
         "knob_mouse.png"},
        {"FilePathFallsBackToThePlainFile",
         "image='knob.png'",
         {"knob.png"},
         {"image", "_mouse"},
         {},
         "knob.png"},
        {"FilePathOfANamedAttributeIsNotTested",
         "image='knob.png' image_mouse='other.png'",
         {},
         {"image", "_mouse"},
         {},
         "other.png"},
        {"FilePathFindsNothing", "image='knob.png'", {}, {"image", "_mouse"}, {}, ""},
        {"VariantTriesTheLongestSuffixFirst",
         "image='knob.png'",
         {"knob_mouse_mask.png", "knob_mask.png"},
         {"image"},
         {"_mouse", "_mask"},
         "knob_mouse_mask.png"},
        {"VariantFallsBackToTheLastSuffix",
         "image='knob.png'",
         {"knob.png", "knob_mask.png"},
         {"image"},
         {"_mouse", "_mask"},
         "knob_mask.png"},
        {"VariantIsNeverThePlainFile", "image='knob.png'", {"knob.png"}, {"image"}, {"_mouse", "_mask"}, ""},
        {"VariantOfANameWithoutExtensionIsAppended",
         "image='knob'",
         {"knob", "knob_mask"},
         {"image"},
         {"_mask"},
         "knob_mask"},
        {"VariantOfANameWithoutExtensionIsNotThePlainFile",
         "image='knob'",
         {"knob"},
         {"image"},
         {"_mask"},
         ""},
        {"VariantGoesIntoTheFileNameNotAFolderName",
         "image='skins.v2/knob.png'",
         {"skins.v2/knob_mask.png"},
         {"image"},
         {"_mask"},
         "skins.v2/knob_mask.png"},
        {"VariantOfANamedAttributeIsNotTested",
         "image='knob.png' image_mask='m.png'",
         {},
         {"image"},
         {"_mask"},
         "m.png"},
        {"VariantUsesALongerAttributeFirst",
         "image='knob.png' image_mouse='hover.png'",
         {"hover_mask.png", "knob_mouse_mask.png"},
         {"image", "_mouse"},
         {"_mask"},
         "hover_mask.png"},
    };
}

} // namespace

TEST_P(FileSearch, FindsFilesAndVariantsUnderTheRootFolder)
{
    const CSearchCase& c = GetParam();
    for (const auto& file : c.files)
    {
        Write("skins/" + file, "");
    }
    // The returned buffer is taken over by found and freed with delete[]; null means nothing was
    // found.
    std::unique_ptr<char[]> found;
    // Makes sure the handler ran, so a null found cannot come from an element that was never
    // started.
    bool called = false;
    parser.RegisterStartHandler(
        "E", new CFunctionStartHandler(
                 [&](const auto& attributes)
                 {
                     // The parts are built inside the handler, so they exist only while attributes
                     // are valid.
                     const CNameParts parts = MakeParts(c.parts);
                     if (c.suffixes.empty())
                     {
                         found.reset(parser.FindFilePath(attributes, parts));
                     }
                     else
                     {
                         found.reset(parser.FindFileVariantPath(attributes, parts, MakeParts(c.suffixes)));
                     }
                     called = true;
                     return true;
                 }));
    // The skin lives in skins/, so each expected path is joined under skins/.
    ASSERT_TRUE(Parse(std::string("<E ") + c.attributes + "/>", "skins/skin.xml"));
    ASSERT_TRUE(called);
    if (c.expected.empty())
    {
        EXPECT_EQ(nullptr, found.get());
    }
    else
    {
        ASSERT_NE(nullptr, found.get());
        EXPECT_EQ(folder.Join("skins/" + c.expected), found.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSearch, ::testing::ValuesIn(MakeSearchCases()),
                         [](const auto& info) { return info.param.name; });

// The named files are never written, yet the paths come back. The attribute's value is read inside
// parts/inc.xml, but it resolves against the root folder and not against the included file's
// folder.
TEST_F(CSkinParserTest, FilePathAttributeInsertsBeforeTheExtensionWithoutTestingTheFile)
{
    std::unique_ptr<char[]> hover;
    std::unique_ptr<char[]> plain;
    std::unique_ptr<char[]> absent;
    parser.RegisterStartHandler(
        "E", new CFunctionStartHandler(
                 [&](const auto& attributes)
                 {
                     hover.reset(parser.GetFilePathAttribute(attributes, "image", "_hover", "_hover"));
                     plain.reset(parser.GetFilePathAttribute(attributes, "cursor"));
                     // An attribute the element lacks gives null, not a path.
                     absent.reset(parser.GetFilePathAttribute(attributes, "file"));
                     return true;
                 }));
    Write("parts/inc.xml", "<E image='a/b.png' cursor='c.cur'/>");
    ASSERT_TRUE(Parse("<S><INCLUDE file='parts/inc.xml'/></S>"));
    EXPECT_EQ(folder.Join("a/b_hover.png"), hover.get());
    EXPECT_EQ(folder.Join("c.cur"), plain.get());
    EXPECT_EQ(nullptr, absent.get());
}

// Tracing the cache: later.png is first missing and gone.png present. After later.png is written
// and gone.png is removed, both answers stay the same until ClearFileCache, and then both flip.
TEST_F(CSkinParserTest, ExistenceAnswersStayUntilTheCacheIsCleared)
{
    // An empty or null name is answered false.
    EXPECT_FALSE(parser.IsExistingFile(""));
    EXPECT_FALSE(parser.IsExistingFile(nullptr));
    const std::string later = folder.Join("later.png");
    const std::string gone = folder.Join("gone.png");
    Write("gone.png", "");
    EXPECT_FALSE(parser.IsExistingFile(later.c_str()));
    EXPECT_TRUE(parser.IsExistingFile(gone.c_str()));
    Write("later.png", "");
    std::filesystem::remove(gone);
    EXPECT_FALSE(parser.IsExistingFile(later.c_str()));
    EXPECT_TRUE(parser.IsExistingFile(gone.c_str()));
    parser.ClearFileCache();
    EXPECT_TRUE(parser.IsExistingFile(later.c_str()));
    EXPECT_FALSE(parser.IsExistingFile(gone.c_str()));
}

// The non-ASCII bytes in the folder, the file name and the attribute value must reach the handler
// unchanged.
TEST_F(CSkinParserTest, NonAsciiNamesValuesAndFoldersArriveAsUtf8)
{
    // The names and the folder are UTF-8 bytes whatever the process's locale.
    Record({"KNOB"});
    Write("d\xC3\xB8s/h\xC3\xA9/inc.xml", "<KNOB label='Pr\xC3\xA9-gain \xE2\x82\xAC'/>");
    EXPECT_TRUE(Parse("<S><INCLUDE file='h\xC3\xA9/inc.xml'/></S>", "d\xC3\xB8s/skin.xml"));
    EXPECT_EQ((std::vector<std::string>{"start KNOB {label=Pr\xC3\xA9-gain \xE2\x82\xAC}", "end KNOB"}),
              events);
}

// One search object remembers the names and lists of parts it has seen; what it remembers from one search
// must never answer a different one. Each search here shares steps with an earlier one, and the two lists
// "image_" "mask" and "image" "_mask" join to the same name but find different files.
TEST_F(CSkinParserTest, ASharedSearchFindsWhatSeparateSearchesFind)
{
    struct CStep
    {
        std::vector<const char*> parts;
        // Empty: FindFilePath; else FindFileVariantPath.
        std::vector<const char*> suffixes;
    };
    // Steps 5 and 6 both join to image_mask, and no such attribute exists. "image_" takes its
    // value under.png and appends "mask" to give undermask.png, while "image" takes knob.png and
    // inserts "_mask" to give knob_mask.png. The last step puts null entries into both lists.
    const std::vector<CStep> steps = {
        {{"image", "_hover"}, {}},
        {{"image", "_hover"}, {"_mask"}},
        {{"image", "_hover"}, {"_mouse", "_mask"}},
        {{"image"}, {"_mask"}},
        {{"image_", "mask"}, {}},
        {{"image", "_mask"}, {}},
        {{"image_", "hover"}, {"_mask"}},
        {{"image"}, {"_mouse", "_mask"}},
        {{"image", "_pushed"}, {}},
        {{"image", "_pushed"}, {"_mouse", "_mask"}},
        {{"image_"}, {"_mask"}},
        {{"image", nullptr}, {nullptr, "_mask"}},
    };
    for (const char* file :
         {"knob.png", "knob_hover.png", "knob_hover_mouse_mask.png", "knob_mask.png", "under_mask.png",
          "underhover_mask.png", "undermask.png", "p.png", "p_mouse_mask.png"})
    {
        Write(std::string("skins/") + file, "");
    }
    std::vector<std::string> shared;
    std::vector<std::string> separate;
    // Takes ownership of each result and frees it with delete[], turning null into "(none)" so a
    // missed file still lines up by position.
    const auto text = [](char* found)
    {
        const std::unique_ptr<char[]> owned(found);
        return owned ? std::string(owned.get()) : std::string("(none)");
    };
    parser.RegisterStartHandler(
        "E",
        new CFunctionStartHandler(
            [&](const auto& attributes)
            {
                // One search object serves every step on the same element, while each separate
                // call starts from the parser afresh; the two results must agree at every step.
                Zindel::SkinEngine::CSkinParser::CFileSearch search(parser, attributes);
                for (const CStep& step : steps)
                {
                    const CNameParts parts = MakeParts(step.parts);
                    if (step.suffixes.empty())
                    {
                        shared.push_back(text(search.FindFilePath(parts)));
                        separate.push_back(text(parser.FindFilePath(attributes, parts)));
                    }
                    else
                    {
                        const CNameParts suffixes = MakeParts(step.suffixes);
                        shared.push_back(text(search.FindFileVariantPath(parts, suffixes)));
                        separate.push_back(text(parser.FindFileVariantPath(attributes, parts, suffixes)));
                    }
                }
                return true;
            }));
    // Each attribute name the steps use, image, image_ and image_pushed, is present, so steps can
    // reach both a named attribute and a suffixed base.
    ASSERT_TRUE(Parse("<E image='knob.png' image_='under.png' image_pushed='p.png'/>", "skins/skin.xml"));
    EXPECT_EQ(separate, shared);
    // The look-alike lists found different files, so the comparison above can tell them apart.
    ASSERT_EQ(steps.size(), separate.size());
    EXPECT_EQ(folder.Join("skins/undermask.png"), separate[4]);
    EXPECT_EQ(folder.Join("skins/knob_mask.png"), separate[5]);
}
