// Tests of the functions of one variable built from other functions: proxy, combination, composition
// and the four operations.
#include "FloatMatch.h"
#include "StreamHelpers.h"
#include "TrackedFunctions.h"

#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CTypeSerializer.h"
#include "math/functions/CFunctionProxy.h"
#include "math/functions/CFunctionsCombination.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "math/functions/TFunctionsOperation.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::Math;
using namespace Zindel::Serialization;
using namespace MathTests;

using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;
using CIdentity = TFunction<&FunctionsLibrary::Identity>;
using CSumOperation = TFunctionsOperation<&FunctionsLibrary::Sum>;
using CDifferenceOperation = TFunctionsOperation<&FunctionsLibrary::Difference>;
using CProduct = TFunctionsOperation<&FunctionsLibrary::Product>;
using CDivisionOperation = TFunctionsOperation<&FunctionsLibrary::Division>;

// Points every value check uses. 0.0f is among them, so a result of -0 where +0 is expected fails,
// because IsSameFloat treats the sign of zero as significant.
const float kAbscissas[] = {-3.0f, -0.5f, 0.0f, 1.0f, 2.5f};

// Evaluates the function at each abscissa and compares the result with expected(x) exactly through
// IsSameFloat. expected may be any callable from float to float: a lambda, a plain function such
// as F, or a function pointer taken from a case table. The trace names the x of a failing point.
template <class TExpected>
void ExpectValuesAt(const IFunction& function, TExpected expected)
{
    for (const float x : kAbscissas)
    {
        SCOPED_TRACE(testing::Message() << "at x = " << x);
        EXPECT_TRUE(IsSameFloat(function.GetValue(x), expected(x)));
    }
}

// The expected value is x itself, so at x = 0 the function must give +0, not -0.
void ExpectIdentity(const IFunction& function)
{
    ExpectValuesAt(function, [](float x) { return x; });
}

using FunctionProxy = TrackedObjectsTest;

TEST_F(FunctionProxy, WithoutATargetActsAsIdentity)
{
    // A proxy made by the factory from its class id has no target. Both it and a proxy built with
    // a null target must give x back.
    const std::unique_ptr<IFunction> made(Zindel::Runtime::CreateObject<IFunction>(CFunctionProxy::kClassId));
    ASSERT_NE(made, nullptr);
    ExpectIdentity(*made);
    ExpectIdentity(CFunctionProxy(nullptr, 1));

    // The flag 1 makes the proxy own the new line, 2x + 1. At x = -0.5 this gives 0.
    CFunctionProxy proxy(new CLine(2.0f, 1.0f), 1);
    ExpectValuesAt(proxy, [](float x) { return 2.0f * x + 1.0f; });
    // Clearing an owned target destroys it, which brings the live count to 0. The proxy then falls
    // back to the identity.
    proxy.SetFunction(nullptr, 1);
    EXPECT_EQ(Live(), 0) << "the owned target is destroyed";
    ExpectIdentity(proxy);
}

TEST_F(FunctionProxy, ReplacingTheTargetDestroysTheOldOneOnlyWhenOwned)
{
    const CLine kept(3.0f);
    CFunctionProxy proxy(new CLine(2.0f), 1);
    // Replacing the owned 2x with a target passed with flag 0 destroys the 2x. Only kept, a 3x
    // line, stays alive.
    proxy.SetFunction(&kept, 0);
    EXPECT_EQ(Live(), 1);
    ExpectValuesAt(proxy, [](float x) { return 3.0f * x; });

    // This time the old target was only referred to, so kept survives. The new 4x is owned by the
    // proxy, which makes two lines alive.
    proxy.SetFunction(new CLine(4.0f), 1);
    EXPECT_EQ(Live(), 2) << "a target only referred to survives its replacement";
}

