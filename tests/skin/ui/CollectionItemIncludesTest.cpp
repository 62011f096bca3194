// Items of a widget part's collection built after the load read the files their content includes, as the
// items built at load do.
#include "SkinUIFactoryFixture.h"

#include "skin/model/CSkinCollection.h"
#include "skin/model/TypedObjects.h"

#include <gtest/gtest.h>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;

TEST_F(CSkinUIFactoryTest, CollectionItemsAddedAfterTheLoadReadTheirIncludedFiles)
{
    Write(R"(<MODEL><PARAM id="$me$.gain" max="10" default="3"/></MODEL>)", "band.xml");
    ASSERT_TRUE(
        Parse(R"(<SKIN><MODEL><EXPOSED_OBJECTS object_ids="bands.count;bands[0].gain;bands[2].gain"/>)"
              R"(</MODEL><COLLECTION id="bands" item_name="band" count="1">)"
              R"(<VARIABLE id="me" value="$band$"/><INCLUDE file="band.xml"/></COLLECTION></SKIN>)"))
        << ::testing::PrintToString(Messages(false));
    const auto find = [this](const char* id)
    { return SkinEngine::GetTypedObject<SkinEngine::TParam>(Model().GetObjectsDictionary(), id, false); };
    ASSERT_NE(find("bands[0].gain"), nullptr);
    EXPECT_EQ(find("bands[0].gain")->GetValue(), 3);
    ASSERT_NE(find("bands.count"), nullptr);
    find("bands.count")->SetValue(3);
    ASSERT_NE(find("bands[2].gain"), nullptr);
    EXPECT_EQ(find("bands[2].gain")->GetValue(), 3);
    EXPECT_EQ(log.GetMessageCount(Core::IMessageLog::kError), 0);
}

} // namespace
} // namespace ZindelTesting
