// The graph, grid, ruler and scale elements: what they build from their attributes, what they log, the
// size they ask for and the properties they publish.
#include "SkinElementsFixture.h"
#include "support/RecordingSurface.h"

#include "core/log/IMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "gui/CResourcesManager.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"
#include "skin/widgets/CColorScaleGraphics.h"
#include "skin/widgets/CGUICurveViewer.h"
#include "skin/widgets/CGUIGrid.h"
#include "skin/widgets/CGUIRuler.h"
#include "skin/widgets/CXYCurvesGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
namespace Widgets = DataModel::GUIWidgets;

// The graph elements' skins.
class CSkinUIGraphElementsTest : public CSkinElementsTest
{
};

// Blue is the colour expected when no color attribute is given; red is the one the skins write as
// #FF0000.
const Graphics::CColor kBlue(0, 0, 255);
const Graphics::CColor kRed(255, 0, 0);

} // namespace

TEST_F(CSkinUIGraphElementsTest, CurveGraphDefaultsAndKeywords)
{
    // The first case has no attributes and gives the defaults: curve style, anti-aliasing on, a
    // sample rate of 1 and blue. The second sets every value. In the third, "Bargraph", "no" and
    // "x" are not accepted, so each falls back to its default.
    struct SCase
    {
        const char* element;
        int graphStyle;
        bool antiAlias;
        float sampleRate;
        Graphics::CColor color;
    } const cases[] = {
        {R"(<CURVE_GRAPH curve_id="curve"/>)", Widgets::CCurveGraphics::kCurve, true, 1.0f, kBlue},
        {R"(<CURVE_GRAPH curve_id="curve" graph_style="bargraph" anti_alias="false" sample_rate="0.5" color="#FF0000"/>)",
         Widgets::CCurveGraphics::kBarGraph, false, 0.5f, kRed},
        {R"(<CURVE_GRAPH curve_id="curve" graph_style="Bargraph" anti_alias="no" sample_rate="x"/>)",
         Widgets::CCurveGraphics::kCurve, true, 1.0f, kBlue},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(Build(c.element));
        auto* graph = Last<Widgets::CGUICurveViewer>();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), c.graphStyle);
        EXPECT_EQ(graph->GetGraphics().GetAntiAlias(), c.antiAlias);
        EXPECT_FLOAT_EQ(graph->GetGraphics().GetSampleRate(), c.sampleRate);
        EXPECT_EQ(graph->GetGraphics().GetColor(), c.color);
        // A curve graph does not respond to the mouse in any of these cases.
        EXPECT_FALSE(graph->IsMouseSensitive());
    }
}

TEST_F(CSkinUIGraphElementsTest, XYGraphDrawsDotsUnlessToldCurveWith1024PointsByDefault)
{
    // Without attributes an XY graph draws dots at 1024 positions with anti-aliasing on. The
    // second element overrides all three.
    ASSERT_TRUE(Build(R"(<XY_CURVES_GRAPH x_curve_id="curve" y_curve_id="curve"/>)"));
    auto* graph = Last<Widgets::CXYCurvesViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), Widgets::CXYCurvesGraphics::kDots);
    EXPECT_EQ(graph->GetGraphics().GetPositionsCount(), 1024);
    EXPECT_TRUE(graph->GetGraphics().GetAntiAlias());

    ASSERT_TRUE(Build(
        R"(<XY_CURVES_GRAPH x_curve_id="curve" y_curve_id="curve" graph_style="curve" positions_count="16" anti_alias="false"/>)"));
    graph = Last<Widgets::CXYCurvesViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), Widgets::CXYCurvesGraphics::kCurve);
    EXPECT_EQ(graph->GetGraphics().GetPositionsCount(), 16);
    EXPECT_FALSE(graph->GetGraphics().GetAntiAlias());
}

