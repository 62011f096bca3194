// The writable curve: its value is a clone of the last function given to it.
#include "datamodel/curves/CCaptureCurve.h"

namespace Zindel::DataModel::Objects
{

CCaptureCurve::CCaptureCurve() : CConstCaptureCurve(nullptr, true) {}

void CCaptureCurve::SetValue(const Math::IFunction& function)
{
    StoreClone(function);
}

void CCaptureCurve::BeginCapture()
{
    SetCaptured(true);
}

void CCaptureCurve::EndCapture()
{
    SetCaptured(false);
}

} // namespace Zindel::DataModel::Objects
