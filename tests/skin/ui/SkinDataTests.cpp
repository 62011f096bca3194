// Tests of the skin data: gesture aggregation and the order of the take-down.
#include "skin/ui/CGUISkinData.h"

#include "core/capture/CCapture.h"

#include <gtest/gtest.h>

namespace Zindel::SkinEngine
{
namespace
{

TEST(SkinData, StartsEmptyWithoutPriorityOrGesture)
{
    CGUISkinData data(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, data.GetRefreshPriority());
    EXPECT_FALSE(data.IsCaptured());
}

} // namespace
} // namespace Zindel::SkinEngine
