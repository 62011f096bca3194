// Tests of light widgets: the tree and its ownership, invalidation, flags and focus, and the geometry of a
// widget in its host.
#include "gui/CGraphicsLightWidget.h"

#include "support/EventLog.h"
#include "support/FakeLightHost.h"
#include "support/GeometryFields.h"

#include "graphics/CColorDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::ILightWidget;
using GUI::LightWidgets::CGraphicsLightWidget;

namespace
{

// A widget showing a counting drawer of the given size, which it owns.
class CLightTestWidget : public CGraphicsLightWidget
{
public:
    // The flag 1 hands the new drawer to the widget, which deletes it along with itself, as
    // DeletesItsGraphicsOnlyWhenOwned checks; `transparent` goes to the drawer, whose answer the
    // widget's IsTransparent follows.
    explicit CLightTestWidget(const C2DSize& size, bool transparent = false)
        : CGraphicsLightWidget(new CCountingDrawer(size, Graphics::CColor(255, 0, 0), transparent), 1)
    {
    }
    // The constructor installs a CCountingDrawer, so this cast finds one while the graphics are
    // not replaced; a failed cast to a reference throws std::bad_cast.
    CCountingDrawer& Drawer() { return dynamic_cast<CCountingDrawer&>(GetGraphics()); }
};

// Tests that hand a widget to a parent with owned set call release() on the result, so that only
// the parent deletes it.
std::unique_ptr<CLightTestWidget> Widget(int x, int y, int width, int height, bool transparent = false)
{
    auto widget = std::make_unique<CLightTestWidget>(C2DSize(width, height), transparent);
    // The position is in the parent's coordinates: a child at (10, 10) in a parent at (100, 0)
    // lands at (110, 10) in the host.
    widget->SetPosition(C2DPoint(x, y));
    return widget;
}

// The names of the children in drawing order, each widget named by its index in `all`.
std::string Order(ILightWidget& parent, const std::vector<ILightWidget*>& all)
{
    std::string order;
    // First to last runs back to front, so the last name is the child on top: after BringToFront
    // of all[0] of two, the string is "10".
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.CreateChildrenIterator());
    for (it->First(); !it->IsDone(); it->Next())
    {
        for (size_t i = 0; i < all.size(); ++i)
        {
            // A child missing from `all` adds nothing to the string.
            order += all[i] == it->GetCurrent() ? std::to_string(i) : "";
        }
    }
    return order;
}

// A hosted root of 100 x 100 with the fake host and manager.
class LightWidgetTree : public ::testing::Test
{
protected:
    // Only the root is given the host and manager; children reach them through the tree, and the
    // removal tests see them return to null once a child is detached.
    LightWidgetTree() { root->SetHost(&host, &manager); }

    // Returns the host's invalidations in the order they came and empties the list, so the next
    // check sees only new damage; calls that drop the result discard the damage from setup.
    std::vector<TRectangleFields> TakeHostDamage()
    {
        std::vector<TRectangleFields> damage;
        for (const C2DRectangle& r : host.invalidated)
        {
            damage.push_back(Fields(r));
        }
        host.invalidated.clear();
        return damage;
    }

    CFakeLightHost host;
    CFakeInputManager manager;
    // Declared after the host and manager, the root is destroyed before them, so its teardown can
    // still report damage and clear focus, as the destruction tests check.
    std::unique_ptr<CLightTestWidget> root = Widget(0, 0, 100, 100);
};

using TDamage = std::vector<TRectangleFields>;

} // namespace

