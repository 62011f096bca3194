// Tests of the image slider: where its track and thumb lie, its pixel range, track clicks through a
// window and the images it shows.
#include "ImageWidgetsTestSupport.h"

#include "skin/widgets/CSkinLinearParamSlider.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using SkinWidgetsTests::CountGestures;
using SkinWidgetsTests::CRecordingParam;
using SkinWidgetsTests::CWidgetWindow;
using SkinWidgetsTests::MakeFilled;
using SkinWidgetsTests::TParamLog;
using SkinWidgetsTests::ValueText;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CSkinLinearParamSlider;
using EButton = ZindelTesting::CWindowHarness::EButton;

// Three distinct colours, one for the plain track, one for the selected track and one for the
// thumb, so a sampled pixel tells which image drew it.
constexpr uint32_t kTrackColor = 0xFF0000C0u;
constexpr uint32_t kSelectedColor = 0xFF00C000u;
constexpr uint32_t kThumbColor = 0xFFC00000u;

// Puts plain images of the sizes into every state of the slider's three catalogs (a thumb of 0 x 0 is
// left out) and fits the slider to them.
void Dress(CSkinLinearParamSlider& slider, const C2DSize& track, const C2DSize& thumb, int states = 4)
{
    // The same three images go into every state from 0 to states - 1, so a test that changes the
    // widget's state still draws the same colours.
    auto& graphics = slider.GetGraphics();
    const auto trackImage = MakeFilled(track, kTrackColor);
    const auto selectedImage = MakeFilled(track, kSelectedColor);
    const auto thumbImage = MakeFilled(thumb, kThumbColor);
    for (int state = 0; state < states; ++state)
    {
        graphics.GetTrackDrawer().GetFirstCatalog().SetImage(state, *trackImage, nullptr);
        graphics.GetTrackDrawer().GetSecondCatalog().SetImage(state, *selectedImage, nullptr);
        // Only the width is checked, so a thumb of width 0 leaves the thumb catalog empty and the
        // slider has no thumb to draw or measure.
        if (thumb.width > 0)
        {
            graphics.GetThumbDrawer().GetCatalog().SetImage(state, *thumbImage, nullptr);
        }
    }
    // Must run after the images are set, because the track offset, the natural size and the
    // slider's size are taken from them.
    graphics.UpdateSize();
}

} // namespace

