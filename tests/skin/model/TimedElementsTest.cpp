// Tests of the animator and recorder elements of a model, on a manual timer provider.
#include "core/events/ICommand.h"
#include "datamodel/objects/IConstCurveInfo.h"
#include "datamodel/objects/IConstSurfaceInfo.h"
#include "datamodel/recorders/CRecorderOverTime.h"
#include "skin/model/TimedModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using namespace Zindel;
using namespace Zindel::SkinEngine;
using ZindelTesting::CTimedModel;

// Counts how often the event it is connected to fires.
struct CCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

// `p` (default 3) and `k` are the parameter and curve that the recorders and the animator below
// follow.
const std::string kSources =
    R"(<PARAM id="p" min="0" max="10" default="3"/><CURVE id="k" y_max="10" y_default="2"/>)";

// With preParse, only the objects that something refers to are built.
TEST(TimedElements, OnlyReferencedObjectsAreBuilt)
{
    // Each reference names a companion of one object, which then is built (and holds a timer).
    for (const char* reference : {"", "h.x_info", "s.z_info", "n.max", "h"})
    {
        SCOPED_TRACE(reference);
        CTimedModel m;
        m.Parse(kSources +
                    R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" refresh_time_ms="7"/>)"
                    R"(<SURFACE_FROM_CURVE_OVER_TIME id="s" curve_id="k"/>)"
                    R"(<PARAM_ANIMATOR id="n" param_id="p" enabled="true"/>)"
                    R"(<STRING_LINK from=")" +
                    reference + R"(" to="z"/>)",
                true);
        // An empty reference leaves the `STRING_LINK` pointing at nothing, so none of the three
        // timed elements is built.
        const bool any = *reference != '\0';
        if (any)
        {
            EXPECT_NE(m.model.GetObjectsDictionary().GetObject(reference), nullptr);
        }
        // Building any one of the timed elements creates exactly one timer; building none leaves
        // the manual provider empty.
        EXPECT_EQ(m.timers.GetTimerCount(), any ? 1 : 0);
        // The refresh-time companion is never referenced here, so even when h is built this
        // companion is not.
        EXPECT_EQ(m.Find<TParam>("h.refresh_time_ms"), nullptr);
    }
}

TEST(TimedElements, DurationsAndPeriods)
{
    // `points` is the recorder's length, `published` and `publishedDefault` are the value and
    // default of h.refresh_time_ms, and `warning` is the expected log text.
    struct CCase
    {
        const char* attributes;
        unsigned points;
        float published;
        float publishedDefault;
        const char* warning;
    } const cases[] = {
        // A recorder holds duration / period points: 5000 ms at 50 ms unless the element says otherwise.
        {"", 100, 50, 50, ""},
        {R"(duration_ms="-1")", 100, 50, 50, ""},
        {R"(duration_ms="1000" refresh_time_ms="20")", 50, 20, 50, ""},
        {R"(duration_ms="0")", 100, 50, 50,
         "CURVE_FROM_PARAM_OVER_TIME, '0' : Invalid duration. Using default.\n"},
        {R"(duration_ms="-20")", 100, 50, 50,
         "CURVE_FROM_PARAM_OVER_TIME, '-20' : Invalid duration. Using default.\n"},
        // A zero period would busy-loop the timer; a huge one never fire.
        {R"(duration_ms="100" refresh_time_ms="0")", 100, 1, 50, ""},
        {R"(refresh_time_ms="99999999")", 1, 1000000, 50, ""},
    };
    // Worked numbers from the table: 1000 ms at 20 ms gives 50 points. A period of 99999999 is
    // published as 1000000, and 5000 / 1000000 rounds down to 0 yet still yields 1 point. A
    // duration of -1 falls back to the default without a warning.
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTimedModel m;
        // The links refer to h and to its period, so preParse builds both. On failure, the message
        // shows the problems and the number of log entries.
        ASSERT_TRUE(m.Parse(
            kSources + R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" )" + c.attributes +
                R"(/><PARAM_LINK from="h.refresh_time_ms" to="p"/><CURVE id="l"/><CURVE_LINK from="h" to="l"/>)",
            true))
            << m.Problems() << m.log.GetMessages().size();
        // The curve filed under h must really be a `CRecorderOverTime` for its point count to be
        // read.
        auto* recorder = dynamic_cast<DataModel::Objects::CRecorderOverTime*>(m.Find<TConstCurve>("h"));
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->GetPointsCount(), c.points);
        const TParam& period = m.Param("h.refresh_time_ms");
        EXPECT_EQ(period.GetValue(), c.published);
        EXPECT_EQ(period.GetInfo().GetDefault(), c.publishedDefault);
        EXPECT_EQ(m.Problems(), c.warning);
    }
}

