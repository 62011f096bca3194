// Compiles on two threads at once share nothing (run under ThreadSanitizer too).
#include "formula/CFormulaCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{

using namespace Zindel::Math;

TEST(FormulaThreads, TwoThreadsCompilingAtOnceDoNotInteract)
{
    // Each thread compiles its formula 20 times with a = 2 and counts failures in its own counter,
    // so the two threads share no test state.
    const auto compileMany = [](const char* text, float x, float expected, int* mismatches)
    {
        for (int round = 0; round < 20; ++round)
        {
            std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
                CFormulaCompiler::CompileParametrizedFunction(text, "x"));
            if (formula == nullptr || !formula->SetParam("a", 2.0f) ||
                formula->GetFunction()->GetValue(x) != expected)
            {
                ++*mismatches;
            }
            // A failing compile runs the parser's error paths at the same time.
            std::unique_ptr<IConstant> broken(CFormulaCompiler::CompileConstant("1 + * 'x"));
            if (broken != nullptr)
            {
                ++*mismatches;
            }
        }
    };
    int firstMismatches = 0;
    int secondMismatches = 0;
    // With a = 2 and x = 3: 2 * 3 + max(3, 1) = 6 + 3 = 9.
    std::thread first(compileMany, "a * x + max(x, 1)", 3.0f, 9.0f, &firstMismatches);
    // With a = 2 and x = 4: sin(0) + 2 / 4 - (4 < 2) = 0 + 0.5 - 0 = 0.5.
    std::thread second(compileMany, "sin(0) + a / x - (x < a)", 4.0f, 0.5f, &secondMismatches);
    first.join();
    second.join();
    // The counters are read only after both joins, so there is no race on them.
    EXPECT_EQ(0, firstMismatches);
    EXPECT_EQ(0, secondMismatches);
}

} // namespace