TEST_F(LightWidgetTree, InvalidationThatCannotShowNotifiesNobody)
{
    // release() leaves the widget to the root, which deletes it since AddChild is told it owns it.
    CLightTestWidget* child = Widget(10, 10, 20, 20).release();
    root->AddChild(*child, true);
    host.invalidated.clear();
    CEventLog log;
    log.Watch(child->GetInvalidatedEvent(), 'I');

    struct SCase
    {
        const char* name;
        C2DRectangle rectangle;
        bool childShown;
        bool hostShown;
    };
    const SCase cases[] = {
        {"zero width", C2DRectangle(0, 0, 0, 5), true, true},
        {"zero height", C2DRectangle(0, 0, 5, 0), true, true},
        {"hidden widget", C2DRectangle(0, 0, 5, 5), false, true},
        {"hidden host", C2DRectangle(0, 0, 5, 5), true, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.shown = true;
        child->Show(c.childShown);
        host.shown = c.hostShown;
        // Drops the damage and events that Show itself caused, so the checks see only those from
        // InvalidateRect.
        host.invalidated.clear();
        log.Take();
        child->InvalidateRect(c.rectangle);
        EXPECT_EQ(TDamage{}, TakeHostDamage());
        EXPECT_EQ("", log.Take());
    }
    host.shown = true;
    child->Show(true);

    // Has neither parent nor host, so even the widget's own invalidated event stays silent.
    auto unhosted = Widget(0, 0, 10, 10);
    CEventLog unhostedLog;
    unhostedLog.Watch(unhosted->GetInvalidatedEvent(), 'I');
    unhosted->Invalidate();
    EXPECT_EQ("", unhostedLog.Take());
}

TEST_F(LightWidgetTree, DamageClimbsToTheHostClippedAndNarrowedOnlyByOpaqueVisibleSiblings)
{
    CLightTestWidget* below = Widget(10, 10, 40, 40).release();
    CLightTestWidget* above = Widget(10, 30, 40, 30).release();
    root->AddChild(*below, true);
    root->AddChild(*above, true);
    TakeHostDamage();

    // The sibling above covers the whole width from y = 30 down: only the strip above it is left.
    below->Invalidate();
    // Below spans y 10 to 50 and above y 30 to 60 over the same x 10 to 50, so what is left is y
    // 10 to 30: {10, 10, 40, 20}.
    EXPECT_EQ((TDamage{{10, 10, 40, 20}}), TakeHostDamage());

    struct SCase
    {
        const char* name;
        float opacity;
        bool shown;
    };
    for (const SCase& c : {SCase{"half opaque", 0.5f, true}, SCase{"hidden", 1.0f, false}})
    {
        SCOPED_TRACE(c.name);
        above->SetOpacity(c.opacity);
        above->Show(c.shown);
        TakeHostDamage();
        below->Invalidate();
        EXPECT_EQ((TDamage{{10, 10, 40, 40}}), TakeHostDamage());
        // Restores the opaque, shown sibling before the next case.
        above->SetOpacity(1.0f);
        above->Show(true);
    }

    auto transparent = Widget(10, 30, 40, 30, true);
    // Unowned, so the test's unique_ptr frees it; it is removed from the root before that happens.
    root->AddChild(*transparent, false);
    above->Show(false);
    TakeHostDamage();
    below->Invalidate();
    EXPECT_EQ((TDamage{{10, 10, 40, 40}}), TakeHostDamage()) << "a transparent graphics narrows nothing";
    root->RemoveChild(*transparent);

    // A child sticking out of its parent is clipped to the parent's area.
    CLightTestWidget* wide = Widget(90, 90, 30, 30).release();
    root->AddChild(*wide, true);
    TakeHostDamage();
    wide->Invalidate();
    // The child reaches x and y 120, while the root ends at 100, so only 10 x 10 remains.
    EXPECT_EQ((TDamage{{90, 90, 10, 10}}), TakeHostDamage());
}

// The damage a child passes to its parent as the plain walk gives it: the parent's children after the
// child, each visible opaque one subtracted in drawing order.
TDamage DamageByTheWalk(ILightWidget& parent, const ILightWidget& child)
{
    // The child's rectangle in the parent's coordinates, clipped to the parent's area on the next
    // line.
    C2DRectangle damage(child.GetPosition(), child.GetGraphics().GetSize());
    damage = damage.GetIntersection(C2DRectangle(C2DPoint(), parent.GetGraphics().GetSize()));
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.CreateChildrenIterator());
    bool above = false;
    for (it->First(); !it->IsDone(); it->Next())
    {
        const ILightWidget* sibling = it->GetCurrent();
        if (above && sibling->IsVisible() && !sibling->IsTransparent())
        {
            damage.Subtract(C2DRectangle(sibling->GetPosition(), sibling->GetGraphics().GetSize()));
        }
        // Set after the check, so the child itself is never subtracted and only siblings drawn
        // after it count.
        above = above || sibling == &child;
    }
    // An emptied rectangle means no damage, just as the host then records nothing.
    return damage.width > 0 && damage.height > 0 ? TDamage{Fields(damage)} : TDamage{};
}

