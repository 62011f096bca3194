// The exposure registry: which publications a skin's references ask for, per id.
#include "skin/model/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Zindel::SkinEngine::CSkinModelExposure;

namespace
{

// One row of the table: the references recorded into a fresh exposure, the id then queried, and
// the four masks expected for that id; the name only labels the row in failure output.
struct CMaskCase
{
    const char* name;
    std::initializer_list<const char*> references;
    const char* id;
    int param;
    int curve;
    int surface;
    int mask;
};

} // namespace

TEST(SkinModelExposure, MasksFollowTheReferences)
{
    // The "*" row expects a parameter mask of 31, which is 1|2|4|8|16, every parameter bit the
    // other rows use. The "gain.max" row alone yields 16 there while leaving the curve, surface
    // and plain masks at 0.
    const CMaskCase cases[] = {
        {"everything", {"*"}, "anything", 31, 3, 3, 1},
        {"nothing recorded", {}, "gain", 0, 0, 0, 0},
        {"the id alone", {"gain"}, "gain", 1, 1, 1, 1},
        {"a maximum alone", {"gain.max"}, "gain", 16, 0, 0, 0},
        {"info and limits", {"gain.info", "gain.default", "gain.min"}, "gain", 2 | 4 | 8, 0, 0, 0},
        {"a curve's y axis", {"eq.y_info"}, "eq", 0, 2, 2, 0},
        {"a surface's z axis", {"eq.z_info"}, "eq", 0, 0, 2, 0},
        {"both axes count once", {"eq.x_info", "eq.y_info", "eq"}, "eq", 1, 3, 3, 1},
        {"pattern over companions", {"knob*.min"}, "knob3", 8, 0, 0, 0},
        {"case matters", {"Gain", "GAIN.max"}, "gain", 0, 0, 0, 0},
        {"a longer id is another id", {"gain"}, "gain2", 0, 0, 0, 0},
    };
    for (const CMaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new exposure for each row, so references recorded for one row never affect another.
        CSkinModelExposure exposure;
        for (const char* reference : c.references)
        {
            exposure.Reference(reference);
        }
        EXPECT_EQ(c.param, exposure.GetParamMask(c.id));
        EXPECT_EQ(c.curve, exposure.GetCurveMask(c.id));
        EXPECT_EQ(c.surface, exposure.GetSurfaceMask(c.id));
        // In these rows the plain mask is 1 only when the id itself or "*" was referenced. A
        // companion such as "gain.max" or "eq.y_info" leaves it 0.
        EXPECT_EQ(c.mask, exposure.GetMask(c.id));
    }
}

TEST(SkinModelExposure, PatternsMatchAnyRunCaseSensitively)
{
    CSkinModelExposure exposure;
    // A "*" may match an empty run, so "knob" is referenced too. The pattern is anchored at the
    // start, so "xknob1" is not.
    exposure.Reference("knob*");
    exposure.Reference("band*gain");
    // The second "knob*" duplicates the first; the expectations below are the same as with one.
    exposure.Reference("knob*");
    exposure.Reference("*.max");
    // The brackets are plain characters here. "rows[3].v.max" passes through "*.max", not through
    // this pattern.
    exposure.Reference("rows[*].v");
    // "aba" fails because "ab" and "ba" would have to share its middle "b". "abba" passes with an
    // empty run between them.
    exposure.Reference("ab*ba");
    // With two stars the runs are matched in order, and the text must end with "c": "axbyc"
    // passes, "axbycx" and "acb" do not.
    exposure.Reference("a*b*c");
    const struct
    {
        const char* id;
        bool referenced;
    } cases[] = {
        {"knob", true},
        {"knob1", true},
        {"knob1.min", true},
        {"Knob1", false},
        {"xknob1", false},
        {"bandgain", true},
        {"band12gain", true},
        {"band1gain2", false},
        {"band1Gain", false},
        {"", false},
        {"x.max", true},
        {".max", true},
        {"x.max2", false},
        // A text must hold the part before the first "*" and the part after the last one apart.
        {"rows[3].v", true},
        {"rows[].v", true},
        {"rows[3].v.max", true},
        {"rows[3].v.min", false},
        {"rows[3].vv", false},
        {"aba", false},
        {"abba", true},
        {"abxba", true},
        {"abxc", true},
        {"axbyc", true},
        {"axbycx", false},
        {"acb", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.referenced, exposure.IsReferenced(c.id));
    }
}

TEST(SkinModelExposure, NullIdsCountAsTheEmptyId)
{
    CSkinModelExposure exposure;
    // Before anything is recorded, a null id is queried as the empty id and is not referenced.
    EXPECT_FALSE(exposure.IsReferenced(nullptr));
    EXPECT_EQ(0, exposure.GetParamMask(nullptr));
    // Recording null records the empty id, so both "" and nullptr are referenced afterwards, with
    // a plain mask of 1.
    exposure.Reference(nullptr);
    EXPECT_TRUE(exposure.IsReferenced(""));
    EXPECT_TRUE(exposure.IsReferenced(nullptr));
    EXPECT_EQ(1, exposure.GetMask(nullptr));
}
