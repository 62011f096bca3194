// Tests of the command templates: member calls, const forwarding and stored arguments.
#include "core/events/CEventProvider.h"
#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "core/events/TArgEventProvider.h"
#include "core/events/TCommand.h"
#include "core/geometry/C2DRectangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zindel::Core;

namespace
{

// A target whose members append to log or set seen. seen is mutable so that the const Report can
// record text.
class CBase
{
public:
    virtual ~CBase() = default;
    virtual void Touch() { log += "base"; }
    void Take(int value) { log += std::to_string(value); }
    void Report(const std::string& text) const { seen = text; }
    std::string log;
    mutable std::string seen;
};

class CDerived : public CBase
{
public:
    void Touch() override { log += "derived"; }
};

class IWriter
{
public:
    virtual void Write(const std::string& text) = 0;
    virtual ~IWriter() = default;
};

class CCommandWriter : public IWriter
{
public:
    void Write(const std::string& text) override { written += text; }
    std::string written;
};

class CSaver
{
public:
    void Save(IWriter& writer) const { writer.Write("saved"); }
    void Area(const C2DRectangle& rectangle) { area = rectangle.width * rectangle.height; }
    // Executes the command it is given, which lets a stored ICommand* argument act as a deferred
    // call.
    void Run(ICommand* command) { command->Execute(); }
    void Append(std::string& text) { text += "appended"; }
    int area = 0;
};

} // namespace

TEST(Command, VirtualMemberRunsTheTargetsOverride)
{
    CDerived target;
    // The command holds &CBase::Touch, but the call dispatches virtually, so CDerived's override
    // runs.
    TCommand<CBase> command(target, &CBase::Touch);
    ICommand& asCommand = command;
    asCommand.Execute();
    EXPECT_EQ(target.log, "derived");
}

TEST(Command, ConstCommandOverNotifyChainsOneEventIntoAnother)
{
    CEventProvider first;
    CEventProvider second;
    CBase target;
    TCommand<CBase> listener(target, &CBase::Touch);
    // relay calls the Notify member of INotify on second. second then runs listener, so firing
    // first reaches target through two providers.
    TConstCommand<INotify> relay(second, &INotify::Notify);
    second.Connect(listener);
    first.Connect(relay);
    first.Notify();
    EXPECT_EQ(target.log, "base");
}

TEST(Command, ConstArgCommandForwardsARectangleNotification)
{
    TArgEventProvider<const C2DRectangle&> inner;
    TArgEventProvider<const C2DRectangle&> outer;
    CSaver target;
    TArgCommand<CSaver, const C2DRectangle&> listener(target, &CSaver::Area);
    // forward sends inner's rectangle on to outer, whose listener stores width times height. The
    // rectangle sent below must yield 12.
    TConstArgCommand<TIArgNotify<const C2DRectangle&>, const C2DRectangle&> forward(
        outer, &TIArgNotify<const C2DRectangle&>::Notify);
    outer.Connect(listener);
    inner.Connect(forward);
    inner.Notify(C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ(target.area, 12);
}

TEST(Command, ArgCommandPassesItsArgument)
{
    CBase target;
    TArgCommand<CBase, int> command(target, &CBase::Take);
    TIArgCommand<int>& asCommand = command;
    asCommand.Execute(7);
    EXPECT_EQ(target.log, "7");
}

TEST(ArgCommandWrapper, KeepsACopyOfAValuePassedByConstReference)
{
    CSaver target;
    std::unique_ptr<ICommand> command;
    {
        const C2DRectangle temporary(0, 0, 5, 6);
        // The temporary goes out of scope before Execute, so the wrapper must keep its own copy of
        // the rectangle. The area 30 comes from that copy.
        command = std::make_unique<TArgCommandWrapper<TArgCommand<CSaver, const C2DRectangle&>>>(
            target, &CSaver::Area, temporary);
    }
    command->Execute();
    EXPECT_EQ(target.area, 30);
}

TEST(ArgCommandWrapper, KeepsReferencesThatTheMemberWritesThrough)
{
    CSaver saver;
    CCommandWriter writer;
    using TSave = TConstArgCommand<CSaver, IWriter&>;
    // For a reference argument, the wrapper keeps the reference, so each Execute writes into the
    // same writer. Two calls give "savedsaved".
    TArgCommandWrapper<TSave> save(TSave(saver, &CSaver::Save), writer);
    save.Execute();
    save.Execute();
    EXPECT_EQ(writer.written, "savedsaved");

    std::string text;
    // Append writes into text itself through the stored reference.
    TArgCommandWrapper<TArgCommand<CSaver, std::string&>> append(saver, &CSaver::Append, text);
    append.Execute();
    EXPECT_EQ(text, "appended");
}

TEST(ArgCommandWrapper, StoredValuesRunAsPlainCommands)
{
    CBase target;
    TArgCommandWrapper<TArgCommand<CBase, int>> number(target, &CBase::Take, 42);
    CSaver runner;
    TCommand<CBase> inner(target, &CBase::Touch);
    // The stored argument is a pointer to inner. Execute calls Run, which executes inner, and that
    // appends "base".
    TArgCommandWrapper<TArgCommand<CSaver, ICommand*>> deferred(runner, &CSaver::Run, &inner);
    // A temporary std::string is bound to a const reference parameter. "kept" can only arrive
    // later if the wrapper keeps its own copy.
    TArgCommandWrapper<TConstArgCommand<CBase, const std::string&>> text(target, &CBase::Report,
                                                                         std::string("kept"));
    number.Execute();
    deferred.Execute();
    text.Execute();
    // The calls run in order: Take(42) appends "42", then the deferred Touch appends "base".
    EXPECT_EQ(target.log, "42base");
    EXPECT_EQ(target.seen, "kept");
}
