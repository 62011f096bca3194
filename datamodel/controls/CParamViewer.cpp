// The read-only parameter viewer that displays connect to a parameter object.
#include "datamodel/controls/CParamViewer.h"

namespace Zindel::DataModel::Controls
{

CParamViewer::CParamViewer(IConstCaptureParam& param) : CBaseParamViewer(param) {}

void CParamViewer::Connect(IConstCaptureParam* param)
{
    if (param != nullptr)
    {
        ConnectParam(*param);
    }
}

} // namespace Zindel::DataModel::Controls
