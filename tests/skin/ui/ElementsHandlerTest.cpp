// Tests of the elements handler: stacks over the base state, the open list and the build.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/events/ICommand.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "skin/ui/SkinBuildSteps.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zindel::Core::IMessageLog;
using Zindel::GUI::LightWidgets::CGraphicsLightWidget;
using Zindel::SkinEngine::CWidgetPair;
using Zindel::SkinEngine::EMouseDefault;
using Zindel::SkinEngine::SCellSize;

// Writes "run NAME" when run and "drop NAME" when destroyed into a shared journal.
class CJournalCommand : public Zindel::Core::ICommand
{
public:
    // The journal is held by reference and must outlive the command. The optional action runs
    // after the "run" entry is written.
    CJournalCommand(std::vector<std::string>& journal, std::string name,
                    std::function<void()> action = nullptr)
        : m_journal(journal), m_name(std::move(name)), m_action(std::move(action))
    {
    }
    // The "drop" entry shows when the handler deletes the command, and the journal's order shows
    // whether it ran first.
    ~CJournalCommand() override { m_journal.push_back("drop " + m_name); }
    void Execute() override
    {
        m_journal.push_back("run " + m_name);
        if (m_action)
        {
            m_action();
        }
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    std::function<void()> m_action;
};

// Records in which kind of parent it was asked to be created.
class CRecordingChild : public Zindel::GUI::IChildCreate
{
public:
    bool CreateInLightWidget(Zindel::GUI::ILightWidget& parent) override
    {
        lightParent = &parent;
        return true;
    }
    bool CreateInWidget(Zindel::GUI::IWidget& parent) override
    {
        widgetParent = &parent;
        return true;
    }
    // The tests only check the light-widget and widget paths, so a request for a window reports
    // failure.
    bool CreateInWindow(Zindel::GUI::IWindow&) override { return false; }

    // Both stay null unless the matching create call arrives, which lets a test tell which parent
    // was chosen.
    Zindel::GUI::ILightWidget* lightParent = nullptr;
    Zindel::GUI::IWidget* widgetParent = nullptr;
};

// Creates a heap light widget with a colour drawer. Tests either register it with
// data.AddLightWidget or pass it to AddWidget.
CGraphicsLightWidget* NewLightWidget()
{
    return new CGraphicsLightWidget(new Zindel::Graphics::CColorDrawer(Zindel::Graphics::CColor(), false), 1);
}

class CElementsHandlerTest : public CSkinUIFactoryTest
{
protected:
    // Starts SKIN as the parser would, with the attributes given as name, value pairs.
    bool StartSkin(std::initializer_list<std::pair<const char*, const char*>> values = {})
    {
        // Builds the attributes from the pairs and returns OnSkinStart's result, so a test can
        // assert that the skin opened.
        Zindel::Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : values)
        {
            attributes.SetValue(name, value);
        }
        return factory.OnSkinStart(attributes);
    }

    // An empty attribute set, for PushTextStyle and AddWidget calls that need no attributes.
    Zindel::Containers::CNamedAttributes none;
};

TEST_F(CElementsHandlerTest, EmptyStacksReadTheBaseState)
{
    auto& handler = Handler();
    // GetBaseState returns a copy; the edited copy only takes effect through SetBaseState.
    auto state = handler.GetBaseState();
    auto* light = NewLightWidget();
    data.AddLightWidget(light);
    state.widgetParent = &window;
    state.lightWidgetParent = light;
    state.textColor = Zindel::Graphics::CColor(1, 2, 3);
    handler.SetBaseState(state);

    EXPECT_EQ(&window, handler.GetWidgetParent().widget);
    EXPECT_EQ(light, handler.GetWidgetParent().lightWidget);
    EXPECT_EQ(Zindel::Graphics::CColor(1, 2, 3), handler.GetCurrentTextColor());
    // A pushed null pair overrides the base while it is on the stack; once popped, the base
    // answers again.
    handler.PushWidgetParent(CWidgetPair{nullptr, nullptr});
    EXPECT_EQ(nullptr, handler.GetWidgetParent().widget);
    handler.PopWidgetParent();
    // Popping empty stacks changes nothing: the base state still answers.
    handler.PopWidgetParent();
    handler.PopTextStyle();
    handler.PopLayoutCell();
    handler.PopTable();
    EXPECT_EQ(light, handler.GetWidgetParent().lightWidget);
    EXPECT_EQ(Zindel::Graphics::CColor(1, 2, 3), handler.GetCurrentTextColor());
    // The last widget of an empty stack is the base state's pair.
    EXPECT_EQ(light, handler.GetLastWidget().lightWidget);
}