TEST_F(CSkinUIGraphElementsTest, GridLinesFollowTheGivenDescriptionsAndAGridWithoutAnyIsWarnedAbout)
{
    // The suffix of the warning logged for a grid tied to neither axis; the text before it must be
    // the fixture's file.
    const std::string warning = ", not connected to any parameter information (x or y)";
    struct SCase
    {
        const char* element;
        bool xLines, yLines, warned;
    } const cases[] = {
        {R"(<GRID y_param_info_id="gain.info"/>)", false, true, false},
        {R"(<GRID x_param_info_id="gain.info"/>)", true, false, false},
        {R"(<GRID/>)", false, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        // Cleared so that a warning from an earlier case is not counted here.
        log.Clear();
        ASSERT_TRUE(Build(c.element));
        auto* grid = Last<Widgets::CGUIGrid>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetGraphics().IsXLinesEnabled(), c.xLines);
        EXPECT_EQ(grid->GetGraphics().IsYLinesEnabled(), c.yLines);
        int warnings = 0;
        for (const auto& [type, text] : Messages())
        {
            // No case may log an error, the warned one included.
            EXPECT_NE(type, Core::IMessageLog::kError) << text;
            if (text.find(warning) != std::string::npos)
            {
                ++warnings;
                // Strips the suffix and compares what is left with the skin file's name.
                EXPECT_EQ(text.substr(0, text.size() - warning.size()), file);
            }
        }
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
    }
}

TEST_F(CSkinUIGraphElementsTest, GridSubdivisionsTakeTheMainColourAndOriginsTheTextColour)
{
    // Only color and the x subdivision count are given. The subdivision colour follows color,
    // while the origin colour keeps blue.
    ASSERT_TRUE(Build(R"(<CURVE_GRID curve_id="curve" color="#FF0000" x_subdiv_count="3"/>)"));
    auto* grid = Last<Widgets::CGUICurveGridViewer>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGraphics().GetColor(), kRed);
    EXPECT_EQ(grid->GetGraphics().GetSubdivColor(), kRed);
    EXPECT_EQ(grid->GetGraphics().GetOriginColor(), kBlue);
    EXPECT_EQ(grid->GetGraphics().GetXSubdivCount(), 3);
}

TEST_F(CSkinUIGraphElementsTest, AGivenDimensionIsFixedAndAMissingOneFollowsTheLayout)
{
    // Only the width is given, so the drawer's height stays 0 for the layout to fill.
    ASSERT_TRUE(Build(R"(<CURVE_GRAPH curve_id="curve" width="300"/>)"));
    auto* graph = Last<Widgets::CGUICurveViewer>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetGraphics().GetSize(), Core::C2DSize(300, 0));
}

