// The flat object a long run of operators builds: copies and stored copies evaluate like the original,
// on a small stack, and a stored form that does not make a chain is refused.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "formula/CFormulaCompiler.h"
#include "formula/TCombinationChain.h"
#include "math/constants/CConstant.h"
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TBinaryFunction.h"
#include "support/EvaluateAt.h"
#include "support/RunOnSmallStack.h"
#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;

using ZindelTesting::At;

// Writes the object in the typed-object form, through the memory data object's own stored form, and
// reads it back through the object factory; null when any step fails.
template <class I>
std::unique_ptr<I> StoredCopy(const I& original)
{
    CMemDataObject written;
    if (!written.WriteObject("tree", CTypeSerializer(&original)))
    {
        return nullptr;
    }
    CMemDataObject copy;
    CMemDataObject read;
    if (!written.Serialize(copy) || !read.DeSerialize(copy))
    {
        return nullptr;
    }
    TRuntimeDeSerializer<I> reader;
    return std::unique_ptr<I>(read.ReadObject("tree", reader) ? reader.GetObject() : nullptr);
}

// The copy and the stored copy give the original's values, bit for bit, and are chains too.
template <class I>
void ExpectCopiesEvaluateAlike(const I* original)
{
    ASSERT_NE(original, nullptr);
    EXPECT_NE(dynamic_cast<const TCombinationChain<I>*>(original), nullptr);
    const std::unique_ptr<I> clone(original->Clone());
    const std::unique_ptr<I> stored = StoredCopy(*original);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetTypeId(), original->GetTypeId());
    for (const float x : {-2.0f, 0.0f, 0.3f, 5.0f})
    {
        const float y = 1.0f - x;
        EXPECT_EQ(At(*original, x, y), At(*clone, x, y)) << x;
        EXPECT_EQ(At(*original, x, y), At(*stored, x, y)) << x;
    }
}

// A thousand operators over the variables, mixing the levels of the grammar.
std::string LongRun(const std::string& x, const std::string& y)
{
    std::string text = "0.25";
    for (int term = 0; term < 250; ++term)
    {
        text += "+" + x + "*0.5-" + y + "/3-0.125";
    }
    return text;
}

TEST(CombinationChain, CopiesAndStoredCopiesEvaluateLikeTheOriginalOnASmallStack)
{
    const std::string function = LongRun("x", "x");
    const std::string binary = LongRun("x", "y");
    const bool ran = TestSupport::RunOnSmallStack(
        [&]
        {
            {
                SCOPED_TRACE("constant");
                std::unique_ptr<IConstant> constant(CFormulaCompiler::CompileConstant("1+2-3+4-5+6"));
                ExpectCopiesEvaluateAlike(constant.get());
            }
            {
                SCOPED_TRACE("function");
                std::unique_ptr<IFunction> compiled(CFormulaCompiler::CompileFunction(function.c_str(), "x"));
                ExpectCopiesEvaluateAlike(compiled.get());
            }
            {
                SCOPED_TRACE("binary function");
                std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> compiled(
                    CFormulaCompiler::CompileParametrizedBinaryFunction(binary.c_str(), "x", "y"));
                ASSERT_NE(compiled, nullptr);
                ExpectCopiesEvaluateAlike(compiled->GetFunction());
            }
        });
    EXPECT_TRUE(ran);
}

// A stored list of typed objects: "itemCount", then "item<i>", each a constant or a stored null.
TestSupport::CWriter StoredList(const std::vector<const ITypeSerializable*>& items)
{
    return TestSupport::CWriter(
        [items](IWriteDataStream& stream)
        {
            bool written = stream.WriteInt("itemCount", static_cast<int>(items.size()));
            for (size_t index = 0; index < items.size(); ++index)
            {
                const std::string name = "item" + std::to_string(index);
                written = stream.WriteObject(name.c_str(), CTypeSerializer(items[index])) && written;
            }
            return written;
        });
}

TEST(CombinationChain, AStoredFormThatIsNoChainIsRefusedAndLeavesItEmpty)
{
    const CConstant one(1.0f);
    const CConstant two(2.0f);
    const IBinaryFunction* sum = TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance();
    using CList = std::vector<const ITypeSerializable*>;
    const struct
    {
        const char* name;
        CList operands;
        CList functions;
        bool read;
        float value;
    } cases[] = {
        {"one sum of two operands", {&one, &two}, {sum}, true, 3.0f},
        {"one operand alone", {&two}, {}, true, 2.0f},
        {"as many functions as operands", {&one, &two}, {sum, sum}, false, 0.0f},
        {"no operand", {}, {}, false, 0.0f},
        {"a stored null operand", {&one, nullptr}, {sum}, false, 0.0f},
        {"a stored null function", {&one, &two}, {nullptr}, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        ASSERT_TRUE(stream.WriteObject("operands", StoredList(c.operands)));
        ASSERT_TRUE(stream.WriteObject("functions", StoredList(c.functions)));
        CConstantsChain chain;
        EXPECT_EQ(c.read, chain.DeSerialize(stream));
        EXPECT_EQ(c.value, chain.GetValue());
    }
}

} // namespace
