// Tests of the member holder that a class derives from first, so that its later bases can use the member.
#include "core/ownership/TRefHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Logs its life; a reader that meets it after its destruction sees "dead".
struct SMember
{
    explicit SMember(std::string& log) : log(log) { log += "member+ "; }
    ~SMember()
    {
        log += "member- ";
        alive = false;
    }
    std::string& log;
    bool alive = true;
};

// Reads the member in its constructor and its destructor.
class CUser
{
public:
    explicit CUser(SMember& member) : m_member(member) { m_member.log += member.alive ? "user+ " : "dead "; }
    ~CUser() { m_member.log += m_member.alive ? "user- " : "dead "; }

private:
    SMember& m_member;
};

class CWidget : private Zindel::Core::TRefHolder<SMember, 0>, public CUser
{
public:
    explicit CWidget(std::string& log) : Zindel::Core::TRefHolder<SMember, 0>(log), CUser(GetHeld()) {}
};

TEST(RefHolder, TheMemberOutlivesTheBasesThatFollowIt)
{
    std::string log;
    {
        CWidget widget(log);
    }
    EXPECT_EQ("member+ user+ user- member- ", log);
}

} // namespace