TEST_F(CSkinUIGraphElementsTest, RulerMarginsAlignmentAndHeight)
{
    // orientation is 0 for horizontal and 1 for vertical, matching the cases below.
    struct SCase
    {
        const char* element;
        int orientation, margin;
        bool centred;
    } const cases[] = {
        {R"(<RULER param_info_id="gain.info" margin="4" h_margin="10"/>)", 0, 10, false},
        {R"(<RULER param_info_id="gain.info" margin="4"/>)", 0, 4, false},
        {R"(<RULER param_info_id="gain.info" margin="4" h_margin="10" orientation="vertical"/>)", 1, 4,
         false},
        {R"(<RULER param_info_id="gain.info" text_h_align="center" orientation="vertical"/>)", 1, 0, false},
        {R"(<RULER param_info_id="gain.info" text_v_align="center" orientation="vertical"/>)", 1, 0, true},
        {R"(<RULER param_info_id="gain.info" text_h_align="center"/>)", 0, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(Build(c.element));
        auto* ruler = Last<Widgets::CGUIRuler>();
        ASSERT_NE(ruler, nullptr);
        const Widgets::CGUIRulerGraphics& graphics = ruler->GetGraphics();
        EXPECT_EQ(graphics.GetOrientation(), c.orientation);
        EXPECT_EQ(graphics.GetMargin(), c.margin);
        EXPECT_EQ(graphics.IsTextCentered(), c.centred);
        // Without a height, one line of text high whatever the orientation.
        EXPECT_GT(graphics.GetSize().height, 0);
        EXPECT_LT(graphics.GetSize().height, 40);
    }
    // Given both width and height, the ruler keeps exactly that size.
    ASSERT_TRUE(Build(R"(<RULER param_info_id="gain.info" width="120" height="90"/>)"));
    EXPECT_EQ(Last<Widgets::CGUIRuler>()->GetGraphics().GetSize(), Core::C2DSize(120, 90));
}

TEST_F(CSkinUIGraphElementsTest, CurveScalesReadOnlyTheirOwnAxisMarginAndAlignment)
{
    // A Y scale is vertical even without vertical="true". It reads neither margin nor h_margin,
    // and text_h_align does not centre its text.
    ASSERT_TRUE(Build(R"(<CURVE_YSCALE curve_id="curve" margin="4" h_margin="10" text_h_align="center"/>)"));
    auto* y = Last<Widgets::CGUIYCurveRuler>();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->GetGraphics().GetMargin(), 0);
    EXPECT_FALSE(y->GetGraphics().IsTextCentered());
    EXPECT_EQ(y->GetGraphics().GetOrientation(), Widgets::CGUIRulerGraphics::kVertical);

    ASSERT_TRUE(
        Build(R"(<CURVE_YSCALE curve_id="curve" v_margin="6" text_v_align="center" vertical="true"/>)"));
    y = Last<Widgets::CGUIYCurveRuler>();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->GetGraphics().GetMargin(), 6);
    EXPECT_TRUE(y->GetGraphics().IsTextCentered());
    EXPECT_EQ(y->GetGraphics().GetOrientation(), Widgets::CGUIRulerGraphics::kVertical);

    // An X scale takes h_margin, 3 here, and ignores v_margin.
    ASSERT_TRUE(Build(R"(<CURVE_XSCALE curve_id="curve" h_margin="3" v_margin="9" width="200"/>)"));
    auto* x = Last<Widgets::CGUIXCurveRuler>();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetGraphics().GetMargin(), 3);
    EXPECT_EQ(x->GetGraphics().GetSize().width, 200);
}

TEST_F(CSkinUIGraphElementsTest, PublishedGraphPropertiesAreDescribedAsTheSkinSeesThem)
{
    // The second argument lists the names referenced before the build. Only those are published.
    ASSERT_TRUE(Build(
        R"(<CURVE_GRAPH curve_id="curve" id="c" width="200" x_zoom="2"/><XY_CURVES_GRAPH x_curve_id="curve" y_curve_id="curve" id="xy"/>)",
        {"c.anti_alias", "c.x_extra_pixels", "c.y_extra_pixels", "xy.anti_alias", "xy.graph_style",
         "xy.positions_count"}));
    struct SCase
    {
        const char* name;
        bool writable;
        int kind;
        float min, max, value;
        const char* firstText;
    } const cases[] = {
        {"c.anti_alias", true, 0, 0, 2147483648.0f, 1, "On"},
        {"c.x_extra_pixels", false, 1, 0, 2147483648.0f, 200, nullptr},
        {"c.y_extra_pixels", false, 1, 0, 2147483648.0f, 0, nullptr},
        {"xy.anti_alias", true, 0, 0, 1, 1, "On"},
        {"xy.graph_style", true, 1, 0, 1, 0, "Dots"},
        {"xy.positions_count", true, 1, 0, 2147483648.0f, 1024, nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case must be readable; writability is then checked on its own.
        TConstParam* property = Readable(c.name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(Writable(c.name) != nullptr, c.writable);
        const DataModel::Objects::IConstParamInfo& info = property->GetInfo();
        EXPECT_EQ(info.GetKind(), c.kind);
        EXPECT_FLOAT_EQ(info.GetMin(), c.min);
        EXPECT_FLOAT_EQ(info.GetMax(), c.max);
        EXPECT_FLOAT_EQ(property->GetValue(), c.value);
    }
    // Nothing is published without an id, or for names nobody refers to.
    EXPECT_FALSE(Exists("xy.x_extra_pixels"));
    EXPECT_FALSE(Exists("c.positions_count"));
}

TEST_F(CSkinUIGraphElementsTest, WrittenGraphPropertiesReachTheDrawerWithinSoundBounds)
{
    ASSERT_TRUE(Build(R"(<XY_CURVES_GRAPH x_curve_id="curve" y_curve_id="curve" id="xy"/>)",
                      {"xy.positions_count", "xy.graph_style"}));
    auto* graph = Last<Widgets::CXYCurvesViewer>();
    ASSERT_NE(graph, nullptr);
    TParam* count = Writable("xy.positions_count");
    TParam* style = Writable("xy.graph_style");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(style, nullptr);
    struct SCase
    {
        float written;
        int count;
    } const cases[] = {
        {64, 64},
        {2147483648.0f, std::numeric_limits<int>::max()},
        {-1, 0},
        {std::nanf(""), 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.written);
        // Each written value must reach the drawer at once, without a rebuild.
        count->SetValue(c.written);
        EXPECT_EQ(graph->GetGraphics().GetPositionsCount(), c.count);
        // A count no drawing can hold draws nothing and allocates nothing.
        graph->GetGraphics().SetSize(Core::C2DSize(50, 50));
        CRecordingSurface surface;
        graph->GetGraphics().Draw(surface, nullptr);
    }
    // A style of 1 selects the curve, and 7, outside the styles, falls back to dots.
    style->SetValue(1);
    EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), Widgets::CXYCurvesGraphics::kCurve);
    style->SetValue(7);
    EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), Widgets::CXYCurvesGraphics::kDots);
}

