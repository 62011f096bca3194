// Every DSP class id creates its object through the object factory, as itself and as a function only.
#include "core/runtime/CObjectsFactory.h"
#include "core/serialization/CMemDataObject.h"
#include "dsp/CBiquadFrequencyResponse.h"
#include "math/functions/IFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using namespace Zindel::Audio::DSP::Algorithm;
using Zindel::Math::IFunction;

// The test's own record of the ids, kept apart from the code's.
constexpr const char* kFunctionInterfaceId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
// Only used to show that a class registered as a function cannot be created under a different
// interface.
constexpr const char* kBinaryFunctionInterfaceId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

// One registered response class. The row holds its id, its value after reading a unit-gain stored
// set, and a typed creator, so that one table can drive the checks through both the interface and
// the base class.
struct CRow
{
    const char* classId;
    // A fresh object's value at 1 kHz after reading the stored coefficients of a unit gain (b0 = 1).
    float unitValue;
    CBiquadFrequencyResponse* (*createAsItself)();
};

// Creates through the factory's typed form with the class's own kClassId. The check that the
// result's type id equals the row's id therefore also ties that constant to the table.
template <class C>
CBiquadFrequencyResponse* CreateAsItself()
{
    return Zindel::Runtime::CreateObject<C>(C::kClassId);
}

// The gain row expects 1 and the phase-shift row 0 for the same stored set, because b0 = 1 with
// all other coefficients 0 makes the response exactly 1 at every frequency.
const CRow kRows[] = {
    {"{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}", 1.0f, &CreateAsItself<CBiquadGain>},
    {"{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}", 0.0f, &CreateAsItself<CBiquadPhaseShift>},
};

TEST(RegisteredClasses, EveryBiquadResponseIdCreatesAZeroedFunctionAsItselfAndAsAFunction)
{
    // The key names must be the ones DeSerialize reads. The rate is stored as its inverse, here
    // 1/44100.
    Zindel::Serialization::CMemDataObject unit;
    unit.WriteDouble("inputCoeff0", 1.0);
    for (const char* key : {"inputCoeff1", "inputCoeff2", "outputCoeff1", "outputCoeff2"})
    {
        unit.WriteDouble(key, 0.0);
    }
    unit.WriteDouble("invSampleRate", 1.0 / 44100.0);

    for (const CRow& row : kRows)
    {
        SCOPED_TRACE(row.classId);
        const std::unique_ptr<IFunction> asFunction(
            static_cast<IFunction*>(Zindel::Runtime::CreateObject(row.classId, kFunctionInterfaceId)));
        ASSERT_NE(asFunction, nullptr);
        EXPECT_STREQ(asFunction->GetTypeId(), row.classId);
        // Uses EXPECT_EQ: before any coefficients are read, a created function must give exactly
        // 0, not merely a value near it.
        EXPECT_EQ(asFunction->GetValue(1000.0f), 0.0f);
        ASSERT_TRUE(asFunction->DeSerialize(unit));
        EXPECT_FLOAT_EQ(asFunction->GetValue(1000.0f), row.unitValue);

        const std::unique_ptr<CBiquadFrequencyResponse> asItself(row.createAsItself());
        ASSERT_NE(asItself, nullptr);
        EXPECT_STREQ(asItself->GetTypeId(), row.classId);
        // The object obtained as itself must start from default coefficients and a zero inverse
        // rate, like the one created through the interface.
        EXPECT_EQ(asItself->GetCoefficients(), CBiquadCoefficients());
        EXPECT_EQ(asItself->GetInvSampleRate(), 0.0);

        // The clone is taken after deserializing, so it must return the read coefficients' value,
        // unitValue, rather than the fresh 0.
        const std::unique_ptr<IFunction> clone(asFunction->Clone());
        EXPECT_STREQ(clone->GetTypeId(), row.classId);
        EXPECT_FLOAT_EQ(clone->GetValue(1000.0f), row.unitValue);
    }
}

TEST(RegisteredClasses, BiquadResponseIdsFindNothingForOtherInterfacesOrInOtherLetterCase)
{
    for (const CRow& row : kRows)
    {
        SCOPED_TRACE(row.classId);
        EXPECT_EQ(Zindel::Runtime::CreateObject(row.classId, kBinaryFunctionInterfaceId), nullptr);
        // The lookups compare letter case exactly. Lowering the class id here, and passing the
        // function interface id in lower case below, must each find nothing.
        std::string lower = row.classId;
        for (char& c : lower)
        {
            // Converts through unsigned char, because std::tolower is undefined for negative char
            // values other than EOF.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(Zindel::Runtime::CreateObject(lower.c_str(), kFunctionInterfaceId), nullptr);
        EXPECT_EQ(Zindel::Runtime::CreateObject(row.classId, "{ec7456ee-aa8c-421c-b49e-3e5ca6519665}"),
                  nullptr);
    }
}

TEST(RegisteredClasses, BiquadResponsesCarryDistinctIds)
{
    EXPECT_STREQ(CBiquadGain::kClassId, kRows[0].classId);
    EXPECT_STREQ(CBiquadPhaseShift::kClassId, kRows[1].classId);
    EXPECT_STREQ(IFunction::kInterfaceId, kFunctionInterfaceId);
    // The set keeps only unique strings, so its size is 2 only if the two ids differ.
    EXPECT_EQ(std::set<std::string>({kRows[0].classId, kRows[1].classId}).size(), 2u);
}

} // namespace
