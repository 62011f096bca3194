// Tests of the pushable image widget's drawer: the picture of each state, its redraws and its pictures'
// owners.
#include "graphics/CPushableImageWidgetGraphics.h"

#include "core/events/CEventProvider.h"
#include "support/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zindel::Graphics;
using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using ZindelTesting::CDrawerEvents;
using ZindelTesting::CDrawingTarget;
using ZindelTesting::MakeImage;
using ZindelTesting::MakeMask;
using ZindelTesting::TRectangleFields;
namespace PushableWidget = Zindel::DataModel::GUIWidgets::PushableWidget;
using EState = PushableWidget::EStateValue;

namespace
{

// A state that notifies every set, also of the value it holds.
class CState : public Zindel::Core::TIConstValue<EState>
{
public:
    explicit CState(EState value) : m_value(value) {}
    EState GetValue() const override { return m_value; }
    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
    void SetValue(EState value)
    {
        m_value = value;
        m_changed.Notify();
    }

private:
    EState m_value;
    Zindel::Core::CEventProvider m_changed;
};

// Picture i is (10 + i) x (20 - i) and filled with the colour 0xFF0000(i + 1).
std::unique_ptr<ISharedImage> MakeStatePicture(int state)
{
    return MakeImage(C2DSize(10 + state, 20 - state),
                     [state](int, int) { return 0xFF000000u | static_cast<uint32_t>(state + 1); });
}

class PushableImageWidgetGraphics : public ::testing::Test
{
protected:
    // Fills the pictures of the states given, in order.
    void Fill(CPushableImageWidgetGraphics& graphics, const std::vector<int>& states)
    {
        for (const int s : states)
        {
            m_pictures.push_back(MakeStatePicture(s));
            graphics.SetImage(s, *m_pictures.back(), nullptr);
        }
    }

    // The colour in the drawer's top-left pixel: the state + 1 of the picture drawn, 0 for none.
    static uint32_t Shown(CPushableImageWidgetGraphics& graphics)
    {
        CDrawingTarget target(C2DSize(20, 20));
        graphics.Draw(target.Surface(), nullptr);
        return target.Pixel(0, 0) & 0xFFu;
    }

    CState state{PushableWidget::Normal};

private:
    std::vector<std::unique_ptr<ISharedImage>> m_pictures;
};

TEST_F(PushableImageWidgetGraphics, ShowsThePictureOfTheCurrentStateOnly)
{
    state.SetValue(PushableWidget::Pushed);
    // The picture of the state at construction shows without a state change.
    CPushableImageWidgetGraphics graphics(state);
    Fill(graphics, {0, 1, 2, 3, 4});
    graphics.FitSizeToImages();
    EXPECT_EQ(graphics.GetSize(), C2DSize(14, 20));
    const struct
    {
        int value;
        uint32_t shown;
        bool hits;
    } cases[] = {
        {PushableWidget::Pushed, 5, true},
        {PushableWidget::Disabled, 1, true},
        {PushableWidget::Hover, 4, true},
        {5, 0, false},
        {-1, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        state.SetValue(static_cast<EState>(c.value));
        EXPECT_EQ(Shown(graphics), c.shown);
        EXPECT_EQ(graphics.HitTest(C2DPoint(2, 2)), c.hits);
        EXPECT_EQ(graphics.IsTransparent(), !c.hits);
    }
}

TEST_F(PushableImageWidgetGraphics, AsksForARedrawWheneverTheShownIndexChanges)
{
    CPushableImageWidgetGraphics graphics(state);
    // Only the normal and pushed pictures exist.
    Fill(graphics, {1, 4});
    graphics.SetSize(C2DSize(30, 20));
    CDrawerEvents events(graphics);

    // Notified without a change of value.
    state.SetValue(PushableWidget::Normal);
    EXPECT_TRUE(events.redraws.empty());
    // From one empty entry to another: nothing visible changes, the index does.
    state.SetValue(PushableWidget::Focus);
    state.SetValue(PushableWidget::Hover);
    state.SetValue(PushableWidget::Pushed);
    state.SetValue(PushableWidget::Pushed);
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>(3, TRectangleFields{0, 0, 30, 20})));
    EXPECT_EQ(events.sizeChanges, 0);
}

TEST_F(PushableImageWidgetGraphics, PicturesOutsideTheFiveStatesChangeNothing)
{
    const std::unique_ptr<ISharedImage> large =
        MakeImage(C2DSize(50, 50), [](int, int) { return 0xFF00FF00u; });
    const std::unique_ptr<CDIBBitmap> mask = MakeMask(C2DSize(50, 50), C2DRectangle(0, 0, 50, 50));
    {
        CPushableImageWidgetGraphics graphics(state);
        graphics.SetSize(C2DSize(8, 8));
        CDrawerEvents events(graphics);
        for (const int index : {5, 6, -1})
        {
            graphics.SetImage(index, *large, mask.get());
            graphics.SetAlphaImage(index, *large, mask.get(), 128);
        }
        EXPECT_EQ(large->GetShareCount(), 1);
        EXPECT_EQ(mask->GetShareCount(), 1);
        graphics.FitSizeToImages();
        EXPECT_EQ(graphics.GetSize(), C2DSize(0, 0));

        // A picture in range is shared, not taken: it asks for no redraw, and the caller's reference stays.
        graphics.SetAlphaImage(PushableWidget::Normal, *large, mask.get(), 128);
        EXPECT_EQ(large->GetShareCount(), 2);
        EXPECT_EQ(mask->GetShareCount(), 2);
        EXPECT_TRUE(events.redraws.empty());
        EXPECT_TRUE(graphics.IsTransparent());
    }
    EXPECT_EQ(large->GetShareCount(), 1);
    EXPECT_EQ(mask->GetShareCount(), 1);
}

TEST_F(PushableImageWidgetGraphics, SizedByItsOwnerItPaintsAndAsksForItsWholeArea)
{
    // Without fitting, the owner's size is the area drawn and repainted.
    CPushableImageWidgetGraphics graphics(state);
    Fill(graphics, {1, 2});
    graphics.SetSize(C2DSize(6, 4));
    CDrawingTarget target(C2DSize(20, 20));
    graphics.Draw(target.Surface(), nullptr);
    EXPECT_EQ(target.PaintedBounds(), (TRectangleFields{0, 0, 6, 4}));

    CDrawerEvents events(graphics);
    state.SetValue(PushableWidget::Focus);
    EXPECT_EQ(events.redraws, (std::vector<TRectangleFields>{{0, 0, 6, 4}}));
}

} // namespace
