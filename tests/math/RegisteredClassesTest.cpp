// Every math class id creates its object through the object factory, as itself and as its interface
// only: proof that the linker kept each registering unit and that each id names the right class.
#include "FloatMatch.h"

#include "core/runtime/CObjectsFactory.h"
#include "math/constants/CConstant.h"
#include "math/constants/CConstantBinaryFunction.h"
#include "math/constants/CConstantComposition.h"
#include "math/constants/CConstantFunction.h"
#include "math/constants/CConstantsCombination.h"
#include "math/constants/IConstant.h"
#include "math/functions/CBinaryFunctionComposition.h"
#include "math/functions/CBinaryFunctionProxy.h"
#include "math/functions/CBinaryFunctionsCombination.h"
#include "math/functions/CFunctionProxy.h"
#include "math/functions/CFunctionsCombination.h"
#include "math/functions/CFunctionsComposition.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TFunction.h"
#include "math/functions/TFunctionsOperation.h"
#include "math/swept/CSweptCurvesFunction.h"
#include "math/swept/CSweptValues.h"

#include <gtest/gtest.h>

#include "support/EvaluateAt.h"
#include "support/FloatSpecials.h"
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

namespace
{

using namespace Zindel::Math;
using MathTests::IsSameFloat;

// The test's own record of the interface ids, kept apart from the code's.
template <class I>
constexpr const char* kRecordedInterfaceId = nullptr;
// Each specialization records the id of one of the three interfaces. Any other interface keeps the
// primary template's null.
template <>
constexpr const char* kRecordedInterfaceId<IFunction> = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
template <>
constexpr const char* kRecordedInterfaceId<IBinaryFunction> = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
template <>
constexpr const char* kRecordedInterfaceId<IConstant> = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

// These are walked by ExpectNothingForOtherInterfacesOrLetterCase, which skips a row's own
// interface and tries each of the others.
const char* const kAllInterfaceIds[] = {
    kRecordedInterfaceId<IFunction>, kRecordedInterfaceId<IBinaryFunction>, kRecordedInterfaceId<IConstant>};

// A class id, the library function that its objects must evaluate, and the class's own operations
// that the table cannot reach through the interface.
template <class I, class TLibraryFunction>
struct TLibraryRow
{
    // The factory id under which the row's class must be registered.
    const char* classId;
    TLibraryFunction function;
    // Creates the id as the concrete class and hands the object out as its interface.
    I* (*createAsItself)(const char* classId);
    // Null when the class offers no shared object.
    const I* (*sharedInstance)();
};

using CUnaryRow = TLibraryRow<IFunction, UnaryLibraryFunction>;
using CBinaryRow = TLibraryRow<IBinaryFunction, BinaryLibraryFunction>;

// Creates the object through the factory's typed CreateObject<C> and converts the result to the
// interface pointer that TLibraryRow stores.
template <class C, class I>
I* CreateAsItself(const char* classId)
{
    return Zindel::Runtime::CreateObject<C>(classId);
}

// Returns C::GetInstance as the interface. The shared-instance test calls this twice to compare
// the two pointers.
template <class C, class I>
const I* SharedInstance()
{
    return C::GetInstance();
}

// With Shared false, sharedInstance is left null and the shared-instance test skips the row.
// Because if constexpr discards the other branch, SharedInstance<C, IFunction> is not instantiated
// for such rows, and neither is C::GetInstance.
template <UnaryLibraryFunction F, bool Shared = true>
CUnaryRow Unary(const char* classId)
{
    using C = TFunction<F>;
    if constexpr (Shared)
    {
        return {classId, F, &CreateAsItself<C, IFunction>, &SharedInstance<C, IFunction>};
    }
    else
    {
        return {classId, F, &CreateAsItself<C, IFunction>, nullptr};
    }
}

// Every binary row is given a shared instance.
template <BinaryLibraryFunction F>
CBinaryRow Binary(const char* classId)
{
    using C = TBinaryFunction<F>;
    return {classId, F, &CreateAsItself<C, IBinaryFunction>, &SharedInstance<C, IBinaryFunction>};
}

namespace L = FunctionsLibrary;

// The tables must hold 27 unary and 20 binary rows; a later test checks these counts. Only the
// FromdB row is declared without a shared instance.
const CUnaryRow kUnaryRows[] = {
    Unary<&L::Identity>("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
    Unary<&L::Negate>("{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    Unary<&L::Square>("{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
    Unary<&L::SquareRoot>("{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    Unary<&L::Exp>("{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
    Unary<&L::Log>("{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    Unary<&L::NormExp>("{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
    Unary<&L::NormLog>("{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    Unary<&L::NormExp1>("{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
    Unary<&L::NormLog1>("{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    Unary<&L::NormExp2>("{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
    Unary<&L::NormLog2>("{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    Unary<&L::NormExp3>("{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
    Unary<&L::NormLog3>("{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    Unary<&L::TodB>("{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
    Unary<&L::FromdB, false>("{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    Unary<&L::Not>("{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
    Unary<&L::Cos>("{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    Unary<&L::Sin>("{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
    Unary<&L::Tan>("{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    Unary<&L::Cosh>("{83C7C189-D7BB-4b92-899F-892D82545E44}"),
    Unary<&L::Sinh>("{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    Unary<&L::Tanh>("{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
    Unary<&L::Floor>("{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    Unary<&L::Ceil>("{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
    Unary<&L::Round>("{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    Unary<&L::Abs>("{7D162F87-5903-4052-9DE6-1A40211A5812}"),
};

const CBinaryRow kBinaryRows[] = {
    Binary<&L::Average>("{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    Binary<&L::Max>("{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    Binary<&L::Min>("{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    Binary<&L::Sum>("{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    Binary<&L::Difference>("{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    Binary<&L::Product>("{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    Binary<&L::Power>("{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    Binary<&L::Division>("{B5669294-5F80-4c67-B405-5D4B61363532}"),
    Binary<&L::Module>("{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    Binary<&L::Distance>("{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    Binary<&L::Equality>("{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    Binary<&L::NotEqual>("{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    Binary<&L::LowerThan>("{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    Binary<&L::LowerThanEqual>("{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    Binary<&L::GreaterThan>("{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    Binary<&L::GreaterThanEqual>("{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    Binary<&L::And>("{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    Binary<&L::Or>("{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    Binary<&L::X>("{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    Binary<&L::Y>("{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
};

using ZindelTesting::kNaN;

// Points where no two of the library's functions agree everywhere; x and y differ in most, so that
// a swapped argument order shows.
const struct
{
    // The samples include zeros and negatives, and they put a NaN in each argument in turn.
    float x;
    float y;
} kSamples[] = {{-2.5f, 1.0f}, {-0.5f, 3.0f}, {0.0f, 0.0f},  {0.3f, -0.3f}, {0.5f, 2.0f}, {1.0f, 2.0f},
                {2.0f, 0.5f},  {2.0f, 0.0f},  {7.5f, -4.0f}, {kNaN, 1.0f},  {1.0f, kNaN}};

using ZindelTesting::At;
// These overloads evaluate a raw library function. The unary one ignores y, so one loop over (x,
// y) samples serves both kinds of function. The using declaration above keeps ZindelTesting::At
// visible for objects alongside these.
float At(UnaryLibraryFunction function, float x, float)
{
    return function(x);
}
float At(BinaryLibraryFunction function, float x, float y)
{
    return function(x, y);
}

// At every sample, the object's value must match the library function's value under IsSameFloat.
template <class I, class TLibraryFunction>
void ExpectEvaluatesAs(const I& object, TLibraryFunction function)
{
    for (const auto& sample : kSamples)
    {
        SCOPED_TRACE(testing::Message() << "at (" << sample.x << ", " << sample.y << ")");
        EXPECT_TRUE(IsSameFloat(At(object, sample.x, sample.y), At(function, sample.x, sample.y)));
    }
}

// The id with the case of its first letter changed.
std::string WithOtherLetterCase(const char* id)
{
    // Only the first letter is flipped. For example, in "{83A9F6B1-…", the first letter is the A
    // at index 3, so the result begins "{83a9F6B1-…". An id with no letters comes back unchanged.
    std::string changed = id;
    for (char& c : changed)
    {
        if (std::isalpha(static_cast<unsigned char>(c)))
        {
            c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                            : static_cast<char>(std::toupper(c));
            break;
        }
    }
    return changed;
}

template <class I, class TLibraryFunction>
void ExpectCreatedAsItselfAndAsInterface(const TLibraryRow<I, TLibraryFunction>& row)
{
    SCOPED_TRACE(row.classId);
    // The factory is asked for the object as its recorded interface id. The result is cast to I*
    // and owned here.
    const std::unique_ptr<I> asInterface(
        static_cast<I*>(Zindel::Runtime::CreateObject(row.classId, kRecordedInterfaceId<I>)));
    ASSERT_NE(asInterface, nullptr);
    EXPECT_STREQ(asInterface->GetTypeId(), row.classId);
    ExpectEvaluatesAs(*asInterface, row.function);

    // The same id must also create the object through the typed path given by the row.
    const std::unique_ptr<I> asItself(row.createAsItself(row.classId));
    ASSERT_NE(asItself, nullptr);
    EXPECT_STREQ(asItself->GetTypeId(), row.classId);
    ExpectEvaluatesAs(*asItself, row.function);
}

// Ids must match exactly. Each other interface id must give nothing. The class id in another
// letter case must give nothing, whether it is paired with the right interface id or used as both
// ids. The right class id with the interface id in another letter case must also give nothing.
template <class I, class TLibraryFunction>
void ExpectNothingForOtherInterfacesOrLetterCase(const TLibraryRow<I, TLibraryFunction>& row)
{
    SCOPED_TRACE(row.classId);
    for (const char* interfaceId : kAllInterfaceIds)
    {
        if (std::string(interfaceId) != kRecordedInterfaceId<I>)
        {
            SCOPED_TRACE(interfaceId);
            EXPECT_EQ(Zindel::Runtime::CreateObject(row.classId, interfaceId), nullptr);
        }
    }
    const std::string otherCase = WithOtherLetterCase(row.classId);
    // This stops the row if flipping changed nothing, since the letter-case checks would then
    // prove nothing.
    ASSERT_NE(otherCase, row.classId);
    EXPECT_EQ(Zindel::Runtime::CreateObject(otherCase.c_str(), kRecordedInterfaceId<I>), nullptr);
    EXPECT_EQ(Zindel::Runtime::CreateObject(otherCase.c_str(), otherCase.c_str()), nullptr);
    const std::string otherCaseInterface = WithOtherLetterCase(kRecordedInterfaceId<I>);
    EXPECT_EQ(Zindel::Runtime::CreateObject(row.classId, otherCaseInterface.c_str()), nullptr);
}

template <class I, class TLibraryFunction>
void ExpectSharedInstanceIsOneObjectAndItsCloneAnother(const TLibraryRow<I, TLibraryFunction>& row)
{
    SCOPED_TRACE(row.classId);
    // Rows built without a shared instance have nothing to check here.
    if (row.sharedInstance == nullptr)
    {
        return;
    }
    const I* shared = row.sharedInstance();
    ASSERT_NE(shared, nullptr);
    // A second call must return the same pointer.
    EXPECT_EQ(row.sharedInstance(), shared);
    EXPECT_STREQ(shared->GetTypeId(), row.classId);
    {
        // The clone is destroyed at the end of this block, before the shared object is evaluated
        // again. This shows that the shared object still works after its clone is gone.
        const std::unique_ptr<I> clone(shared->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), shared);
        EXPECT_STREQ(clone->GetTypeId(), row.classId);
        ExpectEvaluatesAs(*clone, row.function);
    }
    ExpectEvaluatesAs(*shared, row.function);
}

TEST(RegisteredClasses, EveryLibraryFunctionIdCreatesItsFunctionAsItselfAndAsItsInterface)
{
    for (const CUnaryRow& row : kUnaryRows)
    {
        ExpectCreatedAsItselfAndAsInterface(row);
    }
    for (const CBinaryRow& row : kBinaryRows)
    {
        ExpectCreatedAsItselfAndAsInterface(row);
    }
}

TEST(RegisteredClasses, LibraryFunctionIdsFindNothingForOtherInterfacesOrInOtherLetterCase)
{
    for (const CUnaryRow& row : kUnaryRows)
    {
        ExpectNothingForOtherInterfacesOrLetterCase(row);
    }
    for (const CBinaryRow& row : kBinaryRows)
    {
        ExpectNothingForOtherInterfacesOrLetterCase(row);
    }
}

TEST(RegisteredClasses, SharedLibraryFunctionIsOneObjectAndItsCloneIsAnother)
{
    for (const CUnaryRow& row : kUnaryRows)
    {
        ExpectSharedInstanceIsOneObjectAndItsCloneAnother(row);
    }
    for (const CBinaryRow& row : kBinaryRows)
    {
        ExpectSharedInstanceIsOneObjectAndItsCloneAnother(row);
    }
}

TEST(RegisteredClasses, LibraryFunctionTablesListEveryFunctionOnceUnderItsOwnId)
{
    // Both sets grow only on new entries, so a repeated id or a repeated function makes a set
    // smaller than the 47 rows. The function pointers are cast to const void* so that unary and
    // binary functions share one set.
    EXPECT_EQ(std::size(kUnaryRows), 27u);
    EXPECT_EQ(std::size(kBinaryRows), 20u);
    std::set<std::string> ids;
    std::set<const void*> functions;
    for (const CUnaryRow& row : kUnaryRows)
    {
        ids.insert(row.classId);
        functions.insert(reinterpret_cast<const void*>(row.function));
    }
    for (const CBinaryRow& row : kBinaryRows)
    {
        ids.insert(row.classId);
        functions.insert(reinterpret_cast<const void*>(row.function));
    }
    EXPECT_EQ(ids.size(), std::size(kUnaryRows) + std::size(kBinaryRows));
    EXPECT_EQ(functions.size(), ids.size());
}

// Without this, an id that named the wrong function of the same kind could pass the evaluation check.
template <class TRow, size_t N>
void ExpectSamplesTellEveryTwoFunctionsApart(const TRow (&rows)[N])
{
    // Each unordered pair is tried once. Two functions count as different if any sample separates
    // them. For example, Identity and Abs agree at 0.0 and 0.3 but differ at -2.5, where they give
    // -2.5 and 2.5. X and Y are told apart by any sample where x differs from y.
    for (size_t i = 0; i < N; ++i)
    {
        for (size_t j = i + 1; j < N; ++j)
        {
            bool differ = false;
            for (const auto& sample : kSamples)
            {
                differ = differ || !IsSameFloat(At(rows[i].function, sample.x, sample.y),
                                                At(rows[j].function, sample.x, sample.y));
            }
            EXPECT_TRUE(differ) << rows[i].classId << " and " << rows[j].classId;
        }
    }
}

// Unary and binary functions are checked separately, since only functions of the same kind can be
// mistaken for each other in a row.
TEST(RegisteredClasses, SamplesTellEveryTwoLibraryFunctionsApart)
{
    ExpectSamplesTellEveryTwoFunctionsApart(kUnaryRows);
    ExpectSamplesTellEveryTwoFunctionsApart(kBinaryRows);
}

// A class built from other objects, a constant or a recorder: its id, what its factory-made object
// gives at (2, 4), and the checks that need its class and interface.
struct CComposedRow
{
    // The factory id of a class whose objects are built from other objects or hold values.
    const char* classId;
    // The value the default object must give when evaluated at x = 2, y = 4, compared with
    // IsSameFloat.
    float valueAt2And4;
    // These pointers are bound to the class and interface by Composed, so that rows of different
    // classes can share one array.
    void (*expectCreated)(const CComposedRow& row);
    void (*expectNothingElse)(const CComposedRow& row);
};

template <class C, class I>
void ExpectComposedCreated(const CComposedRow& row)
{
    // The object is created both as its interface and as its class. The clone is taken from the
    // object created as its class, and it must keep the class id.
    SCOPED_TRACE(row.classId);
    const std::unique_ptr<I> asInterface(
        static_cast<I*>(Zindel::Runtime::CreateObject(row.classId, kRecordedInterfaceId<I>)));
    ASSERT_NE(asInterface, nullptr);
    EXPECT_STREQ(asInterface->GetTypeId(), row.classId);
    EXPECT_TRUE(IsSameFloat(At(*asInterface, 2.0f, 4.0f), row.valueAt2And4));
    const std::unique_ptr<I> asItself(Zindel::Runtime::CreateObject<C>(row.classId));
    ASSERT_NE(asItself, nullptr);
    EXPECT_STREQ(asItself->GetTypeId(), row.classId);
    const std::unique_ptr<I> clone(asItself->Clone());
    EXPECT_STREQ(clone->GetTypeId(), row.classId);
}

// The library-row check reads only classId, so the row built here leaves the function and both
// creators null.
template <class C, class I>
void ExpectComposedNothingElse(const CComposedRow& row)
{
    ExpectNothingForOtherInterfacesOrLetterCase(
        TLibraryRow<I, float (*)(float)>{row.classId, nullptr, nullptr, nullptr});
}

template <class C, class I>
CComposedRow Composed(const char* classId, float valueAt2And4)
{
    return {classId, valueAt2And4, &ExpectComposedCreated<C, I>, &ExpectComposedNothingElse<C, I>};
}

// The 17 rows are checked by count in EveryMathClassIdIsDistinct. Each expected value is what the
// default object gives at (2, 4).
const CComposedRow kComposedRows[] = {
    Composed<CFunctionProxy, IFunction>("{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", 2.0f),
    Composed<CFunctionsCombination, IFunction>("{FA439331-DF20-4e00-8922-1FEEE83F9B39}", 2.0f),
    Composed<CFunctionsComposition, IFunction>("{C6B18AB7-10C4-46c3-975E-91255060ECA9}", 2.0f),
    Composed<TFunctionsOperation<&L::Sum>, IFunction>("{B8280134-87FF-44ae-809E-1B645160B214}", 0.0f),
    Composed<TFunctionsOperation<&L::Difference>, IFunction>("{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", 0.0f),
    Composed<TFunctionsOperation<&L::Product>, IFunction>("{3D5E106B-C306-476c-8817-24E755168A5C}", 0.0f),
    Composed<TFunctionsOperation<&L::Division>, IFunction>("{41B8F3B2-540C-4c85-B874-FFA435C71129}", 0.0f),
    Composed<CBinaryFunctionComposition, IBinaryFunction>("{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", 3.0f),
    Composed<CBinaryFunctionProxy, IBinaryFunction>("{3F409A8F-20F5-4531-80DA-99441215C125}", 3.0f),
    Composed<CBinaryFunctionsCombination, IBinaryFunction>("{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}", 3.0f),
    Composed<CConstant, IConstant>("{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", 0.0f),
    Composed<CConstantFunction, IFunction>("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", 0.0f),
    Composed<CConstantBinaryFunction, IBinaryFunction>("{D21815E0-885C-4996-B493-90E08E953055}", 0.0f),
    Composed<CConstantComposition, IConstant>("{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", 0.0f),
    Composed<CConstantsCombination, IConstant>("{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", 0.0f),
    Composed<CSweptValues, IFunction>("{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}", 0.0f),
    Composed<CSweptCurvesFunction, IBinaryFunction>("{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}", 0.0f),
};

// Each row calls the check bound to its own class and interface.
TEST(RegisteredClasses, EveryComposedClassIdCreatesItsDefaultObjectAsItselfAndAsItsInterface)
{
    for (const CComposedRow& row : kComposedRows)
    {
        row.expectCreated(row);
    }
}

// The same exact-match and letter-case rules as the library rows, applied to each composed class
// id.
TEST(RegisteredClasses, ComposedClassIdsFindNothingForOtherInterfacesOrInOtherLetterCase)
{
    for (const CComposedRow& row : kComposedRows)
    {
        row.expectNothingElse(row);
    }
}

// The ids of all three tables go into one set, so an id reused across tables also shrinks the set
// below 27 + 20 + 17.
TEST(RegisteredClasses, EveryMathClassIdIsDistinct)
{
    std::set<std::string> ids;
    for (const CUnaryRow& row : kUnaryRows)
    {
        ids.insert(row.classId);
    }
    for (const CBinaryRow& row : kBinaryRows)
    {
        ids.insert(row.classId);
    }
    for (const CComposedRow& row : kComposedRows)
    {
        ids.insert(row.classId);
    }
    EXPECT_EQ(std::size(kComposedRows), 17u);
    EXPECT_EQ(ids.size(), std::size(kUnaryRows) + std::size(kBinaryRows) + std::size(kComposedRows));
}

// The code's interface ids must equal the test's own record. The factory checks above rely on that
// record.
TEST(RegisteredClasses, FunctionInterfacesCarryTheirIds)
{
    EXPECT_STREQ(IFunction::kInterfaceId, kRecordedInterfaceId<IFunction>);
    EXPECT_STREQ(IBinaryFunction::kInterfaceId, kRecordedInterfaceId<IBinaryFunction>);
    EXPECT_STREQ(IConstant::kInterfaceId, kRecordedInterfaceId<IConstant>);
}

} // namespace
