// Tests of actions: the enabled switch, the command held or owned, and the description's graphics.
#include "LinkTestSupport.h"
#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "core/graphics/I2DGraphics.h"
#include "datamodel/actions/CAction.h"
#include "datamodel/actions/CActionInfo.h"

#include <gtest/gtest.h>

namespace
{

using LinkTestSupport::CListener;
using Zindel::DataModel::Objects::CAction;
using Zindel::DataModel::Objects::CActionInfo;

// A command that counts its runs and its live objects.
class CCountedCommand : public Zindel::Core::ICommand
{
public:
    // Constructors raise and the destructor lowers this count. A test reads who deleted an object
    // by comparing the count inside and after a scope.
    static int s_alive;
    CCountedCommand() { ++s_alive; }
    ~CCountedCommand() override { --s_alive; }
    // Each call that reaches the command adds one, so runs equals the number of Execute calls the
    // action let through.
    void Execute() override { ++runs; }
    int runs = 0;
};
int CCountedCommand::s_alive = 0;

// A drawer that draws nothing and counts its live objects: the description only holds and destroys it.
class CCountedGraphics : public Zindel::Graphics::I2DGraphics
{
public:
    static int s_alive;
    CCountedGraphics() { ++s_alive; }
    ~CCountedGraphics() override { --s_alive; }
    // Each override returns a neutral value or a member event provider, so the object can be
    // handed in as a drawer while the tests only count its construction and destruction.
    void Draw(Zindel::Graphics::IDrawSurface&, const Zindel::Graphics::ISimple2DRegion*) override {}
    bool HitTest(const Zindel::Core::C2DPoint&) override { return false; }
    Zindel::Core::C2DSize GetSize() const override { return {}; }
    Zindel::Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
    void SetSize(const Zindel::Core::C2DSize&) override {}
    Zindel::Core::TIArgEventProvider<const Zindel::Core::C2DRectangle&>& GetRedrawRequestEvent() override
    {
        return redrawRequest;
    }
    bool IsTransparent() const override { return true; }

private:
    Zindel::Core::CEventProvider sizeChanged;
    Zindel::Core::TArgEventProvider<const Zindel::Core::C2DRectangle&> redrawRequest;
};
int CCountedGraphics::s_alive = 0;

// An action over a command it does not own, with a count of its enabled changes.
class Action : public ::testing::Test
{
protected:
    // The listener is connected only after every member exists. It is disconnected in the
    // destructor body, while both the action and the listener are still alive; members are
    // destroyed after that body runs, in reverse order, so the listener goes before the action.
    Action() { action.GetEnabledChangedEvent().Connect(counter); }
    ~Action() override { action.GetEnabledChangedEvent().Disconnect(counter); }