TEST_F(CElementsHandlerTest, AfterEachEndTagTheNextSiblingJoinsTheSameParents)
{
    ASSERT_TRUE(StartSkin());
    auto& handler = Handler();
    // After StartSkin, the base holds the skin root's widget pair and layout cell, and both checks
    // below compare against them.
    const CWidgetPair background = handler.GetWidgetParent();
    Zindel::Layout::IGroupLayoutCell* const backgroundCell = handler.GetLayoutParent();
    ASSERT_NE(nullptr, background.widget);
    ASSERT_NE(nullptr, background.lightWidget);

    // <outer><inner/></outer><sibling/>
    auto* outer = NewLightWidget();
    // Each element is opened as the parser would open it: a text style is pushed, then AddWidget
    // runs, and EndWidget closes it later.
    handler.PushTextStyle(none);
    ASSERT_TRUE(AddWidget(handler, outer, none, EMouseDefault::kSensitive, SCellSize::Fixed({10, 10})));
    EXPECT_EQ(outer, handler.GetWidgetParent().lightWidget);
    Zindel::Layout::IGroupLayoutCell* const outerCell = handler.GetLayoutParent();
    // Adding outer opened a layout cell of its own, so later children are laid out under outerCell
    // rather than the background cell.
    EXPECT_NE(backgroundCell, outerCell);

    auto* inner = NewLightWidget();
    handler.PushTextStyle(none);
    ASSERT_TRUE(AddWidget(handler, inner, none, EMouseDefault::kSensitive, SCellSize::Fixed({5, 5})));
    EXPECT_EQ(outer, inner->GetParent());
    ASSERT_TRUE(EndWidget(handler));
    // After the end tag, the closed widget becomes the last widget, while the parents fall back to
    // outer and its cell.
    EXPECT_EQ(inner, handler.GetLastWidget().lightWidget);
    EXPECT_EQ(outer, handler.GetWidgetParent().lightWidget);
    EXPECT_EQ(outerCell, handler.GetLayoutParent());

    ASSERT_TRUE(EndWidget(handler));
    EXPECT_EQ(outer, handler.GetLastWidget().lightWidget);
    EXPECT_EQ(background.lightWidget, handler.GetWidgetParent().lightWidget);
    EXPECT_EQ(backgroundCell, handler.GetLayoutParent());

    auto* sibling = NewLightWidget();
    handler.PushTextStyle(none);
    ASSERT_TRUE(AddWidget(handler, sibling, none, EMouseDefault::kSensitive, SCellSize::Fixed({5, 5})));
    // The sibling landing on the background shows that both end tags restored the parents.
    EXPECT_EQ(background.lightWidget, sibling->GetParent());
    ASSERT_TRUE(EndWidget(handler));
    EXPECT_TRUE(factory.OnSkinEnd());
}

TEST_F(CElementsHandlerTest, TextStyleIsInheritedAndRestoredAtTheEndTag)
{
    auto& handler = Handler();
    Zindel::Containers::CNamedAttributes red;
    red.SetValue("text_color", "#FF0000");
    handler.PushTextStyle(red);
    handler.PushTextStyle(none);
    // The inner push carries no text_color, so the colour set by the outer push is inherited.
    EXPECT_EQ(Zindel::Graphics::CColor(255, 0, 0), handler.GetCurrentTextColor());
    handler.PopTextStyle();
    handler.PopTextStyle();
    // After both pops, the colour is back to the base state's black.
    EXPECT_EQ(Zindel::Graphics::CColor(0, 0, 0), handler.GetCurrentTextColor());
}