TEST_F(FunctionProxy, ProxiesOfOneParameterShareTheCloneThatTheFirstOwns)
{
    const CLine parameter(5.0f);
    auto first = std::make_unique<CFunctionProxy>();
    auto second = std::make_unique<CFunctionProxy>();
    // One clone is handed to both proxies: first owns it, and second only refers to it.
    const IFunction* bound = parameter.Clone();
    first->SetFunction(bound, 1);
    second->SetFunction(bound, 0);
    // The referring proxy is destroyed first and must leave the clone alone, since first still
    // evaluates through it. Destroying first afterwards deletes the clone, which leaves only
    // parameter alive.
    second.reset();
    ExpectValuesAt(*first, [](float x) { return 5.0f * x; });
    first.reset();
    EXPECT_EQ(Live(), 1);
}

TEST_F(FunctionProxy, CopyOwnsACloneOfTheTarget)
{
    const CLine target(2.0f);
    const CFunctionProxy proxy(&target, 0);
    // Cloning a proxy that only refers to its target clones the target as well. The target plus
    // its clone makes two live lines, and dropping the copy leaves the original proxy and its
    // target working.
    std::unique_ptr<IFunction> copy(proxy.Clone());
    EXPECT_EQ(Live(), 2);
    ExpectValuesAt(*copy, [](float x) { return 2.0f * x; });
    copy.reset();
    EXPECT_EQ(Live(), 1);
    ExpectValuesAt(proxy, [](float x) { return 2.0f * x; });
}

TEST_F(FunctionProxy, StoresItsTargetUnderValueAndOwnsWhatItReads)
{
    CMemDataObject stored;
    const CLine target(2.0f, -1.0f);
    // Serialize writes the target as a nested object named value. The lambda below reads that
    // object's type string.
    ASSERT_TRUE(CFunctionProxy(&target, 0).Serialize(stored));
    std::string type;
    ASSERT_TRUE(ReadNested(stored, "value",
                           [&](const IReadDataStream& typed)
                           {
                               // ReadString hands over a string allocated with new[], which the
                               // caller frees. A null result is taken as an empty type.
                               char* text = nullptr;
                               const bool read = typed.ReadString("type", text);
                               type = text != nullptr ? text : "";
                               delete[] text;
                               return read;
                           }));
    EXPECT_EQ(type, CLine::kClassId);

    const CLine other(7.0f);
    CFunctionProxy proxy(&other, 0);
    // Reading replaces the referred 7x with a new line read from the stream, 2x - 1, which the
    // proxy owns. Target, other and the read line make three live objects.
    EXPECT_TRUE(proxy.DeSerialize(stored));
    EXPECT_EQ(Live(), 3);
    ExpectValuesAt(proxy, [](float x) { return 2.0f * x - 1.0f; });
}

TEST_F(FunctionProxy, ATargetThatCannotBeReadBecomesTheIdentityAndTheReadFails)
{
    struct CCase
    {
        const char* label;
        CWriteWith stored;
    };
    // Each case writes a stream the proxy can't read back: no value entry, a value written as an
    // empty typed serializer, a type id that no class is made from, and a known type with no
    // content.
    const CCase cases[] = {
        {"no value", CWriteWith([](IWriteDataStream& s) { return s.WriteInt("other", 1); })},
        {"stored as no object",
         CWriteWith([](IWriteDataStream& s) { return s.WriteObject("value", CTypeSerializer()); })},
        {"unknown class",
         CWriteWith([](IWriteDataStream& s) { return s.WriteObject("value", TypedForm(kUnknownClassId)); })},
        {"content unreadable",
         CWriteWith([](IWriteDataStream& s) { return s.WriteObject("value", TypedForm(CLine::kClassId)); })},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        // An owning proxy with a 2x target. After the failed read, neither that target nor
        // anything partly read may remain, and the proxy gives x.
        CFunctionProxy proxy(new CLine(2.0f), 1);
        EXPECT_FALSE(proxy.DeSerialize(stream));
        EXPECT_EQ(Live(), 0) << "the owned target is destroyed, and nothing read survives";
        ExpectIdentity(proxy);
    }
}

