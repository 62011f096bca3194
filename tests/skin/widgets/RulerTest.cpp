// Tests of the ruler drawer and the curve rulers: which values are written, where each label lands, when the
// ruler draws nothing and when it asks for a redraw.
#include "skin/widgets/CGUIRuler.h"
#include "skin/widgets/CGridGraphics.h"

#include "GraphTestSupport.h"
#include "support/DrawerTestSupport.h"
#include "support/RecordingSurface.h"

#include "graphics/CFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using DataModel::GUIWidgets::CGUIRuler;
using DataModel::GUIWidgets::CGUIRulerGraphics;
using DataModel::GUIWidgets::CGUIXCurveRuler;
using DataModel::GUIWidgets::CGUIYCurveRuler;
using DataModel::Objects::CParamInfo;
namespace ParamKind = DataModel::Objects::ParamKind;

namespace
{

// One label as drawn: its text, the top-left corner it was moved to and the size of its text area.
struct SLabel
{
    std::string text;
    int x, y, width, height;
};

// Keeps each label's text when it is drawn (the drawer's buffer is rewritten for the next label).
class CLabelSurface : public CRecordingSurface
{
public:
    // Records the label's top-left from the surface's origin, where the drawer has moved it, and
    // copies the text at once.
    void DrawText(const char* text, const C2DRectangle& area, const int format[3]) override
    {
        CRecordingSurface::DrawText(text, area, format);
        const C2DPoint origin = GetOrigin();
        labels.push_back({text, origin.x, origin.y, area.width, area.height});
    }

    std::vector<SLabel> labels;
};

// The label texts in drawing order.
std::vector<std::string> Texts(const std::vector<SLabel>& labels)
{
    std::vector<std::string> texts;
    for (const SLabel& label : labels)
    {
        texts.push_back(label.text);
    }
    return texts;
}

// A ruler over an integer parameter (kind, range and default given), drawn onto a label surface.
class RulerFixture : public ::testing::Test
{
protected:
    // Each call replaces info and the ruler, so a test can start over with another range; the
    // "{value}" content and "%.0f" format write each value as a whole number.
    void Make(float min, float max, float defaultValue, int kind = ParamKind::kInteger)
    {
        info = CParamInfo(kind, "ruler", "", "", nullptr, min, max, defaultValue, true);
        ruler = std::make_unique<CGUIRuler>(info);
        ruler->GetGraphics().GetTextMaker().SetContent("{value}");
        ruler->GetGraphics().GetTextMaker().SetValueFormat("%.0f");
    }
    // A fresh surface per call, so the labels returned are only those of this draw.
    std::vector<SLabel> Draw(int width, int height)
    {
        CLabelSurface surface;
        ruler->GetGraphics().SetSize(Core::C2DSize(width, height));
        ruler->GetGraphics().Draw(surface, nullptr);
        return surface.labels;
    }

    CParamInfo info;
    std::unique_ptr<CGUIRuler> ruler;
};

} // namespace

TEST_F(RulerFixture, WritesEachPositionsValueFromTheDefaultOutwards)
{
    // 0 to 100 over 11 positions and 101 pixels: position i falls at column 10 * i with value 10 *
    // i, and with centring off a label's x equals its column.
    Make(0, 100, 0);
    ruler->GetConfig().SetStepsCount(11);
    ruler->GetGraphics().SetTextCentered(false);
    const std::vector<SLabel> labels = Draw(101, 20);
    ASSERT_EQ(labels.size(), 11u);
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].text, std::to_string(10 * i));
        EXPECT_EQ(labels[i].x, 10 * i);
        EXPECT_EQ(labels[i].y, 0);
    }

    // A default in the middle is written first, then the values above it, then those below.
    Make(-50, 50, 0);
    ruler->GetConfig().SetStepsCount(5);
    const std::vector<std::string> expected = {"0", "25", "50", "-25", "-50"};
    EXPECT_EQ(Texts(Draw(101, 20)), expected);
    // The next frame writes the same texts: zero is never written "-0".
    EXPECT_EQ(Texts(Draw(101, 20)), expected);
}

