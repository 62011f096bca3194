// Tests of the open commands over real native views: where a queued child is created, where a native
// widget's view is stacked, and that a child taken off the open list is never created.
#include "SkinUIFactoryFixture.h"

#include "graphics/CColorDrawer.h"
#include "gui/CCustomWidget.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "skin/ui/OpenCommands.h"
#include "support/LiveObjects.h"
#include "support/ObjCMessages.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace ZindelTesting
{
namespace
{

using ::testing::ElementsAre;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::ILightWidget;
using Zindel::GUI::IWidget;
using Zindel::SkinEngine::TOpenWidgetCommand;
using Zindel::SkinEngine::TOpenWindowCommand;

id ViewOf(const IWidget& widget)
{
    return static_cast<id>(widget.GetSystemHandle());
}

// The subviews of the view, bottom first.
std::vector<id> Subviews(id view)
{
    std::vector<id> result;
    const id subviews = Send<id>(view, "subviews");
    const auto count = Send<NSUInteger>(subviews, "count");
    for (NSUInteger i = 0; i < count; ++i)
    {
        result.push_back(Send<id>(subviews, "objectAtIndex:", i));
    }
    return result;
}

// A native root in a window, a light parent hosted in it, and native children made on demand.
class COpenCommandsTest : public CSkinUIFactoryTest
{
protected:
    void SetUp() override
    {
        m_liveObjects = LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{200, 150});
        root.SetSize(Zindel::Core::C2DSize(200, 150));
        ASSERT_TRUE(root.CreateNativeViewInView(harness->ContentView()));
        light = new Zindel::GUI::LightWidgets::CGraphicsLightWidget(
            new Zindel::Graphics::CColorDrawer(Zindel::Graphics::CColor(), false), 1);
        host = std::make_unique<Zindel::GUI::CLightWidgetAdapter>(light, 1);
        host->SetSize(Zindel::Core::C2DSize(100, 100));
        ASSERT_TRUE(host->CreateInWidget(root));
    }
    void TearDown() override
    {
        children.clear();
        host.reset();
        root.DestroySystemObject();
        harness.reset();
        RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    CCustomWidget& NewChild()
    {
        children.push_back(std::make_unique<CCustomWidget>());
        children.back()->SetSize(Zindel::Core::C2DSize(10, 10));
        return *children.back();
    }

    std::unique_ptr<CWindowHarness> harness;
    CCustomWidget root;
    ILightWidget* light = nullptr;
    std::unique_ptr<Zindel::GUI::CLightWidgetAdapter> host;
    std::vector<std::unique_ptr<CCustomWidget>> children;

private:
    long m_liveObjects = 0;
};

TEST_F(COpenCommandsTest, ChildrenAreCreatedInTheHostOfALightParentOrInANativeParent)
{
    struct SCase
    {
        const char* what;
        bool lightParent;
        bool widgetCommand;
    };
    const SCase cases[] = {
        {"window command, light parent", true, false},
        {"window command, native parent", false, false},
        {"widget command, light parent", true, true},
        {"widget command, native parent", false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCustomWidget& child = NewChild();
        std::unique_ptr<Zindel::Core::ICommand> command;
        if (c.lightParent)
        {
            command.reset(c.widgetCommand ? static_cast<Zindel::Core::ICommand*>(
                                                new TOpenWidgetCommand<ILightWidget>(child, *light, nullptr))
                                          : new TOpenWindowCommand<ILightWidget>(child, *light));
        }
        else
        {
            command.reset(c.widgetCommand ? static_cast<Zindel::Core::ICommand*>(
                                                new TOpenWidgetCommand<IWidget>(child, root, nullptr))
                                          : new TOpenWindowCommand<IWidget>(child, root));
        }
        EXPECT_EQ(nil, ViewOf(child));
        command->Execute();
        ASSERT_NE(nil, ViewOf(child));
        EXPECT_EQ(ViewOf(c.lightParent ? static_cast<IWidget&>(*host) : root),
                  Send<id>(ViewOf(child), "superview"));
    }
}

TEST_F(COpenCommandsTest, AWidgetIsStackedDirectlyAboveItsReference)
{
    CCustomWidget& first = NewChild();
    CCustomWidget& second = NewChild();
    ASSERT_TRUE(first.CreateInWidget(root));
    ASSERT_TRUE(second.CreateInWidget(root));

    CCustomWidget& placed = NewChild();
    TOpenWidgetCommand<IWidget>(placed, root, &first).Execute();
    EXPECT_THAT(Subviews(ViewOf(root)),
                ElementsAre(ViewOf(*host), ViewOf(first), ViewOf(placed), ViewOf(second)));
    // Without a reference the view stays where its creation put it: on top.
    CCustomWidget& unplaced = NewChild();
    TOpenWidgetCommand<IWidget>(unplaced, root, nullptr).Execute();
    EXPECT_EQ(ViewOf(unplaced), Subviews(ViewOf(root)).back());

    // In a light parent the reference is a sibling inside the light parent's host.
    CCustomWidget& inner = NewChild();
    CCustomWidget& above = NewChild();
    ASSERT_TRUE(inner.CreateInLightWidget(*light));
    CCustomWidget& top = NewChild();
    ASSERT_TRUE(top.CreateInLightWidget(*light));
    TOpenWidgetCommand<ILightWidget>(above, *light, &inner).Execute();
    EXPECT_THAT(Subviews(ViewOf(*host)), ElementsAre(ViewOf(inner), ViewOf(above), ViewOf(top)));
}

TEST_F(COpenCommandsTest, NativeSiblingsOfABuildStackInDocumentOrder)
{
    auto& handler = Handler();
    handler.PushWidgetParent(Zindel::SkinEngine::CWidgetPair{&root, nullptr});
    // Three native widget elements closing one after the other: each is queued with the last closed
    // one as reference. The middle one leaves the open list before the build and is never created.
    CCustomWidget* widgets[3] = {&NewChild(), &NewChild(), &NewChild()};
    for (CCustomWidget* widget : widgets)
    {
        handler.QueueOpenWidget(*widget);
        handler.PushWidgetParent(Zindel::SkinEngine::CWidgetPair{widget, nullptr});
        handler.PopWidgetParent();
    }
    handler.Remove(static_cast<Zindel::GUI::IChildCreate*>(widgets[1]));
    ASSERT_TRUE(handler.Build());
    EXPECT_EQ(nil, ViewOf(*widgets[1]));
    // The third was queued above the second, which has no view: placing it above nothing keeps it on top.
    EXPECT_THAT(Subviews(ViewOf(root)), ElementsAre(ViewOf(*host), ViewOf(*widgets[0]), ViewOf(*widgets[2])));
    handler.PopWidgetParent();
}

TEST_F(COpenCommandsTest, ObjectsOfTheSkinDataLeaveTheOpenListUnrun)
{
    auto& handler = Handler();
    handler.PushWidgetParent(Zindel::SkinEngine::CWidgetPair{&root, light});
    auto* tooltip = new CCustomWidget();
    auto* widget = new CCustomWidget();
    data.AddChildObject(tooltip);
    data.AddChildObject(widget);
    handler.QueueOpenWindow(*tooltip);
    handler.QueueOpenWidget(*widget);
    EXPECT_EQ(2, handler.GetOpenListSize());
    data.RemoveOpenCommands(handler);
    EXPECT_EQ(0, handler.GetOpenListSize());
    // The objects can now go before the build, which then has nothing to create.
    data.Clear();
    ASSERT_TRUE(handler.Build());
    handler.PopWidgetParent();
}

} // namespace
} // namespace ZindelTesting