// Operands 3x and x + 1 that outlive the combinations of a test; Live() does not count them.
class FunctionsCombination : public TrackedObjectsTest
{
protected:
    const CLine m_f{3.0f};
    const CLine m_g{1.0f, 1.0f};
};

TEST_F(FunctionsCombination, GivesTheFirstOperandMinusTheSecondWithADifference)
{
    // The combine function here is the shared difference instance, held without ownership. func1
    // minus func2 at x = 2 gives 6 - 3 = 3.
    const CFunctionsCombination combination(&m_f, &m_g, CDifference::GetInstance(), 0);
    ExpectValuesAt(combination, [](float x) { return 3.0f * x - (x + 1.0f); });
}

TEST_F(FunctionsCombination, FromTheFactoryEvaluatesToX)
{
    // Built from the class id with no parts set, the combination still evaluates and gives x at
    // every point.
    const std::unique_ptr<IFunction> made(
        Zindel::Runtime::CreateObject<IFunction>(CFunctionsCombination::kClassId));
    ASSERT_NE(made, nullptr);
    ExpectIdentity(*made);
}

TEST_F(FunctionsCombination, CopyOfANonOwningCombinationOwnsItsClones)
{
    const CFunctionsCombination combination(&m_f, &m_g, CDifference::GetInstance(), 0);
    // The clone holds clones of both operands, and those are the two lines counted. The fixture's
    // own operands are not counted, so dropping the copy returns the count to 0.
    std::unique_ptr<IFunction> copy(combination.Clone());
    EXPECT_EQ(Live(), 2);
    ExpectValuesAt(*copy, [](float x) { return 3.0f * x - (x + 1.0f); });
    copy.reset();
    EXPECT_EQ(Live(), 0);
    ExpectValuesAt(combination, [](float x) { return 3.0f * x - (x + 1.0f); });
}

TEST_F(FunctionsCombination, DestroysItsOperandsOnlyWhenOwned)
{
    {
        // With flag 1 it is given two new lines and its own clone of the difference, not the
        // shared instance. Leaving the scope destroys both lines.
        CFunctionsCombination owning(new CLine(), new CLine(), CDifference::GetInstance()->Clone(), 1);
        EXPECT_EQ(Live(), 2);
    }
    EXPECT_EQ(Live(), 0);
    {
        // With flag 0 it only refers to the fixture's operands and destroys neither of them on
        // leaving its scope.
        CFunctionsCombination referring(&m_f, &m_g, CDifference::GetInstance(), 0);
    }
    EXPECT_EQ(Live(), 0);
}

