// The writable surface: its value is a clone of the last function given to it.
#include "datamodel/surfaces/CCaptureSurface.h"

namespace Zindel::DataModel::Objects
{

CCaptureSurface::CCaptureSurface() : CConstCaptureSurface(nullptr, true) {}

void CCaptureSurface::SetValue(const Math::IBinaryFunction& function)
{
    StoreClone(function);
}

void CCaptureSurface::BeginCapture()
{
    SetCaptured(true);
}

void CCaptureSurface::EndCapture()
{
    SetCaptured(false);
}

} // namespace Zindel::DataModel::Objects
