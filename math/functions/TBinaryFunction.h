// The function object of two variables that evaluates one library function.
#pragma once

#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/LibraryFunctionIds.h"

#include <cstddef>
#include <iterator>

namespace Zindel::Math
{

// F is one of the library's functions of two variables (`TBinaryFunction<&FunctionsLibrary::Sum>`),
// called with x first. The object holds nothing, so all objects of one instance are interchangeable
// and store nothing.
template <BinaryLibraryFunction F>
class TBinaryFunction : public IBinaryFunction
{
    static constexpr std::size_t kIndex = LibraryFunctionIds::IndexIn<F, LibraryFunctionIds::kBinary>();
    static_assert(kIndex < std::size(LibraryFunctionIds::kBinary),
                  "every library function object has a class id");
    static constexpr const LibraryFunctionIds::CBinaryEntry& kEntry = LibraryFunctionIds::kBinary[kIndex];

public:
    static constexpr const char* kClassId = kEntry.classId;

    TBinaryFunction() = default;

    // The process-wide object, made on the first call; users never destroy it and clone it when they
    // need an object of their own.
    static const TBinaryFunction* GetInstance()
    {
        static const TBinaryFunction instance{};
        return &instance;
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    ~TBinaryFunction() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override { return F(x, y); }
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The average: what a composition or proxy holds while it has no function of two variables of its own.
inline const IBinaryFunction* SharedAverage()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

} // namespace Zindel::Math