TEST_F(FunctionsCombination, ReadingPutsDefaultsInPlaceOfWhatCannotBeReadAndOwnsAll)
{
    const CLine storedLine(2.0f);
    // Writers for one stored part. line stores storedLine, a 2x that Live counts, under the given
    // name. difference stores the shared difference instance as combineFunction.
    const auto line = [&](IWriteDataStream& s, const char* name)
    { return s.WriteObject(name, CTypeSerializer(&storedLine)); };
    const auto difference = [](IWriteDataStream& s)
    { return s.WriteObject("combineFunction", CTypeSerializer(CDifference::GetInstance())); };
    struct CCase
    {
        const char* label;
        CWriteWith stored;
        bool read;
        // The value at x of what was read, defaults included.
        float (*expected)(float x);
    };
    // Expected values traced at x = 1. All three parts read give 2 - 2 = 0. Without func2, the
    // read 2x stays as func1 and the default x fills func2: 2 - 1 = 1. A null func1 gives 1 - 2 =
    // -1. An unknown combine function with both operands 2x gives 2. Reading nothing leaves x. The
    // read reports failure whenever a part is missing, yet the parts that were read stay in place.
    const CCase cases[] = {
        {"all three",
         CWriteWith([&](IWriteDataStream& s)
                    { return line(s, "func1") && line(s, "func2") && difference(s); }),
         true, [](float) { return 0.0f; }},
        {"func2 missing", CWriteWith([&](IWriteDataStream& s) { return line(s, "func1") && difference(s); }),
         false, [](float x) { return 2.0f * x - x; }},
        {"func1 stored as no object",
         CWriteWith(
             [&](IWriteDataStream& s)
             { return s.WriteObject("func1", CTypeSerializer()) && line(s, "func2") && difference(s); }),
         false, [](float x) { return x - 2.0f * x; }},
        {"combineFunction of an unknown class",
         CWriteWith(
             [&](IWriteDataStream& s)
             {
                 return line(s, "func1") && line(s, "func2") &&
                        s.WriteObject("combineFunction", TypedForm(kUnknownClassId));
             }),
         false, [](float x) { return 2.0f * x; }},
        {"nothing", CWriteWith([](IWriteDataStream&) { return true; }), false, [](float x) { return x; }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        // A fresh owning combination for each case, holding two lines and a clone of the
        // difference of its own. Once it is destroyed, only storedLine may remain alive.
        auto owning = std::make_unique<CFunctionsCombination>(new CLine(), new CLine(),
                                                              CDifference::GetInstance()->Clone(), 1);
        EXPECT_EQ(owning->DeSerialize(stream), c.read);
        ExpectValuesAt(*owning, c.expected);
        owning.reset();
        EXPECT_EQ(Live(), 1) << "the parts held before and the parts read are all destroyed with it";

        // A combination that refers to the fixture's operands must read the same stream to the
        // same values and the same success.
        CFunctionsCombination referring(&m_f, &m_g, CDifference::GetInstance(), 0);
        EXPECT_EQ(referring.DeSerialize(stream), c.read);
        ExpectValuesAt(referring, c.expected);
    }
}

TEST_F(FunctionsCombination, StoresItsThreePartsAsTypedObjects)
{
    const CFunctionsCombination combination(&m_f, &m_g, CDifference::GetInstance(), 0);
    CMemDataObject stored;
    EXPECT_TRUE(combination.Serialize(stored));
    for (const char* name : {"func1", "func2", "combineFunction"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(stored.HasValue(name));
    }

    // The refusing stream rejects every write and records each name it is asked to write.
    // Serialize returns false, but all three parts are still tried instead of stopping at the
    // first failure.
    CRefusingStream refusing;
    EXPECT_FALSE(combination.Serialize(refusing));
    EXPECT_EQ(refusing.names, (std::set<std::string>{"func1", "func2", "combineFunction"}))
        << "every part is attempted";
}

// Slots made from labels: "f" is 2x, "g" is x + 3, "h" is -x, "0" is the constant 0 (as 0x), "-" an
// empty slot.
class FunctionSlots
{
public:
    // Each character makes one slot, in order. A character that Make doesn't know gives a null,
    // empty slot, so "f-g" is three slots with the middle one empty.
    explicit FunctionSlots(const std::string& labels)
    {
        for (const char label : labels)
        {
            m_functions.push_back(Make(label));
        }
    }

    int Count() const { return static_cast<int>(m_functions.size()); }
    const IFunction* At(int index) const { return m_functions[static_cast<size_t>(index)].get(); }

    // Puts the slots into the aggregate, which refers to them.
    void FillNonOwning(TNFunctionsAggregate<IFunction>& aggregate) const
    {
        // The count is set first because SetFunction refuses an index outside the current slots.
        aggregate.SetCount(Count());
        for (int index = 0; index < Count(); ++index)
        {
            // Empty slots are passed on as null, so the aggregate keeps them as empty slots.
            aggregate.SetFunction(index, At(index));
        }
    }

private:
    // Lines given one argument have offset 0: 'f' is 2x + 0, and '0' is 0x + 0, which is +0 for
    // every finite x.
    static std::unique_ptr<IFunction> Make(char label)
    {
        switch (label)
        {
        case 'f':
            return std::make_unique<CLine>(2.0f);
        case 'g':
            return std::make_unique<CLine>(1.0f, 3.0f);
        case 'h':
            return std::make_unique<CLine>(-1.0f);
        case '0':
            return std::make_unique<CLine>(0.0f);
        default:
            return nullptr;
        }
    }

    // The slots own their functions, while an aggregate filled by FillNonOwning only refers to
    // them. Each test declares its slots before the aggregate, so the aggregate is destroyed
    // first.
    std::vector<std::unique_ptr<IFunction>> m_functions;
};

// The slots' functions, computed as CLine computes them (so -x at 0 is +0).
float F(float x)
{
    return 2.0f * x + 0.0f;
}
float G(float x)
{
    return 1.0f * x + 3.0f;
}
float H(float x)
{
    return -1.0f * x + 0.0f;
}

using FunctionsComposition = TrackedObjectsTest;

TEST_F(FunctionsComposition, AppliesItsSlotsInOrderAndPassesOverEmptyOnes)
{
    struct CCase
    {
        const char* slots;
        float (*expected)(float x);
    };
    // Traced at x = 1: "fg" gives G(F(1)) = G(2) = 5, while "gf" gives F(G(1)) = F(4) = 8, so the
    // first slot is applied first. The empty slot in "f-g" is passed over, and a composition with
    // no filled slots gives x.
    const CCase cases[] = {
        {"", [](float x) { return x; }},         {"fg", [](float x) { return G(F(x)); }},
        {"gf", [](float x) { return F(G(x)); }}, {"f-g", [](float x) { return G(F(x)); }},
        {"--", [](float x) { return x; }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.slots);
        const FunctionSlots slots(c.slots);
        CFunctionsComposition composition;
        slots.FillNonOwning(composition);
        EXPECT_EQ(composition.GetCount(), slots.Count());
        ExpectValuesAt(composition, c.expected);
    }
}

TEST_F(FunctionsComposition, FromTheFactoryIsEmptyAndEvaluatesToX)
{
    const std::unique_ptr<CFunctionsComposition> made(
        Zindel::Runtime::CreateObject<CFunctionsComposition>(CFunctionsComposition::kClassId));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCount(), 0);
    ExpectIdentity(*made);
}

TEST_F(FunctionsComposition, ChangingTheCountDestroysDroppedFunctionsOnlyWhenOwnedAndAddsEmptySlots)
{
    // The same steps run once with a composition that refers to kept's lines and once with one
    // that owns clones of them.
    for (const int owned : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "owned " << owned);
        const FunctionSlots kept("fgh");
        {
            CFunctionsComposition composition(3, owned);
            for (int index = 0; index < 3; ++index)
            {
                composition.SetFunction(index, owned == 1 ? kept.At(index)->Clone() : kept.At(index));
            }
            // Growing to five adds two empty slots, which the value passes over. At x = 1,
            // H(G(F(1))) = H(5) = -5.
            composition.SetCount(5);
            ExpectValuesAt(composition, [](float x) { return H(G(F(x))); });

            const int liveBefore = Live();
            // Shrinking to two drops h. Only an owning composition destroys it, which lowers the
            // live count by one.
            composition.SetCount(2);
            EXPECT_EQ(Live(), liveBefore - (owned == 1 ? 1 : 0));
            // Growing back adds an empty slot instead of restoring h, so the value is G(F(x)).
            composition.SetCount(3);
            EXPECT_EQ(composition.GetCount(), 3);
            ExpectValuesAt(composition, [](float x) { return G(F(x)); });

            composition.SetCount(-1);
            EXPECT_EQ(composition.GetCount(), 3) << "a negative count changes nothing";
        }
        // Only kept's three lines remain, because the owning composition destroyed its clones of f
        // and g together with itself.
        EXPECT_EQ(Live(), 3);
    }
}

