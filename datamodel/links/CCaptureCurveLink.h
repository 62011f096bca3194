// The link that makes one writable curve follow another curve.
#pragma once

#include "datamodel/curves/ICaptureCurve.h"
#include "datamodel/links/TCaptureObjectLink.h"

namespace Zindel::DataModel::Objects
{

// The target takes its own clone of the source's function and notifies its listeners at every change.
class CCaptureCurveLink : public TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>
{
public:
    using TSource = IConstCaptureCurve;
    using TTarget = ICaptureCurve;

    // Either may be null: the skin model connects both later, by id.
    CCaptureCurveLink(TSource* source, TTarget* target) : TCaptureObjectLink(source, target) {}
    ~CCaptureCurveLink() override = default;
};

} // namespace Zindel::DataModel::Objects
