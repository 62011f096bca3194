// Tests of the XY zoom selector: the zoom and offsets a selection gives, clamping of the release, resets,
// the selection drawn while dragging, and zoom parameters too narrow for the result.
#include "PadTestSupport.h"

#include "skin/widgets/CGUIXYZoomSelector.h"

#include "support/RecordingSurface.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CTestMouseEvent;
using SkinWidgetsTests::SAxis;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CGUIXYZoomSelector;
using ZindelTesting::TRectangleFields;

// A zoom parameter of [1, 10] and an offset of [0, 1], both defaulting to their lower end, per axis.
struct SZoomAxis
{
    SZoomAxis(const char* zoomName, const char* offsetName)
        : zoom(1.0f, 10.0f, 1.0f, "", Zindel::DataModel::Objects::ParamKind::kReal, zoomName),
          offset(0.0f, 1.0f, 0.0f, "", Zindel::DataModel::Objects::ParamKind::kReal, offsetName)
    {
    }
    // Its log records "begin" when a gesture starts, "set <value>" for each write and "end" when
    // the gesture ends; the tests compare these entries.
    CRecordingParam zoom;
    CRecordingParam offset;
};

// A 201 x 101 selector driven by events made by the test, so that every pixel is exact.
class XYZoomSelector : public ::testing::Test
{
protected:
    // The selector tracks the pointer in the x and y params and writes the four zoom params. On a
    // 201 x 101 area, a column is divided by 200 (column 10 gives 0.05) and a row by 100.
    XYZoomSelector()
    {
        selector = std::make_unique<CGUIXYZoomSelector>(x.param, y.param, xAxis.zoom, yAxis.zoom,
                                                        xAxis.offset, yAxis.offset);
        selector->SetSize(C2DSize(201, 101));
    }
    // Down, one drag and up, with the same Option flag on all three events; with the flag set, the
    // gesture resets instead of zooming.
    void Drag(const C2DPoint& from, const C2DPoint& to, bool option = false)
    {
        auto& target = selector->GetMouseTarget();
        target.OnLeftButtonDown(CTestMouseEvent(from, option));
        target.OnMouseDrag(CTestMouseEvent(to, option));
        target.OnLeftButtonUp(CTestMouseEvent(to, option));
    }
    // Empties only the four zoom params' logs, so that a check sees the next gesture's entries
    // alone.
    void Clear()
    {
        for (CRecordingParam* param : {&xAxis.zoom, &yAxis.zoom, &xAxis.offset, &yAxis.offset})
        {
            param->log.clear();
        }
    }

    SAxis x{0.0f, "x"};
    SAxis y{0.0f, "y"};
    SZoomAxis xAxis{"x zoom", "x offset"};
    SZoomAxis yAxis{"y zoom", "y offset"};
    std::unique_ptr<CGUIXYZoomSelector> selector;
};

} // namespace