// Each row sets an orientation, image sizes, centres and margins, then gives the expected layout.
// For example, with no margins a 21-wide thumb widens a 100-wide track to 120. In the rows that
// have a thumb, the thumb's offset at value 1 is the natural length less the thumb's length (120 -
// 21 = 99, 105 - 21 = 84). A vertical slider puts value 0 at the bottom.
TEST(ImageParamSliderGeometry, TrackThumbAndNaturalSizeFollowCentresAndMargins)
{
    const struct
    {
        const char* name;
        bool horizontal;
        C2DSize track;
        C2DSize thumb;
        C2DPoint trackCenter;
        C2DPoint thumbCenter;
        int before;
        int after;
        C2DPoint trackOffset;
        C2DSize natural;
        C2DPoint thumbAt0;
        C2DPoint thumbAt1;
    } cases[] = {
        {"horizontal, middles",
         true,
         {100, 10},
         {21, 15},
         {-1, -1},
         {-1, -1},
         0,
         0,
         {10, 3},
         {120, 15},
         {0, 0},
         {99, 0}},
        {"horizontal, margins",
         true,
         {100, 10},
         {21, 15},
         {-1, -1},
         {-1, -1},
         10,
         5,
         {0, 3},
         {105, 15},
         {0, 0},
         {84, 0}},
        {"horizontal, thumb centre given",
         true,
         {100, 10},
         {21, 15},
         {-1, 2},
         {0, 0},
         0,
         0,
         {0, 0},
         {120, 17},
         {0, 2},
         {99, 2}},
        {"horizontal, no thumb",
         true,
         {100, 10},
         {0, 0},
         {-1, -1},
         {-1, -1},
         0,
         0,
         {0, 0},
         {100, 10},
         {0, 4},
         {99, 4}},
        {"vertical, middles",
         false,
         {10, 100},
         {15, 21},
         {-1, -1},
         {-1, -1},
         0,
         0,
         {3, 10},
         {15, 120},
         {0, 99},
         {0, 0}},
        {"vertical, margins",
         false,
         {10, 100},
         {15, 21},
         {-1, -1},
         {-1, -1},
         5,
         10,
         {3, 0},
         {15, 105},
         {0, 84},
         {0, 0}},
        {"vertical, no thumb",
         false,
         {10, 100},
         {0, 0},
         {-1, -1},
         {-1, -1},
         0,
         0,
         {0, 0},
         {10, 100},
         {4, 99},
         {4, 0}},
    };
    // A fresh parameter and slider are made for each row, so no setting carries from one case to
    // the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingParam param{0.0f, 1.0f, 0.0f};
        CSkinLinearParamSlider slider(param);
        slider.SetHorizontal(c.horizontal);
        auto& graphics = slider.GetGraphics();
        // Centres and margins are set before Dress, so the UpdateSize call inside it already sees
        // them.
        graphics.SetTrackCenter(c.trackCenter);
        graphics.SetThumbCenter(c.thumbCenter);
        graphics.GetTrackDrawer().SetMarginBefore(c.before);
        graphics.GetTrackDrawer().SetMarginAfter(c.after);
        Dress(slider, c.track, c.thumb);
        EXPECT_EQ(graphics.GetTrackOffset(), c.trackOffset);
        EXPECT_EQ(graphics.GetNaturalSize(), c.natural);
        EXPECT_EQ(slider.GetSize(), c.natural);
        EXPECT_EQ(graphics.GetTrackDrawer().GetSize(), c.track) << "the natural size gives the track its own";
        EXPECT_EQ(graphics.GetThumbOffset(), c.thumbAt0);
        // The thumb offset is read again without another UpdateSize, so it has to follow the
        // parameter's value by itself.
        param.SetValue(1.0f);
        EXPECT_EQ(graphics.GetThumbOffset(), c.thumbAt1);
    }
}

// With 10-pixel margins, a 21-wide thumb stays inside the track's 100 pixels. A 41-wide thumb
// sticks out past the ends, so the natural width grows beyond 100 and the slider reports itself
// transparent.
TEST(ImageParamSliderGeometry, ThumbWiderThanTheTrackEndsMakesTheSliderTransparent)
{
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    for (const bool wide : {false, true})
    {
        SCOPED_TRACE(wide);
        CSkinLinearParamSlider slider(param);
        slider.SetHorizontal(true);
        // A 10-pixel margin at each end holds a thumb up to 21 wide.
        slider.GetGraphics().GetTrackDrawer().SetMarginBefore(10);
        slider.GetGraphics().GetTrackDrawer().SetMarginAfter(10);
        Dress(slider, C2DSize(100, 20), C2DSize(wide ? 41 : 21, 20));
        EXPECT_EQ(slider.GetGraphics().GetNaturalSize().width > 100, wide);
        EXPECT_EQ(slider.GetGraphics().IsTransparent(), wide);
    }
}

