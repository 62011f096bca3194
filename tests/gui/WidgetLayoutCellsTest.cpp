// Tests of the layout cells of native and light widgets: the size they take, where they place their widget
// and its children, and how hidden branches hide the widget.
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"

#include "support/FakeLayoutCell.h"
#include "support/FakeLightHost.h"

#include <gtest/gtest.h>

#include <memory>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DRectangle;
using Zindel::Core::C2DSize;
using Zindel::GUI::CLightWidgetLayoutCell;
using Zindel::GUI::CWidgetLayoutCell;
using Zindel::GUI::IWidget;
using Zindel::GUI::LightWidgets::CGraphicsLightWidget;
using Zindel::Layout::CGroupLayoutCell;
using Zindel::Layout::CLayoutOptions;
using Zindel::Layout::kLayoutHorizontal;
using Zindel::Layout::kLayoutStack;
using ZindelTesting::CCountingDrawer;
using ZindelTesting::CFakeLayoutCell;
using ZindelTesting::CFakeWidget;

namespace
{

// A native widget whose client area lies inside a border, and which can pretend to have a native view and a
// parent widget; without a real view its stored position and size are what the cell set.
class CBorderedWidget : public CFakeWidget
{
public:
    explicit CBorderedWidget(const C2DSize& size, int border = 0) : m_border(border) { SetSize(size); }

    void* GetSystemHandle() const override { return hasView ? const_cast<CBorderedWidget*>(this) : nullptr; }
    IWidget* GetParentWidget() const override { return parent; }
    C2DRectangle GetSystemRect() const override
    {
        const C2DSize size = GetSize();
        return C2DRectangle(m_border, m_border, size.width - 2 * m_border, size.height - 2 * m_border);
    }
    C2DSize GetSystemSize() const override
    {
        const C2DRectangle client = GetSystemRect();
        return C2DSize(client.width, client.height);
    }

    bool hasView = false;
    IWidget* parent = nullptr;

private:
    int m_border;
};

std::unique_ptr<CGraphicsLightWidget> MakeLightWidget(const C2DSize& size)
{
    return std::make_unique<CGraphicsLightWidget>(
        new CCountingDrawer(size, Zindel::Graphics::CColor(1, 2, 3)), 1);
}

CLayoutOptions At(int x, int y)
{
    CLayoutOptions options;
    options.SetHPosition(x);
    options.SetVPosition(y);
    return options;
}

// What the tests of both cells do with their widget, over a widget of 40 x 30.
struct SNativeCell
{
    CBorderedWidget widget{C2DSize(40, 30)};
    CWidgetLayoutCell cell{widget, 0, 0, 0, kLayoutStack};

    void Grow(const C2DSize& size) { widget.Resize(size); }
    C2DSize WidgetSize() const { return widget.GetSize(); }
    bool WidgetVisible() const { return widget.IsVisible(); }
};

struct SLightCell
{
    std::unique_ptr<CGraphicsLightWidget> widget = MakeLightWidget(C2DSize(40, 30));
    CLightWidgetLayoutCell cell{*widget, 0, 0, 0, kLayoutStack};

    void Grow(const C2DSize& size) { widget->GetGraphics().SetSize(size); }
    C2DSize WidgetSize() const { return widget->GetGraphics().GetSize(); }
    bool WidgetVisible() const { return widget->IsVisible(); }
};

template <class TCell>
class WidgetLayoutCells : public ::testing::Test
{
protected:
    WidgetLayoutCells() { branch.AddChild(&subject.cell, CLayoutOptions(), 0); }
    ~WidgetLayoutCells() override { branch.RemoveChild(&subject.cell, false); }

