// Commands that return the result of a member function, with and without an argument.
#include "core/events/TReturnCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class CTarget
{
public:
    virtual ~CTarget() = default;
    // Answer is virtual, so a command bound to &CTarget::Answer on a CDerivedTarget must dispatch
    // to the override.
    virtual bool Answer() { return false; }
    int Twice(const int& value) { return 2 * value; }
};

class CDerivedTarget : public CTarget
{
public:
    bool Answer() override { return true; }
};

} // namespace

TEST(ReturnCommand, CallsTheMemberOnItsOwnerAndReturnsItsResult)
{
    CDerivedTarget target;
    const std::unique_ptr<Zindel::Core::TIReturnCommand<bool>> answer =
        std::make_unique<Zindel::Core::TReturnCommand<CTarget, bool>>(&target, &CTarget::Answer);
    // The result true shows the derived override ran, not the base one.
    EXPECT_TRUE(answer->Execute());

    const std::unique_ptr<Zindel::Core::TIArgReturnCommand<int, const int&>> twice =
        std::make_unique<Zindel::Core::TArgReturnCommand<CTarget, int, const int&>>(&target, &CTarget::Twice);
    // The argument goes through as const int&: 7 doubled gives 14.
    EXPECT_EQ(14, twice->Execute(7));
}
