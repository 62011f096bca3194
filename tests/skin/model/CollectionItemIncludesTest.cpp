// Items of a MODEL part's collection built after the load read the files their content includes, as the
// items built at load do, on a normal stack and on a 512 KB thread stack.
#include "skin/model/TimedModel.h"
#include "support/LargeStack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

using namespace Zindel;
using ZindelTesting::CTimedModel;

TEST(CollectionItemIncludes, ItemsAddedAfterTheLoadReadTheirIncludedFiles)
{
    for (const size_t stack : {size_t{8} << 20, size_t{512} << 10})
    {
        SCOPED_TRACE(stack);
        const auto run = [&]
        {
            CTimedModel m;
            std::ofstream(m.folder.Join("band.xml"), std::ios::binary)
                << R"(<PARAM id="$me$.gain" max="10" default="3"/>)";
            ASSERT_TRUE(m.Parse(R"(<COLLECTION id="bands" item_name="band" count="1">)"
                                R"(<VARIABLE id="me" value="$band$"/><INCLUDE file="band.xml"/>)"
                                R"(<INCLUDE file="model.xml"/></COLLECTION>)"));
            EXPECT_EQ(m.Value("bands[0].gain"), 3);
            // The item's include of the file being parsed is refused, at load and later alike, so the
            // items do not build the model again inside themselves.
            m.Find<DataModel::ICollection>("bands")->SetCount(3);
            EXPECT_EQ(m.Value("bands[2].gain"), 3);
            EXPECT_EQ(m.Find<DataModel::IConstCollection>("bands")->GetCount(), 3);
        };
        EXPECT_TRUE(TestSupport::RunOnLargeStack(stack, run));
    }
}

} // namespace