TEST_F(FunctionsComposition, SetFunctionOutsideTheSlotsChangesNothingAndLeavesTheFunctionToTheCaller)
{
    const CLine f(2.0f);
    const CLine outside(9.0f);
    CFunctionsComposition composition(1, 1);
    ASSERT_TRUE(composition.SetFunction(0, f.Clone()));
    // Indices below zero, at the count, past it, and the lowest int are all refused. The count and
    // the value stay as they were, and outside remains the caller's.
    for (const int index : {-1, 1, 7, std::numeric_limits<int>::min()})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(composition.SetFunction(index, &outside));
        EXPECT_EQ(composition.GetCount(), 1);
        ExpectValuesAt(composition, F);
    }
}

TEST_F(FunctionsComposition, SetFunctionDestroysTheReplacedFunctionOnlyWhenOwned)
{
    const CLine referred(2.0f);
    CFunctionsComposition owning(1, 1);
    // Replacing an owned function destroys it. After these two calls, only referred and the 2x are
    // alive.
    owning.SetFunction(0, new CLine());
    owning.SetFunction(0, new CLine(2.0f));
    EXPECT_EQ(Live(), 2);
    const IFunction* held = new CLine(3.0f);
    owning.SetFunction(0, held);
    // Setting the function the slot already holds must not destroy it. The 2x replaced by the call
    // above was destroyed, so the count stays at two: referred and held.
    owning.SetFunction(0, held);
    EXPECT_EQ(Live(), 2) << "putting the held function back keeps it";
    ExpectValuesAt(owning, [](float x) { return 3.0f * x; });

    CFunctionsComposition referring(1, 0);
    // A referring composition clears its slot with null without destroying referred, and the empty
    // slot then gives x.
    referring.SetFunction(0, &referred);
    referring.SetFunction(0, nullptr);
    EXPECT_EQ(Live(), 2);
    ExpectIdentity(referring);
}

