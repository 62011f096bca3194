// The function object of one variable that evaluates one library function.
#pragma once

#include "math/functions/FunctionsLibrary.h"
#include "math/functions/IFunction.h"
#include "math/functions/LibraryFunctionIds.h"

#include <cstddef>
#include <iterator>

namespace Zindel::Math
{

// F is one of the library's functions of one variable (`TFunction<&FunctionsLibrary::Abs>`). The
// object holds nothing, so all objects of one instance are interchangeable and store nothing.
template <UnaryLibraryFunction F>
class TFunction : public virtual IFunction
{
    static constexpr std::size_t kIndex = LibraryFunctionIds::IndexIn<F, LibraryFunctionIds::kUnary>();
    static_assert(kIndex < std::size(LibraryFunctionIds::kUnary),
                  "every library function object has a class id");
    static constexpr const LibraryFunctionIds::CUnaryEntry& kEntry = LibraryFunctionIds::kUnary[kIndex];

public:
    static constexpr const char* kClassId = kEntry.classId;

    TFunction() = default;

    // The process-wide object, made on the first call; users never destroy it and clone it when they
    // need an object of their own.
    static const TFunction* GetInstance()
    {
        static_assert(kEntry.shared, "this library function offers no shared object");
        static const TFunction instance{};
        return &instance;
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    ~TFunction() override = default;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override { return F(x); }
    IFunction* Clone() const override { return new TFunction(); }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The identity: what a composition or proxy holds while it has no function of its own.
inline const IFunction* SharedIdentity()
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance();
}

} // namespace Zindel::Math
