// One thread-safe curve factory per output curve of a filter, all guarded by one lock.
#pragma once

#include "core/containers/TIConstValueVector.h"
#include "core/utilities/TDynamicCollection.h"
#include "datamodel/curves/CMTCaptureCurveFactory.h"

namespace Zindel::Audio::Plugin
{

class CConstMTCaptureCurveFactories
    : public CoreUtilities::TDynamicCollection<
          CMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory,
          Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>,
          Core::TDynamicVector<CMTCaptureCurveFactory, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
{
public:
    // Factory i describes itself with description i and starts with a copy of function i, then takes
    // the lock. A description without a function leaves its factory giving the constant 0. The
    // descriptions must outlive the collection.
    CConstMTCaptureCurveFactories(const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& infos,
                                  const Containers::TIConstValueVector<const Math::IFunction&>& functions,
                                  Core::ILock* lock);
};

} // namespace Zindel::Audio::Plugin