TEST_F(FunctionsComposition, CloneOfANonOwningCompositionOwnsClonesAndKeepsEmptySlots)
{
    const FunctionSlots slots("f-g");
    CFunctionsComposition composition;
    slots.FillNonOwning(composition);
    // CloneAggregate returns the copy typed as a composition. It clones f and g, which raises the
    // live lines from two to four, and it keeps the middle slot empty.
    std::unique_ptr<CFunctionsComposition> copy(composition.CloneAggregate());
    EXPECT_EQ(Live(), 4);
    EXPECT_EQ(copy->GetCount(), 3);
    ExpectValuesAt(*copy, [](float x) { return G(F(x)); });
    copy.reset();
    EXPECT_EQ(Live(), 2);
    ExpectValuesAt(composition, [](float x) { return G(F(x)); });
}

// Reads the typed item of the name in "functions" and tells whether it is stored as no object.
bool IsStoredNull(const IReadDataStream& functions, const char* item)
{
    bool isNull = false;
    // The result of ReadNested is not checked, so an item that can't be read counts as not null.
    ReadNested(functions, item,
               [&](const IReadDataStream& typed) { return typed.ReadBool("isNull", isNull); });
    return isNull;
}

TEST_F(FunctionsComposition, StoresEverySlotAndReadsEmptySlotsBack)
{
    const CLine f(2.0f);
    CFunctionsComposition composition(2, 0);
    composition.SetFunction(0, &f);
    CMemDataObject stored;
    ASSERT_TRUE(composition.Serialize(stored));

    // Each variable starts at a value the test does not expect, so a read that changes nothing
    // fails the checks.
    int itemCount = -1;
    bool firstNull = true;
    bool secondNull = false;
    ASSERT_TRUE(ReadNested(stored, "functions",
                           [&](const IReadDataStream& functions)
                           {
                               firstNull = IsStoredNull(functions, "item0");
                               secondNull = IsStoredNull(functions, "item1");
                               return functions.ReadInt("itemCount", itemCount);
                           }));
    EXPECT_EQ(itemCount, 2);
    EXPECT_FALSE(firstNull);
    EXPECT_TRUE(secondNull);

    CFunctionsComposition read(5, 0);
    // Reading into a composition of five slots replaces its count with the stored 2. The empty
    // second slot comes back empty, so the value is F(x) alone.
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ(read.GetCount(), 2);
    ExpectValuesAt(read, F);
    // The read slot 1 is a real empty slot that can be filled, which gives G(F(x)).
    read.SetFunction(1, new CLine(1.0f, 3.0f));
    ExpectValuesAt(read, [](float x) { return G(F(x)); });
}