// Each row expects the track length less both margins, never below 0. For example 200 - 10 - 10 =
// 180, while 200 - 150 - 100 and 200 - 200 - 1 both give 0.
TEST(ImageParamSliderPixelRange, FollowsTheTrackBetweenItsMarginsUntilSetAndAgainAfterAResize)
{
    const struct
    {
        bool horizontal;
        int before;
        int after;
        int range;
    } cases[] = {
        {true, 10, 10, 180}, {false, 10, 10, 180}, {true, 0, 0, 200}, {true, 150, 100, 0}, {false, 200, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.before << " " << c.after);
        CRecordingParam param{0.0f, 1.0f, 0.0f};
        CSkinLinearParamSlider slider(param);
        slider.SetHorizontal(c.horizontal);
        slider.GetGraphics().GetTrackDrawer().SetMarginBefore(c.before);
        slider.GetGraphics().GetTrackDrawer().SetMarginAfter(c.after);
        // There is no thumb here, so only the track and its margins set the range.
        Dress(slider, c.horizontal ? C2DSize(200, 10) : C2DSize(10, 200), C2DSize(0, 0));
        EXPECT_FLOAT_EQ(slider.GetMouseControl().GetPixelRange(), static_cast<float>(c.range));
        // The keyboard control must agree with the mouse control on the range.
        EXPECT_FLOAT_EQ(slider.GetKeyboardControl().GetPixelRange(), static_cast<float>(c.range));
        // A range set directly replaces the computed one until the next resize.
        slider.SetPixelRange(100);
        EXPECT_FLOAT_EQ(slider.GetMouseControl().GetPixelRange(), 100.0f);
        // After a resize the range is computed again from the new length. For example 220 - 10 -
        // 10 = 200, and 220 - 150 - 100 is clamped to 0.
        slider.SetSize(c.horizontal ? C2DSize(220, 10) : C2DSize(10, 220));
        EXPECT_FLOAT_EQ(slider.GetMouseControl().GetPixelRange(),
                        static_cast<float>(std::max(220 - c.before - c.after, 0)))
            << "a resized track sets it again";
    }
}

namespace
{

// A horizontal slider over a real parameter of [0, 1] (default 0.75) in a window: a 100 x 10 track with
// 10-pixel margins and a 21 x 10 thumb, so the track starts at the widget's left and the thumb's travel
// of 80 pixels starts at x 10.
class ImageParamSlider : public ::testing::Test
{
protected:
    // The default of 0.75 is the value the option-click case expects.
    ImageParamSlider() { param.GetParamInfo().SetDefault(0.75f); }
    void SetUp() override
    {
        slider.SetHorizontal(true);
        slider.GetGraphics().GetTrackDrawer().SetMarginBefore(10);
        slider.GetGraphics().GetTrackDrawer().SetMarginAfter(10);
        Dress(slider, C2DSize(100, 10), C2DSize(21, 10));
        // The 10-pixel margins hold half of the 21-wide thumb, so the track needs no offset and
        // window x 10 + n is track pixel n.
        ASSERT_EQ(slider.GetGraphics().GetTrackOffset(), C2DPoint(0, 0));
        ASSERT_TRUE(win.Host(slider));
    }
    // The window does not own the slider, so the slider is taken out before the members are
    // destroyed.
    void TearDown() override { win.Remove(slider); }

    // The pause makes the next press a first click, not a double click. Clearing the log after
    // SetValue keeps the setup write out of the gesture count.
    void Start(float value)
    {
        win.Pause();
        param.SetValue(value);
        log.heard.clear();
    }
    // Any test that counts gestures also fails when a begin is left open or two begins come in a
    // row.
    int Gestures() const
    {
        bool balanced = false;
        const int count = CountGestures(log.heard, balanced);
        EXPECT_TRUE(balanced);
        return count;
    }
    // A cycle is run first so the pixel shows the latest value and state.
    uint32_t PixelAt(int x, int y)
    {
        win.harness.RunCycle();
        return win.harness.Pixel(CWidgetWindow::At(x, y));
    }

    // The parameter is declared first, so it is built before and destroyed after the log and the
    // slider that are made from it.
    CRecordingParam param{0.0f, 1.0f, 0.0f};
    TParamLog log{param, ValueText};
    CWidgetWindow win;
    CSkinLinearParamSlider slider{param};
};

} // namespace