// 200 nested rows parse, but 5000 go past the 256-level limit. The log must then hold exactly one
// depth error, followed by the fatal error, even though thousands of levels are too deep.
TEST_F(CElementsHandlerTest, LayoutCellsNestedBeyondTheLimitFailThePassOnce)
{
    const auto nested = [](int depth)
    {
        std::string skin = "<SKIN>";
        for (int i = 0; i < depth; ++i)
        {
            skin += "<ROW>";
        }
        for (int i = 0; i < depth; ++i)
        {
            skin += "</ROW>";
        }
        return skin + "</SKIN>";
    };
    ASSERT_TRUE(Parse(nested(200).c_str()));
    ASSERT_FALSE(Parse(nested(5000).c_str()));
    EXPECT_THAT(
        Messages(false),
        ElementsAre(std::pair(int(IMessageLog::kError),
                              std::string("Line 1, 'ROW': layout cells nested deeper than 256 levels")),
                    std::pair(int(IMessageLog::kError), std::string("Fatal error: skin parsing failed"))));
}

TEST_F(CElementsHandlerTest, TableRowOutsideATableFailsThePass)
{
    // The TABLE_ROW sits inside a COLUMN with no TABLE around it, which is an error that ends the
    // parse.
    ASSERT_FALSE(Parse("<SKIN><COLUMN><TABLE_ROW height=\"30%\"/></COLUMN></SKIN>"));
    EXPECT_THAT(
        Messages(false),
        ElementsAre(std::pair(int(IMessageLog::kError), std::string("Cannot TABLE_ROW element outside a "
                                                                    "TABLE element.")),
                    std::pair(int(IMessageLog::kError), std::string("Fatal error: skin parsing failed"))));
}

TEST_F(CElementsHandlerTest, OpenListRunsInOrderAndDestroysEachCommandAfterItRuns)
{
    auto& handler = Handler();
    std::vector<std::string> journal;
    // The keys are only used as distinct addresses. keys[3] is never added, so removing it does
    // nothing.
    int keys[4] = {};
    handler.Add(&keys[0], new CJournalCommand(journal, "a"));
    handler.Add(&keys[1], new CJournalCommand(journal, "b"));
    handler.Add(&keys[2], new CJournalCommand(journal, "c"));
    // A key may hold more than one command; here "b" and "b2" share keys[1].
    handler.Add(&keys[1], new CJournalCommand(journal, "b2"));
    handler.Remove(&keys[3]);
    EXPECT_THAT(journal, IsEmpty());
    // Only the first command of a key goes, unrun.
    handler.Remove(&keys[1]);
    EXPECT_THAT(journal, ElementsAre("drop b"));
    journal.clear();
    // Build runs the commands in the order they were added and deletes each one right after it
    // runs. The list is empty afterwards.
    ASSERT_TRUE(handler.Build());
    EXPECT_THAT(journal, ElementsAre("run a", "drop a", "run c", "drop c", "run b2", "drop b2"));
    EXPECT_EQ(0, handler.GetOpenListSize());
}

TEST_F(CElementsHandlerTest, ClearDropsQueuedCommandsUnrun)
{
    std::vector<std::string> journal;
    int key = 0;
    Handler().Add(&key, new CJournalCommand(journal, "a"));
    // Resetting the factory deletes the queued command without running it, so the later Build has
    // nothing to run and the journal gains nothing.
    factory.Reset();
    EXPECT_THAT(journal, ElementsAre("drop a"));
    ASSERT_TRUE(Handler().Build());
    EXPECT_THAT(journal, ElementsAre("drop a"));
}