TEST_F(FunctionsComposition, UnreadableSlotsLeaveItEmptyAndDestroyEverythingReadOnTheWay)
{
    const CLine f(2.0f);
    const auto items = [&](int count, const char* secondType)
    {
        return CWriteWith(
            [=, &f](IWriteDataStream& s)
            {
                return s.WriteObject("functions", CWriteWith(
                                                      [=, &f](IWriteDataStream& list)
                                                      {
                                                          list.WriteInt("itemCount", count);
                                                          list.WriteObject("item0", CTypeSerializer(&f));
                                                          return list.WriteObject("item1",
                                                                                  TypedForm(secondType));
                                                      }));
            });
    };
    struct CCase
    {
        const char* label;
        CWriteWith stored;
    };
    // The cases are: no functions entry, an item of an unknown class, a count of 3 with only two
    // items stored, and a count of -1.
    const CCase cases[] = {
        {"no functions", CWriteWith([](IWriteDataStream& s) { return s.WriteInt("other", 0); })},
        {"second item of an unknown class", items(2, kUnknownClassId)},
        {"more items counted than stored", items(3, CIdentity::kClassId)},
        {"negative count", items(-1, CIdentity::kClassId)},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CMemDataObject stream;
        c.stored.Serialize(stream);
        // Every case must fail and leave zero slots. It must also destroy the owned 5x and any
        // item already read, such as item0's copy of f.
        CFunctionsComposition composition(1, 1);
        composition.SetFunction(0, new CLine(5.0f));
        EXPECT_FALSE(composition.DeSerialize(stream));
        EXPECT_EQ(composition.GetCount(), 0);
        EXPECT_EQ(Live(), 1) << "only the test's own function is alive";
        ExpectIdentity(composition);
    }
}

struct COperationCase
{
    const char* label;
    // Builds the empty operation whose operands the case's slots then fill.
    std::unique_ptr<TNFunctionsAggregate<IFunction>> (*make)();
    const char* slots;
    float x;
    float expected;
};

template <class TOperation>
std::unique_ptr<TNFunctionsAggregate<IFunction>> MadeByTheFactory()
{
    // Creates the operation through the factory from its class id and returns it through its
    // aggregate interface.
    return std::unique_ptr<TNFunctionsAggregate<IFunction>>(
        Zindel::Runtime::CreateObject<TOperation>(TOperation::kClassId));
}

using ZindelTesting::kInfinity;
using ZindelTesting::kNaN;

// f(1) = 2, g(1) = 4, h(1) = -1; "0" is 0 everywhere.
const COperationCase kOperationCases[] = {
    {"empty sum", &MadeByTheFactory<CSumOperation>, "", 1.0f, 0.0f},
    {"empty difference", &MadeByTheFactory<CDifferenceOperation>, "", 1.0f, 0.0f},
    {"empty product", &MadeByTheFactory<CProduct>, "", 1.0f, 0.0f},
    {"empty division", &MadeByTheFactory<CDivisionOperation>, "", 1.0f, 0.0f},
    {"sum of one", &MadeByTheFactory<CSumOperation>, "g", 1.0f, 4.0f},
    {"product of one", &MadeByTheFactory<CProduct>, "g", 1.0f, 4.0f},
    {"sum over an empty slot", &MadeByTheFactory<CSumOperation>, "f-g", 1.0f, 6.0f},
    {"difference folds left", &MadeByTheFactory<CDifferenceOperation>, "fgh", 1.0f, (2.0f - 4.0f) - -1.0f},
    {"division folds left", &MadeByTheFactory<CDivisionOperation>, "gfh", 1.0f, (4.0f / 2.0f) / -1.0f},
    {"product of three", &MadeByTheFactory<CProduct>, "fgh", 1.0f, 2.0f * 4.0f * -1.0f},
    {"difference without a first operand", &MadeByTheFactory<CDifferenceOperation>, "-g", 1.0f, -4.0f},
    {"product without a first operand", &MadeByTheFactory<CProduct>, "-g", 1.0f, 0.0f},
    {"division by zero", &MadeByTheFactory<CDivisionOperation>, "g0", 1.0f, kInfinity},
    {"zero by zero", &MadeByTheFactory<CDivisionOperation>, "00", 1.0f, kNaN},
};

