// The multiple curve link: targets follow an operation (a sum unless told otherwise) over many curves.
#pragma once

#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/links/TMultipleCaptureObjectLink.h"
#include "math/functions/TNFunctionsAggregate.h"

#include <memory>

namespace Zindel::DataModel::Objects
{

// At each application the operation is filled with clones of the sources' functions, in list order,
// every target but the source that changed receives it (and keeps its own clone), and the operation is
// emptied again. Without sources the targets receive the empty operation. The link owns its operation.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>
{
public:
    using TSource = IConstCaptureCurve;
    using TTarget = ICaptureCurve;
    using TOperation = Math::TNFunctionsAggregate<Math::IFunction>;

    // The sum, empty.
    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    void Apply(TSource* changedSource) override;

    // Keeps an emptied copy of the operation (the caller keeps its own); applies at once when enabled,
    // even while paused, unless trigger on modify is set.
    void SetOperation(const TOperation& operation);
    const TOperation& GetOperation() const { return *m_operation; }

    // The empty, process-wide operation a skin names: "+" a sum, "-" a difference, "/" a division,
    // "*" a product; null for any other name and for null.
    static const TOperation* FindOperation(const char* name);

private:
    std::unique_ptr<TOperation> m_operation;
};

} // namespace Zindel::DataModel::Objects