// Travel runs from x 10 over 80 pixels. A press at 40 jumps to (40 - 10) / 80 = 0.375, and the
// drag adds 8 / 80 = 0.1 to the value after the press. A press at 2 clamps to 0 and then still
// drags by 0.1. A press on the thumb at 12 keeps the value and only drags. With option held, the
// value goes to the default and the drag does nothing.
TEST_F(ImageParamSlider, ATrackClickJumpsAndDragsOnAThumbClickWaitsForTheMouse)
{
    const struct
    {
        const char* name;
        int x;
        NSUInteger modifiers;
        float afterPress;
        float afterDrag;
    } cases[] = {
        // 30 pixels into the 80 of travel, then 8 more pixels right.
        {"track", 40, 0, 0.375f, 0.475f},
        {"track before the margin", 2, 0, 0.0f, 0.1f},
        {"thumb", 12, 0, 0.0f, 0.1f},
        {"option on the track", 40, NSAlternateKeyMask, 0.75f, 0.75f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(0.0f);
        // The same modifiers are passed with the press, the drag and the release.
        win.harness.Press(CWidgetWindow::At(c.x, 5), EButton::Left, c.modifiers);
        EXPECT_NEAR(param.GetValue(), c.afterPress, 1e-5);
        win.harness.Drag(CWidgetWindow::At(c.x + 8, 5), EButton::Left, c.modifiers);
        EXPECT_NEAR(param.GetValue(), c.afterDrag, 1e-5);
        win.harness.Release(CWidgetWindow::At(c.x + 8, 5), EButton::Left, c.modifiers);
        // Every case, whether it jumps or not, must give exactly one balanced gesture and leave
        // the parameter uncaptured.
        EXPECT_EQ(Gestures(), 1);
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST_F(ImageParamSlider, ATrackWithoutLengthBetweenItsMarginsSetsZero)
{
    // Margins of 60 at each end of the 100-pixel track leave no length between them.
    slider.GetGraphics().GetTrackDrawer().SetMarginBefore(60);
    slider.GetGraphics().GetTrackDrawer().SetMarginAfter(60);
    Start(0.5f);
    // A click anywhere on such a track must give 0 and still count as one gesture.
    win.harness.Click(CWidgetWindow::At(95, 5));
    EXPECT_FLOAT_EQ(param.GetValue(), 0.0f);
    EXPECT_EQ(Gestures(), 1);
}

TEST_F(ImageParamSlider, ImagesFollowTheWidgetsOwnStateAndNeverLookPushed)
{
    // While enabled and not pushed, the track uses image index 1; once disabled, both drawers use
    // index 0.
    EXPECT_EQ(slider.GetGraphics().GetTrackDrawer().GetImageIndex(), 1);
    win.harness.Press(CWidgetWindow::At(12, 5));
    EXPECT_TRUE(slider.GetPushableState().IsPushed());
    // The widget reports pushed, yet the thumb's image index must not become 4.
    EXPECT_NE(slider.GetGraphics().GetThumbDrawer().GetImageIndex(), 4);
    win.harness.Release(CWidgetWindow::At(12, 5));
    slider.SetEnabled(false);
    EXPECT_EQ(slider.GetGraphics().GetTrackDrawer().GetImageIndex(), 0);
    EXPECT_EQ(slider.GetGraphics().GetThumbDrawer().GetImageIndex(), 0);
}

TEST_F(ImageParamSlider, AStateWithoutAThumbImageDrawsTheTrackAlone)
{
    // At value 0 the thumb covers x 0 to 20, so x 12 shows the thumb and x 60 shows the plain
    // track.
    param.SetValue(0.0f);
    EXPECT_EQ(PixelAt(12, 5), kThumbColor);
    EXPECT_EQ(PixelAt(60, 5), kTrackColor);
    param.SetValue(1.0f);
    EXPECT_EQ(PixelAt(60, 5), kSelectedColor) << "the selected part runs up to the value";
    // At value 1 the thumb has moved to the right end, so x 12 now shows the selected track.
    EXPECT_EQ(PixelAt(12, 5), kSelectedColor) << "the thumb went to the other end";

    // The disabled state has a track but no thumb.
    slider.GetGraphics().GetThumbDrawer().GetCatalog().SetCount(0);
    // Shrinking the catalog to 0 and growing it back to 4 keeps four states but leaves none of
    // them with a thumb image.
    slider.GetGraphics().GetThumbDrawer().GetCatalog().SetCount(4);
    slider.SetEnabled(false);
    // The value is still 1, so x 90 is where the thumb would sit. The selected colour there shows
    // that only the track was drawn.
    EXPECT_EQ(PixelAt(90, 5), kSelectedColor);
}