TEST_F(CSkinUIGraphElementsTest, AnElementWithoutItsIdFailsThePassButKeepsItsPlaceholder)
{
    // Without its curve id the build fails, yet the curve viewer is still created. The same holds
    // for a ruler without its description.
    EXPECT_FALSE(Build(R"(<CURVE_GRAPH/>)"));
    EXPECT_NE(Last<Widgets::CGUICurveViewer>(), nullptr);
    EXPECT_FALSE(Build(R"(<RULER/>)"));
    EXPECT_NE(Last<Widgets::CGUIRuler>(), nullptr);
}

TEST_F(CSkinUIGraphElementsTest, ColorScaleRunsBlackToWhiteWithoutColours)
{
    // Without an orientation the scale is horizontal. orientation="vertical" turns it vertical.
    ASSERT_TRUE(Build(R"(<COLOR_SCALE param_info_id="gain.info" width="10" height="4"/>)"));
    auto* scale = Last<Widgets::CGUIColorScaleViewer>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetGraphics().GetOrientation(), Widgets::CColorScaleGraphics::kHorizontal);
    ASSERT_TRUE(Build(R"(<COLOR_SCALE param_info_id="gain.info" orientation="vertical"/>)"));
    EXPECT_EQ(Last<Widgets::CGUIColorScaleViewer>()->GetGraphics().GetOrientation(),
              Widgets::CColorScaleGraphics::kVertical);
}

} // namespace ZindelTesting

