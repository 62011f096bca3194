// The class ids of the library's function objects and operations: the one place where each id is written.
#pragma once

#include "math/functions/FunctionsLibrary.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Zindel::Math::LibraryFunctionIds
{

// Class ids are stored in saved state as the "type" of every object: they never change, and letter
// case matters.
struct CUnaryEntry
{
    UnaryLibraryFunction function;
    const char* classId;
    // Whether TFunction offers a process-wide shared object.
    bool shared;
};

struct CBinaryEntry
{
    BinaryLibraryFunction function;
    const char* classId;
};

// In registration order.
inline constexpr CUnaryEntry kUnary[] = {
    {&FunctionsLibrary::Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", true},
    {&FunctionsLibrary::Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}", true},
    {&FunctionsLibrary::Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}", true},
    {&FunctionsLibrary::SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}", true},
    {&FunctionsLibrary::Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}", true},
    {&FunctionsLibrary::Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}", true},
    {&FunctionsLibrary::NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}", true},
    {&FunctionsLibrary::NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}", true},
    {&FunctionsLibrary::NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}", true},
    {&FunctionsLibrary::NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}", true},
    {&FunctionsLibrary::NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}", true},
    {&FunctionsLibrary::NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}", true},
    {&FunctionsLibrary::NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}", true},
    {&FunctionsLibrary::NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}", true},
    {&FunctionsLibrary::TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}", true},
    {&FunctionsLibrary::FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}", false},
    {&FunctionsLibrary::Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}", true},
    {&FunctionsLibrary::Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}", true},
    {&FunctionsLibrary::Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", true},
    {&FunctionsLibrary::Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}", true},
    {&FunctionsLibrary::Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}", true},
    {&FunctionsLibrary::Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}", true},
    {&FunctionsLibrary::Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}", true},
    {&FunctionsLibrary::Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}", true},
    {&FunctionsLibrary::Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}", true},
    {&FunctionsLibrary::Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}", true},
    {&FunctionsLibrary::Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}", true},
};

// In registration order.
inline constexpr CBinaryEntry kBinary[] = {
    {&FunctionsLibrary::Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"},
    {&FunctionsLibrary::Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"},
    {&FunctionsLibrary::Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"},
    {&FunctionsLibrary::Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"},
    {&FunctionsLibrary::Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"},
    {&FunctionsLibrary::Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}"},
    {&FunctionsLibrary::Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"},
    {&FunctionsLibrary::Division, "{B5669294-5F80-4c67-B405-5D4B61363532}"},
    {&FunctionsLibrary::Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"},
    {&FunctionsLibrary::Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"},
    {&FunctionsLibrary::Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}"},
    {&FunctionsLibrary::NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}"},
    {&FunctionsLibrary::LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"},
    {&FunctionsLibrary::LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"},
    {&FunctionsLibrary::GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"},
    {&FunctionsLibrary::GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"},
    {&FunctionsLibrary::And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"},
    {&FunctionsLibrary::Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}"},
    {&FunctionsLibrary::X, "{665E9CCB-3130-40d1-A010-CF45501EF826}"},
    {&FunctionsLibrary::Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"},
};

// The class ids of the operations that fold any number of functions with one of these functions
// (TFunctionsOperation), in registration order.
inline constexpr CBinaryEntry kOperations[] = {
    {&FunctionsLibrary::Sum, "{B8280134-87FF-44ae-809E-1B645160B214}"},
    {&FunctionsLibrary::Difference, "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"},
    {&FunctionsLibrary::Product, "{3D5E106B-C306-476c-8817-24E755168A5C}"},
    {&FunctionsLibrary::Division, "{41B8F3B2-540C-4c85-B874-FFA435C71129}"},
};

template <auto F>
struct TFunctionTag
{
};

// The index of F's entry in the table, or the table's size when it has none. The functions are told
// apart as template arguments: comparing their addresses is no constant expression in
// position-independent code, where a symbol may be interposed.
template <auto F, const auto& Table, std::size_t... I>
constexpr std::size_t IndexIn(std::index_sequence<I...>)
{
    std::size_t index = sizeof...(I);
    ((index = std::is_same_v<TFunctionTag<F>, TFunctionTag<Table[I].function>> ? I : index), ...);
    return index;
}

template <auto F, const auto& Table>
constexpr std::size_t IndexIn()
{
    return IndexIn<F, Table>(std::make_index_sequence<std::size(Table)>());
}

} // namespace Zindel::Math::LibraryFunctionIds
