// Round trips of whole function trees through a data stream: each tree is written in the typed-object
// form, read back through the object factory, and must give the same values at a set of points.
#include "FloatMatch.h"
#include "TrackedFunctions.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "math/constants/CConstant.h"
#include "math/constants/CConstantBinaryFunction.h"
#include "math/constants/CConstantComposition.h"
#include "math/constants/CConstantFunction.h"
#include "math/constants/CConstantsCombination.h"
#include "math/functions/CBinaryFunctionComposition.h"
#include "math/functions/CBinaryFunctionProxy.h"
#include "math/functions/CBinaryFunctionsCombination.h"
#include "math/functions/CFunctionProxy.h"
#include "math/functions/CFunctionsCombination.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "math/functions/TFunctionsOperation.h"
#include "math/swept/CSweptCurvesFunction.h"
#include "math/swept/CSweptValues.h"

#include <gtest/gtest.h>

#include "support/EvaluateAt.h"
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;
using namespace MathTests;
namespace L = FunctionsLibrary;

// A kind of data stream that stored trees travel through: `store` writes the writer under the name and
// hands back a stream, possibly a new one rebuilt from the first one's own stored form or text, from
// which to read it.
struct CStreamKind
{
    const char* name;
    // store returns null if writing, copying or rebuilding fails; ExpectSameTreeAfterRoundTrip
    // then stops with a message.
    std::function<std::unique_ptr<IReadDataStream>(const char* name, const ISerialize& writer)> store;
};

// Lets gtest print a kind by its name in failure messages.
void PrintTo(const CStreamKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// The memory data object, through its own stored form into a second one.
CStreamKind MemoryStream()
{
    // The tree is written into one memory object. That object serializes itself into a second, and
    // a third is rebuilt from the second. Reading from the third shows that the tree survives the
    // memory object's own stored form, not just the first object.
    return {"memory",
            [](const char* name, const ISerialize& writer) -> std::unique_ptr<IReadDataStream>
            {
                CMemDataObject written;
                if (!written.WriteObject(name, writer))
                {
                    return nullptr;
                }
                CMemDataObject copy;
                if (!written.Serialize(copy))
                {
                    return nullptr;
                }
                auto read = std::make_unique<CMemDataObject>();
                return read->DeSerialize(copy) ? std::move(read) : nullptr;
            }};
}

// A data object that saves to and loads from text (root name and naming mode 0, SaveToText and
// LoadFromText), through that text.
template <class TTextDataObject>
CStreamKind TextStream(const char* kindName)
{
    return {kindName,
            [](const char* name, const ISerialize& writer) -> std::unique_ptr<IReadDataStream>
            {
                TTextDataObject written("Test", 0);
                if (!written.WriteObject(name, writer))
                {
                    return nullptr;
                }
                // SaveToText hands back the text, which ownedText frees when the lambda returns,
                // after LoadFromText has read it. The length is taken with strlen, so the text
                // must end with a null character.
                char* text = nullptr;
                if (!written.SaveToText(text))
                {
                    return nullptr;
                }
                const std::unique_ptr<char[]> ownedText(text);
                auto read = std::make_unique<TTextDataObject>("Test", 0);
                return read->LoadFromText(text, static_cast<int>(std::strlen(text))) ? std::move(read)
                                                                                     : nullptr;
            }};
}

// Together the two lists make an 8 by 4 grid of 32 points, including zeros and negatives in both
// variables.
const float kXs[] = {-3.0f, -1.0f, -0.25f, 0.0f, 0.5f, 1.0f, 2.5f, 10.0f};
const float kYs[] = {-2.0f, 0.0f, 0.75f, 4.0f};

using ZindelTesting::At;

// A labelled tree, built afresh for each round trip.
template <class I>
struct TTree
{
    const char* label;
    std::function<std::unique_ptr<I>()> build;
};

// The original is kept alive until the end so that the values read back can be compared with it at
// every grid point. The type id must match as well as the values.
template <class I>
void ExpectSameTreeAfterRoundTrip(const CStreamKind& kind, const TTree<I>& tree)
{
    SCOPED_TRACE(tree.label);
    const std::unique_ptr<I> original = tree.build();
    const std::unique_ptr<IReadDataStream> stream = kind.store("tree", CTypeSerializer(original.get()));
    ASSERT_NE(stream, nullptr) << "the stream did not store the tree";
    TRuntimeDeSerializer<I> reader;
    ASSERT_TRUE(stream->ReadObject("tree", reader));
    const std::unique_ptr<I> read(reader.GetObject());
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetTypeId(), original->GetTypeId());
    for (const float x : kXs)
    {
        for (const float y : kYs)
        {
            SCOPED_TRACE(testing::Message() << "at (" << x << ", " << y << ")");
            EXPECT_TRUE(IsSameFloat(At(*read, x, y), At(*original, x, y)));
        }
    }
}