// The parent keeps its children's rectangles to skip the siblings far from the damage: whatever moved,
// grew, hid, faded, turned transparent or opaque, came to the front, left or joined since, the damage is the
// plain walk's.
TEST_F(LightWidgetTree, DamageIsNarrowedBySiblingsWhereTheyAreNowAsThePlainWalkFindsIt)
{
    std::vector<std::unique_ptr<CLightTestWidget>> children;
    // A fixed seed makes the sequence, and so a failing step, repeat from run to run.
    unsigned seed = 12345;
    const auto next = [&seed](int range)
    {
        seed = seed * 1103515245u + 12345u;
        // Keeps the higher bits of the step and reduces them to 0 up to range - 1; next(110) - 10
        // gives -10 to 99, so widgets may stick out on any side of the 100 x 100 root.
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    const auto add = [&]
    {
        // Sizes run from 5 to 64, and one widget in four starts transparent.
        children.push_back(Widget(next(110) - 10, next(110) - 10, 5 + next(60), 5 + next(60), next(4) == 0));
        // The vector owns the widgets; RemoveAllChildren at the end detaches them before the
        // vector frees them.
        root->AddChild(*children.back(), false);
    };
    for (int i = 0; i < 40; ++i)
    {
        add();
    }
    for (int step = 0; step < 2000; ++step)
    {
        CLightTestWidget& some = *children[static_cast<size_t>(next(static_cast<int>(children.size())))];
        // Values 0 to 8: case 8 changes nothing, so some steps check the damage over an untouched
        // tree.
        switch (next(9))
        {
        case 0:
            some.SetPosition(C2DPoint(next(110) - 10, next(110) - 10));
            break;
        case 1:
            // next(70) may return 0, which gives a widget with no area and therefore no damage.
            some.Drawer().SetSize(C2DSize(next(70), next(70)));
            break;
        case 2:
            some.Show(!some.IsVisible());
            break;
        case 3:
            some.SetOpacity(some.GetOpacity() < 1.0f ? 1.0f : 0.5f);
            break;
        case 4:
            some.BringToFront();
            break;
        case 5:
            root->RemoveChild(some);
            // Adding it back puts it last in drawing order, on top.
            root->AddChild(some, false);
            break;
        case 6:
            // Caps the tree at 120 children.
            if (children.size() < 120)
            {
                add();
            }
            break;
        case 7:
            some.Drawer().SetTransparent(!some.Drawer().IsTransparent());
            break;
        default:
            break;
        }
        // A second pick, independent of the widget that was just changed.
        CLightTestWidget& damaged = *children[static_cast<size_t>(next(static_cast<int>(children.size())))];
        if (!damaged.IsVisible())
        {
            // A hidden widget reports no damage at all, as the first test shows, so there is
            // nothing to compare.
            continue;
        }
        SCOPED_TRACE("step " + std::to_string(step));
        TakeHostDamage();
        damaged.Invalidate();
        // ASSERT stops at the first mismatch, and the trace names its step.
        ASSERT_EQ(DamageByTheWalk(*root, damaged), TakeHostDamage());
    }
    root->RemoveAllChildren();
}

// A layout adds its widgets at one spot and then places them one by one. The siblings still piled where a
// widget was hide nothing while transparent or faded, so its damage is not searched through them: asking
// each of them would cost a number of looks that grows as the square of the pile.
TEST_F(LightWidgetTree, PlacingAPileOfSiblingsThatHideNothingDoesNotLookThroughThePile)
{
    constexpr int kPile = 1000;
    struct SCase
    {
        const char* name;
        bool transparent;
        float opacity;
    };
    for (const SCase& c : {SCase{"transparent", true, 1.0f}, SCase{"faded", false, 0.5f}})
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CLightTestWidget>> pile;
        for (int i = 0; i < kPile; ++i)
        {
            pile.push_back(Widget(0, 0, 1, 1, c.transparent));
            pile.back()->SetOpacity(c.opacity);
            root->AddChild(*pile.back(), false);
        }
        for (const auto& widget : pile)
        {
            // Zeroed after all are added, so that only the placing is counted.
            widget->Drawer().transparencyAsked = 0;
        }
        for (int i = 0; i < kPile; ++i)
        {
            // Rows 1 to 10 of 100 columns: widget 250 goes to (50, 3), leaving the pile at (0, 0).
            pile[static_cast<size_t>(i)]->SetPosition(C2DPoint(i % 100, i / 100 + 1));
        }
        long long asked = 0;
        for (const auto& widget : pile)
        {
            asked += widget->Drawer().transparencyAsked;
        }
        // Allows 10 looks per widget on average; a count that grows as the square of 1000 widgets
        // would pass it by far.
        EXPECT_LT(asked, 10 * kPile);
        // The pile is unowned; detaching it here means the vector frees no widget that the root
        // still holds.
        root->RemoveAllChildren();
    }
}