    CGroupLayoutCell branch{0, 0, 0, 0, 0, kLayoutStack};
    TCell subject;
};

using TCells = ::testing::Types<SNativeCell, SLightCell>;
TYPED_TEST_SUITE(WidgetLayoutCells, TCells);

TYPED_TEST(WidgetLayoutCells, AHiddenBranchHidesTheWidgetButKeepsItsWish)
{
    auto& cell = this->subject.cell;
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_TRUE(this->subject.WidgetVisible());

    this->branch.SetDisplay(false);
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_FALSE(this->subject.WidgetVisible());
    EXPECT_TRUE(cell.IsWidgetShown());
    // Wishing to be shown inside a hidden branch does not show the widget.
    cell.SetWidgetShown(true);
    EXPECT_FALSE(this->subject.WidgetVisible());

    this->branch.SetDisplay(true);
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_TRUE(this->subject.WidgetVisible());

    cell.SetWidgetShown(false);
    EXPECT_FALSE(this->subject.WidgetVisible());
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_FALSE(this->subject.WidgetVisible());
    EXPECT_FALSE(cell.IsWidgetShown());
}

TYPED_TEST(WidgetLayoutCells, AGrownWidgetKeepsTheCellsSizeUntilItIsSetAgain)
{
    auto& cell = this->subject.cell;
    // A change before the first layout still counts: the size is taken at the first update.
    this->subject.Grow(C2DSize(45, 35));
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_EQ(cell.GetSize(), C2DSize(45, 35));

    this->subject.Grow(C2DSize(60, 50));
    cell.InvalidateLayout();
    this->branch.Layout(C2DPoint(0, 0));
    EXPECT_EQ(cell.GetSize(), C2DSize(45, 35));
    // The placement gives the widget the cell's size back.
    EXPECT_EQ(this->subject.WidgetSize(), C2DSize(45, 35));

    this->branch.EnableLayout(true);
    cell.SetFixedSize(C2DSize(60, 50));
    EXPECT_EQ(cell.GetSize(), C2DSize(60, 50));
    EXPECT_EQ(this->subject.WidgetSize(), C2DSize(60, 50));
}

TEST(LightWidgetLayoutCell, ChildrenArePlacedFromTheWidgetsOrigin)
{
    std::unique_ptr<CGraphicsLightWidget> parent = MakeLightWidget(C2DSize(40, 30));
    CGraphicsLightWidget& child = *MakeLightWidget(C2DSize(10, 10)).release();
    parent->AddChild(child, true);
    CLightWidgetLayoutCell parentCell(*parent, 0, 0, 0, kLayoutStack);
    CLightWidgetLayoutCell childCell(child, 0, 0, 0, kLayoutStack);
    parentCell.AddChild(&childCell, At(3, 4), 0);

    parentCell.Layout(C2DPoint(100, 50));
    EXPECT_EQ(parent->GetPosition(), C2DPoint(100, 50));
    EXPECT_EQ(child.GetPosition(), C2DPoint(3, 4));
    EXPECT_EQ(child.GetWindowPosition(), C2DPoint(103, 54));
    EXPECT_EQ(parentCell.GetPosition(), C2DPoint(100, 50));
    parentCell.RemoveChild(&childCell, false);
}

// A text that sizes itself to each new value moves what comes after it; off, or gone, the cell no longer
// hears the graphics.
TEST(LightWidgetLayoutCell, AFollowingCellTakesEachNewSizeOfItsGraphicsAndLaysOutAgain)
{
    std::unique_ptr<CGraphicsLightWidget> first = MakeLightWidget(C2DSize(20, 10));
    std::unique_ptr<CGraphicsLightWidget> second = MakeLightWidget(C2DSize(10, 10));
    CGroupLayoutCell row{0, 0, 0, 0, 0, kLayoutHorizontal};
    auto follower = std::make_unique<CLightWidgetLayoutCell>(*first, 0, 0, 0, kLayoutStack);
    CLightWidgetLayoutCell fixed{*second, 0, 0, 0, kLayoutStack};
    follower->FollowGraphicsSize(true);
    row.AddChild(follower.get(), CLayoutOptions(), 0);
    row.AddChild(&fixed, CLayoutOptions(), 0);
    row.EnableLayout(true);
    row.Layout(C2DPoint(0, 0));
    EXPECT_EQ(second->GetPosition().x, 20);

    first->GetGraphics().SetSize(C2DSize(35, 12));
    EXPECT_EQ(follower->GetSize(), C2DSize(35, 12));
    EXPECT_EQ(row.GetSize(), C2DSize(45, 12));
    EXPECT_EQ(second->GetPosition().x, 35);
    first->GetGraphics().SetSize(C2DSize(5, 12));
    EXPECT_EQ(second->GetPosition().x, 5);

    follower->FollowGraphicsSize(false);
    first->GetGraphics().SetSize(C2DSize(30, 12));
    EXPECT_EQ(follower->GetSize(), C2DSize(5, 12));
    EXPECT_EQ(second->GetPosition().x, 5);

    follower->FollowGraphicsSize(true);
    row.RemoveChild(follower.get(), false);
    follower.reset();
    // Under the address sanitizer a cell still listening would be read here after it was freed.
    first->GetGraphics().SetSize(C2DSize(40, 12));
    row.RemoveChild(&fixed, false);
}

TEST(WidgetLayoutCell, PlacesANativeViewInItsContainersHostAndItsParentsClientArea)
{
    // A light-widget container at (30, 40) in its host, and a parent whose client area starts at (2, 3).
    std::unique_ptr<CGraphicsLightWidget> container = MakeLightWidget(C2DSize(200, 200));
    container->SetPosition(C2DPoint(30, 40));
    CBorderedWidget parent(C2DSize(100, 100));
    struct SParentWithOrigin : CBorderedWidget
    {
        SParentWithOrigin() : CBorderedWidget(C2DSize(100, 100)) {}
        C2DRectangle GetSystemRect() const override { return C2DRectangle(2, 3, 96, 94); }
    } offsetParent;
    const struct
    {
        const char* name;
        bool view;
        bool inContainer;
        IWidget* parent;
        C2DPoint expected;
    } cases[] = {
        {"native view in the container", true, true, nullptr, C2DPoint(35, 45)},
        {"no view: the container's coordinates", false, true, nullptr, C2DPoint(5, 5)},
        {"no container", true, false, nullptr, C2DPoint(5, 5)},
        {"parent at its client origin 0", true, true, &parent, C2DPoint(35, 45)},
        {"parent with a client origin", true, true, &offsetParent, C2DPoint(33, 42)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBorderedWidget widget(C2DSize(20, 10));
        widget.hasView = c.view;
        widget.parent = c.parent;
        CWidgetLayoutCell cell(widget, 0, 0, 0, kLayoutStack);
        cell.SetContainer(c.inContainer ? container.get() : nullptr);
        cell.Layout(C2DPoint(5, 5));
        EXPECT_EQ(widget.GetPosition(), c.expected);
        EXPECT_EQ(cell.GetPosition(), C2DPoint(5, 5));
    }
}

TEST(WidgetLayoutCell, AFittingCellAddsTheWidgetsBorderAroundItsChildren)
{
    const struct
    {
        int margin;
        C2DSize size;
        C2DPoint child;
    } cases[] = {{0, C2DSize(54, 24), C2DPoint(0, 0)}, {5, C2DSize(64, 34), C2DPoint(5, 5)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.margin);
        CBorderedWidget widget(C2DSize(100, 80), 2);
        CWidgetLayoutCell cell(widget, c.margin, c.margin, 0, kLayoutStack);
        cell.SetInternalAlign(0, 0);
        CFakeLayoutCell child(C2DSize(50, 20));
        cell.AddChild(&child, CLayoutOptions(), 0);
        cell.SetFitSize(true);
        cell.Layout(C2DPoint(7, 8));
        EXPECT_EQ(cell.GetSize(), c.size);
        EXPECT_EQ(widget.GetSize(), c.size);
        EXPECT_EQ(widget.GetPosition(), C2DPoint(7, 8));
        // In the widget's client coordinates.
        EXPECT_EQ(child.GetPosition(), c.child);
        EXPECT_FALSE(cell.IsDirty());
        cell.RemoveChild(&child, false);
    }
}

TEST(WidgetLayoutCell, ChildrenBelongToTheInnerCell)
{
    int destroyed = 0;
    CBorderedWidget widget(C2DSize(40, 30));
    {
        CWidgetLayoutCell cell(widget, 0, 0, 0, kLayoutStack);
        auto* removed = new CFakeLayoutCell(C2DSize(5, 5), &destroyed);
        cell.AddChild(removed, CLayoutOptions(), 1);
        cell.RemoveChild(removed);
        EXPECT_EQ(destroyed, 1);
        cell.AddChild(new CFakeLayoutCell(C2DSize(5, 5), &destroyed), CLayoutOptions(), 1);
        cell.Clear();
        EXPECT_EQ(destroyed, 2);
        cell.AddChild(new CFakeLayoutCell(C2DSize(5, 5), &destroyed), CLayoutOptions(), 1);
        CFakeLayoutCell kept(C2DSize(5, 5));
        cell.AddChild(&kept, CLayoutOptions(), 0);
        // A child leaving by itself leaves the inner cell, not the widget's cell.
        kept.DetachFromParent();
        cell.Layout(C2DPoint(0, 0));
        EXPECT_EQ(kept.placements, 0);
    }
    // The cell's owned children go with it.
    EXPECT_EQ(destroyed, 3);
}

} // namespace