TEST(FunctionsOperation, FoldsTheOperandsLeftToRightFromTheFirstSlot)
{
    // Values from the table at x = 1: the difference of "fgh" is (2 - 4) - (-1) = -1, and the
    // division of "gfh" is (4 / 2) / -1 = -2, so each operation folds left to right. For "-g",
    // difference gives -4 and product gives 0, which matches a fold that starts from 0 when the
    // first slot is empty. Any operation with no slots gives 0.
    for (const COperationCase& c : kOperationCases)
    {
        SCOPED_TRACE(c.label);
        const FunctionSlots slots(c.slots);
        const std::unique_ptr<TNFunctionsAggregate<IFunction>> operation = c.make();
        ASSERT_NE(operation, nullptr);
        slots.FillNonOwning(*operation);
        EXPECT_TRUE(IsSameFloat(operation->GetValue(c.x), c.expected));
    }
}

TEST(FunctionsOperation, MadeByTheFactoryHasNoSlotsAndStaysZeroUntilFilled)
{
    const std::unique_ptr<TNFunctionsAggregate<IFunction>> sum = MadeByTheFactory<CSumOperation>();
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->GetCount(), 0);
    sum->SetCount(3);
    EXPECT_EQ(sum->GetCount(), 3);
    // Three empty slots still give 0. Filling the middle slot with 2x gives 4 at x = 2.
    EXPECT_TRUE(IsSameFloat(sum->GetValue(2.0f), 0.0f));
    const CLine f(2.0f);
    sum->SetFunction(1, &f);
    EXPECT_TRUE(IsSameFloat(sum->GetValue(2.0f), 4.0f));
}

using FunctionsOperationOwnership = TrackedObjectsTest;

// The equaliser's product: four curves it owns itself, a product that only refers to them.
TEST_F(FunctionsOperationOwnership, CloneOfANonOwningProductOwnsItsOperands)
{
    const FunctionSlots curves("fgh0");
    // Flag 0: the product refers to the four lines the slots own.
    CProduct product(4, 0);
    for (int index = 0; index < 4; ++index)
    {
        product.SetFunction(index, curves.At(index));
    }
    // The clone keeps the product's type id and clones all four operands. That makes eight live
    // lines, and four again once the clone is dropped.
    std::unique_ptr<IFunction> copy(product.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetTypeId(), CProduct::kClassId);
    EXPECT_EQ(Live(), 8);
    ExpectValuesAt(*copy, [&](float x) { return product.GetValue(x); });
    copy.reset();
    EXPECT_EQ(Live(), 4);
    // The expected value multiplies in the same left-to-right order as the fold, so the sign of a
    // zero result matches too. At x = -3, F = -6, G = 0 and H = 3, which gives -0.
    ExpectValuesAt(product, [](float x) { return F(x) * G(x) * H(x) * 0.0f; });
}

TEST_F(FunctionsOperationOwnership, AnOwningOperationDestroysItsOperands)
{
    {
        // Flag 1: the sum owns both lines and destroys them when it leaves the scope.
        CSumOperation sum(2, 1);
        sum.SetFunction(0, new CLine());
        sum.SetFunction(1, new CLine());
        EXPECT_EQ(Live(), 2);
    }
    EXPECT_EQ(Live(), 0);
}

} // namespace