// A rightward drag from a to b spans b - a + 1 columns, and a leftward one leaves out both end
// columns. The new zoom is the old one x 201 / span, and the offset is (centre x zoom - 0.5) /
// (zoom - 1), where the centre is the middle column over 200. For the middle half, 149 - 50 + 1 =
// 100 columns give 2.01, and the centre (50 + 149 + 1) / 2 = 100 gives 0.5.
TEST_F(XYZoomSelector, ASelectionBecomesTheZoomAndTheOffsetThatCentresIt)
{
    const struct
    {
        const char* name;
        float zoom;
        float offset;
        int from;
        int to;
        float newZoom;
        float newOffset;
    } cases[] = {
        {"middle half", 1.0f, 0.0f, 50, 149, 2.01f, 0.5f},
        {"left half", 1.0f, 0.0f, 0, 99, 2.01f, (0.25f * 2.01f - 0.5f) / 1.01f},
        {"dragged leftwards", 1.0f, 0.0f, 149, 50, 201.0f / 98.0f, 0.5f},
        {"released past the right end", 1.0f, 0.0f, 150, 400, 201.0f / 51.0f, 1.0f},
        // Spanned from 60 to the left end 0: columns 1 to 59, whose centre is 30.5 of 200.
        {"released past the left end, zoomed in twice at the start", 2.0f, 0.0f, 60, -50,
         2.0f * 201.0f / 59.0f,
         ((30.5f / 200.0f / 2.0f) * (2.0f * 201.0f / 59.0f) - 0.5f) / (2.0f * 201.0f / 59.0f - 1.0f)},
        {"too narrow for the zoom parameter: clamped at 10", 1.0f, 0.0f, 100, 109, 10.0f,
         ((105.0f / 200.0f) * 10.0f - 0.5f) / 9.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The control and the params both start each case at the case's zoom with an offset of 0,
        // so no case inherits the previous one's result.
        selector->GetXControl().SetZoom(c.zoom);
        selector->GetXControl().SetZoomPosition(c.offset);
        xAxis.zoom.SetValue(c.zoom);
        xAxis.offset.SetValue(0.0f);
        Drag(C2DPoint(c.from, 50), C2DPoint(c.to, 50));
        EXPECT_NEAR(xAxis.zoom.GetValue(), c.newZoom, 1e-4);
        // The expected offset is clamped to the param's [0, 1]; for the release past the right end
        // it comes out above 1 and is expected as 1.
        EXPECT_NEAR(xAxis.offset.GetValue(), std::clamp(c.newOffset, 0.0f, 1.0f), 1e-4);
    }
}

// Rows 0 to 49 span 50 of 101 rows, giving a zoom of 101 / 50. The drag covers every column, which
// leaves x at a zoom of 1.
TEST_F(XYZoomSelector, TheYOffsetCountsUpwards)
{
    // Rows 0 to 49 of 101: the upper half.
    Drag(C2DPoint(0, 0), C2DPoint(200, 49));
    EXPECT_NEAR(yAxis.zoom.GetValue(), 101.0f / 50.0f, 1e-5);
    // Rows 0 to 49: the selection's middle row, counted upwards, is 0.75 of the height.
    const double centre = 50.0 * 0.5 / (1.0 - 101.0) + 1.0;
    const double zoom = 101.0 / 50.0;
    EXPECT_NEAR(yAxis.offset.GetValue(), (centre * zoom - 0.5) / (zoom - 1.0), 1e-5);
    EXPECT_FLOAT_EQ(xAxis.zoom.GetValue(), 201.0f / 201.0f) << "the whole width: no x zoom";
    EXPECT_EQ(xAxis.offset.log, (std::vector<std::string>{"begin", "end"})) << "a zoom of 1 writes no offset";
}

// A click without movement writes each zoom back at its current value. The x offset gets no write
// because its zoom is 1, while the y offset, at a zoom of 3, gets begin, one set and end.
TEST_F(XYZoomSelector, AClickWritesTheZoomsBackUnchangedAndNoOffsetAtZoomOne)
{
    selector->GetYControl().SetZoom(3.0f);
    yAxis.zoom.SetValue(3.0f);
    Clear();
    Drag(C2DPoint(40, 40), C2DPoint(40, 40));
    EXPECT_EQ(xAxis.zoom.log, (std::vector<std::string>{"begin", "set 1", "end"}));
    EXPECT_EQ(yAxis.zoom.log, (std::vector<std::string>{"begin", "set 3", "end"}));
    EXPECT_EQ(xAxis.offset.log, (std::vector<std::string>{"begin", "end"}));
    ASSERT_EQ(yAxis.offset.log.size(), 3u) << "a zoom other than 1 keeps its offset written";
}

// Both ways put all four params back to their defaults inside one begin and end each, and release
// them. The right button captures the params on its press and releases them only on its release.
TEST_F(XYZoomSelector, OptionClickAndARightClickResetTheFourAndDrawNoSelection)
{
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right click" : "Option-click");
        for (CRecordingParam* param : {&xAxis.zoom, &yAxis.zoom})
        {
            param->SetValue(4.0f);
        }
        for (CRecordingParam* param : {&xAxis.offset, &yAxis.offset})
        {
            param->SetValue(0.7f);
        }
        Clear();
        auto& target = selector->GetMouseTarget();
        if (right)
        {
            target.OnRightButtonDown(CTestMouseEvent(C2DPoint(10, 10)));
            EXPECT_TRUE(xAxis.zoom.IsCaptured()) << "until the release";
            target.OnRightButtonUp(CTestMouseEvent(C2DPoint(10, 10)));
        }
        else
        {
            Drag(C2DPoint(10, 10), C2DPoint(100, 60), true);
        }
        for (CRecordingParam* param : {&xAxis.zoom, &yAxis.zoom, &xAxis.offset, &yAxis.offset})
        {
            SCOPED_TRACE(param->GetInfo().GetName());
            EXPECT_FLOAT_EQ(param->GetValue(), param->GetInfo().GetDefault());
            EXPECT_EQ(param->log.front(), "begin");
            EXPECT_EQ(param->log.back(), "end");
            EXPECT_FALSE(param->IsCaptured());
        }
        const C2DRectangle selection = selector->GetGraphics().GetSelection();
        // An empty rectangle in either dimension counts as no selection.
        EXPECT_EQ(selection.width * selection.height, 0) << "no selection";
    }
}

