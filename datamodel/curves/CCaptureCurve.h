// The writable curve: its value is a clone of the last function given to it.
#pragma once

#include "datamodel/curves/CConstCaptureCurve.h"

namespace Zindel::DataModel::Objects
{

// Starts as the identity. SetValue never compares functions: every call clones and notifies once.
class CCaptureCurve : public CConstCaptureCurve, public virtual ICaptureCurve
{
public:
    CCaptureCurve();

    void SetValue(const Math::IFunction& function) override;
    // The gesture does not nest; a redundant call does nothing.
    void BeginCapture() override;
    void EndCapture() override;
    ~CCaptureCurve() override = default;
};

} // namespace Zindel::DataModel::Objects