// Zoomed by 2 with the window a quarter of the range in, the default (0) lies left of the window and the grid
// lines fall at 15, 35, ... : the labels stand on them with the values there.
TEST_F(RulerFixture, LabelsStandOnTheGridLinesOfAZoomedAxis)
{
    Make(0, 100, 0);
    ruler->GetConfig().SetStepsCount(11);
    ruler->GetConfig().SetZoom(2.0f);
    ruler->GetConfig().SetZoomPosition(0.25f);
    ruler->GetGraphics().SetTextCentered(false);
    // The default 0 lies left of the visible window, so the labels begin from a position outside
    // the drawing.
    ASSERT_LT(ruler->GetConfig().GetDefaultPosition(false), 0.0f);

    // A grid over the same config on both axes, with horizontal lines off, so only the vertical
    // lines counted below remain.
    DataModel::GUIWidgets::CGridGraphics grid(ruler->GetConfig(), ruler->GetConfig());
    grid.SetYLinesEnabled(false);
    grid.SetSize(Core::C2DSize(101, 20));
    CRecordingSurface gridSurface;
    grid.Draw(gridSurface, nullptr);
    std::vector<int> gridColumns;
    for (const SDrawnSegment& line : gridSurface.Segments())
    {
        // Vertical segments have x0 equal to x1; only those within the 101 columns are kept.
        if (line.x0 == line.x1 && line.x0 >= 0 && line.x0 <= 100)
        {
            gridColumns.push_back(static_cast<int>(line.x0));
        }
    }
    std::sort(gridColumns.begin(), gridColumns.end());
    // Lines fall 20 pixels apart for value steps of 10, so the zoomed axis spans two pixels per
    // unit.
    ASSERT_EQ(gridColumns, (std::vector<int>{15, 35, 55, 75, 95}));

    std::vector<int> labelColumns;
    std::vector<std::string> texts;
    for (const SLabel& label : Draw(101, 20))
    {
        // Labels outside the 101 columns are drawn but not compared.
        if (label.x >= 0 && label.x <= 100)
        {
            labelColumns.push_back(label.x);
            texts.push_back(label.text);
        }
    }
    EXPECT_EQ(labelColumns, gridColumns);
    // Columns 15 to 95 carry the values 20 to 60, ten units per 20 pixels.
    EXPECT_EQ(texts, (std::vector<std::string>{"20", "30", "40", "50", "60"}));
}

TEST_F(RulerFixture, CentredLabelsSitAroundTheirPositionAndVerticalOnesCountFromTheBottom)
{
    struct SCase
    {
        const char* name;
        int orientation, margin;
        bool centred;
    } const cases[] = {
        {"horizontal, centred", 0, 0, true},
        {"horizontal, margin 5, starting at the position", 0, 5, false},
        {"vertical, centred", 1, 0, true},
        {"vertical, margin 4, centred", 1, 4, true},
        {"vertical, margin 4, starting at the position", 1, 4, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(0, 10, 0);
        // Three positions over 0 to 10 are drawn as 0, 5 and 10, so labels[2] is the last
        // position.
        ruler->GetConfig().SetStepsCount(3);
        ruler->GetGraphics().SetOrientation(c.orientation);
        ruler->GetGraphics().SetMargin(c.margin);
        ruler->GetGraphics().SetTextCentered(c.centred);
        const std::vector<SLabel> labels = Draw(60, 60);
        ASSERT_EQ(labels.size(), 3u);
        const SLabel& first = labels[0]; // position 0, the default
        ASSERT_GT(first.width, 0);
        if (c.orientation == 0)
        {
            // Horizontally, a centred label's middle or an uncentred label's left edge sits at the
            // position; with margin 5 uncentred, first.x is 5 and labels[2].x is 54.
            EXPECT_EQ(first.x + (c.centred ? first.width / 2 : 0), c.margin);
            // Position 1 lands on the last pixel inside the margin.
            EXPECT_EQ(labels[2].x + (c.centred ? labels[2].width / 2 : 0), 60 - c.margin - 1);
        }
        else
        {
            // Vertically, positions count up from the bottom: position 0 is at 60 - margin and the
            // last at margin + 1, so with margin 4 uncentred the y values are 56 and 5.
            EXPECT_EQ(first.y + (c.centred ? first.height / 2 : 0), 60 - c.margin);
            EXPECT_EQ(first.x, 60 - first.width - 1) << "right-aligned";
            EXPECT_EQ(labels[2].y + (c.centred ? labels[2].height / 2 : 0), c.margin + 1);
        }
    }
}

// Fewer than two positions draws nothing: one step, or a continuous axis (steps -1) over a single
// pixel. A continuous axis over 200 pixels writes one label per pixel, and a count of 2147483647
// draws nothing.
TEST_F(RulerFixture, DrawsNothingWithoutTwoPositionsAndOneLabelPerPixelWhenContinuous)
{
    struct SCase
    {
        const char* name;
        int steps, width;
        size_t labels;
    } const cases[] = {
        {"one position", 1, 200, 0},
        {"continuous over one pixel", -1, 1, 0},
        {"continuous over 200 pixels", -1, 200, 200},
        {"a count no drawing could hold", 2147483647, 200, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(0, 1000, 0, ParamKind::kReal);
        ruler->GetConfig().SetStepsCount(c.steps);
        EXPECT_EQ(Draw(c.width, 20).size(), c.labels);
    }
}

TEST_F(RulerFixture, AnInvertedRangeStillWritesOneLabelPerPosition)
{
    // Minimum 100 above maximum 0, with the default 50 inside the range.
    Make(100, 0, 50, ParamKind::kReal);
    ruler->GetConfig().SetStepsCount(5);
    const std::vector<SLabel> labels = Draw(101, 20);
    EXPECT_EQ(labels.size(), 5u);
}

TEST_F(RulerFixture, RedrawsWholeOnChangesButNotForTheSameColour)
{
    Make(0, 10, 0);
    CGUIRulerGraphics& graphics = ruler->GetGraphics();
    graphics.SetSize(Core::C2DSize(80, 12));
    CDrawerEvents events(graphics);
    const TRectangleFields whole{0, 0, 80, 12};

    // These four calls set the values already held, so none asks for a redraw.
    graphics.SetColor(Graphics::CColor(0, 0, 0)); // the initial colour
    graphics.SetMargin(0);
    graphics.SetOrientation(0);
    graphics.SetTextCentered(true);
    EXPECT_TRUE(events.redraws.empty());

    graphics.SetColor(Graphics::CColor(255, 0, 0));
    // The second identical colour adds no redraw.
    graphics.SetColor(Graphics::CColor(255, 0, 0));
    EXPECT_EQ(events.redraws.size(), 1u);
    const Graphics::CFont font;
    graphics.SetFont(font);
    // Setting the same font object again still redraws, so the two font calls add two redraws.
    graphics.SetFont(font);
    EXPECT_EQ(events.redraws.size(), 3u);
    ruler->GetConfig().SetStepsCount(4);
    ASSERT_EQ(events.redraws.size(), 4u);
    // Every redraw covers the whole 80 x 12 rectangle.
    for (const TRectangleFields& rectangle : events.redraws)
    {
        EXPECT_EQ(rectangle, whole);
    }
}

TEST_F(RulerFixture, ANewFontPlacesTheLabelsItHasDrawnBeforeByTheirNewSize)
{
    Graphics::CFontDescription large;
    large.CopyFrom(Graphics::CFont::GetDefaultFontDescription());
    // A font three times the default height.
    large.SetHeight(3 * large.GetHeight());
    const Graphics::CFont largeFont(large);
    Make(0, 10, 0);
    ruler->GetConfig().SetStepsCount(3);
    ruler->GetGraphics().SetFont(largeFont);
    // The reference: a ruler whose large font is set before its first draw.
    const std::vector<SLabel> expected = Draw(120, 60);

    Make(0, 10, 0);
    ruler->GetConfig().SetStepsCount(3);
    const std::vector<SLabel> before = Draw(120, 60);
    // The font changes after a draw with the default font; the labels drawn next must match the
    // reference in place and size, and the reference's wider labels show the old sizes were not
    // kept.
    ruler->GetGraphics().SetFont(largeFont);
    const std::vector<SLabel> after = Draw(120, 60);
    ASSERT_EQ(after.size(), expected.size());
    ASSERT_EQ(before.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].text);
        EXPECT_GT(expected[i].width, before[i].width);
        EXPECT_EQ(after[i].x, expected[i].x);
        EXPECT_EQ(after[i].width, expected[i].width);
        EXPECT_EQ(after[i].height, expected[i].height);
    }
}