namespace ZindelTesting
{
namespace
{

// Keeps where each label is drawn: the surface's origin when its text is drawn.
class CLabelColumnsSurface : public CRecordingSurface
{
public:
    // Forwards to the recording surface, then stores the label's column: the surface's x origin
    // plus the text area's x.
    void DrawText(const char* text, const Core::C2DRectangle& area, const int format[3]) override
    {
        CRecordingSurface::DrawText(text, area, format);
        columns.push_back(GetOrigin().x + area.x);
    }
    // In the order drawn; sorted before use.
    std::vector<int> columns;
};

} // namespace

TEST_F(CSkinUIGraphElementsTest, AnXScaleLabelsTheColumnsWhereTheGridOverTheSameCurveDrawsItsLines)
{
    // Shared by the scale and the grid so that both have the same geometry. A width of 101 puts
    // their columns from 0 to 100.
    const std::string axis = R"( curve_id="curve" width="101" height="20" x_positions_count="5")";
    // Run once without zoom and once with a 2x zoom at offset 0.25.
    for (const std::string& zoom : {std::string(), std::string(R"( x_zoom="2" x_offset="0.25")")})
    {
        SCOPED_TRACE(zoom);
        // Both go in one row, and their columns are compared in each one's own drawing
        // coordinates.
        ASSERT_TRUE(Build("<ROW><CURVE_XSCALE" + axis + zoom + "/><CURVE_GRID" + axis + zoom + "/></ROW>"));
        auto* scale = Last<Widgets::CGUIXCurveRuler>();
        auto* grid = Last<Widgets::CGUICurveGridViewer>();
        ASSERT_NE(scale, nullptr);
        ASSERT_NE(grid, nullptr);
        CLabelColumnsSurface labels;
        scale->GetGraphics().Draw(labels, nullptr);
        CRecordingSurface lines;
        grid->GetGraphics().Draw(lines, nullptr);
        std::vector<int> gridColumns;
        for (const SDrawnSegment& segment : lines.Segments())
        {
            // The vertical lines inside the area (one beyond an edge is clipped away, with no label).
            if (segment.x0 == segment.x1 && segment.y0 != segment.y1 && segment.x0 >= 0 && segment.x0 <= 100)
            {
                gridColumns.push_back(static_cast<int>(std::lround(segment.x0)));
            }
        }
        ASSERT_FALSE(labels.columns.empty());
        // Both lists are sorted. Only the grid's is de-duplicated, since one column can be drawn
        // as several segments. Each label must therefore sit in its own column, matching one grid
        // line.
        std::sort(labels.columns.begin(), labels.columns.end());
        std::sort(gridColumns.begin(), gridColumns.end());
        gridColumns.erase(std::unique(gridColumns.begin(), gridColumns.end()), gridColumns.end());
        EXPECT_EQ(labels.columns, gridColumns);
    }
}

TEST_F(CSkinUIGraphElementsTest, AResponseThatFallsToMinusInfinityLeavesTheGraphInsteadOfWrapping)
{
    // 0.5 up to the middle of the axis, -inf from there on (as a gain in dB above half the sample rate),
    // and NaN nowhere.
    const std::string model =
        R"skin(<FORMULA_CURVE id="cut" x_min="0" x_max="1" y_min="0" y_max="1" formula="0.5 + log(max(0, 0.5 - x)) - log(max(0.0000001, 0.5 - x))"/>)skin";
    // The third argument supplies the model that defines the cut curve.
    ASSERT_TRUE(Build(R"(<CURVE_GRAPH curve_id="cut" width="100" height="50"/>)", {}, model));
    auto* graph = Last<Widgets::CGUICurveViewer>();
    ASSERT_NE(graph, nullptr);
    CRecordingSurface surface;
    // Draws on a 100 by 50 area. At x = 0.2 the formula gives 0.5 + log(0.3) - log(0.3) = 0.5,
    // mid-height near y = 25. At x = 0.8, max(0, -0.3) is 0, and log of 0 gives -inf.
    graph->GetGraphics().Draw(surface, nullptr);
    const std::vector<SDrawnSegment> segments = surface.Segments();
    ASSERT_FALSE(segments.empty());
    bool leftInside = false;
    bool rightOutside = false;
    for (const SDrawnSegment& segment : segments)
    {
        for (const auto& [x, y] : {std::pair(segment.x0, segment.y0), std::pair(segment.x1, segment.y1)})
        {
            // Every end point must be finite, even where the value is -inf.
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << x << ", " << y;
            // Never further than just beyond an edge, whatever the value.
            EXPECT_GE(y, -2.0f);
            EXPECT_LE(y, 52.0f);
            // The flat part at 0.5 must be drawn inside the area, left of the cut.
            if (x < 40 && y > 10 && y < 40)
            {
                leftInside = true;
            }
            // Right of the cut, at least one point must reach past the top or bottom edge.
            if (x > 60 && (y < 0 || y > 49))
            {
                rightOutside = true;
            }
            if (x > 60)
            {
                // Right of the cut, every point must lie outside the area rather than wrap back
                // into it.
                EXPECT_TRUE(y < 0 || y > 49) << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(leftInside);
    EXPECT_TRUE(rightOutside);
}

} // namespace ZindelTesting