    CCountedCommand command;
    // The second argument 0 leaves the command unowned, as the ownership test below shows. The
    // command is declared first, so it is built before the action and outlives it.
    CAction action{&command, 0};
    int enabledChanges = 0;
    CListener counter{[this] { ++enabledChanges; }};
};

// A new action is enabled, each Execute reaches the command once, and executing fires no enabled
// change.
TEST_F(Action, StartsEnabledAndRunsItsCommandOncePerExecute)
{
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    action.Execute();
    EXPECT_EQ(command.runs, 2);
    EXPECT_EQ(enabledChanges, 0);
}

TEST_F(Action, DisabledActionRunsNothingAndEachSwitchNotifiesOnce)
{
    action.SetEnabled(false);
    // Setting the state it already has notifies nothing, so two disables count as one change.
    action.SetEnabled(false);
    EXPECT_EQ(enabledChanges, 1);
    // A disabled action neither runs its command nor notifies.
    action.Execute();
    EXPECT_EQ(command.runs, 0);
    EXPECT_EQ(enabledChanges, 1);

    action.SetEnabled(true);
    EXPECT_EQ(enabledChanges, 2);
    action.Execute();
    EXPECT_EQ(command.runs, 1);
}

TEST_F(Action, AsAListenerItRunsItsCommandOnlyWhileEnabled)
{
    // The action listens to the provider like any listener: the first Notify runs the command, and
    // the one after disabling does not, leaving runs at 1.
    Zindel::Core::CEventProvider click;
    click.Connect(action);
    click.Notify();
    action.SetEnabled(false);
    click.Notify();
    EXPECT_EQ(command.runs, 1);
    // The action is removed from the provider's listeners before the local provider is destroyed
    // at the end of the test.
    click.Disconnect(action);
}

TEST_F(Action, RenamingNotifiesTheDescriptionNotTheEnabledEvent)
{
    int descriptionChanges = 0;
    CListener listener([&] { ++descriptionChanges; });
    // GetInfo and GetActionInfo reach the same description: text written through the second is
    // read back through the first.
    action.GetInfo().GetChangedEvent().Connect(listener);
    action.GetActionInfo().SetName("Undo");
    action.GetActionInfo().SetComment("Undo the last change");
    EXPECT_STREQ(action.GetInfo().GetName(), "Undo");
    EXPECT_STREQ(action.GetInfo().GetComment(), "Undo the last change");
    // Each of the two setters notifies the description's event once, and neither touches the
    // enabled count.
    EXPECT_EQ(descriptionChanges, 2);
    EXPECT_EQ(enabledChanges, 0);
    // The listener is local and dies at the end of the test, while the action lives until the
    // fixture ends, so it is disconnected here.
    action.GetInfo().GetChangedEvent().Disconnect(listener);
}

TEST(ActionOwnership, AnOwnedCommandGoesWithTheActionAndAReferredOneStays)
{
    CCountedCommand kept;
    {
        // The flag 1 hands the new command to the action. The count of 2 is that command plus
        // kept.
        CAction owner(new CCountedCommand, 1);
        CAction referrer(&kept, 0);
        EXPECT_EQ(CCountedCommand::s_alive, 2);
    }
    // Leaving the scope deleted the owned command and left the referred one alive.
    EXPECT_EQ(CCountedCommand::s_alive, 1);
}

TEST(ActionOwnership, AnActionWithoutACommandExecutesHarmlessly)
{
    // A null command with the owning flag set is allowed: Execute does nothing, and the
    // description starts with no graphics and an empty name.
    CAction choice(nullptr, 1);
    choice.Execute();
    EXPECT_EQ(choice.GetInfo().GetGraphics(), nullptr);
    EXPECT_STREQ(choice.GetInfo().GetName(), "");
}

TEST(ActionInfoGraphics, OwnedGraphicsGoOnReplacementOrWithTheDescriptionReferredOnesStay)
{
    CCountedGraphics kept;
    int changes = 0;
    CListener listener([&] { ++changes; });
    {
        // The null comment reads back as an empty string. The count of 2 is kept plus the owned
        // new drawer.
        CActionInfo info("Open", nullptr, new CCountedGraphics, 1);
        info.GetChangedEvent().Connect(listener);
        EXPECT_STREQ(info.GetName(), "Open");
        EXPECT_STREQ(info.GetComment(), "");
        EXPECT_EQ(CCountedGraphics::s_alive, 2);

        // Replacing an owned drawer with a referred one deletes the old one, leaving only kept.
        info.SetGraphics(&kept, 0);
        EXPECT_EQ(CCountedGraphics::s_alive, 1);
        EXPECT_EQ(info.GetGraphics(), &kept);

        // This is owned again, so the count returns to 2.
        info.SetGraphics(new CCountedGraphics, 1);
        // The same object handed in again stays alive.
        info.SetGraphics(info.GetGraphics(), 1);
        EXPECT_EQ(CCountedGraphics::s_alive, 2);
        // None of these graphics changes fired the description's changed event.
        EXPECT_EQ(changes, 0);
        info.GetChangedEvent().Disconnect(listener);
    }
    // The description deleted the drawer it owned when it went out of scope, and kept remains.
    EXPECT_EQ(CCountedGraphics::s_alive, 1);
}

} // namespace