TEST_F(LightWidgetTree, ADrawersRedrawRequestAndSizeChangeInvalidateTheWidget)
{
    CLightTestWidget* child = Widget(5, 5, 20, 10).release();
    root->AddChild(*child, true);
    TakeHostDamage();

    child->Drawer().RequestRedrawOf(C2DRectangle(1, 2, 3, 4));
    // The drawer's rectangle is offset by the widget's position (5, 5): {1, 2} becomes {6, 7}.
    EXPECT_EQ((TDamage{{6, 7, 3, 4}}), TakeHostDamage());
    child->Drawer().SetSize(C2DSize(30, 10));
    // One rectangle at the new size, which covers the old 20 x 10 as well.
    EXPECT_EQ((TDamage{{5, 5, 30, 10}}), TakeHostDamage());
}

TEST_F(LightWidgetTree, ShowingInvalidatesAfterTheFlagChangesAndHidingBefore)
{
    CLightTestWidget* child = Widget(0, 0, 10, 10).release();
    root->AddChild(*child, true);
    TakeHostDamage();

    child->Show(false);
    EXPECT_EQ((TDamage{{0, 0, 10, 10}}), TakeHostDamage()) << "hiding repaints the old look";
    child->Show(true);
    EXPECT_EQ((TDamage{{0, 0, 10, 10}}), TakeHostDamage()) << "showing repaints the new look";
    child->Show(true);
    // Showing a widget that is already shown repaints nothing.
    EXPECT_EQ(TDamage{}, TakeHostDamage());
}

TEST_F(LightWidgetTree, ReAddingAChildOnlyUpdatesItsOwnedFlag)
{
    auto a = Widget(0, 0, 10, 10);
    auto b = Widget(20, 0, 10, 10);
    root->AddChild(*a, false);
    root->AddChild(*b, false);
    TakeHostDamage();

    // a is already a child, so only its owned flag changes.
    root->AddChild(*a, true);
    EXPECT_EQ("01", Order(*root, {a.get(), b.get()})) << "keeps its place";
    EXPECT_EQ(TDamage{}, TakeHostDamage()) << "invalidates nothing";
    // true answers that the root owned it; a stays alive, and the unique_ptr still frees it.
    EXPECT_TRUE(root->RemoveChild(*a)) << "now owned";
    EXPECT_FALSE(root->RemoveChild(*b));
}

TEST_F(LightWidgetTree, BringToFrontMovesTheChildOnTopAndKeepsOwnershipAndFocus)
{
    CLightTestWidget* owned = Widget(0, 0, 10, 10).release();
    auto other = Widget(20, 0, 10, 10);
    root->AddChild(*owned, true);
    root->AddChild(*other, false);
    owned->SetFocus(true);

    owned->BringToFront();
    EXPECT_EQ("10", Order(*root, {owned, other.get()}));
    EXPECT_EQ(root.get(), owned->GetParent());
    EXPECT_TRUE(owned->HasFocus());
    // The child stays alive after removal, so the test deletes it itself.
    EXPECT_TRUE(root->RemoveChild(*owned)) << "still owned";
    delete owned;

    TakeHostDamage();
    // The root has no parent, so its order and the damage stay as they were.
    root->BringToFront();
    EXPECT_EQ(TDamage{}, TakeHostDamage()) << "a root has no siblings";
    root->RemoveChild(*other);
}

