// The multiple curve link: targets follow an operation (a sum unless told otherwise) over many curves.
#include "datamodel/links/CMultipleCaptureCurveLink.h"

#include "math/functions/TFunctionsOperation.h"

#include <cstring>

namespace Zindel::DataModel::Objects
{

namespace Library = Math::FunctionsLibrary;

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(std::make_unique<Math::TFunctionsOperation<&Library::Sum>>(0, 1))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::Apply(TSource* changedSource)
{
    const int count = GetSourceCount();
    m_operation->SetCount(count);
    for (int index = 0; index < count; ++index)
    {
        m_operation->SetFunction(index, GetSource(index).GetValue().Clone());
    }
    // By index: a target's listener may add or drop targets.
    for (int index = 0; index < GetTargetCount(); ++index)
    {
        TTarget& target = GetTarget(index);
        if (!IsSameObject(target, changedSource))
        {
            target.SetValue(*m_operation);
        }
    }
    // Destroys the clones.
    m_operation->SetCount(0);
}

void CMultipleCaptureCurveLink::SetOperation(const TOperation& operation)
{
    // The copy owns whatever it holds; emptied, it holds nothing until the next application.
    std::unique_ptr<TOperation> copy(operation.CloneAggregate());
    copy->SetCount(0);
    m_operation = std::move(copy);
    ApplyAfterSetting();
}

const CMultipleCaptureCurveLink::TOperation* CMultipleCaptureCurveLink::FindOperation(const char* name)
{
    static const Math::TFunctionsOperation<&Library::Sum> sum;
    static const Math::TFunctionsOperation<&Library::Difference> difference;
    static const Math::TFunctionsOperation<&Library::Division> division;
    static const Math::TFunctionsOperation<&Library::Product> product;
    struct SNamed
    {
        const char* name;
        const TOperation* operation;
    };
    const SNamed operations[] = {{"+", &sum}, {"-", &difference}, {"/", &division}, {"*", &product}};
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const SNamed& entry : operations)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            return entry.operation;
        }
    }
    return nullptr;
}

} // namespace Zindel::DataModel::Objects