// Builds the concrete class from arguments taken by value and hands it out as the interface.
template <class C, class I, class... TArgs>
std::unique_ptr<I> Make(TArgs... args)
{
    return std::make_unique<C>(args...);
}

// Each call makes a fresh heap object, not the class's shared instance, and passes it as a raw
// pointer to the constructor or slot that receives it.
template <UnaryLibraryFunction F>
const IFunction* Owned()
{
    return new TFunction<F>();
}

template <BinaryLibraryFunction F>
const IBinaryFunction* OwnedBinary()
{
    return new TBinaryFunction<F>();
}

// The operation is built with the slot count and 1, then each slot is set in order. Null entries
// are passed on, leaving those slots empty.
template <class TOperation>
std::unique_ptr<IFunction> Operation(std::vector<const IFunction*> slots)
{
    auto operation = std::make_unique<TOperation>(static_cast<int>(slots.size()), 1);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        operation->SetFunction(static_cast<int>(i), slots[i]);
    }
    return operation;
}

// Returns the concrete type so that callers can release it into another node or convert it to
// IFunction.
std::unique_ptr<CFunctionsComposition> Composition(std::vector<const IFunction*> slots)
{
    auto composition = std::make_unique<CFunctionsComposition>(static_cast<int>(slots.size()), 1);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        composition->SetFunction(static_cast<int>(i), slots[i]);
    }
    return composition;
}

// The shape of an equaliser's response: a product of stages, each a two-slot composition.
std::unique_ptr<IFunction> ProductOfCompositions()
{
    // Four stages are built. Stage i holds CLine(0.5 + i, 1) followed by Abs, so the first line
    // arguments are 0.5, 1.5, 2.5 and 3.5.
    std::vector<const IFunction*> stages;
    for (int stage = 0; stage < 4; ++stage)
    {
        stages.push_back(
            Composition({new CLine(0.5f + static_cast<float>(stage), 1.0f), Owned<&L::Abs>()}).release());
    }
    return Operation<TFunctionsOperation<&L::Product>>(stages);
}

std::unique_ptr<IFunction> Recorded()
{
    // Six points are added, at 9.0 through 9.5 in steps of 0.1, with values i * i: 0, 1, 4, 9, 16
    // and 25. The points count is set to 4, fewer than the points added.
    auto values = std::make_unique<CSweptValues>();
    values->SetDefaultValue(-1.0f);
    values->SetDuration(3.0f);
    values->SetPointsCount(4);
    for (int i = 0; i < 6; ++i)
    {
        values->AddPoint(0.1f * static_cast<float>(i) + 9.0f, static_cast<float>(i * i));
    }
    return values;
}

std::unique_ptr<IBinaryFunction> RecordedCurves()
{
    // Three curves are added, at 0, 0.2 and 0.4, each a CLine whose first argument is its index.
    auto curves = std::make_unique<CSweptCurvesFunction>();
    curves->SetDefaultFunction(CConstantFunction(-1.0f));
    curves->SetPointsCount(4);
    for (int i = 0; i < 3; ++i)
    {
        curves->AddCurve(static_cast<float>(i) * 0.2f, CLine(static_cast<float>(i), 1.0f));
    }
    return curves;
}