TEST_F(LightWidgetTree, RemovingAChildAnswersOwnershipLeavesItAliveAndDetachesIt)
{
    auto stranger = Widget(0, 0, 10, 10);
    EXPECT_FALSE(root->RemoveChild(*stranger));

    auto child = Widget(5, 5, 10, 10);
    root->AddChild(*child, true);
    child->SetFocus(true);
    // The capture is set on the manager directly, not through the widget.
    manager.SetCapture(child.get());
    TakeHostDamage();

    EXPECT_TRUE(root->RemoveChild(*child));
    // The old rectangle is repainted where the child was.
    EXPECT_EQ((TDamage{{5, 5, 10, 10}}), TakeHostDamage());
    EXPECT_EQ(nullptr, child->GetParent());
    EXPECT_EQ(nullptr, child->GetHostWidget());
    EXPECT_EQ(nullptr, manager.GetFocus()) << "no focus left on a widget outside the tree";
    EXPECT_EQ(nullptr, manager.GetCapture());
    EXPECT_FALSE(child->HasFocus());
    // Runs with no host now; the unique_ptr frees the child at the end.
    child->Invalidate(); // alive, and unhosted now
}

TEST_F(LightWidgetTree, RemovingAllChildrenDeletesOwnedOnesAndDetachesSurvivors)
{
    auto survivor = Widget(0, 0, 10, 10);
    CLightTestWidget* grandchild = Widget(1, 1, 2, 2).release();
    survivor->AddChild(*grandchild, true);
    // Owned and unnamed: RemoveAllChildren deletes it.
    root->AddChild(*Widget(20, 0, 10, 10).release(), true);
    root->AddChild(*survivor, false);
    grandchild->SetFocus(true);
    manager.SetCapture(survivor.get());
    TakeHostDamage();

    root->RemoveAllChildren();
    // One rectangle per child, in drawing order.
    EXPECT_EQ((TDamage{{20, 0, 10, 10}, {0, 0, 10, 10}}), TakeHostDamage());
    EXPECT_EQ(nullptr, survivor->GetParent());
    EXPECT_EQ(nullptr, survivor->GetHostWidget());
    EXPECT_EQ(nullptr, survivor->GetInputManager());
    EXPECT_EQ(nullptr, manager.GetFocus()) << "the focus was inside the surviving subtree";
    EXPECT_EQ(nullptr, manager.GetCapture());

    // The survivor must not reach the old parent once it is gone.
    root.reset();
    survivor->Invalidate();
    // With no manager left, the focus request reaches nobody.
    survivor->SetFocus(true);
    EXPECT_EQ(nullptr, manager.GetFocus());
}

TEST_F(LightWidgetTree, DestroyingAHostedTreeOfThreeLevelsRepaintsOnlyTheRootsChildrenInTheHost)
{
    CLightTestWidget* child = Widget(10, 20, 30, 30).release();
    CLightTestWidget* grandchild = Widget(5, 5, 10, 10).release();
    grandchild->AddChild(*Widget(1, 1, 2, 2).release(), true);
    child->AddChild(*grandchild, true);
    root->AddChild(*child, true);
    grandchild->SetFocus(true);
    TakeHostDamage();

    // The grandchild dies inside its dying parent, whose graphics are gone by then.
    root.reset();
    // Only the root's child gives a rectangle; the grandchild and its own child add none.
    EXPECT_EQ((TDamage{{10, 20, 30, 30}}), TakeHostDamage());
    EXPECT_EQ(nullptr, manager.GetFocus());
}

TEST_F(LightWidgetTree, DestroyingAFocusedWidgetClearsFocusAndCapture)
{
    CLightTestWidget* child = Widget(0, 0, 10, 10).release();
    root->AddChild(*child, true);
    child->SetFocus(true);
    manager.SetCapture(child);
    // Deletes the owned child while it holds the focus and the capture; the manager must then hold
    // neither.
    root->RemoveAllChildren();
    EXPECT_EQ(nullptr, manager.GetFocus());
    EXPECT_EQ(nullptr, manager.GetCapture());
}

TEST_F(LightWidgetTree, OpacityIsStoredUnclampedAndANaNIsIgnored)
{
    CEventLog log;
    log.Watch(root->GetOpacityChangedEvent(), 'O');
    root->SetOpacity(1.5f);
    EXPECT_EQ(1.5f, root->GetOpacity());
    EXPECT_FALSE(root->IsTransparent()) << "only the graphics' answer counts above 1";
    // The same value again fires no event, so the log shows a single O.
    root->SetOpacity(1.5f);
    EXPECT_EQ("O", log.Take());
    // A NaN leaves the opacity unchanged and fires no event.
    root->SetOpacity(std::nanf(""));
    EXPECT_EQ(1.5f, root->GetOpacity());
    EXPECT_EQ("", log.Take());
}

