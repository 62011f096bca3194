// Trees of composed function objects far deeper than a small stack holds frames for: evaluated and
// destroyed without a stack frame per level, with the values and the destruction order that nested
// calls give.
#include "TrackedFunctions.h"

#include "math/constants/CConstantComposition.h"
#include "math/constants/CConstantsCombination.h"
#include "math/functions/CBinaryFunctionComposition.h"
#include "math/functions/CBinaryFunctionsCombination.h"
#include "math/functions/CFunctionsCombination.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "support/AllocationCounter.h"
#include "support/RunOnSmallStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math;
using namespace MathTests;

using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;
using CNegate = TFunction<&FunctionsLibrary::Negate>;

// Levels of alternating combinations and compositions: deeper than a 512 KB stack holds when each
// object takes a frame for its evaluation or its destruction in a sanitizer build.
constexpr int kLevels = 3000;

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// One deep tree of one interface and the value that applying its levels in float gives, at x = 0.5 and
// y = 0.25 where it takes them.
struct CDeepTree
{
    std::function<void*()> build;
    std::function<float(const void*)> evaluate;
    std::function<void(void*)> destroy;
    float expected;
};

// Even levels: a combination of a line and the level inside, by a difference; odd levels: the level
// inside passed through a composition (a negation, or the line for a curve).
CDeepTree Constants()
{
    float value = 0.5f;
    for (int level = 0; level < kLevels; ++level)
    {
        value = level % 2 == 0 ? FunctionsLibrary::Difference(2.0f, value) : FunctionsLibrary::Negate(value);
    }
    return {[]
            {
                IConstant* tree = new CNumber(0.5f);
                for (int level = 0; level < kLevels; ++level)
                {
                    if (level % 2 == 0)
                    {
                        tree = new CConstantsCombination(new CNumber(2.0f), tree, new CDifference(), 1);
                    }
                    else
                    {
                        tree = new CConstantComposition(new CNegate(), tree, 1);
                    }
                }
                return static_cast<void*>(tree);
            },
            [](const void* tree) { return static_cast<const IConstant*>(tree)->GetValue(); },
            [](void* tree) { delete static_cast<IConstant*>(tree); }, value};
}

CDeepTree Curves()
{
    float value = 0.5f;
    for (int level = 0; level < kLevels; ++level)
    {
        const float line = 3.0f * 0.5f + 1.0f;
        value = level % 2 == 0 ? FunctionsLibrary::Difference(line, value) : 0.5f * value + 1.0f;
    }
    return {[]
            {
                IFunction* tree = new CLine(1.0f, 0.0f);
                for (int level = 0; level < kLevels; ++level)
                {
                    if (level % 2 == 0)
                    {
                        tree = new CFunctionsCombination(new CLine(3.0f, 1.0f), tree, new CDifference(), 1);
                    }
                    else
                    {
                        // Filled slot by slot, as the formula compiler fills it.
                        auto* composition = new CFunctionsComposition(2, 1);
                        composition->SetFunction(0, tree);
                        composition->SetFunction(1, new CLine(0.5f, 1.0f));
                        tree = composition;
                    }
                }
                return static_cast<void*>(tree);
            },
            [](const void* tree) { return static_cast<const IFunction*>(tree)->GetValue(0.5f); },
            [](void* tree) { delete static_cast<IFunction*>(tree); }, value};
}

CDeepTree Surfaces()
{
    float value = 0.5f * 0.5f + 0.0f * 0.25f;
    for (int level = 0; level < kLevels; ++level)
    {
        const float plane = 1.0f * 0.5f + 2.0f * 0.25f;
        value = level % 2 == 0 ? FunctionsLibrary::Difference(plane, value) : 0.5f * value + 1.0f;
    }
    return {[]
            {
                IBinaryFunction* tree = new CPlane(0.5f, 0.0f);
                for (int level = 0; level < kLevels; ++level)
                {
                    if (level % 2 == 0)
                    {
                        tree = new CBinaryFunctionsCombination(new CPlane(1.0f, 2.0f), tree,
                                                               new CDifference(), 1);
                    }
                    else
                    {
                        tree = new CBinaryFunctionComposition(new CLine(0.5f, 1.0f), tree, 1);
                    }
                }
                return static_cast<void*>(tree);
            },
            [](const void* tree) { return static_cast<const IBinaryFunction*>(tree)->GetValue(0.5f, 0.25f); },
            [](void* tree) { delete static_cast<IBinaryFunction*>(tree); }, value};
}

using DeepTrees = TrackedObjectsTest;

TEST_F(DeepTrees, EvaluateAsNestedCallsWouldAndAreDestroyedWholeOnASmallStack)
{
    const struct
    {
        const char* name;
        CDeepTree tree;
    } cases[] = {{"constants", Constants()}, {"curves", Curves()}, {"surfaces", Surfaces()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(std::isfinite(c.tree.expected));
        const bool ran = TestSupport::RunOnSmallStack(
            [&]
            {
                void* tree = c.tree.build();
                EXPECT_EQ(Bits(c.tree.expected), Bits(c.tree.evaluate(tree)));
                c.tree.destroy(tree);
            });
        EXPECT_TRUE(ran);
        EXPECT_EQ(0, Live());
    }
}

// The list of operands waiting to be deleted cannot grow: the operand is deleted at once and nothing
// is lost. A new thread has no list yet, so its first wait allocates.
TEST_F(DeepTrees, AreDestroyedWholeWhenTheWaitingListCannotGrow)
{
    const CDeepTree tree = Curves();
    const bool ran = TestSupport::RunOnSmallStack(
        [&]
        {
            void* built = tree.build();
            ZindelTesting::FailThreadAllocationAfter(0);
            tree.destroy(built);
            ZindelTesting::FailThreadAllocationAfter(-1);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(0, Live());
}

// A curve that writes its name into a shared list when it is destroyed.
class CNamedLine : public CLine
{
public:
    CNamedLine(std::string name, std::vector<std::string>& destroyed)
        : m_name(std::move(name)), m_destroyed(destroyed)
    {
    }
    ~CNamedLine() override { m_destroyed.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_destroyed;
};

TEST_F(DeepTrees, OperandsAreDestroyedInTheOrderNestedDestructorsWouldReachThem)
{
    std::vector<std::string> destroyed;
    const auto line = [&destroyed](const char* name) { return new CNamedLine(name, destroyed); };
    auto* left = new CFunctionsCombination(line("a"), line("b"), new CDifference(), 1);
    auto* inner = new CFunctionsComposition(2, 1);
    inner->SetFunction(0, line("c"));
    inner->SetFunction(1, line("d"));
    auto* right = new CFunctionsCombination(inner, line("e"), new CDifference(), 1);
    delete new CFunctionsCombination(left, right, new CDifference(), 1);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), destroyed);
}

} // namespace