TEST_F(RulerFixture, FitsItsHeightToOneLineOfText)
{
    Make(0, 10, 0);
    CGUIRulerGraphics& graphics = ruler->GetGraphics();
    graphics.SetSize(Core::C2DSize(80, 300));
    // From a height of 300, fitting keeps the width and leaves a height between 0 and 40.
    graphics.FitHeightToText();
    EXPECT_EQ(graphics.GetSize().width, 80);
    EXPECT_GT(graphics.GetSize().height, 0);
    EXPECT_LT(graphics.GetSize().height, 40);
}

TEST(CurveRuler, FollowsItsViewersAxisAndKeepsItsOrientation)
{
    const auto curve = GraphTestSupport::MakeCurve([](float x) { return x; });
    CGUIXCurveRuler xRuler(*curve);
    CGUIYCurveRuler yRuler(*curve);
    // Making the viewer vertical does not change either ruler's orientation.
    yRuler.GetCurveViewer().SetVertical(true);
    EXPECT_EQ(xRuler.GetGraphics().GetOrientation(), CGUIRulerGraphics::kHorizontal);
    EXPECT_EQ(yRuler.GetGraphics().GetOrientation(), CGUIRulerGraphics::kVertical);
    // The x ruler takes no mouse input.
    EXPECT_FALSE(xRuler.IsMouseSensitive());

    // The x ruler labels the viewer's x axis: zooming that axis by 2 around 0 halves its values.
    CDrawerEvents events(xRuler.GetGraphics());
    xRuler.GetGraphics().GetTextMaker().SetContent("{value}");
    xRuler.GetGraphics().GetTextMaker().SetValueFormat("%.2f");
    xRuler.GetGraphics().SetTextCentered(false);
    xRuler.GetGraphics().SetSize(Core::C2DSize(101, 12));
    // Five positions zoomed by 2 leave three visible.
    xRuler.GetCurveViewer().GetXConfig().SetStepsCount(5);
    xRuler.GetCurveViewer().GetXConfig().SetZoom(2.0f);
    // A change to the viewer's x axis makes the ruler ask for a redraw.
    EXPECT_FALSE(events.redraws.empty());
    CLabelSurface surface;
    xRuler.GetGraphics().Draw(surface, nullptr);
    // With "%.2f", the three visible positions read 0.00, 0.25 and 0.50, in drawing order from 0.
    const std::vector<std::string> expected = {"0.00", "0.25", "0.50"};
    EXPECT_EQ(Texts(surface.labels), expected);
}