TEST_F(CElementsHandlerTest, QueuedOpeningsGoToTheLightParentFirstAndNeedAParent)
{
    auto& handler = Handler();
    auto* light = NewLightWidget();
    data.AddLightWidget(light);
    struct SCase
    {
        const char* what;
        CWidgetPair parent;
        bool queued;
        bool light;
    };
    const SCase cases[] = {
        {"both parents", {&window, light}, true, true},
        {"a native parent only", {&window, nullptr}, true, false},
        {"no parent", {nullptr, nullptr}, false, false},
    };
    // Each case ends with Build, which empties the open list, so the count in the next case starts
    // again from zero.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingChild child;
        handler.PushWidgetParent(c.parent);
        handler.QueueOpenWindow(child);
        // The parent is popped before Build, yet the child still gets the pushed parent, so the
        // parent was recorded at queue time. With both parents present, the light parent is
        // chosen; with none, nothing is queued.
        handler.PopWidgetParent();
        EXPECT_EQ(c.queued ? 1 : 0, handler.GetOpenListSize());
        ASSERT_TRUE(handler.Build());
        EXPECT_EQ(c.queued && c.light ? light : nullptr, child.lightParent);
        EXPECT_EQ(c.queued && !c.light ? &window : nullptr, child.widgetParent);
    }
}

TEST_F(CElementsHandlerTest, BuildLinksTheModelThenEnablesTheLayoutThenOpens)
{
    // With light_mode set to false, the root cell's layout stays disabled until OnSkinEnd.
    ASSERT_TRUE(StartSkin({{"light_mode", "false"}}));
    auto& handler = Handler();
    Zindel::Layout::IGroupLayoutCell* const root = handler.GetBaseState().layoutParent;
    ASSERT_NE(nullptr, root);
    EXPECT_FALSE(root->IsLayoutEnabled());
    std::vector<std::string> journal;
    bool enabledWhenRun = false;
    std::string lastMessage;
    // The journal's address serves as the key. When the command runs, it records whether layout
    // was already enabled and which message was logged last.
    handler.Add(&journal, new CJournalCommand(journal, "open",
                                              [&]
                                              {
                                                  enabledWhenRun = root->IsLayoutEnabled();
                                                  lastMessage = log.GetMessages().back().text.GetCString();
                                              }));
    // Clearing the log makes Count see only the messages from OnSkinEnd. That shows linking is
    // logged once, then layout is enabled, then "Building widgets..." is logged before the open
    // command runs.
    log.Clear();
    ASSERT_TRUE(factory.OnSkinEnd());
    EXPECT_TRUE(root->IsLayoutEnabled());
    EXPECT_TRUE(enabledWhenRun);
    EXPECT_EQ("Building widgets...", lastMessage);
    EXPECT_EQ(1, Count("Linking objects..."));
    EXPECT_THAT(journal, ElementsAre("run open", "drop open"));
}

TEST_F(CElementsHandlerTest, SnapshotsCarryTheCurrentContextBackAsBaseState)
{
    ASSERT_TRUE(StartSkin());
    auto& handler = Handler();
    auto* widget = NewLightWidget();
    handler.PushTextStyle(none);
    ASSERT_TRUE(AddWidget(handler, widget, none, EMouseDefault::kSensitive, SCellSize::Fixed({5, 5})));
    // SaveCurrentState takes the tops of the stacks, with the just-added widget as light parent
    // and its cell as layout parent. SaveBaseState, by contrast, takes the base.
    const auto current = handler.SaveCurrentState();
    EXPECT_EQ(widget, current.lightWidgetParent);
    EXPECT_EQ(handler.GetLayoutParent(), current.layoutParent);
    const auto base = handler.SaveBaseState();
    EXPECT_EQ(handler.GetBaseState().layoutParent, base.layoutParent);
    ASSERT_TRUE(EndWidget(handler));
    ASSERT_TRUE(factory.OnSkinEnd());

    // Loading the snapshot after the skin has ended makes the saved parents answer again, as if
    // the widget were still open.
    handler.LoadState(current);
    EXPECT_EQ(widget, handler.GetWidgetParent().lightWidget);
    EXPECT_EQ(current.layoutParent, handler.GetLayoutParent());
}

} // namespace
} // namespace ZindelTesting