// Writes to a published period are clamped to the range 1 to 1000000 and lose their fraction. The
// default stays 50 whatever the element sets.
TEST(TimedElements, PublishedPeriodsAreClampedAndIgnoreNaN)
{
    CTimedModel m;
    // Without preParse every element is built, so the link's period exists without being
    // referenced.
    ASSERT_TRUE(m.Parse(R"(<PARAM id="a" max="10"/><PARAM id="c" max="10"/>)"
                        R"(<PARAM_ANIMATED_LINK id="l" from="a" to="c" refresh_time_ms="20"/>)"));
    TParam& period = m.Param("l.refresh_time_ms");
    EXPECT_EQ(period.GetValue(), 20);
    EXPECT_EQ(period.GetInfo().GetDefault(), 50);
    // Traced through the loop: 0 gives 1, 35.9 gives 35, -4 gives 1, and 3e9 gives 1e6. NaN is
    // then ignored, so the 1e6 left by the previous write remains.
    for (const auto& [written, read] : {std::pair{0.0f, 1.0f},
                                        {35.9f, 35.0f},
                                        {-4.0f, 1.0f},
                                        {3e9f, 1e6f},
                                        {std::numeric_limits<float>::quiet_NaN(), 1e6f}})
    {
        period.SetValue(written);
        EXPECT_EQ(period.GetValue(), read) << written;
    }
}

// `paused="true"` becomes the default of the h.paused companion. While it holds, a timer tick
// records nothing; once it is cleared, one tick gives one changed event.
TEST(TimedElements, PausedRecorderHoldsItsHistoryUntilResumed)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(
        kSources + R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" paused="true")"
                   R"( name="History" comment="of p"/>)"
                   R"(<PARAM_LINK from="h.paused" to="p"/><CURVE id="l"/><CURVE_LINK from="h" to="l"/>)",
        true));
    auto* history = m.Find<TConstCurve>("h");
    ASSERT_NE(history, nullptr);
    EXPECT_STREQ(history->GetInfo().GetName(), "History");
    EXPECT_STREQ(history->GetInfo().GetComment(), "of p");
    CCounter samples;
    history->GetValueChangedEvent().Connect(samples);
    // Paused, the tick is swallowed and the counter stays at 0.
    m.timers.Fire();
    EXPECT_EQ(samples.count, 0);
    TParam& paused = m.Param("h.paused");
    EXPECT_EQ(paused.GetInfo().GetDefault(), 1);
    paused.SetValue(0);
    m.timers.Fire();
    EXPECT_EQ(samples.count, 1);
    // `samples` is declared after `m` and so is destroyed first; disconnecting here keeps the
    // event from holding a dead listener.
    history->GetValueChangedEvent().Disconnect(samples);
}

TEST(TimedElements, AnimatorMovesItsParameter)
{
    CTimedModel m;
    ASSERT_TRUE(m.Parse(kSources + R"(<PARAM_ANIMATOR id="n" param_id="p" enabled="false"/>)"));
    // Takes the parameter's description and value once linked; disabled, a write moves it at once.
    TParam& animator = m.Param("n");
    // The maximum 10 and the value 3 both come from p, the parameter the animator is linked to.
    EXPECT_EQ(animator.GetInfo().GetMax(), 10);
    EXPECT_EQ(animator.GetValue(), 3);
    animator.SetValue(8);
    EXPECT_EQ(m.Value("p"), 8);
}

// Each element is refused and the whole parse fails. `created` names an id that is still expected
// to be filed despite the failure.
TEST(TimedElements, RefusedElementsSayWhy)
{
    struct CCase
    {
        const char* element;
        bool result;
        const char* problems;
        const char* created;
    } const cases[] = {
        {R"(<PARAM_ANIMATOR id="n"/>)", false, "Cannot create parameter animator, id field is empty.\n",
         nullptr},
        {R"(<PARAM_ANIMATOR param_id="p"/>)", false, "Cannot create parameter animator, id field is empty.\n",
         nullptr},
        {R"(<CURVE_FROM_PARAM_OVER_TIME id=""/>)", false, "Cannot create curve, id field is empty.\n",
         nullptr},
        {R"(<SURFACE_FROM_CURVE_OVER_TIME curve_id="k"/>)", false,
         "Cannot create surface, id field is empty.\n", nullptr},
        // Without what it follows, the recorder stays on its fallback and the lookup of "" reports it.
        {R"(<CURVE_FROM_PARAM_OVER_TIME id="h"/>)", false, ": Unknown identifier (object does not exist).\n",
         "h"},
        {R"(<SURFACE_FROM_CURVE_OVER_TIME id="s" curve_id="p"/>)", false,
         "p: Unknown read only curve identifier (wrong object type).\n", "s"},
        {R"(<PARAM_ANIMATOR id="n" param_id="nowhere"/>)", false,
         "nowhere: Unknown identifier (object does not exist).\n", "n"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CTimedModel m;
        EXPECT_EQ(m.Parse(kSources + c.element), c.result);
        // Every failed parse ends the log with the fatal line after the element's own reason.
        EXPECT_EQ(m.Problems(),
                  std::string(c.problems) + (c.result ? "" : "Fatal error: model parsing failed\n"));
        if (c.created != nullptr)
        {
            EXPECT_NE(m.model.GetObjectsDictionary().GetObject(c.created), nullptr);
        }
    }
}

} // namespace