TEST_F(XYZoomSelector, TheSelectionIsDrawnInItsColourWhileDraggingAndNothingAfterTheRelease)
{
    ZindelTesting::CDrawerEvents events(selector->GetGraphics());
    selector->GetGraphics().GetRectangleDrawer().SetColor(Zindel::Graphics::CColor(255, 0, 0));
    auto& target = selector->GetMouseTarget();
    target.OnLeftButtonDown(CTestMouseEvent(C2DPoint(30, 20)));
    // Drops the requests from the press, so only those of the drag are compared.
    events.redraws.clear();
    // Dragging leftwards from column 30 to 10 leaves out both end columns, giving columns 11 to 29
    // (width 19). Downwards from row 20 to 40 both rows are kept, giving 21 rows. The old 1 x 1
    // selection is redrawn first, then the new one.
    target.OnMouseDrag(CTestMouseEvent(C2DPoint(10, 40)));
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{30, 20, 1, 1}, {11, 20, 19, 21}}))
        << "the old selection, then the new one";
    {
        ZindelTesting::CRecordingSurface surface;
        selector->GetGraphics().Draw(surface, nullptr);
        // The rectangle is drawn at the origin after a single translation to its corner, in the
        // colour set on the rectangle drawer, with saves and restores balanced.
        const auto translations = surface.Calls("Translate");
        ASSERT_EQ(translations.size(), 1u);
        EXPECT_EQ(translations[0].points[0].x, 11.0f);
        EXPECT_EQ(translations[0].points[0].y, 20.0f);
        const auto outlines = surface.Calls("DrawRectangle");
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(ZindelTesting::Fields(outlines[0].rectangles[0]), (TRectangleFields{0, 0, 19, 21}));
        EXPECT_EQ(outlines[0].penColor, Zindel::Graphics::CColor(255, 0, 0)) << "the graphics' colour";
        EXPECT_EQ(surface.Count("SaveState"), surface.Count("RestoreState"));
    }
    EXPECT_FLOAT_EQ(x.param.GetValue(), 10.0f / 200.0f) << "the pointer is tracked while dragging";
    // The release ends the selection, and the next draw has no rectangle left.
    target.OnLeftButtonUp(CTestMouseEvent(C2DPoint(10, 40)));
    ZindelTesting::CRecordingSurface surface;
    selector->GetGraphics().Draw(surface, nullptr);
    EXPECT_EQ(surface.Count("DrawRectangle"), 0);
}

// With either side below 2, every param's gesture still begins and ends, but no zoom or offset
// value is written; the first size, 0 x 0, is also covered.
TEST_F(XYZoomSelector, SizesBelowTwoWriteNoZoomButEndTheGesture)
{
    for (const C2DSize size : {C2DSize(0, 0), C2DSize(1, 50), C2DSize(50, 1)})
    {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        selector->SetSize(size);
        Clear();
        Drag(C2DPoint(0, 0), C2DPoint(30, 30));
        EXPECT_EQ(xAxis.zoom.log, (std::vector<std::string>{"begin", "end"}));
        EXPECT_EQ(yAxis.offset.log, (std::vector<std::string>{"begin", "end"}));
    }
}

// The press captures the params; destroying the selector in the middle of the gesture must release
// all four without a release event.
TEST_F(XYZoomSelector, ASelectorDestroyedDuringADragEndsItsGestures)
{
    selector->GetMouseTarget().OnLeftButtonDown(CTestMouseEvent(C2DPoint(10, 10)));
    EXPECT_TRUE(xAxis.zoom.IsCaptured() && yAxis.offset.IsCaptured());
    selector.reset();
    for (CRecordingParam* param : {&xAxis.zoom, &yAxis.zoom, &xAxis.offset, &yAxis.offset})
    {
        EXPECT_FALSE(param->IsCaptured()) << param->GetInfo().GetName();
    }
}