// The trees cover empty slots, an empty composition, nested nodes and recorded values, so the
// stored form of each node kind is exercised.
const TTree<IFunction> kFunctionTrees[] = {
    {"proxy", [] { return Make<CFunctionProxy, IFunction>(Owned<&L::Square>(), 1); }},
    {"combination",
     []
     {
         return Make<CFunctionsCombination, IFunction>(Owned<&L::Sin>(), new CConstantFunction(2.0f),
                                                       OwnedBinary<&L::Difference>(), 1);
     }},
    {"composition with an empty slot",
     [] {
         // The concrete composition is converted to the IFunction pointer that the tree's builder
         // returns.
         return std::unique_ptr<IFunction>(Composition({Owned<&L::Square>(), nullptr, Owned<&L::Negate>()}));
     }},
    {"empty composition", [] { return Make<CFunctionsComposition, IFunction>(0, 0); }},
    {"sum",
     [] {
         return Operation<TFunctionsOperation<&L::Sum>>({new CLine(2.0f), nullptr, Owned<&L::Exp>()});
     }},
    {"difference",
     []
     {
         return Operation<TFunctionsOperation<&L::Difference>>(
             {new CLine(2.0f), new CConstantFunction(3.0f), Owned<&L::Cos>()});
     }},
    {"product of compositions", &ProductOfCompositions},
    {"division",
     []
     {
         return Operation<TFunctionsOperation<&L::Division>>(
             {new CLine(1.0f, 1.0f), new CConstantFunction(0.5f)});
     }},
    {"constant function", [] { return Make<CConstantFunction, IFunction>(0.1f); }},
    {"swept values", &Recorded},
    {"proxy of a composition of combinations",
     []
     {
         // inner is released into the composition, and the composition is released into the proxy.
         auto inner = std::make_unique<CFunctionsCombination>(Owned<&L::Identity>(), new CLine(0.0f, 0.01f),
                                                              OwnedBinary<&L::Max>(), 1);
         return Make<CFunctionProxy, IFunction>(Composition({inner.release(), Owned<&L::TodB>()}).release(),
                                                1);
     }},
};

const TTree<IBinaryFunction> kBinaryTrees[] = {
    {"proxy", [] { return Make<CBinaryFunctionProxy, IBinaryFunction>(OwnedBinary<&L::Power>(), 1); }},
    {"composition",
     []
     {
         return Make<CBinaryFunctionComposition, IBinaryFunction>(Owned<&L::SquareRoot>(),
                                                                  OwnedBinary<&L::Module>(), 1);
     }},
    {"combination",
     []
     {
         return Make<CBinaryFunctionsCombination, IBinaryFunction>(
             new CPlane(1.0f, 2.0f), OwnedBinary<&L::Y>(), OwnedBinary<&L::Division>(), 1);
     }},
    {"made by the factory", [] { return Make<CBinaryFunctionsCombination, IBinaryFunction>(); }},
    {"constant", [] { return Make<CConstantBinaryFunction, IBinaryFunction>(-4.5f); }},
    {"swept curves", &RecordedCurves},
};

const TTree<IConstant> kConstantTrees[] = {
    {"constant", [] { return Make<CConstant, IConstant>(1.5f); }},
    {"composition",
     [] { return Make<CConstantComposition, IConstant>(Owned<&L::Exp>(), new CConstant(2.0f), 1); }},
    {"combination",
     []
     {
         return Make<CConstantsCombination, IConstant>(new CConstant(6.0f), new CNumber(3.0f),
                                                       OwnedBinary<&L::Division>(), 1);
     }},
    {"made by the factory", [] { return Make<CConstantsCombination, IConstant>(); }},
    {"combination of compositions",
     []
     {
         return Make<CConstantsCombination, IConstant>(
             new CConstantComposition(Owned<&L::Sin>(), new CConstant(0.3f), 1), new CConstantComposition(),
             OwnedBinary<&L::Power>(), 1);
     }},
};

// Each test runs once for each stream kind given to INSTANTIATE_TEST_SUITE_P below.
class StoredFunctionTrees : public testing::TestWithParam<CStreamKind>
{
};

// Every tree is built afresh and round-tripped through the stream kind under test.
TEST_P(StoredFunctionTrees, FunctionsOfOneVariableReadBackWithTheSameValues)
{
    for (const TTree<IFunction>& tree : kFunctionTrees)
    {
        ExpectSameTreeAfterRoundTrip(GetParam(), tree);
    }
}

TEST_P(StoredFunctionTrees, FunctionsOfTwoVariablesReadBackWithTheSameValues)
{
    for (const TTree<IBinaryFunction>& tree : kBinaryTrees)
    {
        ExpectSameTreeAfterRoundTrip(GetParam(), tree);
    }
}

TEST_P(StoredFunctionTrees, ConstantsReadBackWithTheSameValues)
{
    for (const TTree<IConstant>& tree : kConstantTrees)
    {
        ExpectSameTreeAfterRoundTrip(GetParam(), tree);
    }
}

// Names each instantiated test after its stream kind.
std::string KindName(const testing::TestParamInfo<CStreamKind>& info)
{
    return info.param.name;
}

// One line per kind of stream.
INSTANTIATE_TEST_SUITE_P(XmlText, StoredFunctionTrees, testing::Values(TextStream<CXmlDataObject>("xml")),
                         KindName);
// The memory kind runs the same three tests as the XML text kind.
INSTANTIATE_TEST_SUITE_P(Memory, StoredFunctionTrees, testing::Values(MemoryStream()), KindName);

} // namespace
