// The read-only string viewer that text widgets and tooltips connect to a string object.
#include "datamodel/controls/CStringViewer.h"

namespace Zindel::DataModel::Controls
{

CStringViewer::CStringViewer(IConstCaptureString& object) : CBaseStringViewer(object) {}

void CStringViewer::Connect(IConstCaptureString* object)
{
    if (object != nullptr)
    {
        SetViewedObject(*object);
    }
}

} // namespace Zindel::DataModel::Controls