TEST_F(LightWidgetTree, FocusFollowsTheManager)
{
    auto a = Widget(0, 0, 10, 10);
    auto b = Widget(20, 0, 10, 10);
    root->AddChild(*a, false);
    root->AddChild(*b, false);

    a->SetFocus(true);
    // b has no focus, so giving it up leaves a's focus alone.
    b->SetFocus(false);
    EXPECT_TRUE(a->HasFocus()) << "giving up a focus one does not have changes nothing";
    EXPECT_EQ(GUI::IWidgetBase::kFocused, a->GetState().GetValue());
    a->SetFocus(false);
    EXPECT_EQ(nullptr, manager.GetFocus());
    EXPECT_EQ(GUI::IWidgetBase::kNormal, a->GetState().GetValue());

    auto unhosted = Widget(0, 0, 10, 10);
    // Without a host there is no manager to take the focus.
    unhosted->SetFocus(true);
    EXPECT_FALSE(unhosted->HasFocus());
    // a and b are unowned, so they are detached before their unique_ptrs free them.
    root->RemoveAllChildren();
}

TEST_F(LightWidgetTree, StateFollowsEnabledMouseOverAndFocus)
{
    CEventLog log;
    log.Watch(root->GetState().GetValueChangedEvent(), 'S');
    root->SetEnabled(false);
    EXPECT_EQ(GUI::IWidgetBase::kDisabled, root->GetState().GetValue());
    root->SetEnabled(true);
    EXPECT_EQ(GUI::IWidgetBase::kNormal, root->GetState().GetValue());
    EXPECT_EQ("SS", log.Take());
    root->SetEnabled(true);
    // Enabling an enabled widget leaves the state and its event alone.
    EXPECT_EQ("", log.Take());
}

TEST(LightWidgetGeometry, RectangleInHostIsClippedByTheAncestors)
{
    auto root = Widget(0, 0, 200, 200);
    auto parent = Widget(100, 0, 40, 40);
    auto child = Widget(10, 10, 50, 50);
    root->AddChild(*parent, false);
    parent->AddChild(*child, false);

    // The parent covers x 100 to 140 in the host; the child spans x 110 to 160 and y 10 to 60, so
    // it is clipped to {110, 10, 30, 30}, while its window position stays unclipped.
    EXPECT_EQ((TRectangleFields{110, 10, 30, 30}), Fields(GUI::GetLightWidgetRectInHost(*child)));
    EXPECT_EQ(C2DPoint(110, 10), child->GetWindowPosition());

    C2DPoint point(3, 4);
    GUI::CLightWidget::ClientToScreen(*child, point);
    EXPECT_EQ(C2DPoint(3, 4), point) << "an unhosted widget leaves the point alone";
    EXPECT_EQ(C2DPoint(0, 0), GUI::GetLightWidgetScreenPosition(*child));
    // Every link is unowned, so the tree is taken apart before the unique_ptrs free the child, the
    // parent and then the root.
    parent->RemoveAllChildren();
    root->RemoveAllChildren();
}

TEST(GraphicsLightWidget, DeletesItsGraphicsOnlyWhenOwned)
{
    struct SCountedDrawer : Graphics::CColorDrawer
    {
        // Counts its destructor runs in the test's `deaths`.
        explicit SCountedDrawer(int& deaths) : CColorDrawer(Graphics::CColor(), true), m_deaths(deaths) {}
        ~SCountedDrawer() override { ++m_deaths; }
        int& m_deaths;
    };
    int deaths = 0;
    SCountedDrawer kept(deaths);
    // Flag 0: the widget leaves `kept` alone, and `kept` dies later on the stack, after the check.
    std::make_unique<CGraphicsLightWidget>(&kept, 0).reset();
    EXPECT_EQ(0, deaths);
    // Flag 1: the drawer dies with the widget.
    std::make_unique<CGraphicsLightWidget>(new SCountedDrawer(deaths), 1).reset();
    EXPECT_EQ(1, deaths);
}
