// Tests of the commands that connect an object to another one named by id when they run.
#include "skin/model/ConnectCommands.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/params/CConstantToCaptureParamAdapter.h"
#include "support/ModelFactoryFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::SkinEngine;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CConstantToCaptureParamAdapter;
using ZindelTesting::CTypedMessages;
using ZindelTesting::Model;

// A target that records what its setters received.
struct CTarget
{
    void SetSource(TConstParam* source) { sources.push_back(source); }
    void SetDestination(TParam& destination) { destinations.push_back(&destination); }
    // Bind keeps both a copy of the name and the pointer it received, so a test can check that the
    // command passed its own buffer.
    bool Bind(const char* name, TConstParam& source)
    {
        names.emplace_back(name);
        namePointers.push_back(name);
        sources.push_back(&source);
        return true;
    }

    std::vector<TConstParam*> sources;
    std::vector<TParam*> destinations;
    std::vector<std::string> names;
    std::vector<const char*> namePointers;
};

class ConnectCommands : public ZindelTesting::CModelFactoryTest
{
protected:
    // Every command looks its id up in the model's dictionary of objects.
    ISkinDynamicObjectsDictionary* Dictionary() { return &model.GetObjectsDictionary(); }
    CTarget target;
};

TEST_F(ConnectCommands, MissingIdIsLoggedByEveryCommandAndLeavesTheTargetAlone)
{
    // Two commands with the same missing id each log their own message when run, so two identical
    // messages are expected.
    TConnectCommand<CTarget, TConstParam> first(Dictionary(), &target, &CTarget::SetSource, "absent");
    TConnectCommand<CTarget, TConstParam> second(Dictionary(), &target, &CTarget::SetSource, "absent");
    EXPECT_FALSE(first.Execute());
    EXPECT_FALSE(second.Execute());
    EXPECT_TRUE(target.sources.empty());
    const CTypedMessages expected(2, {0, "absent: Unknown identifier (object does not exist)."});
    EXPECT_EQ(Messages(), expected);
}

// The command is built before "gain" exists. The lookup happens only in Execute, so an object
// registered later is found.
TEST_F(ConnectCommands, ObjectRegisteredAfterQueueingIsFound)
{
    TConnectCommand<CTarget, TConstParam> command(Dictionary(), &target, &CTarget::SetSource, "gain");
    auto* gain = new CCaptureParam();
    ASSERT_TRUE(model.AddParam("gain", gain, 1, 1));
    EXPECT_TRUE(command.Execute());
    ASSERT_EQ(target.sources.size(), 1u);
    EXPECT_EQ(target.sources[0], static_cast<TConstParam*>(gain));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ConnectCommands, LookupFollowsTheReadOnlyAndReadWriteSplit)
{
    auto* writable = new CCaptureParam();
    auto* readOnly = new CConstantToCaptureParamAdapter(nullptr, false);
    ASSERT_TRUE(model.AddParam("rw", writable, 1, 1));
    ASSERT_TRUE(model.AddReadOnlyParam("ro", readOnly, 1, 1));

    // A read-write parameter serves as a source through its read-only member.
    TConnectCommand<CTarget, TConstParam> from(Dictionary(), &target, &CTarget::SetSource, "rw");
    EXPECT_TRUE(from.Execute());
    ASSERT_EQ(target.sources.size(), 1u);
    EXPECT_EQ(target.sources[0], static_cast<TConstParam*>(writable));

    // A read-only one never serves as a destination.
    TConnectByRefCommand<CTarget, TParam> to(Dictionary(), &target, &CTarget::SetDestination, "ro");
    // The lookup of a read-only parameter as a TParam fails with a wrong-type message, and the
    // setter is never called.
    EXPECT_FALSE(to.Execute());
    EXPECT_TRUE(target.destinations.empty());
    EXPECT_EQ(Messages(), (CTypedMessages{{0, "ro: Unknown parameter identifier (wrong object type)."}}));
}

// A command destroyed without running calls no setter and logs nothing, even though the string it
// was built from was reassigned before its destruction.
TEST_F(ConnectCommands, UnrunCommandFreesItsIdAndLeavesTheTarget)
{
    std::string id = "gain";
    {
        auto command = std::make_unique<TConnectCommand<CTarget, TConstParam>>(
            Dictionary(), &target, &CTarget::SetSource, id.c_str());
        id = "changed after queueing";
    }
    EXPECT_TRUE(target.sources.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ConnectCommands, WithIdCommandPassesItsOwnCopyOfTheId)
{
    ASSERT_TRUE(model.AddParam("gain", new CCaptureParam(), 1, 1));
    std::string id = "gain";
    // The id string is overwritten before Execute, yet the lookup still finds "gain", so the
    // command keeps its own copy of the id.
    TConnectByRefWithIdCommand<CTarget, TConstParam, bool> command(Dictionary(), &target, &CTarget::Bind,
                                                                   id.c_str());
    id = "overwritten";
    EXPECT_TRUE(command.Execute());
    ASSERT_EQ(target.names, std::vector<std::string>{"gain"});
    // Bind receives a pointer that differs from the caller's buffer, which shows the name passed
    // is the command's own copy.
    EXPECT_NE(target.namePointers[0], id.c_str());
}

} // namespace
