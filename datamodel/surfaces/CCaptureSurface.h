// The writable surface: its value is a clone of the last function given to it.
#pragma once

#include "datamodel/surfaces/CConstCaptureSurface.h"

namespace Zindel::DataModel::Objects
{

// Starts as the average (x + y) / 2. SetValue never compares functions: every call clones and
// notifies once.
class CCaptureSurface : public CConstCaptureSurface, public virtual ICaptureSurface
{
public:
    CCaptureSurface();

    void SetValue(const Math::IBinaryFunction& function) override;
    // The gesture does not nest; a redundant call does nothing.
    void BeginCapture() override;
    void EndCapture() override;
    ~CCaptureSurface() override = default;
};

} // namespace Zindel::DataModel::Objects
